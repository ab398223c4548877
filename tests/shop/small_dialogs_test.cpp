/*
 * Opens small dialogs over records set on the sandbox server or over parameters given directly,
 * and checks what they list, how they count down and when they close by themselves. Server edits
 * are followed by a wait, so the client has the new record before a dialog reads it. Most tests
 * then read the view's own widgets, while texts are looked for on the screen.
 */
#include "ui/dialogs/small_dialogs.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/military_records.h"
#include "tests/support/game/game.h"
#include "ui/confirm.h"
#include "ui/dialogs/reward_preview.h"
#include "ui/param_keys.h"
#include "ui/screen.h"
#include "ui/views.h"

namespace torvane {
namespace {

// Adds a typed way to open a window and a setter for the relief record.
class SmallDialogs : public test::GameTest {
 protected:
  template <class View>
  View& Open(Params params = {}) {
    // The wait lets the window fill its lists before a test reads them. The reference is of use
    // only while the window is open.
    View& view = OpenWindow<View>(std::move(params));
    game.Wait(0.3f);
    return view;
  }
  // Replaces the whole record, so fields the caller leaves out fall back to their defaults: the
  // second call in the relief test also clears the food and crystal of the first.
  void SetRelief(proto::ReliefResource relief) {
    game.server->Edit(
        [=](sandbox::Player& player) { *player.One<proto::ReliefResource>() = relief; });
    game.Wait(0.3f);
  }
};

// Resources alone fill one list of big cells. As soon as a speed-up is among them, the view splits
// into a list of goods and a list of small resource cells.
TEST_F(SmallDialogs, ReliefOfResourcesOnlyShowsThemLargeInTheirOrder) {
  SetRelief({.food = 500, .crystal = 20});
  auto& view = Open<RescueThingView>();
  EXPECT_TRUE(view.UI->typeState.Is("resOnly"));
  const auto cells = view.UI->resOnlyList.Rows<UIResItem>();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->num.GetText(), "+500");
  EXPECT_EQ(cells[1]->num.GetText(), "+20");
  EXPECT_TRUE(cells[0]->sizeState.Is("big"));
  CloseAll();
  game.Wait(0.3f);

  SetRelief({.wood = 3'000, .healSpeedupNumber = 2});
  auto& both = Open<RescueThingView>();
  EXPECT_TRUE(both.UI->typeState.Is("good"));
  EXPECT_EQ(both.UI->goodList.NumItems(), 1);
  ASSERT_EQ(both.UI->resList.NumItems(), 1);
  EXPECT_TRUE(both.UI->resList.Rows<UIResItem>().front()->sizeState.Is("small"));
  game.See("x2");
}

// Two chests are passed in and one is kept; 30599999 is dropped. The need of a billion iron is far
// beyond what is owned, which turns the label to the warning colour.
TEST_F(SmallDialogs, TheTreasureBoxListsOwnedOrSoldChestsOnly) {
  auto& view =
      Open<TreasureBoxBuyView>({{kTargetGid, std::string(Config::ResourceIds().IronId)},
                                {kNeedNumber, 1'000'000'000L},
                                {kBoxes, std::vector<std::string>{"30500001", "30599999"}}});
  ASSERT_EQ(view.Boxes().size(), 1u);
  EXPECT_TRUE(view.Boxes()[0].isOwn);
  EXPECT_EQ(view.Boxes()[0].shopId, "32500001");
  EXPECT_THAT(view.UI->goodsNeedLabel.GetText(), testing::HasSubstr("[color=warning]"));
}

TEST_F(SmallDialogs, TheClashAlertCountsDownAndCloses) {
  game.server->Edit([](sandbox::Player& player) {
    const auto city = player.One<proto::City>();
    // The clash spans 60 seconds, of which 50 are gone.
    city->fightStartTime = player.Now() - 50;
    city->fightEndTime = player.Now() + 10;
  });
  game.Wait(0.3f);
  auto& view = Open<KingdomWarAlertView>();
  game.Wait(1.1f);
  // With about 9 of 60 seconds left the bar stands near 15. The tolerance of 2.5 allows for 7.5 to
  // 10.5 seconds left, as the waits before it add up.
  EXPECT_NEAR(view.UI->timePb.Value(), 100.0 * 9 / 60, 2.5);
  game.See("The clash lasts");
  game.Wait(10);
  EXPECT_FALSE(game.IsOpen(ViewId::KingdomWarAlertView));
}

// Headings follow the preview's own order, not that of the drops, where a good comes first. The
// two drops of 30010001 stay separate rows, and the soldier, given without a number, gets no
// heading.
TEST_F(SmallDialogs, ThePreviewListsEachKindUnderItsHeading) {
  const auto& ids = Config::ResourceIds();
  const std::vector<proto::ThingInfo> drops = {{.tid = "30010001", .number = 2},
                                               {.tid = ids.FoodId, .number = 12'000},
                                               {.tid = "30010001", .number = 3},
                                               {.tid = Config::SoldierHash().Keys().front()}};
  auto& view = Open<RewardPreview>({{kConfigObject, drops}});
  EXPECT_THAT(view.Keys(), testing::ElementsAre("resource", "goods"));
  EXPECT_EQ(view.Things("goods").size(), 2u);
  game.See("Resources");
  game.See("x12K");
  game.See("x3");
  CloseAll();
  game.Wait(0.3f);

  // A pack's own rows: a hero and three goods.
  auto& pack = Open<RewardPreview>({{kConfigObject, Config::TreasurePackHashList()["39000002"]}});
  EXPECT_THAT(pack.Keys(), testing::ElementsAre("hero", "goods"));
  EXPECT_EQ(pack.Things("goods").size(), 3u);
}

TEST_F(SmallDialogs, AMarchSpeedUpClosesWhenTheMarchTurnsBack) {
  int64_t id = 0;
  // The id is known only once the record is added, so it is carried out of the edit for opening
  // the dialog and for finding the march again.
  game.server->Edit([&](sandbox::Player& player) {
    id = player
             .Add(proto::Troops{.state = proto::Troops::TroopState::STATE_MARCH,
                                .startTime = player.Now() - 60,
                                .endTime = player.Now() + 600,
                                .originalEndTime = player.Now() + 600})
             ->id;
  });
  game.Wait(0.3f);
  game.Open(ViewId::TroopsSpeedView, {{kQueueId, id}});
  game.Wait(1.1f);
  ASSERT_TRUE(game.IsOpen(ViewId::TroopsSpeedView));
  EXPECT_EQ(game.Find<toolkit::List>("goodsList").NumItems(), 2);  // no finishing at once
  // The march had 600 seconds to go, or 10:00, and a little over one has passed.
  game.See("09:59");

  // A question that the dialog did not ask outlives it.
  PlainConfirm("Leave the game?", {});
  game.server->Edit([&](sandbox::Player& player) {
    player.Find<proto::Troops>(id)->state = proto::Troops::TroopState::STATE_RETURN;
  });
  // Nothing is tapped here: the dialog has to notice the new state and close by itself.
  game.Wait(1.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::TroopsSpeedView));
  ASSERT_TRUE(TopDialog());
  EXPECT_EQ(TopDialog()->GetChild("message").GetText(), "Leave the game?");
}

}  // namespace
}  // namespace torvane
