/*
 * Starts effects through UIEffect on a live stage and checks what they leave there as the loop
 * moves on. A test takes its parent from Parent() or searches the root, starts an effect, then
 * alternates Wait with checks of child counts, indexes, scales or texts. The waits add up, so the
 * moment of a check is the sum of the waits since the effect began. Clips, texts and rows go away
 * when they are done, so the tests look them up afresh instead of keeping pointers.
 */
#include "ui/ui_effect.h"
#include "core/locale.h"
#include "tests/ui/ui_fixture.h"
#include "toolkit/picture.h"
#include "ui/get_thing.h"
#include "ui/widgets/armor_item.h"

namespace torvane::test {
namespace {

class Effects : public UiTest {
 protected:
  // A component on the root with three plain children.
  toolkit::Component& Parent() {
    toolkit::Component& parent = toolkit::Create<toolkit::Component>(RunOwner());
    parent.SetSize({1280, 720});
    toolkit::GetRoot().AddChild(parent);
    for (int i = 0; i < 3; ++i) parent.AddChild(toolkit::Create<toolkit::Image>(&parent));
    return parent;
  }
  // Gives indexes, not pointers, because a child's index is its place in the drawing order: the
  // higher one lies on top.
  static std::vector<int> ClipIndexes(const toolkit::Component& parent) {
    std::vector<int> indexes;
    const auto children = parent.Children();
    for (size_t i = 0; i < children.size(); ++i) {
      if (dynamic_cast<UIRewardAniClip*>(children[i])) indexes.push_back(static_cast<int>(i));
    }
    return indexes;
  }
};

TEST_F(Effects, ARepeatedRewardFliesThriceTheLaterOnesUnderTheTopTwo) {
  toolkit::Component& parent = Parent();
  toolkit::Image& counter = toolkit::Create<toolkit::Image>(&parent);
  counter.SetSize({40, 40});
  counter.SetPosition({1000, 600});
  parent.AddChild(counter);
  UIEffect::Inst().GetReward("30010001", parent, {200, 120}, {1000, 600}, &counter, 3, 1.8f);
  // The parent holds three images at 0 to 2 and the counter at 3, so the first clip lands on top
  // at 4. The second clip goes in at 3, which pushes the counter to 4 and the first clip to 5.
  EXPECT_EQ(ClipIndexes(parent), std::vector{4});
  Wait(0.35f);
  EXPECT_EQ(ClipIndexes(parent), (std::vector{3, 5})) << "under the counter and the first";
  Wait(0.3f);
  EXPECT_EQ(ClipIndexes(parent).size(), 3u);
  Wait(1.25f);
  EXPECT_EQ(ClipIndexes(parent).size(), 2u) << "the first has landed";
  EXPECT_GT(counter.Scale().x, 1) << "and bumps what it landed on";
  // This wait ends 2.9 s after the start, when all three clips have landed. The bump must then
  // leave no trace on the counter's scale, position or pivot.
  Wait(1);
  EXPECT_TRUE(ClipIndexes(parent).empty());
  EXPECT_EQ(counter.Scale(), (Vector2{1, 1}));
  EXPECT_EQ(counter.Position(), (Vector2{1000, 600}));
  EXPECT_EQ(counter.Pivot(), (Vector2{0, 0}));
}

TEST_F(Effects, AnInvisibleCritStaysAndAVisibleOneFades) {
  toolkit::Component& parent = Parent();
  // The two numbers differ so that the text of the remaining effect tells which one stayed.
  UIEffect::Inst().DoCritEffect(3, parent, {640, 360}, /*visible=*/false);
  UIEffect::Inst().DoCritEffect(5, parent, {640, 200});
  Wait(1.2f);
  std::vector<std::string> shown;
  for (toolkit::Widget* child : parent.Children()) {
    if (auto* crit = dynamic_cast<UICritEffect*>(child)) shown.push_back(crit->number.GetText());
  }
  EXPECT_EQ(shown, std::vector<std::string>{"3"});
}

TEST_F(Effects, ATextFliesAndItsLabelPulsesEvenWithoutAParent) {
  toolkit::Component& parent = Parent();
  toolkit::Image& label = toolkit::Create<toolkit::Image>(&parent);
  parent.AddChild(label);
  UIEffect::Inst().TextFly("+20", nullptr, {0, 0}, {100, 100}, &label);
  EXPECT_EQ(parent.NumChildren(), 4) << "no text without a parent";
  Wait(0.15f);
  EXPECT_NE(label.Scale(), (Vector2{1, 1}));
  Wait(0.5f);
  EXPECT_EQ(label.Scale(), (Vector2{1, 1}));

  // Two starting points give two texts, the second one later: 5 children at 0.05 s, 6 at 0.35 s
  // and back to 4 at 1.95 s.
  UIEffect::Inst().TextFly("+5", &parent, {{100, 600}, {200, 600}}, {640, 100});
  Wait(0.05f);
  EXPECT_EQ(parent.NumChildren(), 5);
  Wait(0.3f);
  EXPECT_EQ(parent.NumChildren(), 6);
  Wait(1.6f);
  EXPECT_EQ(parent.NumChildren(), 4) << "each text goes when it lands";
}

TEST_F(Effects, ArmourRowsRiseFortyApartAtMostFourteenAndOnlyMarkedOnesWhenEquipped) {
  const auto rows = [] {
    std::vector<UIArmorBuff*> found;
    for (toolkit::Widget* child : toolkit::GetRoot().Children()) {
      if (auto* row = dynamic_cast<UIArmorBuff*>(child)) found.push_back(row);
    }
    return found;
  };
  std::vector<BuffChange> changes;
  // The signs alternate, so row 0 is green and row 1 red. The last field marks every third change;
  // the call with 0 ignores the mark and the one with 77 filters by it.
  for (int i = 0; i < 20; ++i) changes.push_back({"60010003", i % 2 ? -5.f : 5.f, i % 3 == 0});

  UIEffect::Inst().ArmorBuffChangeEffect(0, false, {640, 300}, changes);
  ASSERT_EQ(rows().size(), 14u);
  EXPECT_EQ(rows()[0]->nameTxt.GetText(), "Food Production");
  EXPECT_EQ(rows()[0]->colorState.SelectedPage(), "green");
  EXPECT_EQ(rows()[1]->colorState.SelectedPage(), "red");
  EXPECT_EQ(rows()[13]->Y(), 300 + 13 * 40);
  Wait(0.4f);
  EXPECT_GT(rows()[0]->Alpha(), 0.2f) << "the first starts after 0.3 s";
  EXPECT_LT(rows()[1]->Alpha(), 0.01f) << "the second 0.15 s later";
  Wait(4);
  EXPECT_TRUE(rows().empty());

  UIEffect::Inst().ArmorBuffChangeEffect(77, false, {640, 300}, changes);
  ASSERT_EQ(rows().size(), 7u) << "changes 0, 3, 6 ... 18";
  // Row 1 is now change 3. Its place comes from its rank among the rows shown, 300 + 1 * 40, not
  // from its index in the list.
  EXPECT_EQ(rows()[1]->Y(), 340) << "without gaps";
}

TEST_F(Effects, AnArmourRowsArrowFollowsItsValueAndComesFirstInArabic) {
  const auto number = [] {
    for (toolkit::Widget* child : toolkit::GetRoot().Children()) {
      if (auto* row = dynamic_cast<UIArmorBuff*>(child)) return row->number.GetText();
    }
    return std::string();
  };
  const std::vector<BuffChange> gain = {{"60010003", 5.f, true}};
  const std::vector<BuffChange> loss = {{"60010003", -5.f, true}};
  UIEffect::Inst().ArmorBuffChangeEffect(0, false, {640, 300}, gain);
  EXPECT_TRUE(number().ends_with(" \u2191")) << number();
  // number() reads the first row it finds on the root, so the old row has to be gone before the
  // next effect starts, or its text would be read again.
  Wait(4);
  UIEffect::Inst().ArmorBuffChangeEffect(0, false, {640, 300}, loss);
  EXPECT_TRUE(number().ends_with(" \u2193")) << number();
  Wait(4);

  Inst<LocaleManager>().SetLanguage("ar");
  UIEffect::Inst().ArmorBuffChangeEffect(0, false, {640, 300}, gain);
  EXPECT_TRUE(number().starts_with("\u2191 ")) << number();
  Wait(4);
  UIEffect::Inst().ArmorBuffChangeEffect(0, false, {640, 300}, loss);
  EXPECT_TRUE(number().starts_with("\u2193 ")) << number();
}

}  // namespace
}  // namespace torvane::test
