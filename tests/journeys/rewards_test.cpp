#include "activity/activity_view.h"
#include "activity/sign_in_view.h"
#include "activity/target_view.h"
#include "data/data.h"
#include "proto/event_records.h"
#include "proto/user_records.h"
#include "tests/support/game/game.h"
#include "ui/views.h"

namespace torvane {
namespace {

constexpr const char* kTargetEvent = "80000008";
constexpr int64_t kTargetInstance = 1014;

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
struct Rewards : test::GameTest, testing::WithParamInterface<const char*> {
  Rewards() : GameTest({.language = GetParam()}) {}
  std::string Shot(std::string_view name) {
    return testing::TempDir() + std::string(name) + "_" + GetParam() + ".png";
  }

  void OpenEvent(std::string_view eid) {
    game.Tap("activityBtn");
    ASSERT_TRUE(game.IsOpen(ViewId::ActivityView));
    const auto& entries = GetCurrentView<activity::ActivityView>()->Entries();
    const auto entry = std::ranges::find(entries, eid, &activity::SortEvent::EId);
    ASSERT_NE(entry, entries.end()) << eid;
    game.Tap("activityList/" + std::to_string(entry - entries.begin()));
  }
  // A row of the target page's list; the rows' own lists of things share its name.
  activity::UITargetRewardItem& TargetRow(int index) {
    const auto page = GetCurrentView<activity::TargetActivityView>();
    return page->GetUI()
        .As<activity::UITargetActivity>()
        .rewardList.GetChildAt(index)
        .As<activity::UITargetRewardItem>();
  }
};

TEST_P(Rewards, SigningInPastARoundsEndStartsTheNextRoundAtItsFirstDay) {
  // The seven days of the first round were signed, the last of them before today.
  game.server->EditAtLogin([](sandbox::Player& player) {
    auto log = player.One<proto::UserPersonalData>();
    log->signRound = "85000001";
    log->signDays = 7;
    log->signDay = "20000101";
    log->signCumulativeAwards = "0,1";
  });
  game.Restart();
  // The city opens the sign-in by itself on a day not yet signed.
  game.WaitUntil([this] { return game.IsOpen(ViewId::DailyRewardNewView); }, "the sign-in");
  const auto day = [this](int index) {
    return game.Find<activity::UIDailyRewardNewItem>("rewardList/" + std::to_string(index))
        .signState.SelectedPage();
  };
  // The next round shows, nothing of it signed yet, its chests closed.
  EXPECT_EQ(day(0), "canSign");
  EXPECT_EQ(day(6), "willSign");
  EXPECT_EQ(game.Find<activity::UIDailyRewardNewItem>("rewardList/0").tid, "30010003");
  EXPECT_EQ(game.Find<activity::UIPuzzleChest>("chest0").state.SelectedPage(), "unFinish");
  game.Shot(Shot("sign_in_new_round"));

  const int64_t owned = Data::GoodsByGid("30010003") ? Data::GoodsByGid("30010003")->number : 0;
  game.Tap("claimButton");
  game.Wait(0.5f);
  const auto& log = *Data::UserPersonalData();
  EXPECT_EQ(log.signRound, "85000002");
  EXPECT_EQ(log.signDays, 1);
  EXPECT_EQ(log.signCumulativeAwards, "");
  EXPECT_EQ(Data::GoodsByGid("30010003")->number, owned + 1);
  EXPECT_EQ(day(0), "signed");
  EXPECT_EQ(day(1), "willSign");
  EXPECT_TRUE(game.Find<activity::UIDailyRewardNew>("DailyRewardNew").claimState.Is("after"));
  game.Shot(Shot("sign_in_signed"));

  // The next server day offers day 2.
  game.Advance(std::chrono::hours(24));
  game.Wait(0.5f);
  EXPECT_EQ(day(1), "canSign");
}

TEST_P(Rewards, AClaimedTargetSinksToTheEndAndItsChestOpens) {
  OpenEvent(kTargetEvent);
  ASSERT_TRUE(game.IsOpen(ViewId::TargetActivityView));
  // Six summons: the first two targets are reached.
  game.server->Edit([](sandbox::Player& player) {
    player.Add(proto::UserTargetEvent{
        .eid = kTargetEvent, .eventId = kTargetInstance, .ruleId = "advanceCall", .number = 6});
  });
  game.Wait(0.3f);
  const auto order = [] {
    std::vector<int> indexes;
    for (const auto& award : GetCurrentView<activity::TargetActivityView>()->Awards()) {
      indexes.push_back(award.ruleIndex);
    }
    return indexes;
  };
  // Claimable first; then unfinished rows, those without a way to go there before the one with.
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 3, 4, 5, 2}));
  game.Shot(Shot("target_claimable"));

  game.Tap(TargetRow(0).claimButton);
  game.Wait(0.5f);
  EXPECT_EQ(order(), (std::vector<int>{1, 3, 4, 5, 2, 0}));
  EXPECT_TRUE(TargetRow(5).state.Is("claimed"));
  EXPECT_TRUE(TargetRow(0).state.Is("claim"));

  // The first chest needs one target taken.
  auto& chest = game.Find<activity::UITargetChest>("chest0");
  EXPECT_TRUE(chest.state.Is("claimAvailable"));
  game.Tap("chest0");
  game.Wait(0.5f);
  EXPECT_TRUE(game.IsOpen(ViewId::CommonRewardView));
  game.Shot(Shot("target_chest"));
  game.Tap("closeButton");
  EXPECT_TRUE(game.Find<activity::UITargetChest>("chest0").state.Is("claimed"));
  game.Shot(Shot("target_claimed"));
}

INSTANTIATE_TEST_SUITE_P(Languages, Rewards, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
