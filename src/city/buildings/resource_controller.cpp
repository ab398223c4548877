/*
 * Turns a tap on a resource building into a collection request. The handler finds the building,
 * plays the sound of its kind and then asks the server either for that kind or, when MayCollectAll
 * allows it, for everything. Both requests end alike: on success the windows close and FlyFrom
 * picks the buildings that the goods fly from.
 */
#include "city/buildings/resource_controller.h"

#include <set>

#include "config/tables/buildings.h"
#include "config/tables/purchases.h"
#include "data/data.h"
#include "proto/building.h"
#include "proto/common.h"
#include "rules/things.h"
#include "ui/get_thing.h"
#include "ui/param_keys.h"

namespace torvane::city {
namespace {

using Kind = std::string config::BuildingIds::*;

// The kind is a pointer to a member of BuildingIds, so the table can be constexpr while the ids
// themselves are read from the config at each tap.
struct ResourceKind {
  Kind kind;
  std::string_view sound;
};

constexpr ResourceKind kResourceKinds[] = {
    {&config::BuildingIds::ResourceFoodId, "collect_food"},
    {&config::BuildingIds::ResourceWoodId, "collect_wood"},
    {&config::BuildingIds::ResourceRockId, "collect_rock"},
    {&config::BuildingIds::ResourceIronId, "collect_iron"},
    {&config::BuildingIds::ResourceCrystalId, "collect_crystal"},
};

// An empty unlock id or a missing row counts as locked, and the tap then collects a single kind.
bool MayCollectAll() {
  const std::string& unlock = Config::VIPUnlockIds().CollectAllResourcesId;
  const auto row = Config::VIPUnlockHash().Find(unlock);
  return !unlock.empty() && row && Data::User()->vipLevel >= row->UnlockLevel;
}

// The collected resources rise from those buildings and fly to their counts. Only once the server
// has granted them: a refused collection must not look like a gain.
template <class Pick>
void FlyFrom(Pick pick) {
  std::set<int64_t> ids;
  for (const auto& building : Data::Buildings()) {
    if (pick(*building)) ids.insert(building->id);
  }
  GetThing::Inst().GetResources(ids);
}

}  // namespace

void ResourceController::Register() {
  RegisterCommand(CommandType::GET_RESOURCE_PRODUCE, &ResourceController::GetResourceProduce);
}

void ResourceController::GetResourceProduce(const Params& params) {
  const auto building = Data::BuildingById(params.Get(kBuildingId));
  if (!building) return LogDebug("no resource");
  for (const auto& [kind, sound] : kResourceKinds) {
    if (Config::BuildingIds().*kind == building->bid) MusicUtils::PlaySound(sound);
  }
  if (MayCollectAll()) return GetAllResourceProduce();

  // The reply comes after this method has returned, so the callback keeps its own copy of bid.
  HandleProcess<proto::CommonResp>(
      MsgId::ID_GET_RESOURCE_PRODUCE, proto::GetResourceProduceReq{.bid = building->bid},
      [bid = building->bid] {
        CloseAll();
        FlyFrom([&](const proto::Building& b) { return b.bid == bid; });
      });
}

void ResourceController::GetAllResourceProduce() {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_COLLECT_ALL_RESOURCES, proto::CollectAllResourcesReq{}, [] {
        CloseAll();
        FlyFrom([](const proto::Building& b) { return !UICommon::GetResourceId(b.bid).empty(); });
      });
}

}  // namespace torvane::city
