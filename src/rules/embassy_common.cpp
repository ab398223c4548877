/*
 * Sorts out which published resource needs still stand, copies their amounts into request
 * parameters, and derives a transport's tax and load from the embassy's row. IsValid is the one
 * test of expiry, shared by the list and the lookup by lord. Tax and capacity come from the same
 * row, so both follow the embassy's level.
 */
#include "rules/embassy_common.h"

#include <cmath>

#include "base/numbers.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "core/game_utils.h"
#include "data/buffs/military_buff.h"
#include "data/data.h"
#include "rules/building_common.h"
#include "rules/lists.h"

namespace torvane::EmbassyCommon {
namespace {

const config::EmbassyUpgrade& EmbassyRow() {
  const int level = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().EmbassyId);
  return *Config::EmbassyUpgradeList()[level - 1];
}

}  // namespace

bool IsValid(const proto::ResourceNeed& need) {
  return GameUtils::NowUTC() < need.needTime + Config::Constants().ResourceNeedExpiredTime;
}

Records<proto::ResourceNeed> GetValidResourceNeeds() {
  return Where(Data::ResourceNeeds(), [](const auto& need) { return IsValid(*need); });
}

Ptr<proto::ResourceNeed> ValidResourceNeddByUid(int64_t uid) {
  for (const auto& need : Data::ResourceNeeds()) {
    if (need->needUid == uid && IsValid(*need)) return need;
  }
  return nullptr;
}

bool ResourceNeedBelongMe(const proto::ResourceNeed& need) {
  return need.needUid == Data::User()->uid;
}

void SetNeed(Params& params, const proto::ResourceNeed& need) {
  params.Set(kFood, need.needFood);
  params.Set(kWood, need.needWood);
  params.Set(kRock, need.needRock);
  params.Set(kIron, need.needIron);
  params.Set(kCrystal, need.needCrystal);
}

void SetNeed(Params& params, int64_t uid) {
  if (const auto need = ValidResourceNeddByUid(uid)) SetNeed(params, *need);
}

float TransportTax() { return EmbassyRow().TransportTax; }

int TransportCapacity() { return MilitaryBuff::TransportCapacity(EmbassyRow().TransportLimit); }

// The tax is a percentage: 101 at 5 per cent owes 5.05, which is charged as 6, so AfterTax leaves
// 95.
int TaxOf(int64_t amount, float tax) {
  return CeilToInt(static_cast<float>(tax * static_cast<float>(amount) / 100.0f));
}

int AfterTax(int64_t amount, float tax) { return Saturate<int>(amount - TaxOf(amount, tax)); }

// Reverses the tax: a capacity of 900 at 50 per cent takes 1800 sent. At 100 per cent or more
// nothing would arrive, and the answer is 0 instead of a division by zero.
int TransportLimitBeforeTax() {
  const float keep = (100.0f - TransportTax()) * 0.01f;
  return keep <= 0 ? 0 : CeilToInt(static_cast<float>(TransportCapacity()) / keep);
}

}  // namespace torvane::EmbassyCommon
