// What the resource buildings produce, kept until it is collected: one kind at a time, or all.
#include "base/numbers.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "data/buffs/building_buff.h"
#include "proto/building.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/user_records.h"
#include "sandbox/buff_state.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

using Kind = std::string config::BuildingIds::*;
using Resource = std::string config::ResourceIds::*;

// The ids are held as pointers to members because their values come from the tables at run time;
// that lets kProducers be a compile-time list.
struct Producer {
  Kind kind;
  Resource resource;
  std::string_view rateColumn;
};

constexpr Producer kProducers[] = {
    {&config::BuildingIds::ResourceFoodId, &config::ResourceIds::FoodId, "foodProduceRate"},
    {&config::BuildingIds::ResourceWoodId, &config::ResourceIds::WoodId, "woodProduceRate"},
    {&config::BuildingIds::ResourceRockId, &config::ResourceIds::RockId, "rockProduceRate"},
    {&config::BuildingIds::ResourceIronId, &config::ResourceIds::IronId, "ironProduceRate"},
    {&config::BuildingIds::ResourceCrystalId, &config::ResourceIds::CrystalId,
     "crystalProduceRate"},
};

// A new player finds this much production waiting.
constexpr int kSeededHours = 3;

// Per hour, at the building's level, before boosts; a building still being built gives nothing.
double RateAt(const Player& player, const Producer& producer, int level) {
  // Rows start at 0 and levels at 1, so level 1 reads row 0; without this check level 0 would read
  // row -1.
  if (level < 1) return 0;
  const auto& ids = player.Table<config::BuildingIds>();
  const std::string& bid = ids.*producer.kind;
  if (bid == ids.ResourceFoodId)
    return player.Table<config::ResourceFoodUpgrade>()[level - 1]->Column(producer.rateColumn);
  if (bid == ids.ResourceWoodId)
    return player.Table<config::ResourceWoodUpgrade>()[level - 1]->Column(producer.rateColumn);
  if (bid == ids.ResourceRockId)
    return player.Table<config::ResourceRockUpgrade>()[level - 1]->Column(producer.rateColumn);
  if (bid == ids.ResourceIronId)
    return player.Table<config::ResourceIronUpgrade>()[level - 1]->Column(producer.rateColumn);
  // Crystal is the fallback for every id not matched above, so a new producer needs its own branch
  // before this line.
  return player.Table<config::ResourceCrystalUpgrade>()[level - 1]->Column(producer.rateColumn);
}

void SeedProduction(Player& player) {
  for (const Producer& producer : kProducers) {
    const std::string& resId = player.Table<config::ResourceIds>().*producer.resource;
    const auto production = player.Ensure(&proto::ResourceProduction::resourceId, resId);
    production->startTime = player.Now() - kSeededHours * kHour;
  }
}

// The start time is kept per resource, not per building, so all buildings of the kind share one
// span of time, and each is paid for the whole span at the level it has now.
void Collect(Player& player, const Producer& producer) {
  const std::string& bid = player.Table<config::BuildingIds>().*producer.kind;
  const std::string& resId = player.Table<config::ResourceIds>().*producer.resource;
  const auto production = player.Ensure(&proto::ResourceProduction::resourceId, resId);
  const int64_t full = int64_t{player.Table<config::Constants>().ResourceFullTime} * kHour;
  // Time past the full time earns nothing: with a full time of 10 hours, 14 hours away count as
  // 10. A start time that lies ahead of now counts as 0.
  const int64_t elapsed =
      std::clamp<int64_t>(int64_t{player.Now()} - production->startTime, 0, full);
  // The boosts and the arithmetic of the client's count of what waits.
  const PlayerBuffs buffs(player);
  int64_t total = 0;
  for (const auto& building : player.All<proto::Building>()) {
    if (building->bid != bid) continue;
    const auto base = static_cast<float>(RateAt(player, producer, building->level));
    const auto rate =
        static_cast<float>(std::max(BuildingBuff::ProduceRate(buffs, resId, base), 0));
    // Each building's share is cut to a whole number before it is added: two buildings at a rate
    // of 5 give 2 + 2 = 4 for half an hour, not 5.
    total += TruncToInt(rate * static_cast<float>(elapsed) / kHour);
  }
  if (total > 0) player.Give(resId, total);
  // The clock restarts even when nothing was given, so fractions and the time beyond the cap are
  // not carried over.
  production->startTime = player.Now();
}

// The request names the building's id, not the resource's; an id that belongs to no producer is
// refused.
void CollectKind(Player& player, const proto::GetResourceProduceReq& request) {
  for (const Producer& producer : kProducers) {
    if (player.Table<config::BuildingIds>().*producer.kind == request.bid) {
      return Collect(player, producer);
    }
  }
  Refuse();
}

void CollectAll(Player& player) {
  for (const Producer& producer : kProducers) Collect(player, producer);
}

}  // namespace

void RegisterProduction(Feature& feature) {
  feature.SeedLord(SeedProduction);
  feature.SeedBeginner(SeedProduction);
  feature.On(MsgId::ID_GET_RESOURCE_PRODUCE, CollectKind);
  feature.On(MsgId::ID_COLLECT_ALL_RESOURCES, CollectAll);
}

}  // namespace torvane::sandbox
