// What buildings give: production, protection and the benefit rows of a level.
#include <algorithm>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/building_buff.h"
#include "data/data.h"
#include "rules/building_common.h"
#include "rules/hospital_common.h"
#include "rules/things.h"

namespace torvane::BuildingCommon {
namespace {

using GameUtils::kSecondsPerHour;

using LevelRows = std::vector<Ptr<const config::LevelRow>>;

template <class Row>
LevelRows RowsOf(const config::ConfigList<Row>& table) {
  return {table.begin(), table.end()};
}

bool IsBuiltLevel(std::string_view bid, int level) {
  return level >= 1 && level <= GetBuildingUpgradeMaxLevel(bid);
}

// Per hour and before buffs; 0 for a kind that produces nothing.
int ProduceRateAt(std::string_view bid, int level) {
  const auto& ids = Config::BuildingIds();
  // Rows start at level 1, so level 1 is row 0. The level is not checked here:
  // GetResourceProduceRate tests it with IsBuiltLevel, and GetBenefitsList tests it against the
  // table of the kind it was asked for.
  const int row = level - 1;
  if (bid == ids.ResourceFoodId) return Config::ResourceFoodUpgradeList()[row]->FoodProduceRate;
  if (bid == ids.ResourceWoodId) return Config::ResourceWoodUpgradeList()[row]->WoodProduceRate;
  if (bid == ids.ResourceRockId) return Config::ResourceRockUpgradeList()[row]->RockProduceRate;
  if (bid == ids.ResourceIronId) return Config::ResourceIronUpgradeList()[row]->IronProduceRate;
  if (bid == ids.ResourceCrystalId) {
    return Config::ResourceCrystalUpgradeList()[row]->CrystalProduceRate;
  }
  return 0;
}

// Buffs apply to each building by itself, and a result below 0 becomes 0, so a heavy penalty on
// one building cannot eat into the output of the others when the totals are added up.
int BuffedProduceRate(const std::string& resId, const proto::Building& building) {
  return std::max(BuildingBuff::ProduceRate(resId, GetResourceProduceRate(building.id)), 0);
}

// The kind of building whose storage a benefit shows; "" for any other benefit.
std::string ProducerOfCapacity(const std::string& field) {
  const auto& fields = Config::BuildingDetailFuncIds();
  const auto& ids = Config::BuildingIds();
  if (field == fields.FoodCapacityId) return ids.ResourceFoodId;
  if (field == fields.WoodCapacityId) return ids.ResourceWoodId;
  if (field == fields.RockCapacityId) return ids.ResourceRockId;
  if (field == fields.IronCapacityId) return ids.ResourceIronId;
  if (field == fields.CrystalCapacityId) return ids.ResourceCrystalId;
  return "";
}

// Storage is the unbuffed hourly rate times the hours a producer takes to fill: 200 an hour with a
// full time of 10 gives 2000. TotalResourceProduction caps its elapsed time with the same
// constant.
float CapacityAt(std::string_view bid, int level) {
  return static_cast<float>(ProduceRateAt(bid, level)) * Config::Constants().ResourceFullTime;
}

// Takes its numbers from one of three places: the producer's rate for a storage field, the
// hospital totals for the wounded field, or else the column named by the field. The level must lie
// between 1 and the number of rows, since at() throws outside that range.
BuildingBenifitData Benefit(const std::string& field, const LevelRows& rows, int level) {
  const auto key = Config::BuildingUpgradeKeyHash()[field];
  BuildingBenifitData benefit{
      .field = field, .name = key->Name, .numberFormat = key->NumberFormat, .buffs = key->Buffs};
  // Levels count from 1 and rows from 0, so row `level` is already the next level. In a table of
  // 25 rows, level 24 reads rows 23 and 24, and level 25 has no next.
  const bool hasNext = level < std::ssize(rows);
  if (const std::string producer = ProducerOfCapacity(field); !producer.empty()) {
    benefit.value = CapacityAt(producer, level);
    benefit.nextValue = hasNext ? CapacityAt(producer, level + 1) : 0;
  } else if (field == Config::BuildingDetailFuncIds().WoundedTotalCapacityId) {
    // These totals do not depend on `level` or `rows`, so nextValue is the second hospital total
    // here and not the value at the next level.
    benefit.value = HospitalCommon::TotalOriginWoundedCapacity();
    benefit.nextValue = HospitalCommon::TotalWoundedCapacity();
  } else {
    benefit.value = rows.at(level - 1)->Column(field);
    if (hasNext) benefit.nextValue = rows.at(level)->Column(field);
  }
  return benefit;
}

}  // namespace

float GetResourceProduceRate(int64_t buildingId) {
  const auto building = Data::BuildingById(buildingId);
  if (!building || !IsBuiltLevel(building->bid, building->level)) return 0;
  return static_cast<float>(ProduceRateAt(building->bid, building->level));
}

int TotalResourceProductionRate(const std::string& resId) {
  if (resId.empty()) return 0;
  // Summed in 64 bits and clamped to the int range at the end, so many large rates cannot wrap
  // round to a negative number.
  int64_t total = 0;
  for (const auto& building : Data::GetBuildingsByBid(UICommon::GetResBuildingId(resId))) {
    total += BuffedProduceRate(resId, *building);
  }
  return Saturate<int>(total);
}

// One start time serves all buildings of the kind, so their shares come from the same elapsed
// seconds. That time stops growing at the full time, after which nothing more piles up.
int TotalResourceProduction(std::string_view bid) {
  const std::string resId = UICommon::GetResourceId(bid);
  const auto production = Data::ResourceProductionByResId(resId);
  if (!production || production->startTime < 1) return 0;

  // Just after collecting, the server's start time can be a second ahead of this clock.
  const int64_t elapsed = Clamp(int64_t{GameUtils::NowUTC()} - production->startTime, 0,
                                int64_t{Config::Constants().ResourceFullTime} * kSecondsPerHour);
  int64_t total = 0;
  for (const auto& building : Data::GetBuildingsByBid(bid)) {
    const auto rate = static_cast<float>(BuffedProduceRate(resId, *building));
    // Each building is rounded down by itself before the sum. Two buildings at 100 an hour give 2
    // each after 90 seconds, from 2.5, so the total is 4 and not 5.
    total += TruncToInt(rate * static_cast<float>(elapsed) / kSecondsPerHour);
  }
  return Saturate<int>(total);
}

int TotalResourceProtection() {
  const std::string& bid = Config::BuildingIds().WarehouseId;
  const int level = GetBuildingMaxLevel(bid);
  // Only the highest warehouse level counts, and further warehouses add nothing. Without a built
  // one the base is 0, but it still passes through WarehouseCapacity.
  return BuildingBuff::WarehouseCapacity(
      IsBuiltLevel(bid, level) ? Config::WarehouseUpgradeList()[level - 1]->ProtectionStorage : 0);
}

// A new kind that shows benefits needs a branch here, or GetBenefitsList finds no rows and returns
// an empty list for it at every level.
LevelRows GetBuildingConfigDictList(std::string_view bid) {
  const auto& ids = Config::BuildingIds();
  if (bid == ids.CastleId) return RowsOf(Config::CastleUpgradeList());
  if (bid == ids.AcademyId) return RowsOf(Config::AcademyUpgradeList());
  if (bid == ids.BarracksId) return RowsOf(Config::BarrackUpgradeList());
  if (bid == ids.BatteryId) return RowsOf(Config::BatteryUpgradeList());
  if (bid == ids.ResourceFoodId) return RowsOf(Config::ResourceFoodUpgradeList());
  if (bid == ids.ResourceWoodId) return RowsOf(Config::ResourceWoodUpgradeList());
  if (bid == ids.ResourceRockId) return RowsOf(Config::ResourceRockUpgradeList());
  if (bid == ids.ResourceIronId) return RowsOf(Config::ResourceIronUpgradeList());
  if (bid == ids.ResourceCrystalId) return RowsOf(Config::ResourceCrystalUpgradeList());
  if (bid == ids.HospitalId) return RowsOf(Config::HospitalUpgradeList());
  if (bid == ids.BlacksmithId) return RowsOf(Config::BlacksmithUpgradeList());
  if (bid == ids.WallId) return RowsOf(Config::WallUpgradeList());
  if (bid == ids.WarehouseId) return RowsOf(Config::WarehouseUpgradeList());
  if (bid == ids.WatchTowerId) return RowsOf(Config::WatchTowerUpgradeList());
  if (bid == ids.MassId) return RowsOf(Config::MassUpgradeList());
  if (bid == ids.EmbassyId) return RowsOf(Config::EmbassyUpgradeList());
  if (bid == ids.PrisonId) return RowsOf(Config::PrisonUpgradeList());
  if (bid == ids.AltarId) return RowsOf(Config::AltarUpgradeList());
  if (bid == ids.TreasureTroveId) return RowsOf(Config::TreasureTroveUpgradeList());
  if (bid == ids.WaterMillId) return RowsOf(Config::WaterMillUpgradeList());
  return {};
}

std::optional<std::vector<BuildingBenifitData>> GetBenefitsList(std::string_view bid, int level) {
  const std::vector<std::string> fields = CommaList(Config::BuildingHash()[bid]->UpgradeKey);
  // The fields are checked before the level, so a kind without benefits gives nullopt at any
  // level, even one outside its table.
  if (fields.empty()) return std::nullopt;

  std::vector<BuildingBenifitData> benefits;
  const LevelRows rows = GetBuildingConfigDictList(bid);
  if (level < 1 || level > std::ssize(rows)) return benefits;
  for (const std::string& field : fields) {
    if (field != "effectDesc") benefits.push_back(Benefit(field, rows, level));
  }
  return benefits;
}

std::string GetWordBenefit(std::string_view bid, int level) {
  if (bid == Config::BuildingIds().WatchTowerId) {
    const auto row = Config::WatchTowerUpgradeList().Find(int64_t{level} - 1);
    return row ? row->EffectDesc : "";
  }
  if (bid != Config::BuildingIds().CastleId) return "";
  std::vector<std::string> unlocked;
  for (const auto& row : Config::CastleUnlockHash()) {
    // Matches this exact level, so the text names what is newly unlocked and not what earlier
    // levels gave. Rows with Show below 1 stay hidden.
    if (row->UnlockLevel == level && row->Show >= 1) unlocked.push_back(row->Description);
  }
  return Join(unlocked, ";");
}

std::string FormatUpgradeValue(std::string_view numberFormat, double value) {
  // The sign is taken off first, so every format below sees a positive number: a time of -90.7 is
  // formatted as 90 and then passed to FormatMinus.
  if (value < 0) return GameUtils::FormatMinus(FormatUpgradeValue(numberFormat, -value));
  if (numberFormat == "percent") return GameUtils::FormatPercent(ToText(value, "###,##0.##"));
  if (numberFormat == "time") return GameUtils::FormatTimeStr(TruncToInt(value));
  if (numberFormat == "perHour") {
    return LocaleText(LocaleKey::Common_timeRate, ToText(value, "###,##0.#"));
  }
  return ToText(RoundToLong(value), "###,##0");
}

// Cuts by characters and not by bytes, so a first letter of several bytes stays whole.
std::string FirstLetterUpper(std::string_view name) {
  return ToUpper(Utf8Substring(name, 0, 1)) + Utf8Substring(name, 1);
}

}  // namespace torvane::BuildingCommon
