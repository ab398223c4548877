// Moving a building to another land, or swapping it with the building there.
#include "city/buildings/status_panel.h"
#include "city/param_keys.h"
#include "city/scene/building_control.h"
#include "city/scene/building_models.h"
#include "city/scene/city_scene_logic.h"
#include "config/indexes.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "data/data.h"
#include "rules/lists.h"
#include "ui/confirm.h"
#include "ui/param_keys.h"
#include "ui/ports/main_screen.h"

namespace torvane::city {
namespace {

constexpr Vector3 kMarkerOffset{0, 0.5f, 0};
constexpr float kMarkerScale = 1.2f;

}  // namespace

// Marks the lands that allow the building's kind, its own with a different marker. With fewer than
// two such lands there is nowhere to go, and the move does not start.
void CitySceneLogic::MoveBuilding(int64_t buildingId) {
  const auto screen = Find<MainScreen>();
  const auto building = Data::BuildingById(buildingId);
  if (!screen || !building) return;
  const auto& lands = Config::Indexes().landBuildingDict[building->bid];
  if (lands.size() < 2) return;

  // Must come before the new id is set: it clears the old markers, and called later it would zero
  // the new id and leave the move state just entered.
  EndMoveBuilding();
  moveBuildingId_ = buildingId;
  screen->EnterMoveState();
  for (const std::string& landId : lands) {
    const auto marker =
        engine::Instantiate(landId == building->land ? "Effects/jiantou_hong" : "Effects/jiantou");
    if (!marker) continue;
    marker->SetPosition(LandPosition(landId) + kMarkerOffset);
    marker->SetLocalScale(Vector3(kMarkerScale));
    moveEffects_.push_back(marker);
  }
}

void CitySceneLogic::EndMoveBuilding() {
  // Taking the id first makes a second call do nothing, even one made from within QuitMoveState.
  if (std::exchange(moveBuildingId_, 0) == 0) return;
  if (const auto screen = Find<MainScreen>()) screen->QuitMoveState();
  for (auto& marker : std::exchange(moveEffects_, {})) marker.Dispose();
}

void CitySceneLogic::HandleMoveBuilding(const std::string& targetLand) {
  const auto building = Data::BuildingById(moveBuildingId_);
  if (!building || building->land == targetLand ||
      !HasItem(Config::Indexes().landBuildingDict[building->bid], targetLand)) {
    return;
  }
  // The record is copied because SwapLands needs the old land after the store has taken on the new
  // one. The move state ends here, once the move is done, and not when the player is asked.
  const Action moved{this, [this, before = *building, targetLand] {
                       SwapLands(before, targetLand);
                       EndMoveBuilding();
                     }};
  const Params request{{kBuildingId, building->id}, {kLand, targetLand}, {kAction, moved}};
  ConfirmTip(MessageKey::CityScene_moveBuilding,
             {this, [request] { SendCommand(CommandType::MOVE_BUILDING, request); }});
}

// `moved` is the record as it was on its old land.
void CitySceneLogic::SwapLands(const proto::Building& moved, const std::string& target) {
  const std::string& origin = moved.land;
  // Both objects are looked up before anything changes, so if one is absent neither is moved.
  const auto model = ObjectOnLand(origin);
  const auto other = ObjectOnLand(target);
  if (!model || !other) return;

  model->SetPosition(LandPosition(target));
  other->SetPosition(LandPosition(origin));
  // From here on ObjectOnLand and the other lookups by land find each object at its new place.
  std::swap(landObjectDict_[origin], landObjectDict_[target]);
  SendNotifiaction(NotificationType::REFRESH_STATIC_SHADOW);
  FollowModel(moved, *model);
  // A plot takes over the old land's name, and the building's assets are made anew on the target.
  // Otherwise two buildings trade places, and the displaced one is looked up on `origin`, where
  // the store must already have put it.
  if (other->tag == LAND_TAG) {
    other->name = LandName(origin);
    DestroyBuildingAssets(origin);
    CreateBuildingAssets(target, moved.bid, moved.level);
  } else if (const auto displaced = Data::BuildingByLand(origin)) {
    FollowModel(*displaced, *other);
  }
}

void CitySceneLogic::FollowModel(const proto::Building& building, engine::Node& model) {
  PlayBuildingEffect(building.bid, model);
  // Naming IViewWorld calls its own ResetPosition, passing over any override in the view's class.
  if (const auto view = InfoView(building.id)) view->IViewWorld::ResetPosition(model.Position());
  if (const auto control = model.GetComponent<BuildingControl>()) {
    control->ResetLevelPos(building.level);
  }
}

}  // namespace torvane::city
