#include <functional>
#include <utility>

#include "activity/advance_calendar_view.h"
#include "activity/battle_pass_view.h"
#include "activity/diy_purchase_view.h"
#include "activity/exchange_view.h"
#include "activity/festival/union_award_view.h"
#include "activity/moon_festival_view.h"
#include "activity/sign_in_view.h"
#include "activity/target_view.h"
#include "base/format.h"
#include "config/tables/battle_pass.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/activity_common.h"
#include "rules/things.h"
#include "sandbox/sample/sample.h"
#include "tests/support/game/alliance.h"
#include "tests/support/game/event_journey.h"
#include "tests/support/game/game.h"
#include "toolkit/list.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/text.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "ui/widgets/reward_cell.h"

namespace torvane {
namespace {

constexpr const char* kTargetEvent = "80000008";
constexpr int64_t kTargetInstance = 1014;

struct Rewards : test::EventJourneyTest {
  // A row of the target page's list; the rows' own lists of things share its name.
  activity::UITargetRewardItem& TargetRow(int index) {
    const auto page = GetCurrentView<activity::TargetActivityView>();
    return page->GetUI()
        .As<activity::UITargetActivity>()
        .rewardList.GetChildAt(index)
        .As<activity::UITargetRewardItem>();
  }
};

// A round the tables do not know is the first round, and its end leads to that round's next.
TEST_P(Rewards, TheFirstRoundsEndLeadsToItsNextAlsoForAPlayerWithNoRound) {
  for (const std::string round : {"", "85009999"}) {
    game.server->EditAtLogin([round](sandbox::Player& player) {
      auto log = player.One<proto::UserPersonalData>();
      log->signRound = round;
      log->signDays = 7;
      log->signDay = "20000101";
    });
    game.Restart();
    game.WaitUntil([this] { return game.IsOpen(ViewId::DailyRewardNewView); }, "the sign-in");
    EXPECT_EQ(game.Find<activity::UIDailyRewardNewItem>("rewardList/0").tid, "30010003")
        << "round \"" << round << "\"";
  }
}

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
  // The round's outstanding days shine, the others do not.
  const auto shines = [this](int index) {
    const auto node =
        game.Find<activity::UIDailyRewardNewItem>("rewardList/" + std::to_string(index))
            .vorleHolder.GetNode();
    return node && node->IsActiveSelf();
  };
  EXPECT_TRUE(shines(3));
  EXPECT_FALSE(shines(2));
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
  // A single summon is counted in its own form, in English as in Arabic.
  EXPECT_EQ(toolkit::StripMarkup(TargetRow(0).targetDesc.GetText()),
            GetParam() == std::string("ar") ? "استدعِ الأبطال مرة واحدة" : "Summon heroes once");
  game.Shot(Shot("target_claimable"));

  game.Tap(TargetRow(0).claimButton);
  game.Wait(0.5f);
  EXPECT_EQ(order(), (std::vector<int>{1, 3, 4, 5, 2, 0}));
  EXPECT_TRUE(TargetRow(5).state.Is("claimed"));
  EXPECT_TRUE(TargetRow(0).state.Is("claim"));

  // The first chest needs one target taken.
  auto& chest = game.Find<activity::UITargetChest>("chest0");
  EXPECT_TRUE(chest.state.Is("claimAvailable"));
  // The next needs three: its count so far is the red one, written in the order of the rows'.
  auto& next = game.Find<activity::UITargetChest>("chest1");
  EXPECT_TRUE(next.state.Is("unFinish"));
  EXPECT_EQ(next.processLabel.GetText(), GetParam() == std::string("ar")
                                             ? "3/[color=#df2500]1[/color]"
                                             : "[color=#df2500]1[/color]/3");
  // A chest that can be opened breathes in place of its picture, and flies open when tapped.
  ASSERT_TRUE(chest.wrapper.wrapper);
  EXPECT_TRUE(chest.wrapper.wrapper->IsActiveSelf());
  EXPECT_FALSE(chest.box.IsVisible());
  game.Tap("chest0");
  EXPECT_TRUE(chest.wrapper.IsOpening());
  game.Wait(0.5f);
  EXPECT_TRUE(game.IsOpen(ViewId::CommonRewardView));
  EXPECT_TRUE(game.Find<activity::UITargetChest>("chest0").state.Is("claimAvailable"));
  game.Shot(Shot("target_chest"));
  game.Tap("closeButton");
  game.Wait(1.0f);
  EXPECT_FALSE(chest.wrapper.wrapper->IsActiveSelf());
  EXPECT_TRUE(chest.box.IsVisible());
  EXPECT_TRUE(game.Find<activity::UITargetChest>("chest0").state.Is("claimed"));
  game.Shot(Shot("target_claimed"));
}

TEST_P(Rewards, AMoonExchangeCompletesItsStageAndOpensTheNext) {
  constexpr const char* kMoon = "80000019";
  constexpr const char* kMoonCake = "30100090";
  OpenEvent(kMoon);
  ASSERT_TRUE(game.IsOpen(ViewId::DragonBoatActivityView));
  EXPECT_TRUE(game.Find<activity::UIDragonBoatFestivalButton>("enterBtn1").isLock.Is("false"));
  EXPECT_TRUE(game.Find<activity::UIDragonBoatFestivalButton>("enterBtn2").isLock.Is("true"));
  game.Shot(Shot("moon_festival"));

  game.Tap("enterBtn1");
  auto& window = game.Find<activity::UIDragonBoatFestivalGetAward>("DragonBoatFestivalGetAward");
  EXPECT_TRUE(window.state.Is("open"));
  // A count's mark stands before its number, in Arabic too: "x2", for a cell and for the bonus.
  for (const char* path : {"itemList/0/count", "norGoodsOwn"}) {
    const auto& count = game.Find<toolkit::Widget>(path);
    const auto holder = count.Parent();
    ASSERT_TRUE(holder);
    const auto& mark = holder->GetChildAt(holder->GetChildIndex(count) - 1);
    ASSERT_EQ(mark.GetText(), "x");
    EXPECT_LT(mark.LocalToRoot({0, 0}).x, count.LocalToRoot({0, 0}).x) << path;
  }
  const int cakes = UICommon::GetGoodsOwnCount(kMoonCake);
  const int64_t food = UICommon::GetThingOwnNumber("30010002");
  // The first cell of stage 1 is the event's last row: 10 moon cakes for 10,000 stone, twice.
  game.Tap("itemList/0/getBtn");
  game.Wait(0.5f);
  EXPECT_EQ(UICommon::GetGoodsOwnCount(kMoonCake), cakes - 10);
  EXPECT_EQ(ActivityCommon::GetItemDic(kMoon, 1015).at("14")->number, 1);
  // The stage's bonus came with it.
  EXPECT_EQ(UICommon::GetThingOwnNumber("30010002"), food + 1);
  EXPECT_TRUE(window.state.Is("get"));
  EXPECT_EQ(game.Find<toolkit::Text>("itemList/0/limitNum").GetText(), "9");
  game.Shot(Shot("moon_stage_done"));
  game.Tap("closeButton");
  EXPECT_EQ(GetCurrentView<activity::DragonBoatActivityView>()->level, 1);
  EXPECT_TRUE(game.Find<activity::UIDragonBoatFestivalButton>("enterBtn2").isLock.Is("false"));
  EXPECT_TRUE(game.Find<activity::UIDragonBoatFestivalButton>("enterBtn3").isLock.Is("true"));

  // Stage 3 stays shut until stage 2 is done.
  game.Tap("enterBtn3");
  EXPECT_TRUE(game.Find<activity::UIDragonBoatFestivalGetAward>("DragonBoatFestivalGetAward")
                  .state.Is("lock"));
  EXPECT_FALSE(game.Find<toolkit::Button>("itemList/0/getBtn").IsTouchable());
}

TEST_P(Rewards, ADailyQuestOfferedOnlyTodayLeavesTheBattlePassAtTheDaysTurn) {
  const int start = Config::BattlePassHash()["87000001"]->StartTime;
  const int today = (GameUtils::NowUTC() - start) / 86400 + 1;
  sample::Override("BattlePassQuest", Format(R"({{"87000001": [
    {{"questRule": "hitMonster", "number": 5, "point": 60, "isDailyReset": 1, "dailyRefresh": ""}},
    {{"questRule": "useSpeedUp", "number": 3600, "point": 40, "isDailyReset": 1}},
    {{"questRule": "sendHelpDaily", "number": 10, "point": 40, "isDailyReset": 1,
      "dailyRefresh": "{0}"}},
    {{"questRule": "collectFoodAndWood", "number": 100000, "point": 100, "isDailyReset": 0}}]}})",
                                             today));
  game.WaitUntil([this] { return game.Find("battlePassBtn").IsShown(); }, "the battle pass button");
  game.Tap("battlePassBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::BattlePassView));
  game.Tap("questsTab");
  auto& third = game.Find<activity::UIBattlePassDailyItem>("dailyItem3");
  ASSERT_TRUE(third.IsShown());
  const std::string todays = third.questName.GetText();
  game.Advance(std::chrono::seconds(GameUtils::LeftTimeToTomorrow() + 2));
  ASSERT_TRUE(game.IsOpen(ViewId::BattlePassView));
  // Tomorrow offers two quests; yesterday's third is not left in its cell.
  EXPECT_FALSE(third.IsShown()) << todays;
}

TEST_P(Rewards, ADailyQuestRaisesTheBattlePassALevelAndBothTracksPayIt) {
  // The badge was bought.
  game.server->Edit([](sandbox::Player& player) {
    player.Get(&proto::BattlePass::passId, std::string("87000001"))->purchaseBadge = true;
  });
  game.WaitUntil([this] { return game.Find("battlePassBtn").IsShown(); }, "the battle pass button");
  game.Tap("battlePassBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::BattlePassView));
  const auto pass = [] { return *Data::BattlePasss().front(); };
  EXPECT_EQ(pass().level, 0);
  game.See(GetParam() == std::string("ar") ? "100/80" : "80/100");
  game.Tap("questsTab");
  auto& daily = game.Find<activity::UIBattlePassDailyItem>("dailyItem1");
  EXPECT_TRUE(daily.status.Is("claim"));
  game.Shot(Shot("battle_pass_quests"));
  // A refused claim gives back the quest and the bar as they were.
  game.mayLogErrors = true;
  game.server->Refuse(MsgId::ID_COLLECT_BATTLE_PASS_POINT, RetCode::FAIL);
  game.Tap("dailyItem1/claimBtn");
  game.Wait(1);
  EXPECT_TRUE(game.Find<activity::UIBattlePassDailyItem>("dailyItem1").status.Is("claim"));
  game.See(GetParam() == std::string("ar") ? "100/80" : "80/100");
  game.Tap("dailyItem1/claimBtn");
  game.Wait(1);
  EXPECT_EQ(pass().point, 140);
  EXPECT_EQ(pass().level, 1);
  EXPECT_TRUE(game.Find<activity::UIBattlePassDailyItem>("dailyItem1").status.Is("complete"));

  game.Tap("rewardsTab");
  auto& level1 = game.Find<activity::UIBattleAwardItem>("list/0");
  EXPECT_TRUE(level1.normalStatus.Is("claim"));
  EXPECT_TRUE(level1.specialStatus.Is("claim"));
  EXPECT_TRUE(game.Find<activity::UIBattleAwardItem>("list/1").normalStatus.Is("notreach"));
  // A diamond store award shines; one raising the store above its smallest limit is flagged.
  for (const auto& [row, flagged] : {std::pair{"list/2", false}, std::pair{"list/4", true}}) {
    auto& level = game.Find<activity::UIBattleAwardItem>(row);
    const auto shine = level.specialHolder.GetNode();
    EXPECT_TRUE(shine && shine->IsActiveSelf()) << row;
    EXPECT_EQ(level.specialUpFlag.IsVisible(), flagged) << row;
    EXPECT_FALSE(level.normalHolder.GetNode()) << row;
  }
  const int64_t food = UICommon::GetThingOwnNumber("30010002");
  const int64_t summons = UICommon::GetThingOwnNumber("30100001");
  game.Tap("list/0/norClaimBtn");
  game.Wait(0.5f);
  game.Tap("list/0/specialClaimBtn");
  game.Wait(0.5f);
  EXPECT_EQ(pass().awards, "0,1");
  EXPECT_EQ(UICommon::GetThingOwnNumber("30010002"), food + 2);
  EXPECT_EQ(UICommon::GetThingOwnNumber("30100001"), summons + 1);
  EXPECT_TRUE(game.Find<activity::UIBattleAwardItem>("list/0").normalStatus.Is("got"));
  EXPECT_TRUE(game.Find<activity::UIBattleAwardItem>("list/0").specialStatus.Is("got"));
  game.Shot(Shot("battle_pass_claimed"));

  // The points that the next level lacks, for diamonds.
  const int64_t diamonds = Data::User()->diamond;
  game.Tap("buyPointBtn");
  game.Tap("yesBtn");
  game.Wait(1);
  EXPECT_EQ(pass().level, 2);
  EXPECT_EQ(Data::User()->diamond, diamonds - 110 * 2);
}

// Without the badge a reached level's badge award stays locked, and each half's claim button stands
// below the award's amount, clear of the half under it.
TEST_P(Rewards, AReachedBadgeAwardStaysLockedWithoutTheBadgeAndTheClaimCoversNothing) {
  game.WaitUntil([this] { return game.Find("battlePassBtn").IsShown(); }, "the battle pass button");
  game.Tap("battlePassBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::BattlePassView));
  game.Tap("buyPointBtn");
  game.Tap("yesBtn");
  EXPECT_TRUE(game.Has("iconLoader")) << "the bought points fly to the level bar";
  game.Wait(1);
  ASSERT_EQ(Data::BattlePasss().front()->level, 1);
  ASSERT_FALSE(Data::BattlePasss().front()->purchaseBadge);
  auto& level1 = game.Find<activity::UIBattleAwardItem>("list/0");
  EXPECT_TRUE(level1.specialStatus.Is("claim"));
  EXPECT_TRUE(level1.specialLockMask.IsVisible());
  EXPECT_FALSE(level1.specialClaimBtn.IsVisible());
  EXPECT_FALSE(level1.norLockMask.IsVisible());
  const auto& claim = level1.norClaimBtn;
  ASSERT_TRUE(claim.IsVisible());
  EXPECT_GE(claim.LocalToGlobal({0, 0}).y,
            level1.normalNum.LocalToGlobal({0, level1.normalNum.Height()}).y);
  EXPECT_LE(claim.LocalToGlobal({0, claim.Height()}).y,
            level1.specialGroup.LocalToGlobal({0, 0}).y);
  game.Shot(Shot("battle_pass_no_badge"));
}

TEST_P(Rewards, AnExchangeIsMadeAtTheFairAndAFinishedOneSinksToTheEnd) {
  constexpr const char* kFair = "80000034";
  // The first offer has been made four times of its five.
  game.server->Edit([](sandbox::Player& player) {
    player.Add(proto::EventAwardLog{.eid = kFair, .awardId = "0", .eventId = 1016, .number = 4});
  });
  OpenEvent(kFair);
  ASSERT_TRUE(game.IsOpen(ViewId::ExchangeActivityView));
  // The header tells what the fair is; the page offers no rules button of its own.
  EXPECT_FALSE(game.Has("ExchangeActivity/detailButton"));
  const auto order = [] {
    std::vector<int> indexes;
    for (const auto& row : GetCurrentView<activity::ExchangeActivityView>()->Rows()) {
      indexes.push_back(row.exchangeIndex);
    }
    return indexes;
  };
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3}));
  // What each cost asks reads against what is held: in Arabic the limit first.
  EXPECT_EQ(game.Find<toolkit::Text>("exchangeList/0/originThingList/0/count").PlainText(),
            GetParam() == std::string("ar") ? "2/12" : "12/2");
  const int64_t speedUps = UICommon::GetThingOwnNumber("30020004");
  // A refused exchange flies nothing.
  game.mayLogErrors = true;
  game.server->Refuse(MsgId::ID_GET_EVENT_AWARD, RetCode::FAIL);
  game.Tap("exchangeList/0/exchangeButton");
  game.Wait(0.5f);
  EXPECT_FALSE(game.Has("RewardAniClip"));
  EXPECT_EQ(UICommon::GetThingOwnNumber("30020004"), speedUps);
  game.Wait(1.5f);
  // A made one flies what it gave once the server has made it.
  game.Tap("exchangeList/0/exchangeButton");
  game.Wait(0.3f);
  EXPECT_TRUE(game.Has("RewardAniClip"));
  EXPECT_EQ(UICommon::GetThingOwnNumber("30020004"), speedUps + 1);
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_TRUE(game.Find<activity::UIExchangeThingItem>("exchangeList/3").state.Is("finish"));

  // An offer that asks first, now at the top, is made only on yes.
  const int64_t crests = UICommon::GetThingOwnNumber("30100003");
  game.Tap("exchangeList/0/exchangeButton");
  EXPECT_EQ(UICommon::GetThingOwnNumber("30100003"), crests);
  game.Tap("yesBtn");
  game.Wait(0.5f);
  EXPECT_EQ(ActivityCommon::GetItemDic(kFair, 1016).at("1")->number, 1);
  game.Shot(Shot("exchange_fair"));
}

TEST_P(Rewards, TheCalendarGivesTheDaysAwardAndThenAsksForTomorrow) {
  OpenEvent("80000029");
  ASSERT_TRUE(game.IsOpen(ViewId::CalendarActivityView));
  // Bought two and a half days ago, one award taken: two are open.
  EXPECT_EQ(GetCurrentView<activity::CalendarActivityView>()->GetTimes(), 2);
  const int64_t summons = UICommon::GetThingOwnNumber("30100001");
  // Holding an award tells what it is, and the tap that comes after asks to take it.
  game.Hold("rewardList/2/thingIcon", 0.5f);
  EXPECT_FALSE(game.Has("yesBtn"));
  game.Tap("rewardList/2");
  game.Tap("yesBtn");
  game.Wait(0.5f);
  EXPECT_EQ(UICommon::GetThingOwnNumber("30100001"), summons + 2);
  EXPECT_TRUE(game.Find<activity::UICalendarActivityItem>("rewardList/2").signState.Is("signed"));
  game.Tap("rewardList/4");
  game.Tap("yesBtn");
  game.Wait(0.5f);
  EXPECT_EQ(GetCurrentView<activity::CalendarActivityView>()->GetTimes(), 0);
  game.Shot(Shot("calendar"));
  // None is left for today.
  game.Tap("rewardList/5");
  EXPECT_FALSE(game.Has("yesBtn"));
}

// A cell that its list shows only in part comes wholly into view before its bubble opens, so the
// bubble points at the cell and not at where it was.
TEST_P(Rewards, AHalfHiddenCellOpensItsBubbleOnceTheListHasBroughtItIn) {
  // The list, the cell of it that comes into view, and what is tapped in it, where the bubble goes.
  struct Tapped {
    toolkit::List* list = nullptr;
    toolkit::Widget* cell = nullptr;
    toolkit::Widget* at = nullptr;
  };
  struct Case {
    const char* screen;
    std::function<Tapped()> open;
  };
  const Case cases[] = {
      {"battle pass quest not yet open",
       [this] {
         game.Open(ViewId::BattlePassView);
         game.Tap("questsTab");
         auto& list = game.Find<toolkit::List>("questList");
         for (auto* row : list.Rows<activity::UIBattlePassItem>()) {
           if (row->status.Is("notopen")) return Tapped{&list, row, row};
         }
         return Tapped{&list};
       }},
      {"goods picked for a DIY pack",
       [this] {
         OpenEvent("80000018");
         // More than the five a line of the picked list holds, in the big pack.
         game.Tap("tab2");
         for (const char* row : {"firstrow", "secondrow", "thirdrow"}) {
           for (int goods = 0; goods < 4; ++goods) game.Tap(Format("{0}/list/{1}", row, goods));
         }
         game.Wait(0.5f);
         auto& list = game.Find<activity::UISummerFunActivity>("SummerFunActivity")
                          .buylist.RowAt<activity::UISummerFunBuyListItem>(1)
                          .buylist;
         if (list.NumItems() <= 5) return Tapped{&list};
         return Tapped{&list, &list.GetChildAt(5), &list.GetChildAt(5)};
       }},
      {"award of a union festival tier",
       [this] {
         // A member of a taking alliance, after the festival's end.
         game.server->EditAtLogin([](sandbox::Player& player) {
           test::JoinIronLegion(player);
           player.One<proto::UserUnionFest>()->unionId = player.One<proto::User>()->unionId;
           player.Get<proto::CommonEvent>(int64_t{1201})->state =
               proto::CommonEvent::EventState::STATE_END;
         });
         game.Restart();
         OpenEvent("80000015");
         game.Tap("claimButton");
         auto& list = game.Find<activity::UIUnionGMoAward>("UnionGMoAward").list;
         auto& row = list.RowAt<activity::UIUnionGMo_ListItem>(2);
         return Tapped{&list, &row,
                       &row.list.RowAt<activity::UIUnionGMo_ListItem_GCom>(0).gBtn.thingIcon};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    const Tapped tapped = c.open();
    game.Wait(0.5f);
    ASSERT_TRUE(tapped.cell);
    auto& list = *tapped.list;
    toolkit::Widget* cell = tapped.cell;
    auto& pane = list.GetScrollPane();
    // Where all the cells fit, the list is cut down to a cell and a half.
    if (pane.ContentSize().y <= list.Height()) {
      list.SetHeight(cell->Height() * 1.6f);
      game.Wait(0.1f);
    }
    // Scrolled, the list hides the cell's first quarter, or near its end the last.
    pane.SetPosition(cell->Position() + cell->Size() * 0.25f);
    game.Wait(0.1f);
    if (pane.IsChildWhollyInView(*cell)) {
      pane.SetPosition(cell->Position() + cell->Size() * 0.75f - pane.ViewSize());
      game.Wait(0.1f);
    }
    ASSERT_TRUE(pane.IsChildInView(*cell));
    ASSERT_FALSE(pane.IsChildWhollyInView(*cell));
    // Watched from the tap's own frame: where the cell stands when its bubble comes up.
    game.settleSeconds = 0;
    game.Tap(*tapped.at);
    game.settleSeconds = 0.3f;
    bool whole = false;
    game.WaitUntil(
        [&] {
          whole = pane.IsChildWhollyInView(*cell);
          return HasPopup(*tapped.at);
        },
        "the cell's bubble");
    EXPECT_TRUE(whole);
    EXPECT_TRUE(list.IsTouchable());
    game.Wait(0.3f);
    game.Shot(Shot(Format("bubble_in_view_{0}", &c - cases)));
    HidePopup();
    game.Tap("closeButton");
    game.Wait(0.5f);
  }
}

// The window that tells what was received opens a wholly shown cell's card at the cell at once; a
// cell shown in part first comes into view, and its card then points at its icon.
TEST_P(Rewards, TheRewardWindowOpensACardAtOnceOnlyForACellWhollyInView) {
  std::vector<proto::ThingInfo> things;
  for (const auto& id : Config::GoodsHash().Keys()) {
    if (things.size() < 20) things.push_back({.tid = id, .number = 2});
  }
  game.OpenAsWindow(ViewId::CommonRewardView, {{kThings, things}});
  auto& list = game.Find<toolkit::List>("thingList");
  auto& pane = list.GetScrollPane();
  ASSERT_GT(pane.ContentSize().y, pane.ViewSize().y);
  const auto cells = list.Rows<UICommonReward>();
  ASSERT_FALSE(cells.empty());
  UICommonReward& whole = *cells.front();
  ASSERT_TRUE(pane.IsChildWhollyInView(whole));
  game.settleSeconds = 0;
  game.Tap(whole);
  EXPECT_TRUE(HasPopup(whole));
  HidePopup();
  game.Wait(0.5f);

  UICommonReward* cut = nullptr;
  for (auto* cell : cells) {
    if (!cut && pane.IsChildInView(*cell) && !pane.IsChildWhollyInView(*cell)) cut = cell;
  }
  ASSERT_TRUE(cut) << "a cell cut at the list's edge";
  game.Tap(*cut);
  EXPECT_FALSE(HasPopup(cut->icon)) << "before the list has brought it in";
  game.WaitUntil([&] { return HasPopup(cut->icon); }, "the cell's card");
  EXPECT_TRUE(pane.IsChildWhollyInView(*cut));
  game.settleSeconds = 0.3f;
  game.Wait(0.3f);
  game.Shot(Shot("reward_window_card"));
}

INSTANTIATE_TEST_SUITE_P(Languages, Rewards, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
