/*
 * Checks how buffs from many sources add up and how the rules apply them to amounts, times, queues
 * and prices. The fixture provides itself as the BuffSources that the rules ask, and it sets up
 * one config row for each way an amount can count. A test then puts records in the store, points a
 * named id at one of those rows with Name, and calls the rule. The expected numbers pin down each
 * rule's own rounding and limits.
 */
#include <functional>
#include <map>

#include "base/format.h"
#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "data/buffs/building_buff.h"
#include "data/buffs/common_buff.h"
#include "data/buffs/military_buff.h"
#include "data/buffs/other_buff.h"
#include "rules/world_common.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using CommonBuff::ValueWithBuff;

class Buffs : public test::StoreTest, public Object, public BuffSources {
 protected:
  Buffs() {
    Provide<BuffSources>(this);
    sample::Override("UserBuff", R"({
      "up": {"type": "percentBuff"}, "down": {"type": "percentDeBuff"},
      "plus": {"type": "valueBuff"}, "minus": {"type": "valueDeBuff"}, "odd": {"type": "other"}})");
  }

  // operator[] gives a hero that was never set an empty entry, so a test fills in only the heroes
  // it is about.
  BuffAmounts HeroTotalValidBuffs(int64_t heroId) override { return heroes[heroId]; }
  // Passed on to the real rule, so the territory test below exercises that rule and not a fixed
  // answer.
  int64_t GetCityInTerritoryUnionId() override { return WorldCommon::GetCityInTerritoryUnionId(); }

  // Points one of the named ids at a row above.
  static void Name(std::string_view key, std::string_view buffId) {
    // Doubled braces are literal to Format, so the result is a JSON object with one member, the
    // key and its row.
    sample::Override("BuffIds", Format(R"({{"{0}": "{1}"}})", key, buffId));
  }

  std::map<int64_t, BuffAmounts> heroes;
};

TEST_F(Buffs, TheRowsTypeSaysHowAnAmountCounts) {
  const std::pair<const char*, float> cases[] = {{"up", 125},   {"down", 75}, {"plus", 125},
                                                 {"minus", 75}, {"odd", 100}, {"unknown", 100},
                                                 {"", 100}};
  // 25 counts as 25 percent or as a plain 25, which on 100 comes to the same 125 or 75. A row of
  // another type, an id without a row and an empty id change nothing.
  for (const auto& [id, expected] : cases) {
    GiveBuff(id, 25);
    EXPECT_EQ(ValueWithBuff(100, {id}), expected) << id;
  }
  // Values are added before the percentage is applied: (100 + 25) * 1.25 = 156.25, where the other
  // order would give 150. OriginValueWithBuff goes back the opposite way, 156.25 / 1.25 - 25 =
  // 100.
  EXPECT_EQ(ValueWithBuff(100, {"up", "plus"}), 156.25f);
  EXPECT_EQ(CommonBuff::OriginValueWithBuff(156.25f, {"up", "plus"}), 100);
  EXPECT_EQ(CommonBuff::BuffValueWhenShow("", false, {"up"}).percent, 25);
}

TEST_F(Buffs, EverySourceAddsUpAndTimedOnesCountThroughTheirLastSecond) {
  sample::Override("TempleDecree", R"({"decree": {"buff": "plus", "buffValue": 8}})");
  // Ids and amounts are paired by place, so "plus" gets 16.5.
  sample::Override("KingdomTitle", R"({"title": {"buffs": "up,plus", "buffValues": "0,16.5"}})");
  GiveBuff("plus", 1);
  Put(proto::UserBuffTemporary{.buffId = "plus", .value = 2, .endTime = Now()});
  Put(proto::UserBuffTemporary{.buffId = "plus", .value = 1000, .endTime = Now() - 1});
  // Hero 0 has a buff as well, but the id 0 in the list below must not count, and hero 9 has none.
  heroes[1] = heroes[2] = heroes[0] = {{"plus", 2}};
  Put(proto::KingdomBuff{.hashId = "decree", .endTime = Now()});
  Put(proto::KingdomBuff{.hashId = "decree", .endTime = Now() - 1});
  // The title still counts after its end time, unlike the decree above it.
  Put(proto::KingdomBuff{.hashId = "title", .endTime = Now() - 1});

  // The amounts nearly double from source to source, so a wrong total shows which one is missing:
  // 1 is the user's own, 2 the timed one, 4 the two heroes, 8 the decree and 16.5 the title.
  EXPECT_EQ(CommonBuff::ValueWithBuffOutBattle("1,0,2,9", 0, {"plus"}), 1 + 2 + 4 + 8 + 16.5f);
  EXPECT_THROW(CommonBuff::BuffValue("1,x", false, {}), std::invalid_argument);
}

TEST_F(Buffs, TheLordCountsOnlyWhileSetAndFree) {
  Name("warehouseCapacityRateId", "up");
  Put(proto::UserLeaderBuff{.buffId = "up", .value = 50});
  EXPECT_EQ(ValueWithBuff(100, {"up"}), 100);
  EXPECT_EQ(BuildingBuff::WarehouseCapacity(100), 150);  // Castle rules ask only for the state.
  // ValueWithBuff needs both a leader and the free state, so the 50 percent starts to count here
  // and stops once the state is 1.
  Data::UserRole()->leader = "hero";
  EXPECT_EQ(ValueWithBuff(100, {"up"}), 150);
  Data::UserRole()->leaderState = static_cast<proto::UserRole::LeaderState>(1);
  EXPECT_EQ(ValueWithBuff(100, {"up"}), 100);
  EXPECT_EQ(BuildingBuff::WarehouseCapacity(100), 100);
}

TEST_F(Buffs, TheAllianceCastleHelpsACityWhollyInItsTerritory) {
  Name("gatherSpeedRateId", "up");
  sample::Override("UnionCastleBuff", R"({"up": {"buffValue": 5}})");
  Data::User()->unionId = 7;
  Data::City()->xy = 5005;
  Data::UnionCastle()->finished = true;
  // The city covers four cells: its own and those one lower in X, in Y and in both. Each round
  // checks before it adds the next cell, so up to three cells give nothing.
  for (const int xy : {5005, 5004, 4005, 4004}) {
    EXPECT_EQ(CustomBuff::UsualGatherSpeedAddon(), 0);
    Put(proto::UnionTerritory{.xy = xy});
  }
  // In float arithmetic (1.05f - 1) * 100 comes to 4.999995, not 5.
  EXPECT_EQ(CustomBuff::UsualGatherSpeedAddon(), 4.999995f);
  EXPECT_EQ(MilitaryBuff::GatherSpeed("", 100, Config::ResourceIds().CrystalId), 105);
  EXPECT_EQ(MilitaryBuff::GatherSpeed("", 100, Config::ResourceIds().DiamondId), 100);
  Data::UnionCastle()->finished = false;
  EXPECT_EQ(CustomBuff::UsualGatherSpeedAddon(), 0);
}

TEST_F(Buffs, TheArenaRaisesAConstellationsHeroesAndIgnoresTimedBuffs) {
  // Heroes and percentages are paired by place, so b is raised by 20 percent: its buff of 10
  // becomes 12 and 100 becomes 112. The timed 50 would show at once if it counted.
  sample::Override("ColosseumConstellations",
                   R"({"c": {"heroes": "a,b", "heroBuffPercents": "50,20"}})");
  heroes[Put(proto::Hero{.hid = "b"})->id] = {{"up", 10}};
  Put(proto::UserBuffTemporary{.buffId = "up", .value = 50, .endTime = Now() + 9});
  EXPECT_FLOAT_EQ(CommonBuff::BuffValueInColosseumOutBattle("1,2", "c", 100, {"up"}), 112);
}

TEST_F(Buffs, EachRuleRoundsItsOwnWay) {
  // Build times are divided by the speed: 100 / 1.2 = 83.3 gives 83, and 1 / 10 is held at 1. A
  // march rounds up instead, 100 / 2 / 1.5 = 33.3 to 34. Hospital places round a half to the even
  // number, 4.5 to 4 and 7.5 to 8, while the deposit's 7.7 and the experience's 103.95 are cut.
  const struct {
    const char* key;
    const char* buffId;
    float amount;
    std::function<int64_t()> rule;
    // 64 bits wide, because the last case halves 2^34 to 2^33, which no 32-bit number holds.
    int64_t expected;
  } cases[] = {
      {"buildingSpeedRateId", "up", 25, [] { return BuildingBuff::BuildingTime(100); }, 80},
      {"buildingSpeedRateId", "up", 20, [] { return BuildingBuff::BuildingTime(100); }, 83},
      {"buildingSpeedRateId", "up", 900, [] { return BuildingBuff::BuildingTime(1); }, 1},
      {"hospitalCapacityRateId", "up", 50, [] { return BuildingBuff::HospitalCapacity(3); }, 4},
      {"hospitalCapacityRateId", "up", 50, [] { return BuildingBuff::HospitalCapacity(5); }, 8},
      {"maxDepositId", "up", 10, [] { return BuildingBuff::MaxDeposit(7); }, 7},
      {"foodProduceRateId", "up", 10, [] { return BuildingBuff::ProduceRate("other", 50); }, 0},
      {"marchSpeedRateId", "up", 0, [] { return MilitaryBuff::TroopsMarchTime("", 100, 2); }, 50},
      {"marchSpeedRateId", "up", 50, [] { return MilitaryBuff::TroopsMarchTime("", 100, 2); }, 34},
      {"healSpeedRateId", "up", 50, [] { return MilitaryBuff::SoldierHealTime(0); }, 0},
      {"forgeArmorSpeedRateId", "up", 50, [] { return MilitaryBuff::ForgeTime(0); }, 1},
      {"plunderWeightRateId", "up", 50, [] { return MilitaryBuff::ArmyWeight("", 10, true); }, 15},
      {"plunderWeightRateId", "up", 50, [] { return MilitaryBuff::ArmyWeight("", 10, false); }, 10},
      {"lordExpRateId", "up", 5, [] { return OtherBuff::LordExp(99); }, 103},
      {"staminaLimitId", "plus", 2.5f, [] { return OtherBuff::StaminaLimit(); }, 102},
      {"flameRefiningId", "plus", 5, [] { return MilitaryBuff::RecruitSoldierResource("", 0); }, 0},
      {"flameRefiningId", "down", 50,
       [] { return MilitaryBuff::RecruitSoldierResource("", int64_t{1} << 34); }, int64_t{1} << 33},
  };
  sample::Override("Constants", R"({"huntOriginalStamina": 100})");
  for (const auto& [key, buffId, amount, rule, expected] : cases) {
    Name(key, buffId);
    GiveBuff(buffId, amount);
    EXPECT_EQ(rule(), expected) << key << " " << amount;
    // Points the id away again, since it would otherwise still lead to a live buff in the cases
    // that follow.
    Name(key, "unused");
  }
}

TEST_F(Buffs, HeroesSpeedUpOnlyTheMarchesThatTheyLead) {
  Name("marchSpeedRateId", "up");
  Name("marchSpeedReduceRateId", "down");
  heroes[1] = {{"up", 104}, {"down", 4}};
  heroes[2] = {{"up", 10}, {"down", 12}};
  // Hero 1 has 104 - 4 = 100 percent, which doubles the speed: 101 / 2 = 50.5, rounded up to 51.
  // Reinforcements take no hero, so their time stays at 101.
  EXPECT_EQ(MilitaryBuff::GatherMarchTime("1", 101, 1), 51);
  EXPECT_EQ(MilitaryBuff::ReinforceMarchTime(101, 1), 101);
  EXPECT_EQ(CustomBuff::HeroMarchSpeed(1), 100);
  // 10 - 12 is negative and is held at 0.
  EXPECT_EQ(CustomBuff::HeroMarchSpeed(2), 0);
}

TEST_F(Buffs, TheExtraQueueIsRentedOrComesWithTheVipLevel) {
  sample::Override("Constants", R"({"buildingQueueNum": 1})");
  sample::Override("VIPUnlock", R"({"extraBuildQueue": {"unlockLevel": 5}})");
  // The columns are the VIP level, the end of the rent, the queues counting one ever rented, and
  // the queues usable now. At its very end time the rent is over, unlike a timed buff, which still
  // counts in that second.
  const int cases[][4] = {{4, 0, 1, 1}, {4, Now(), 2, 1}, {4, Now() + 1, 2, 2}, {5, 0, 2, 2}};
  for (const auto& [vipLevel, endTime, ever, valid] : cases) {
    Data::User()->vipLevel = vipLevel;
    Data::City()->extraBuildQueueEndTime = endTime;
    EXPECT_EQ(BuildingBuff::MaxBuildingQueue(), ever);
    EXPECT_EQ(BuildingBuff::MaxBuildingQueueValid(), valid);
  }
}

TEST_F(Buffs, TimeIsPricedBetweenTheSpeedUpsOrElseByTheTwelveSeconds) {
  sample::Override("Goods", R"({"$defaults": {"indirectUseType": "speedup"},
    "a": {"worth": 10, "effectValue": 60}, "b": {"worth": 100, "effectValue": 3600}})");
  // Between two speed-ups the price runs in a straight line and is rounded up: 1800 seconds cost
  // 10 + 90 * 1740 / 3540 = 54.2, so 55. Below the smallest and above the largest it is in
  // proportion to that one.
  const int withGoods[][2] = {{0, 0}, {30, 5}, {60, 10}, {1800, 55}, {3600, 100}, {7200, 200}};
  for (const auto& [time, price] : withGoods) {
    EXPECT_EQ(CommonBuff::TimeDiamondExchange(time), price) << time;
  }

  // Without speed-ups each 12 seconds begun cost 1, so 13 seconds cost 2.
  sample::Override("Goods", "{}");
  const int without[][2] = {{1, 1}, {12, 1}, {13, 2}};
  for (const auto& [time, price] : without) EXPECT_EQ(CommonBuff::TimeDiamondExchange(time), price);

  sample::Override("UserVipLevel", R"([{"buildingFreeTime": 300}])");
  EXPECT_EQ(BuildingBuff::BuildingTimeDiamond(300), 0);
  // Only the one second beyond the free 300 is priced. Technology has no free time here and pays
  // 300 / 12 = 25.
  EXPECT_EQ(BuildingBuff::BuildingTimeDiamond(301), 1);
  EXPECT_EQ(TechnologyBuff::TechnologyTimeDiamond(300), 25);
  EXPECT_EQ(CommonBuff::wallHealthDiamondExchange(250), 3);
}

TEST_F(Buffs, OnlyWhatIsLackingIsPriced) {
  sample::Override("ResourceIds", R"({"foodId": "food", "woodId": "wood"})");
  sample::Override("Resource", R"({"food": {"exchange": 300}})");
  sample::Override("Goods", R"({
    "logs": {"directUseType": "thing", "effectHash": "wood", "worth": 5, "effectValue": 100}})");
  Data::City()->food = 500;
  Put(proto::Goods{.gid = "logs", .number = 2});

  EXPECT_EQ(CommonBuff::CheckResourceToDiamond(500, 0, 0, 0, 0), 0);
  // Food lacks 1000, and 1000 / 300 = 3.3 rounds up to 4. Wood has no exchange rate, so it is
  // priced by the goods that yield it: two logs of 100 at 5 each make 10.
  EXPECT_EQ(CommonBuff::CheckResourceToDiamond(1500, 200, 0, 0, 0), 4 + 10);
  EXPECT_EQ(CommonBuff::CheckGoodsToDiamond("logs", 2), 0);
  // Two of the five logs are owned, so three are priced at 5 each.
  EXPECT_EQ(CommonBuff::CheckGoodsToDiamond("logs", 5), 15);

  // A price too large for 32 bits is held at INT32_MAX instead of wrapping to a small or negative
  // one.
  EXPECT_EQ(CommonBuff::CheckGoodsToDiamond("logs", INT32_MAX), INT32_MAX);
  EXPECT_EQ(CommonBuff::CheckResourceToDiamond(INT64_MAX, INT64_MAX, 0, 0, 0), INT32_MAX);
}

TEST_F(Buffs, DivisorsOfZeroGiveDefinedValues) {
  sample::Override("Goods", R"({"a": {"indirectUseType": "speedup", "worth": 10}})");
  // A speed-up with no effectValue cannot set a price, so the twelve seconds apply: 24 / 12 = 2.
  EXPECT_EQ(CommonBuff::TimeDiamondExchange(24), 2);
  sample::Override("Resource", "{}");
  EXPECT_EQ(CommonBuff::_lackRes2Diamod(Config::ResourceIds().FoodId, 1), INT32_MAX);
  // No speed means that the march never arrives, hence the largest time, but no distance takes 0
  // even then.
  EXPECT_EQ(MilitaryBuff::TroopsMarchTime("", 100, 0), INT32_MAX);
  EXPECT_EQ(MilitaryBuff::TroopsMarchTime("", 0, 0), 0);
  // A reduction of 100 percent leaves a factor of 0, which cannot be divided out again, so the
  // origin is defined as 0 and a time stays at 1 or more.
  GiveBuff("down", 100);
  EXPECT_EQ(CommonBuff::OriginValueWithBuff(5, {"down"}), 0);
  EXPECT_GE(CommonBuff::TimeWithBuff(100, {"down"}), 1);
}

}  // namespace
}  // namespace torvane
