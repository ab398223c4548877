/*
 * Checks when events are listed, shown on the main button and marked as having a reward to
 * collect. The fixture overrides the event tables, and Run, Claim and Reach put the matching
 * records into the store; the rules then combine both. Tests usually change one record or field
 * between two checks, so each answer depends on the steps before it. An event's instance id ties
 * its claims, chests and progress to it. The last tests cover the battle pass, which has tables
 * and records of its own.
 */
#include "rules/activity_common.h"

#include "config/tables/battle_pass.h"
#include "core/game_utils.h"
#include "data/local_data.h"
#include "rules/battle_pass_rules.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using namespace ActivityCommon;
using State = proto::CommonEvent::EventState;
using enum State;

constexpr int kDay = GameUtils::kSecondsPerDay;

class Events : public test::StoreTest {
 protected:
  Events() {
    // A key such as "fund,noble,other" gives several ids the same row.
    sample::Override("EventIds", R"({"castleFundEventId": "fund", "dailyQuestId": "daily",
      "nobilityEventId": "noble", "longitudinalId": "chess", "endlessTrialId": "trial",
      "unionFestId": "fest", "christmasCalendarId": "advent"})");
    sample::Override("Event", R"({"fund,noble,other": {"type": "special"},
      "daily": {"type": "target", "dailyReset": "1"}, "goal,week,chess": {"type": "target"},
      "swap": {"type": "exchange"}, "jigsaw": {"type": "puzzle"}, "fest,trial": {},
      "advent": {"type": "advanceCalendar"}, "a,b": {"icon": "x", "weightOrderNum": 1}})");
    sample::Override("NobilityEventAward", R"({"2,3": [{}]})");
    sample::Override("EventTargetAward", R"({"daily,goal,week,chess": [
      {"ruleId": "hunt", "number": 5}, {"ruleId": "dig", "number": 5}]})");
  }

  // Started a second ago by default. The first event that a test runs gets id 1, which is the
  // eventId that Claim and Reach fill in.
  static Ptr<proto::CommonEvent> Run(const char* eid, State state = STATE_START, int endTime = 0) {
    return Put(
        proto::CommonEvent{.eid = eid, .state = state, .startTime = Now() - 1, .endTime = endTime});
  }

  // In the first instance.
  static Ptr<proto::EventAwardLog> Claim(const char* eid, const char* awardId, int number = 1) {
    return Put(
        proto::EventAwardLog{.eid = eid, .awardId = awardId, .eventId = 1, .number = number});
  }

  // The number 5 meets both rules of the EventTargetAward table.
  static Ptr<proto::UserTargetEvent> Reach(const char* eid, const char* ruleId) {
    return Put(proto::UserTargetEvent{.eid = eid, .eventId = 1, .ruleId = ruleId, .number = 5});
  }
};

TEST_F(Events, TheListLeavesOutWhatHasItsOwnPlaceOrIsOver) {
  Put(proto::AdvanceCalendar{.eid = "advent"});
  for (const char* eid : {"fund", "daily", "other", "unknown", "advent"}) Run(eid);
  Run("goal", STATE_WAIT_UPCOMING);
  Run("goal", STATE_FINISHED);
  // A braced list is evaluated left to right, so noble is put before goal, and the comparison
  // checks that order as well.
  const Records<proto::CommonEvent> listed{Run("noble"), Run("goal", STATE_END)};
  EXPECT_EQ(GetValidEvents(), listed);
  Claim("noble", "2");
  // Ranks 2 and 3 are the only nobility awards, so with both claimed the event leaves the list and
  // goal remains.
  Claim("noble", "3");
  EXPECT_EQ(GetValidEvents().size(), 1);
}

TEST_F(Events, PrioritiesFollowTheState) {
  // Ids are the first half of the keys below: 0 is the started event, then 1 is upcoming, 2 ended
  // and 3 finished. A started event moves from priority 1 to 2 between levels 15 and 16. An id
  // without an event (9) and one that is no number (x) both give 4.
  Run("a")->id = 0;
  Run("a", STATE_UPCOMING);
  Run("a", STATE_END);
  Run("a", STATE_FINISHED);
  for (const auto& [uniqueId, level, priority] : {std::tuple{"1_a", 16, 0},
                                                  {"0_a", 15, 1},
                                                  {"0_a", 16, 2},
                                                  {FACEBOOK_LIKE, 1, 2},
                                                  {"2_a", 1, 3},
                                                  {"9_a", 1, 4},
                                                  {"x_a", 1, 4},
                                                  {"3_a", 1, 5}}) {
    EXPECT_EQ(StatePriority(uniqueId, level), priority) << uniqueId;
  }
}

TEST_F(Events, TheButtonTurnsThroughTheEventsWithIcons) {
  const auto turn = [] {
    ChooseMainShortestValidEventForIcon();
    return CurrentShowEvent() ? CurrentShowEvent()->eid : "";
  };
  EXPECT_EQ(turn(), "");
  Run("noble", STATE_START, 1);
  Run("goal", STATE_START, 9);
  // Neither event has an icon in its table row, and goal is shown although noble has the earlier
  // end time.
  EXPECT_EQ(turn(), "goal");
  EXPECT_FALSE(ShowWeightEvent());
  Run("b", STATE_START, 8);
  Run("a", STATE_UPCOMING, 7);
  // With icons present, just those events take turns, by end time: a at 7, then b at 8, then a
  // again. An upcoming event takes part too.
  for (const char* eid : {"a", "b", "a"}) EXPECT_EQ(turn(), eid);
  // Both rows carry the same weight, but b has started while a is still upcoming.
  EXPECT_EQ(ShowWeightEvent()->eid, "b");
}

// When an event leaves the button's round, the round starts again from the first instead of
// staying on the last one for good.
TEST_F(Events, TheButtonKeepsTurningWhenAnEventLeavesItsRound) {
  sample::Override("Event", R"({"a,b,c": {"icon": "x"}})");
  const auto turn = [] {
    ChooseMainShortestValidEventForIcon();
    return CurrentShowEvent() ? CurrentShowEvent()->eid : "";
  };
  Run("a", STATE_START, 7);
  Run("b", STATE_START, 8);
  const auto last = Run("c", STATE_START, 9);
  for (const char* eid : {"a", "b", "c"}) EXPECT_EQ(turn(), eid);
  // c is the event on show at this moment, so the round loses its current position.
  last->state = STATE_FINISHED;
  for (const char* eid : {"a", "b", "a"}) EXPECT_EQ(turn(), eid);
}

TEST_F(Events, TargetsAndChestsLightTheMarkUntilClaimed) {
  sample::Override("EventTargetChestAward", R"({"goal": [{"finishNumber": 1}]})");
  Run("goal");
  EXPECT_FALSE(HasAvaibleRewardAllEvent());
  Reach("goal", "dig");
  EXPECT_TRUE(HasAvaibleRewardAllEvent());
  // The award id is the rule's position in EventTargetAward: "dig" is the second rule, hence "1".
  Claim("goal", "1");
  const auto chest = Put(proto::UserTargetChest{
      .eid = "goal", .eventId = 1, .finishNumber = 1, .recordDay = "20200101"});
  EXPECT_FALSE(HasAvaibleRewardAllEvent());
  // Progress towards the chest counts only on the day it was recorded.
  chest->recordDay = GameUtils::TodayUTC();
  EXPECT_TRUE(HasAvaibleRewardAllEvent());
  // The opened chests are a list of positions, and the empty entry after the comma is ignored.
  chest->awards = "0,";
  EXPECT_FALSE(HasAvaibleRewardAllEvent());
}

TEST_F(Events, ADailyEventForgetsYesterdaysClaims) {
  Run("daily");
  Reach("daily", "hunt");
  const auto claim = Claim("daily", "0");
  // The claim has no recordDay, so it does not count as today's. The check over all events stays
  // false because the daily event is not in that list.
  EXPECT_TRUE(HasAvaibleRewardOfTarget("daily"));
  EXPECT_FALSE(HasAvaibleRewardAllEvent());
  claim->recordDay = GameUtils::TodayUTC();
  EXPECT_FALSE(HasAvaibleRewardOfTarget("daily"));
}

TEST_F(Events, AChessChestOpensWithItsRows) {
  sample::Override("EventTargetGroupChestAward", R"({"chess": [{"finishIndexes": "0,1"}, {}]})");
  // The second chest names no rows, so it can be opened from the start.
  EXPECT_TRUE(HasAvaibleRewardOfTarget("chess", 1));
  // Marks that second chest as opened. The first needs rows 0 and 1, so it stays shut until both
  // are claimed.
  Put(proto::UserTargetChest{.eid = "chess", .eventId = 1, .awards = ",1"});
  Claim("chess", "0");
  EXPECT_FALSE(HasAvaibleRewardOfTarget("chess", 1));
  Claim("chess", "1");
  EXPECT_TRUE(HasAvaibleRewardOfTarget("chess", 1));
}

// The opened chests are numbers: "01" is the second chest, and an entry that is none opens none.
TEST_F(Events, AChessChestIsOpenedByItsNumber) {
  sample::Override("EventTargetGroupChestAward", R"({"chess": [{"finishIndexes": "0,1"}, {}]})");
  Claim("chess", "0");
  Put(proto::UserTargetChest{.eid = "chess", .eventId = 1, .awards = "01"});
  EXPECT_FALSE(HasAvaibleRewardOfTarget("chess", 1));
  // Were "x" read as 0, the first chest would count as opened and the last check would fail.
  Put(proto::UserTargetChest{.eid = "chess", .eventId = 1, .awards = "x,1"});
  Claim("chess", "1");
  EXPECT_TRUE(HasAvaibleRewardOfTarget("chess", 1));
}

TEST_F(Events, SevenDayTargetsWaitForTheirDayAndTheBoxForTheEnd) {
  sample::Override("EventTargetGroup", R"({"week": [{"openDay": 2, "ruleIds": "hunt"}]})");
  const auto week = Run("week");
  Reach("week", "hunt");
  Reach("week", "dig");  // No day shows it.
  const auto box = Put(proto::UserTargetChest{.eid = "week", .eventId = 1, .finishNumber = 1});
  // One second short of two full days, so the row with openDay 2 is still closed; at exactly two
  // days it opens.
  week->startTime = Now() - 2 * kDay + 1;
  EXPECT_FALSE(HasAvaibleRewardOfTarget("week"));
  week->startTime = Now() - 2 * kDay;
  EXPECT_TRUE(HasAvaibleRewardOfTarget("week"));
  Claim("week", "0");
  EXPECT_FALSE(HasAvaibleRewardOfSevenDay("week", 1));
  // The box has reached its finishNumber already but pays only once the event has ended.
  week->state = STATE_END;
  EXPECT_TRUE(HasAvaibleRewardOfSevenDay("week", 1));
  box->awards = "0";
  EXPECT_FALSE(HasAvaibleRewardOfSevenDay("week", 1));
}

TEST_F(Events, AnExchangeNeedsItsThingsAndHasALimit) {
  sample::Override("Goods", R"({"bell,star": {}})");
  sample::Override("EventExchange", R"({"swap": [{"thingIds": "bell,star", "numbers": "2",
    "targetThingId": "x", "targetNumber": 1, "limit": 3, "stage": 4}]})");
  Run("swap");
  Put(proto::Goods{.gid = "bell", .number = 2});
  // The row gives one number for two things. It holds for the star as well, since one star is too
  // few and two are enough.
  const auto stars = Put(proto::Goods{.gid = "star", .number = 1});
  EXPECT_FALSE(HasAvaibleRewardAllEvent());
  stars->number = 2;
  EXPECT_TRUE(HasAvaibleRewardAllEvent());
  // Turning off the tip for row 0 silences the general mark, while the direct check with false as
  // its last argument still reports the exchange.
  LocalData::SetExchangeTip("swap", 0, false);
  EXPECT_FALSE(HasAvaibleRewardAllEvent());
  EXPECT_TRUE(HasAvaibleRewardOfExchange("swap", 1, false));
  // Three exchanges use up the row's limit of 3.
  Claim("swap", "0", 3);
  EXPECT_FALSE(HasAvaibleRewardOfExchange("swap", 1, false));
  EXPECT_EQ(GetLevel("swap", 1), 4);
}

TEST_F(Events, APuzzlePaysForKindsAndForEachCompletion) {
  sample::Override("CompletePuzzle", R"({"jigsaw": [{"puzzle": "p"}, {"puzzle": "q"}]})");
  sample::Override("CompletePuzzleAward", R"({"jigsaw": [{}, {}]})");
  sample::Override("CumulativePuzzleAward", R"({"jigsaw": [{"kindNumber": 1}]})");
  Run("jigsaw");
  Put(proto::Puzzle{.pid = "p", .number = 1, .eventId = 1});
  // One piece makes one kind, which earns the cumulative award. The completion check stays false
  // because q is missing.
  EXPECT_TRUE(HasAvaibleRewardAllEvent());
  EXPECT_FALSE(HasAvaibleRewardOfPuzzle("jigsaw", 1, true));
  Claim("jigsaw", "1");
  Put(proto::Puzzle{.pid = "q", .number = 1, .eventId = 1});
  // A claim with an empty award id counts completions. At 1 the second of the two completion
  // awards is still open; at 2 both are used.
  const auto completions = Claim("jigsaw", "", 1);
  EXPECT_TRUE(HasAvaibleRewardOfPuzzle("jigsaw", 1, true));
  completions->number = 2;
  EXPECT_FALSE(HasAvaibleRewardAllEvent());
}

TEST_F(Events, RanksAndCalendarDaysEarnAwards) {
  Data::User()->nobility = "2";
  EXPECT_TRUE(HasAvaibleReward("noble"));
  Claim("noble", "2");
  EXPECT_FALSE(HasAvaibleReward("noble"));
  for (const auto& [elapsed, taken, available] :
       {std::tuple{0, "", false}, {1, "", true}, {kDay, "1", false}, {kDay + 1, "1", true}}) {
    Put(proto::AdvanceCalendar{.eid = "advent", .startTime = Now() - elapsed, .awards = taken});
    EXPECT_EQ(HasAvaibleReward("advent"), available) << elapsed;
  }
}

TEST_F(Events, TheTrialOpensDayByDay) {
  // Rows 0 to 3 open on days 0, 0, 1 and 2, and the answer is the index of the last open row: 1 on
  // day 0, 3 from day 2 on. Without a running trial it is -1.
  sample::Override("Trial", R"([{"$rows": 4, "openDay": [0, 0, 1, 2]}])");
  EXPECT_EQ(GetTrailOpenLevel(), -1);
  const auto trial = Run("trial");
  for (const auto& [day, open] : {std::pair{0, 1}, {1, 2}, {9, 3}}) {
    trial->startTime = Now() - day * kDay;
    EXPECT_EQ(GetTrailOpenLevel(), open);
  }
  // Event 8 is not in the list, so its level 4 is disregarded and the display falls back to 1.
  Put(proto::UserTrial{.eventId = 8, .level = 4});
  EXPECT_EQ(GetTrailLevelShow(), 1);
  Data::UserTrial()->eventId = trial->id;
  EXPECT_EQ(GetTrailLevelShow(), 4);
  // The levels belong to the instance that they were climbed in, listed behind an ended one.
  trial->state = STATE_END;
  const auto next = Run("trial");
  EXPECT_EQ(GetTrailLevelShow(), 4);
  Data::UserTrial()->eventId = next->id;
  EXPECT_EQ(GetTrailLevelShow(), 4);
  Data::UserTrial()->eventId = 8;
  EXPECT_EQ(GetTrailLevelShow(), 1);
}

TEST_F(Events, TheFestivalPaysForQuestsAndAtItsEndForStages) {
  sample::Override("Constants", R"({"unionFestCastleLimit": 0, "unionFestInitialGauntlet": "g"})");
  sample::Override("UnionFestGauntlet", R"({"g": {"awardTier": 2}})");
  sample::Override("UnionFestPoint", R"([{"point": 10}, {"point": 20}, {"point": 30}])");
  sample::Override("UnionFestBonusQuest", R"({"bonus": {"number": 3}})");
  // The stage is the number of point thresholds reached, capped by the gauntlet's awardTier: 99
  // points pass all three but give 2.
  for (const auto& [point, stage] : {std::pair{9, 0}, {10, 1}, {99, 2}}) {
    EXPECT_EQ(GetUnionFestCurrentStage(point), stage);
  }
  const auto fest = Run("fest");
  Data::User()->unionId = 4;
  Put(proto::UnionFest{.point = 10, .participated = true});
  // Zeros fill the quest slots that hold no quest, and they earn nothing.
  const auto own = Put(proto::UserUnionFest{
      .bonusQids = "0,0,0", .bonusNumbers = "0,0,0", .unionId = 4, .eventId = 1});
  EXPECT_FALSE(HasAvaibleRewardAllEvent());
  own->bonusQids = "bonus";
  own->bonusNumbers = "3";
  EXPECT_TRUE(HasAvaibleRewardAllEvent());
  // The 10 points reach stage 1, which pays after the end. The record belongs to union 4, so a
  // player now in union 5 gets nothing.
  fest->state = STATE_END;
  EXPECT_TRUE(HasAvaibleRewardOfFest("fest", 1, false));
  EXPECT_FALSE(HasAvaibleRewardOfFest("fest", 1, true));
  Data::User()->unionId = 5;
  EXPECT_FALSE(HasAvaibleRewardOfFest("fest", 1, false));
}

TEST_F(Events, TheBattlePassMarksAwardsAndQuestsThatStillHelp) {
  using namespace MainCommon;
  sample::Override(
      "BattlePass",
      Format(R"({{"old": {{"endTime": {0}}}, "s,t": {{"endTime": {1}}}}})", Now() - 1, Now()));
  sample::Override("BattlePassAward", R"({"s": [{"point": 0}, {"point": 0, "isNeedPurchase": 1},
    {"point": 50}]})");
  sample::Override("BattlePassQuest", R"({"s": [{"questRule": "r", "number": 2,
    "isDailyReset": 1}]})");
  EXPECT_EQ(CurrentBattlePass(), "s");
  // Without a pass record the points count as 0, which already earns the first free award.
  EXPECT_TRUE(HasAvailableBpAward());
  const auto pass = Put(proto::BattlePass{.passId = "s", .awards = "0"});
  const auto count = Put(proto::BattlePassStatistic{.passId = "s", .ruleId = "r", .number = 2});
  EXPECT_FALSE(HasAvailableBpAward());
  EXPECT_EQ(GetGuestState(*Config::BattlePassQuestHashList()["s"][0]), QuestState::Finished);
  // The quest read as Finished before this too, but for a daily quest the mark waits for a count
  // recorded today.
  count->recordDay = GameUtils::TodayUTC();
  EXPECT_TRUE(HasAvailableBpAward());
  // 50 points reach the last award, so the finished quest has nothing left to help with. Awards 0
  // and 2 are taken, and 1 needs the purchase.
  pass->point = 50;
  pass->awards = "0,2";
  EXPECT_FALSE(HasAvailableBpAward());
  pass->purchaseBadge = true;
  EXPECT_TRUE(HasAvailableBpAward());
}

TEST_F(Events, ABattlePassQuestOpensAtItsUnlockTimeItself) {
  using namespace MainCommon;
  sample::Override("BattlePass", Format(R"({{"s": {{"startTime": {0}, "endTime": {1}}}}})",
                                        Now() - 100, Now() + 100));
  // Unlock times count in seconds from the start of the pass, 100 seconds ago: 100 has just been
  // reached, 101 has not.
  sample::Override("BattlePassQuest", R"({"s": [{"questRule": "r", "number": 2, "unlockTime": 100},
    {"questRule": "r", "number": 2, "unlockTime": 101}]})");
  const auto& quests = Config::BattlePassQuestHashList()["s"];
  EXPECT_EQ(GetGuestState(*quests[0]), QuestState::Unfinished);
  EXPECT_EQ(GetGuestState(*quests[1]), QuestState::NotOpen);
}

}  // namespace
}  // namespace torvane
