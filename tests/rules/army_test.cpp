/*
 * Exercises the rules for armies: march speed, time and distance, troop limits, obstacles to a
 * task, recruiting, healing and line-ups. The fixture overrides the shared config first, then each
 * test adds its own tables, records and city fields and calls the rules, which look most of their
 * input up in that state instead of taking it as arguments. Set-up therefore has to stand before
 * the call it should affect, and several tests keep changing the same records to see the answer
 * move. The tests of ParseSoldiers and CutToLimit need no store, since those two work on their
 * arguments alone.
 */
#include <cfloat>

#include "config/tables/buffs.h"
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "core/game_utils.h"
#include "rules/barracks_common.h"
#include "rules/formation_common.h"
#include "rules/hospital_common.h"
#include "rules/troops_common.h"
#include "tests/rules/row_ids.h"
#include "tests/support/store/store_fixture.h"
#include "tests/support/test_main.h"

namespace torvane {
namespace {

using namespace TroopsCommon;
using enum Task;
using GameUtils::EncodeLocation;

// Supplies rates and three soldier kinds chosen for easy arithmetic. The foot is the slower and
// dearer kind, the horse costs food only, and "free" has no fields at all, which shows how the
// rules treat a kind without cost or speed.
class Army : public test::StoreTest {
 protected:
  Army() {
    sample::Override("Constants", R"({"scoutTimeRate": 1.5, "transportTimeRate": 2,
      "marchTimeRate": 4, "huntMarchTimeRate": 2, "digMarchTimeRate": 0, "maxMarchDistance": 5,
      "healResourceRate": 0.5, "healTimeRate": 0.5, "heroGreenRate": 1})");
    sample::Override("Soldier", R"({
      "foot": {"type": "infantry", "star": 1, "speed": 4, "carry": 2.5, "time": 9, "food": 100,
               "wood": 50},
      "horse": {"type": "cavalry", "star": 2, "speed": 8, "time": 5, "food": 10}, "free": {}})");
  }
};

TEST_F(Army, EachTaskHasItsOwnRateAndBuffs) {
  const auto& ids = Config::BuffIds();
  // The buffs are percentages that add up before they divide the time: 25 for a rally and 275 for
  // a temple make 300, a quarter of the time.
  GiveBuff(ids.GatherMarchSpeedRateId, 100);
  GiveBuff(ids.RallyMarchSpeedRateId, 25);
  GiveBuff(ids.TempleMarchSpeedRateId, 275);
  GiveBuff(ids.JoinRallyMarchSpeedRateId, 300);
  GiveBuff(ids.JoinBarbarianRallyMarchSpeedRateId, 400);
  // The foot's speed of 4 sets the pace, so an attack takes 80 / 4 * 4 = 80 seconds. Scouting and
  // transport ignore the soldiers: 80 * 1.5 = 120 and 80 * 2 = 160. The dig rate of 0 still gives
  // 80, as the ordinary march rate would. A temple takes 80 / 3.75 = 21.3, rounded up to 22. A
  // rally with a rally time uses the rally buff, and one without it the join buffs: 80 / 4 = 20
  // for a castle, and 80 / 8 = 10 for barbarians, where 300 and 400 add up.
  const std::tuple<Task, const char*, bool, MAP_TYPE, int> cases[] = {
      {TASK_SCOUT, "", false, MAP_TYPE::CASTLE, 120},
      {TASK_TRANSPORT, "", false, MAP_TYPE::CASTLE, 160},
      {TASK_ATTACK_CITY, "", false, MAP_TYPE::CASTLE, 80},
      {TASK_ATTACK_CITY, "", true, MAP_TYPE::CASTLE, 64},
      {TASK_ATTACK_MONSTER, "", false, MAP_TYPE::MONSTER, 40},
      {TASK_DIGG, "", false, MAP_TYPE::TREASURE, 80},
      {TASK_COLLECT, "", false, MAP_TYPE::MINE, 40},
      {TASK_OCCUPY_TEMPLE, "", false, MAP_TYPE::TEMPLE, 22},
      {TASK_RALLY, "1", true, MAP_TYPE::CASTLE, 64},
      {TASK_RALLY, "1", true, MAP_TYPE::TEMPLE, 20},
      {TASK_RALLY, "", true, MAP_TYPE::CASTLE, 20},
      {TASK_RALLY, "", true, MAP_TYPE::BARBARIAN, 10},
  };
  for (int i = 0; const auto& [task, rallyTime, isRally, target, seconds] : cases) {
    EXPECT_EQ(CalcTroopsMarchTime({0}, task, 80, "horse,1,foot,1", rallyTime, isRally, target),
              seconds)
        << i++;
  }
  EXPECT_EQ(CalcTroopsMarchTime({}, TASK_TRANSPORT, 0, ""), 0);
  // A kind with a count of zero, or with no count after it, does not slow the army: the horse's 8
  // doubles to 16 under the gathering buff.
  EXPECT_EQ(CalcTroopsSpeed({}, TASK_COLLECT, "horse,1,foot,0,foot"), 16);
  // No soldiers means no slowest one, so the search for the minimum keeps its starting value.
  // Callers that divide by the speed get no division by zero.
  EXPECT_EQ(CalcOriginTroopsSpeed("foot,0"), FLT_MAX);
}

TEST_F(Army, DistancesAndGathering) {
  const int city = EncodeLocation(10, 10);
  EXPECT_EQ(CalcMarchingDistance(MAP_TYPE::MONSTER, city, EncodeLocation(13, 14)), 5);
  // A mine on the city's own cell is still half a cell away on both axes, sqrt(0.25 + 0.25), so
  // the distance is not zero.
  EXPECT_FLOAT_EQ(CalcMarchingDistance(MAP_TYPE::MINE, city, city), std::sqrt(0.5f));
  // 41 soldiers carrying 2.5 each make 102.5 over 10 seconds, and the speed is rounded up to 11.
  // Without a start and end there is no duration to divide by, and the speed is 0.
  EXPECT_EQ(CalcGatherSpeed({.soldiers = "foot,41", .startTime = 0, .endTime = 10}), 11);
  EXPECT_EQ(CalcGatherSpeed({.soldiers = "foot,41"}), 0);

  Data::City()->xy = city;
  // The limit of 5 is inclusive: 3 and 4 cells away is exactly 5, while 4 and 4 is about 5.66.
  EXPECT_TRUE(IsWithinReach(EncodeLocation(13, 14)));
  EXPECT_FALSE(IsWithinReach(EncodeLocation(14, 14)));
}

TEST_F(Army, HeroesLeadMoreSoldiersUnderTheirConstellation) {
  sample::Override("CastleUpgrade", R"([{"marchingTroops": 1000, "maxMarchHeroNumber": 2}])");
  sample::Override("HeroUpgrade", R"({"ada": [{"leadershipAddon": 5}]})");
  sample::Override("ColosseumConstellations", R"({"lion": {"heroes": "bo,ada",
    "heroBuffPercents": "0,50"}})");
  Put(proto::Hero{.hid = "ada", .quality = proto::Hero::HeroQuality::QUALITY_GREEN, .level = 1});
  // Neither the empty slot 0 nor the unknown hero 99 adds anything to the castle's 1000.
  EXPECT_EQ(MaxLeadTroopsNum({0, 99}, TASK_ATTACK_CITY), 1000);
  EXPECT_EQ(MaxLeadTroopsNum({1, 0}, TASK_ATTACK_CITY), 1005);
  // Percentages pair with heroes by position, so ada gets the second one, 50: 5 * 1.5 = 7.5, which
  // brings the total to 1008.
  EXPECT_EQ(MaxLeadTroopsNum({1, 0}, TASK_ATTACK_CITY, "lion"), 1008);
  EXPECT_EQ(CurrentHeroMarchNumber(), 0);
  EXPECT_EQ(MaxHeroMarchNumber(), 2);
}

TEST_F(Army, ATroopAtARallyGoesWhereTheRallyGoes) {
  sample::Override("Nobility", R"({"1": {"marchNumber": 2}})");
  Data::User()->nobility = "1";
  const auto rally = Put(proto::RallyTask{.targetXy = 7});
  // The troop's own target of 3 differs from the rally's 7 on purpose, to show which of the two is
  // used.
  const auto troop = Put(proto::Troops{.targetXy = 3,
                                       .task = TASK_RALLY,
                                       .state = proto::Troops::TroopState::STATE_STAY,
                                       .rallyTaskId = rally->id});
  // This one carries the rally's id but another task, so the rally's march must not bring it into
  // the list below.
  Put(proto::Troops{.task = TASK_ATTACK_CITY, .rallyTaskId = rally->id});
  EXPECT_EQ(FindMyTroopsOtherXy(*troop), 7);
  EXPECT_TRUE(GetOutCityMarchTroops().empty());
  // The troop itself still says it stays; the rally's state alone puts it on the march.
  rally->state = proto::RallyTask::RallyState::STATE_MARCH;
  EXPECT_EQ(GetOutCityMarchTroops(), Records<proto::Troops>{troop});
  EXPECT_TRUE(HasFreeQueue());
  // With marchNumber at 2 a queue was still free before this troop, and it takes the last one.
  Put(proto::Troops{});
  EXPECT_FALSE(HasFreeQueue());
}

TEST_F(Army, TheFirstObstacleDecides) {
  Data::User()->uid = 1;
  EXPECT_EQ(FindTaskObstacle(TASK_RALLY, 7).code, RetCode::TROOPS_RALLY_MASS);
  EXPECT_EQ(FindTaskObstacle(TASK_TRANSPORT, 7).code, RetCode::TROOPS_EMBASSY_EXIST);
  // Nothing else has changed since the first check, so a rally already aimed at the target is
  // reported ahead of TROOPS_RALLY_MASS, and so is a second rally by the same user.
  Put(proto::RallyTask{.initiateUid = 2, .targetXy = 7});
  Put(proto::RallyTask{.initiateUid = 1, .targetXy = 8});
  EXPECT_TRUE(FindTaskObstacle(TASK_RALLY, 7).isRallyConflict);
  EXPECT_EQ(FindTaskObstacle(TASK_RALLY, 8).code, RetCode::TROOPS_RALLY_UNIQUE);

  Put(proto::Building{.bid = Config::BuildingIds().EmbassyId, .level = 1});
  Put(proto::Troops{.targetXy = 7, .task = TASK_REINFORCE});
  EXPECT_EQ(FindTaskObstacle(TASK_REINFORCE, 7).code, RetCode::REINFORCE_SAME_MEMBER);
  // A result without an obstacle converts to false, so callers can test it before reading the
  // code.
  EXPECT_FALSE(FindTaskObstacle(TASK_REINFORCE, 8));
}

TEST_F(Army, TheScarcestResourceBoundsRecruiting) {
  Data::City()->food = 1000;
  // Food pays for 1000 / 100 = 10 and wood for 120 / 50 = 2, and the smaller wins. Wood below zero
  // counts as none.
  for (const auto& [wood, recruits] : {std::pair{120, 2}, {9000, 10}, {0, 0}, {-500, 0}}) {
    Data::City()->wood = wood;
    EXPECT_EQ(BarracksCommon::DefaultRecruitNum("foot"), recruits) << wood;
  }
  // With no cost there is no bound to take, and the answer is 0, not an unlimited number.
  EXPECT_EQ(BarracksCommon::DefaultRecruitNum("free"), 0);
}

TEST_F(Army, AFlatBuffCountsForEachBarracksButOnceInTheTotal) {
  sample::Override("BarrackUpgrade", R"([{"trainingLimit": 100}, {"trainingLimit": 200}])");
  GiveBuff(Config::BuffIds().TrainingLimitId, 10);
  for (const int level : {1, 2, 0}) {
    const auto barracks =
        Put(proto::Building{.bid = Config::BuildingIds().BarracksId, .level = level});
    // The flat 10 is added even at level 0, where the barracks gives nothing itself. The total
    // below is 100 + 200 + 10, not the sum of these three limits, 330.
    EXPECT_EQ(BarracksCommon::BarracksTrainingLimit(barracks->id), level * 100 + 10);
  }
  EXPECT_EQ(BarracksCommon::TotalTrainingLimit(), 310);
}

TEST_F(Army, TheWoundedAreHealedInOrderFromWhatIsLeft) {
  using namespace HospitalCommon;
  Data::City()->food = 170;
  Data::City()->wood = 1000;
  for (const char* sid : {"foot", "horse", "free"}) {
    Put(proto::Soldier{.sid = sid, .woundedCount = 9});
  }
  const HealNumbers numbers = GetDefaultHealNumDict(Data::WoundedSoldiers());
  // Healing costs half of recruiting: three foot at 50 food use 150 of the 170, and the 20 left
  // heal four horses at 5. Another order of soldiers would share the food differently.
  EXPECT_EQ(numbers, (HealNumbers{{"foot", 3}, {"horse", 4}, {"free", 0}}));
  EXPECT_EQ(GetHealResourceDict(numbers).Values(), (std::vector<int64_t>{170, 75, 0, 0, 0}));
  // Only the horses add time here, 4 * 5 * 0.5 = 10; the foot adds none although its row has a
  // time of 9.
  EXPECT_EQ(HealTotalTime(numbers), 10);
  EXPECT_EQ(HealTotalTime({{"foot", 3}}), 0);
  // 50 food for each of 2^30 soldiers does not fit in an int, so the product has to be made in 64
  // bits.
  EXPECT_EQ(GetHealResourceDict({{"foot", 1 << 30}}).at(Config::ResourceIds().FoodId), 50LL << 30);
}

// Kinds and counts alternate; a pair without its kind is no soldiers, and a count without a pair
// is none either.
TEST(SoldiersText, PairsAKindWithTheCountAfterItAndSkipsAPairWithoutItsKind) {
  using Kinds = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(ParseSoldiers("foot,10,,7,bow,3"), (Kinds{{"foot", 10}, {"bow", 3}}));
  EXPECT_EQ(ParseSoldiers("foot,10,bow"), (Kinds{{"foot", 10}}));
  EXPECT_EQ(ParseSoldiers(""), Kinds{});
}

// A row loses count * over / total, rounded up. For 10, 10, 10 and a limit of 20 that is 10 * 10 /
// 30, so 4 each and 6 left. Rounding up means the sum can end below the limit but not above it.
TEST(CutToLimit, EachCountGivesUpItsShareRoundedUp) {
  struct Case {
    std::vector<int> counts;
    int limit;
    std::vector<int> cut;
  };
  const Case cases[] = {
      {{300, 100}, 500, {300, 100}},          // fits
      {{300, 100}, 400, {300, 100}},          // fits exactly
      {{300, 100}, 300, {225, 75}},           // a hundred over: shares of 75 and 25
      {{10, 10, 10}, 20, {6, 6, 6}},          // 3.33 rounded up each: the sum falls short
      {{0, 50, 0}, 40, {0, 40, 0}},           // rows without soldiers keep their count
      {{7, 3}, 0, {0, 0}},                    // no room at all
      {{1000000000, 2000000000}, 3, {1, 2}},  // a total past int's range and float's precision
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TroopsCommon::CutToLimit(c.counts, c.limit), c.cut)
        << testing::PrintToString(c.counts) << " to " << c.limit;
  }
}

TEST_F(Army, LineUpsAreNumberedByTheValueOfTheirIds) {
  using namespace FormationCommon;
  sample::Override("Lineup", R"({"10": {"teamOrders": "siege,master,infantry", "unlockTech": "t"},
    "2,1": {"teamOrders": "cavalry,infantry,master"}})");
  // A comma in a table's key gives the same row to each id. Sorting the ids as text would put "10"
  // before "2".
  EXPECT_EQ(test::RowIds(GetSortedConfig()), "1 2 10");
  // GetCheckIndex counts positions from one, while IsLock below counts from zero: its 2 is the row
  // "10", the one that needs the technology. Mixing the two up would test the wrong line-up.
  EXPECT_EQ(GetCheckIndex("10"), 3);
  EXPECT_EQ(GetCheckIndexFromServer(), 1);
  // A position past the end falls back to the first row.
  EXPECT_EQ(GetLineUpConfig(7)->Id, "1");
  EXPECT_FALSE(IsLock(1));
  EXPECT_TRUE(IsLock(2));
  Put(proto::Technology{.tid = "t", .level = 1});
  EXPECT_FALSE(IsLock(2));

  const test::ExpectError error("unknow teamOrders");
  const auto orders = GetIndexDic();
  // Orders are stored as numbers, infantry 0, cavalry 1 and master 2, under one-based positions.
  // The unknown "siege" is reported and left out, so row "10" keeps two entries.
  EXPECT_EQ(orders.at(1), (std::vector{1, 0, 2}));
  EXPECT_EQ(orders.at(3), (std::vector{2, 0}));
}

}  // namespace
}  // namespace torvane
