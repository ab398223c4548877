// What stands on the city's lands at first, and moving a building to another.
#include "base/text.h"
#include "config/tables/buildings.h"
#include "proto/building.h"
#include "proto/city_records.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

using Ids = config::BuildingIds;
using Kind = std::string Ids::*;

bool Allows(const config::Land& land, const std::string& bid) {
  return std::ranges::count(CommaList(land.AllowBuildings), bid) > 0;
}

// One building for each level, on the free lands that come first.
void Build(Player& player, Kind kind, std::initializer_list<int> levels) {
  const std::string& bid = player.Table<Ids>().*kind;
  for (const int level : levels) {
    Ptr<const config::Land> best;
    for (const auto& land : player.Table<config::Land>().Values()) {
      if (!Allows(*land, bid) || player.Find(&proto::Building::land, land->Id)) continue;
      if (!best || land->Priority < best->Priority) best = land;
    }
    if (best) player.Add(proto::Building{.bid = bid, .land = best->Id, .level = level});
  }
}

// The guide has the beginner build the barracks and the first fields.
void SeedBeginner(Player& player) {
  for (const Kind kind : {&Ids::CastleId, &Ids::WallId, &Ids::WatchTowerId, &Ids::BatteryId}) {
    Build(player, kind, {1});
  }
}

// The lord has every kind, and room for one more of those that a city has several of.
void SeedLord(Player& player) {
  Build(player, &Ids::CastleId, {15});
  Build(player, &Ids::WallId, {15});
  Build(player, &Ids::WatchTowerId, {12});
  Build(player, &Ids::BatteryId, {11});
  Build(player, &Ids::MassId, {10});
  Build(player, &Ids::AcademyId, {15});
  Build(player, &Ids::BlacksmithId, {12});
  Build(player, &Ids::WarehouseId, {14});
  Build(player, &Ids::EmbassyId, {10});
  Build(player, &Ids::PrisonId, {8});
  Build(player, &Ids::AltarId, {6});
  Build(player, &Ids::BarracksId, {15, 12, 6});
  Build(player, &Ids::HospitalId, {13, 9, 5});
  Build(player, &Ids::ResourceFoodId, {14, 11, 6});
  Build(player, &Ids::ResourceWoodId, {14, 10, 5});
  Build(player, &Ids::ResourceRockId, {13, 9, 4});
  Build(player, &Ids::ResourceIronId, {12, 8, 3});
  Build(player, &Ids::ResourceCrystalId, {10, 7, 2});
  Build(player, &Ids::TreasureTroveId, {1});
  Build(player, &Ids::WaterMillId, {1});
}

void Move(Player& player, const proto::MoveBuildingReq& request) {
  const auto& lands = player.Table<config::Land>();
  const std::string& target = request.land;
  const auto building = player.Get<proto::Building>(request.buildingId);
  Require(Allows(*lands[target], building->bid));
  if (const auto other = player.Find(&proto::Building::land, target)) {
    Require(Allows(*lands[building->land], other->bid));
    other->land = building->land;
  }
  building->land = target;
}

}  // namespace

void RegisterLands(Feature& feature) {
  feature.SeedBeginner(SeedBeginner);
  feature.SeedLord(SeedLord);
  feature.On(MsgId::ID_MOVE_BUILDING, Move);
}

}  // namespace torvane::sandbox
