/*
 * Plays a hero's magic screens by tapping widgets, then checks the client's data, the labels on
 * screen and the requests the server received. Each test starts from OpenFullStarHero and taps
 * magicBtn twice, first to open magic for the hero and then to enter MagicView, where slot 0's
 * operateBtn unlocks the slot. Later steps rely on that slot being held. Changes made straight on
 * the server go through Edit, and two tests advance the clock before they read such a change back
 * from the client.
 */
#include "config/table_texts.h"
#include "config/tables/heroes.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "hero/magic/magic_view.h"
#include "hero/param_keys.h"
#include "proto/hero.h"
#include "proto/hero_records.h"
#include "rules/hero_common.h"
#include "rules/qualities.h"
#include "sandbox/sample/sample.h"
#include "tests/support/game/game.h"
#include "toolkit/list.h"

namespace torvane {
namespace {

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
struct Magic : test::GameTest, testing::WithParamInterface<const char*> {
  Magic() : GameTest({.language = GetParam()}) {}
  bool English() const { return std::string_view(GetParam()) == "en"; }
};
using namespace std::chrono_literals;

// Opens the page of the hero whose stars are all reached, on its star page.
Ptr<proto::Hero> OpenFullStarHero(test::Game& game) {
  game.Tap("heroBtn");
  for (int row = 0; row < 8; ++row) {
    const auto& title = game.Find<toolkit::Widget>("heroList/" + std::to_string(row) + "/title");
    for (const auto& hero : Data::Heros()) {
      // A row is tied to its hero by the title on screen, which must equal the configured Name
      // exactly. The stars are checked on the same pass, so a row whose hero falls short matches
      // nothing and the search moves on to the next row.
      if (Config::HeroHash()[hero->hid]->Name != title.GetText() ||
          !HeroCommon::HeroStarIsFull(hero->hid)) {
        continue;
      }
      game.Tap("heroList/" + std::to_string(row));
      game.Tap("starTab");
      return hero;
    }
  }
  // None of the first eight rows qualified; callers assert on this before they use the hero.
  return nullptr;
}

TEST_P(Magic, ASlotIsUnlockedGraspedTenTimesAndDrawnOnce) {
  const auto hero = OpenFullStarHero(game);
  ASSERT_NE(hero, nullptr) << "the sample lord has one hero at the top of its stars";
  game.Tap("magicBtn");
  EXPECT_TRUE(Data::HeroById(hero->id)->openMagic);
  EXPECT_EQ(game.Find<toolkit::List>("magicList").NumItems(), 4) << "the page shows the four slots";
  game.Tap("magicBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::MagicView));
  game.Tap("magicList/0/operateBtn");
  ASSERT_EQ(Data::MagicsByHid(hero->hid).size(), 1u);
  const auto slot = Data::MagicsByHid(hero->hid).front();

  game.server->Edit([&](sandbox::Player& player) { player.Give(hero->hid, 200); });
  game.Tap("insight10Btn");
  ASSERT_TRUE(game.IsOpen(ViewId::MagicGraspView));
  const auto grasped = game.server->Received<proto::InsightMagicReq>(MsgId::ID_INSIGHT_MAGIC);
  // Ten grasps travel as one request with number 10, not as ten requests, and the result window
  // lists ten entries for it.
  ASSERT_EQ(grasped.size(), 1u);
  EXPECT_EQ(grasped.front().number, 10);
  EXPECT_EQ(game.Find<toolkit::List>("attrList").NumItems(), 10);
  game.Tap("closeButton");

  // The same button that unlocked the slot now leads to the transfer screen, because the slot is
  // held.
  game.Tap("magicList/0/operateBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::MagicTransferView));
  game.Tap("extractBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::MagicNewView));
  // A drawn magic waits in transferMid until it is saved; saving moves it to mid and empties
  // transferMid. The slot is looked up by id each time so that the checks read its present state.
  const auto drawn = Data::MagicById(slot->id)->transferMid;
  ASSERT_FALSE(drawn.empty());
  game.Tap("saveutton");
  game.Tap("yesBtn");
  EXPECT_EQ(Data::MagicById(slot->id)->mid, drawn);
  EXPECT_TRUE(Data::MagicById(slot->id)->transferMid.empty());
  EXPECT_FALSE(game.IsOpen(ViewId::MagicNewView));
}

TEST_P(Magic, ASingleGraspThatLosesShowsOneMinus) {
  ASSERT_NE(OpenFullStarHero(game), nullptr);
  game.Tap("magicBtn");
  game.Tap("magicBtn");
  game.Tap("magicList/0/operateBtn");
  const auto slots = Data::Magics();
  ASSERT_FALSE(slots.empty());
  // The result window is opened directly with a loss of one point, so the test does not hang on
  // what a real grasp would give.
  game.OpenAsWindow(ViewId::MagicGraspView, {{hero::kMagicId, slots.front()->id},
                                             {hero::kPoints, std::vector<int32_t>{-1}}});
  const std::string shown = game.Find<toolkit::Widget>("newBuffValue").GetText();
  EXPECT_EQ(shown.find("+-"), std::string::npos) << shown;
  // The loss's one minus, after the number in Arabic.
  const bool signAfter = GameUtils::FormatMinus("1") == "1-";
  // Only the sign and the bracket it touches are matched: "(-" when the sign leads, "-)" when
  // FormatMinus turns "1" into "1-".
  EXPECT_NE(shown.find(signAfter ? "-)" : "(-"), std::string::npos) << shown;
}

// A hero raised above the quality he was recruited at grasps at the price of his quality now, on
// the result screen as on the magic screen.
TEST_P(Magic, AGraspAgainCostsWhatTheMagicScreenAsksOfARaisedHero) {
  const auto hero = OpenFullStarHero(game);
  ASSERT_NE(hero, nullptr);
  game.Tap("magicBtn");
  game.Tap("magicBtn");
  game.Tap("magicList/0/operateBtn");
  const auto slots = Data::MagicsByHid(hero->hid);
  ASSERT_FALSE(slots.empty());
  const int recruited = UICommon::GetQualityGrade(Config::HeroHash()[hero->hid]->Quality);
  // Picks a neighbouring grade that always differs from the recruited one: 3 becomes 4, while 5
  // becomes 4 so that the step up never passes 5.
  const int now = recruited >= 5 ? recruited - 1 : recruited + 1;
  game.server->Edit([&](sandbox::Player& player) {
    player.Get(&proto::Hero::id, hero->id)->quality = static_cast<proto::Hero::HeroQuality>(now);
  });
  game.Advance(1s);
  ASSERT_EQ(static_cast<int>(Data::HeroById(hero->id)->quality), now);
  const int price = Config::MagicInsightHash()[std::to_string(now)]->NeedFragment;
  // If both grades cost the same, the label checks below would pass even with the recruited
  // quality's price.
  ASSERT_NE(price, Config::MagicInsightHash()[std::to_string(recruited)]->NeedFragment);
  EXPECT_EQ(game.Find<toolkit::Widget>("insightBtn/label").GetText(), std::to_string(price));
  game.OpenAsWindow(ViewId::MagicGraspView, {{hero::kMagicId, slots.front()->id},
                                             {hero::kPoints, std::vector<int32_t>{1}}});
  EXPECT_EQ(game.Find<toolkit::Widget>("insightBtn/label").GetText(), std::to_string(price));
}

INSTANTIATE_TEST_SUITE_P(Languages, Magic, testing::Values("en", "ar"));

// Tables that price only a hero's first two magic slots.
std::shared_ptr<const config::TableTexts> TwoSlotsPriced() {
  auto texts = std::make_shared<config::TableTexts>();
  for (auto& [name, json] : sample::Texts()->All()) texts->Set(name, std::move(json));
  // The rows go by slot: the first is free, the second costs 100, and the third and fourth have no
  // row of their own.
  sample::Override(*texts, "MagicUnlock",
                   R"({"1,2,3,4,5": [{"needDiamond": 0}, {"needDiamond": 100}]})");
  return texts;
}

struct ShortUnlockTable : test::GameTest {
  ShortUnlockTable() : GameTest({.server = {.tables = TwoSlotsPriced()}}) {}
};

TEST_F(ShortUnlockTable, ASlotPastTheTableCostsWhatItsLastRowCosts) {
  const auto hero = OpenFullStarHero(game);
  ASSERT_NE(hero, nullptr);
  game.Tap("magicBtn");
  game.Tap("magicBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::MagicView));
  game.Tap("magicList/0/operateBtn");
  EXPECT_TRUE(game.Find<hero::UIMagicInsightItem>("magicList/1").status.Is("lock"));
  const std::string mid = Data::MagicsByHid(hero->hid).at(0)->mid;
  // The second slot is added on the server, reusing the first slot's mid, so the third becomes the
  // next to unlock without the second being bought.
  game.server->Edit(
      [&](sandbox::Player& player) { player.Add(proto::Magic{.hid = hero->hid, .mid = mid}); });
  game.Advance(1s);
  ASSERT_EQ(Data::MagicsByHid(hero->hid).size(), 2u);
  // The server charges the last row's price for the third slot, so the slot must not read free.
  EXPECT_TRUE(game.Find<hero::UIMagicInsightItem>("magicList/2").status.Is("lock"));
}

}  // namespace
}  // namespace torvane
