/*
 * Checks what the world rules and the march alerts answer for given tables, records and times. The
 * functions under test take few arguments and read the rest from the config tables, the stored
 * records and LocalCache, so each test puts that shared state in place before it calls them. Two
 * fixtures hold the common setup: one overrides the tables for temples, titles and the union
 * castle, the other places the player's city and troops for the alerts. Many tests then change a
 * stored record through its pointer and ask again, so the order of the statements matters.
 */
#include "rules/world_common.h"

#include "core/game_utils.h"
#include "data/local_cache.h"
#include "proto/map_elements.h"
#include "proto/user_records.h"
#include "rules/alerts.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using namespace WorldCommon;
using GameUtils::EncodeLocation;

class World : public test::StoreTest {
 protected:
  World() {
    sample::Override("Constants", R"({"worldBattleKingdom": "999", "unionCastleHeatlh": 1000})");
    sample::Override("TempleIds", R"({"worldCapitalTempleId": "throne"})");
    // The two temples differ in type: a "world" temple counts only in the kingdom named by
    // worldBattleKingdom, here 999, and the other kind only outside it.
    sample::Override("Temple", R"({
      "keep": {"x": 500, "y": 500, "specialArea": 9, "grantVassalTitle": "king"},
      "throne": {"x": 50, "y": 50, "specialArea": 2, "type": "world", "grantVassalTitle": "emperor"}})");
    sample::Override("VassalTitleIds", R"({"kingId": "king", "emperorId": "emperor"})");
    sample::Override("VassalTitle", R"({"king,fool": {"ownerTemple": "keep"},
      "steward": {"ownerTemple": "keep", "assistAssign": 1}, "emperor": {"ownerTemple": "throne"}})");
    Data::User()->kingdom = "1";
  }
};

// The keep's area of 9 around 500 takes in x = 496 but not 495, and y = 505 but not 506, so it
// reaches one tile further up than down.
TEST_F(World, ASpecialAreaExcludesItsLowerEdges) {
  const std::tuple<int, int, const char*, bool> cases[] = {
      {496, 505, "1", true},    {495, 500, "1", false}, {500, 506, "1", false},
      {500, 500, "999", false}, {50, 50, "999", true},  {50, 50, "1", false},
  };
  for (const auto& [x, y, kingdom, special] : cases) {
    EXPECT_EQ(IsTempleSpecial(EncodeLocation(x, y), kingdom), special) << x << ' ' << y;
  }
  // The block of four tiles extends towards lower coordinates. From x = 496 it touches 495, which
  // is outside, while from (497, 497) it goes down to 496 and still fits. A block extending
  // upwards would pass in both cases.
  EXPECT_FALSE(IsTempleSpecialAllIn4Grid(EncodeLocation(496, 500), "1"));
  EXPECT_TRUE(IsTempleSpecialAllIn4Grid(EncodeLocation(497, 497), "1"));
}

TEST_F(World, ACastlesDurabilityStaysInItsRangeWhileItChanges) {
  using enum proto::WorldUnionCastle::UnionCastleState;
  // After 3 seconds at 2.5 the change is 7.5, and the result is cut to a whole number: 507.5 gives
  // 507 and 492.5 gives 492. A time of 0 is not read as a moment before the start, which would
  // give 250 for building; those rows expect the ends of the range, 1000 and 0.
  for (const auto& [state, time, health] : {std::tuple{STATE_NORMAL, 200, 500},
                                            {STATE_BUILDING, 103, 507},
                                            {STATE_BUILDING, 0, 1000},
                                            {STATE_DESTROYING, 103, 492},
                                            {STATE_DESTROYING, 0, 0}}) {
    const auto castle = MakePtr(proto::WorldUnionCastle{
        .unionCastleState = state, .stateStartTime = 100, .originHealth = 500, .secondRate = 2.5});
    EXPECT_EQ(GetUnionCastleHealth(castle, time), health);
  }
}

// The result is a set of bits: 1 for a right within the player's own kingdom, 2 for the emperor's,
// which also holds in kingdom 2. With both titles, kingdom 1 gives 1 + 2 = 3.
TEST_F(World, TitlesAreGrantedByRulersAndTheirAssistants) {
  // This points at the stored record itself, so assigning tid below changes what the next check
  // reads, without another Put. The fool belongs to the keep as the steward does, but lacks
  // assistAssign and so may grant nothing.
  const auto title = Put(proto::UserVassalTitle{.tid = "fool"});
  EXPECT_EQ(CheckVassalPrivilege("keep", "1"), 0);
  title->tid = "steward";
  EXPECT_EQ(CheckVassalPrivilege("keep", "1"), 1);
  EXPECT_EQ(CheckVassalPrivilege("keep", "1", "2"), 0);
  EXPECT_EQ(CheckVassalPrivilege("throne", "1"), 0);
  EXPECT_FALSE(CheckKingPrivilege("1"));

  title->tid = "king";
  Put(proto::UserVassalTitle{.tid = "emperor"});
  EXPECT_EQ(CheckVassalPrivilege("", "1", "1"), 3);
  EXPECT_EQ(CheckVassalPrivilege("", "2"), 2);
  EXPECT_EQ(CheckVassalPrivilege("throne", "2"), 2);
  EXPECT_TRUE(CheckKingPrivilege("1"));
  EXPECT_FALSE(CheckKingPrivilege("2"));
}

// Stamina comes back in whole points by the hour, and never past the limit.
TEST_F(World, StaminaComesBackInWholePointsUpToTheLimit) {
  // At 5 points an hour one point takes 12 minutes, so 11 minutes add nothing and 3 hours add 15.
  // This override only patches Constants, leaving the values from the fixture in force.
  sample::Override("Constants", R"({"huntOriginalStamina": 100, "originalStaminaRecover": 5})");
  const auto resource = Put(proto::UserResource{});
  const int now = Now();
  // A recovery time ten minutes ahead takes nothing away, and a stored 120 is cut to the limit
  // even with no time passed.
  for (const auto& [stored, since, stamina] : {std::tuple{10, -600, 10},
                                               {10, 11 * 60, 10},
                                               {10, 12 * 60, 11},
                                               {10, 3 * 3600, 25},
                                               {98, 3 * 3600, 100},
                                               {120, 0, 100}}) {
    resource->stamina = stored;
    resource->staminaRecoverTime = now - since;
    EXPECT_EQ(CurrentStamina(), stamina) << stored << " after " << since;
  }
}

// Both the list of kingdoms in the cache and a started event are needed. The player's own kingdom,
// 1, is in the list but is no enemy to itself.
TEST_F(World, OnlyARunningClashMakesEnemies) {
  sample::Override("EventIds", R"({"threeKingdomClashId": "clash"})");
  Inst<LocalCache>().KingdomClash.SetKingdomClash({"1", "2"});
  const auto clash = Put(proto::CommonEvent{.eid = "clash"});
  EXPECT_FALSE(KingdomIsClashEnemy("2"));
  clash->state = proto::CommonEvent::EventState::STATE_START;
  EXPECT_TRUE(KingdomIsClashEnemy("2"));
  EXPECT_FALSE(KingdomIsClashEnemy("1"));
  EXPECT_FALSE(KingdomIsClashEnemy("3"));
  // Neither kingdom is an enemy when asked about alone, yet the pair is, so this check cannot be
  // replaced by asking KingdomIsClashEnemy about each.
  EXPECT_TRUE(CastleIsClashEnemy("1", "3"));
}

// Holds the player's side of every alert: a city, a troop that stays at a station, and troop 77
// bound for a mine. The tests add foreign marches against these three places and look at the
// alerts that result.
class Watchtower : public test::StoreTest {
 protected:
  using March = proto::MarchingTroops;
  using enum March::TroopTask;
  static constexpr int kCity = 10, kStation = 20, kMine = 30;

  Watchtower() {
    Data::City()->xy = kCity;
    Data::Union()->unionId = 4;
    // STATE_STAY makes this place one the player holds, so marches to it are judged as attacks or
    // reinforcements. Troop 77 below is left without that state, and marches to its target count
    // as a race instead.
    Put(proto::Troops{.targetXy = kStation,
                      .task = proto::Troops::TroopTask::TASK_COLLECT,
                      .state = proto::Troops::TroopState::STATE_STAY});
    Put(proto::Troops{.id = 77, .targetXy = kMine, .task = proto::Troops::TroopTask::TASK_COLLECT});
  }

  static std::vector<AlertInfo> AlertsFor(const std::vector<March>& marches) {
    Records<March> related;
    // Taken by value because the ids and times are filled in here. Ids start at 1 in each call,
    // and a march without an endTime arrives in a minute, since one that has already arrived
    // raises no alert.
    for (March march : marches) {
      march.id = std::ssize(related) + 1;
      march.uid = 9;
      if (march.endTime == 0) march.endTime = Now() + 60;
      related.push_back(MakePtr(march));
    }
    Inst<LocalCache>().SetRelatedTroops(related);
    return UICommon::GetAlertInfos();
  }
};

TEST_F(Watchtower, AMarchIsJudgedByItsTargetAndTask) {
  // At the station the union decides: a march from union 4, the player's own, reinforces, and one
  // from union 5 attacks. Returning marches, those in another kingdom and those to a place where
  // the player has nothing give no alert.
  const std::pair<March, std::optional<AlertType>> cases[] = {
      {{.targetXy = kCity, .task = TASK_OTHER}, AlertType::ATTACK},
      {{.targetXy = kCity, .task = TASK_TRANSPORT}, AlertType::TRANSPORT},
      {{.targetXy = kCity, .endTime = Now(), .task = TASK_OTHER}, {}},
      {{.targetXy = kCity, .task = TASK_OTHER, .kingdom = "far"}, {}},
      {{.targetXy = kCity, .state = March::TroopState::STATE_RETURN}, {}},
      {{.targetXy = kStation, .task = TASK_SCOUT, .unionId = 4}, AlertType::SCOUT},
      {{.targetXy = kStation, .task = TASK_OTHER, .unionId = 4}, AlertType::REINFORCE},
      {{.targetXy = kStation, .task = TASK_OTHER, .unionId = 5}, AlertType::ATTACK},
      {{.targetXy = kStation, .task = TASK_REINFORCE}, {}},
      {{.targetXy = 99, .task = TASK_OTHER}, {}},
  };
  for (int i = 0; const auto& [march, type] : cases) {
    const auto alerts = AlertsFor({march});
    EXPECT_EQ(alerts.empty() ? std::nullopt : std::optional(alerts[0].alertType), type) << i++;
  }
  // A filter does not remove the alert from the list; it only sets a flag on it, and only for its
  // own type.
  Data::AlertFilter()->scout = true;
  EXPECT_TRUE(AlertsFor({{.targetXy = kCity, .task = TASK_SCOUT}}).at(0).filter);
  EXPECT_FALSE(AlertsFor({{.targetXy = kCity, .task = TASK_OTHER}}).at(0).filter);
}

// Two rivals for the same mine still give one alert, and it carries the id of the player's troop,
// 77, not a rival's. Once a foreign troop stays at the mine, there is no race left and no alert.
TEST_F(Watchtower, ARaceGivesOneConflictAboutTheOwnTroop) {
  const March rival{.targetXy = kMine, .task = TASK_OTHER};
  const auto alerts = AlertsFor({rival, rival});
  ASSERT_EQ(alerts.size(), 1);
  EXPECT_EQ(alerts[0].alertType, AlertType::CONFLICT);
  EXPECT_EQ(alerts[0].troopId, 77);
  EXPECT_TRUE(
      AlertsFor({{.targetXy = kMine, .state = March::TroopState::STATE_STAY}, rival}).empty());
}

// The march comes first, followed by the rallies against the city and the station; the rally
// against the mine is not listed. The total time is the span of the record's state, 70 - 10 = 60.
TEST_F(Watchtower, GatheringRalliesAreListedAndSilencedEachByItsRecord) {
  for (int id = 1; const int xy : {kCity, kStation, kMine}) {
    Put(proto::ReinforceTask{.id = id++, .stateStartTime = 10, .stateEndTime = 70, .targetXy = xy});
  }
  const auto alerts = AlertsFor({{.targetXy = kCity}});
  ASSERT_EQ(alerts.size(), 3);
  EXPECT_EQ(alerts[2].totalTime, 60);
  EXPECT_EQ(alerts[2].rallyId, 2);
  // Marches and rallies have separate ignore lists, because their ids overlap: ignoring rally 1
  // must leave march 1 visible. The 0 in the other list must not silence rally 2.
  Inst<LocalCache>().ignoredRallies = {1};
  Inst<LocalCache>().ignoreAlertList = {0};
  const auto left = UICommon::GetAlertNotIgInfos();
  ASSERT_EQ(left.size(), 2);
  EXPECT_EQ(left[0].troopId, 1);
  EXPECT_EQ(left[1].rallyId, 2);
}

TEST_F(Watchtower, ProgressRunsFromDepartureToArrival) {
  // The distance of 10 at speed 0.5 takes 20 seconds, so with 5 left the result is (20 - 5) / 20 =
  // 75 percent. It is not held at zero: 30 seconds left give -50.
  for (const auto& [left, percent] : {std::pair{20, 0}, {5, 75}, {0, 100}, {30, -50}}) {
    EXPECT_EQ(UICommon::CalTroopsPercent(1, 11, 0.5, Now() + left), percent);
  }
}

}  // namespace
}  // namespace torvane
