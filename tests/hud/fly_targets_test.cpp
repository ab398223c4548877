/*
 * Follows a reward as it flies to the bag, and reads the colours of the VIP level in the lord's
 * head block. The flight is checked by one shared sequence, ExpectALandingOn, which the
 * left-to-right and the Arabic fixtures run with the two overlay targets swapped. Its waits add
 * up, so their order and lengths matter.
 */
#include "config/config.h"
#include "config/tables/items.h"
#include "data/data.h"
#include "engine/color.h"
#include "tests/support/game/game.h"
#include "toolkit/paint/theme.h"
#include "toolkit/root.h"
#include "toolkit/text/markup.h"
#include "ui/get_thing.h"

namespace torvane::test {
namespace {

constexpr std::string_view kFoodPack = "30010001";

// In root coordinates, so that widgets under different parents can be compared.
Vector2 MiddleOf(const toolkit::Widget& widget) { return widget.LocalToRoot(widget.Size() * 0.5f); }

// A thing lands on the overlay's own target over the bag, which shows the bag's picture while it
// pulses; the bag itself is left as the main screen lays it out.
class FlyTargets : public GameTest {
 protected:
  using GameTest::GameTest;

  // Both names are children of the overlay. The target must be hidden at 0.9 seconds, visible at
  // 1.05 and hidden again at 1.55, back at its own scale.
  void ExpectALandingOn(std::string_view shown, std::string_view unused) {
    GetThing::Inst().GetReward(kFoodPack, {640, 300});
    auto& overlay = toolkit::GetRoot().FindChild("getThing")->As<UIGetThing>();
    toolkit::Widget& target = overlay.GetChild(shown);
    toolkit::Widget& other = overlay.GetChild(unused);
    const toolkit::Widget& bag = game.Find("menu/bagBtn");
    const toolkit::Widget& bagIcon = game.Find("menu/bagBtn/icon");
    EXPECT_FALSE(target.IsVisible());
    game.Wait(0.9f);
    EXPECT_FALSE(target.IsVisible()) << "it shows only once the thing has landed";
    game.Wait(0.15f);
    EXPECT_TRUE(target.IsVisible());
    // This moment falls inside the pulse; the bag's scale of 1 shows that the button underneath
    // takes no part in it.
    EXPECT_GT(target.Scale().x, 1);
    EXPECT_EQ(bag.Scale().x, 1);
    EXPECT_EQ(target.GetIcon(), bagIcon.GetIcon());
    EXPECT_LT(glm::distance(MiddleOf(target), MiddleOf(bagIcon)), 1) << "over the bag's picture";
    EXPECT_FALSE(other.IsVisible());
    game.Wait(0.5f);
    EXPECT_FALSE(target.IsVisible());
    EXPECT_EQ(target.Scale().x, 1);
  }
};

TEST_F(FlyTargets, AThingLandsOnTheBagsTargetWhichPulsesOverTheBagAndHidesAgain) {
  ExpectALandingOn("bag", "zdBag");
}

class FlyTargetsInArabic : public FlyTargets {
 protected:
  // The language goes in with the setup, so the screen is already mirrored when the test body
  // starts.
  FlyTargetsInArabic() : FlyTargets(GameSetup{.language = "ar"}) {}
};

TEST_F(FlyTargetsInArabic, ARightToLeftScreenHasItsThingsLandOnTheMirroredTargets) {
  ExpectALandingOn("zdBag", "bag");
  EXPECT_LT(MiddleOf(game.Find("menu/bagBtn")).x, toolkit::GetRoot().Width() * 0.5f);
}

// The lord's VIP level reads in yellow letters that fade to ivory, on the block's violet pill.
TEST_F(FlyTargets, TheLordsVipLevelIsYellowFadingToIvory) {
  const std::string& text = game.Find<toolkit::Text>("headInfo/vipButton/vipLevel").GetText();
  const toolkit::MarkedText marked = toolkit::ParseMarkup(text);
  ASSERT_EQ(marked.spans.size(), 1u) << text;
  EXPECT_EQ(marked.text, "VIP" + std::to_string(Data::User()->vipLevel));
  // A span may name its colour as a literal or by a theme name; what does not parse is looked up
  // in the theme.
  const auto colour = [](const std::string& name) {
    return Color::Parse(name).value_or(toolkit::ThemeColor(name));
  };
  EXPECT_EQ(colour(marked.spans[0].color), Color::Rgb(0xfff119));
  EXPECT_EQ(colour(marked.spans[0].bottomColor), Color::Rgb(0xffffe0));
}

}  // namespace
}  // namespace torvane::test
