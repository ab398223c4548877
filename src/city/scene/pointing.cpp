// Sending the player to a building: the camera goes there, and a finger points at it for a while.
#include "city/scene/building_models.h"
#include "city/scene/city_scene_logic.h"
#include "config/indexes.h"
#include "config/tables/buildings.h"
#include "core/game_notification.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "engine/scene.h"
#include "rules/building_common.h"
#include "toolkit/timers.h"
#include "ui/camera/camera_control.h"
#include "ui/pointers.h"
#include "ui/views.h"

namespace torvane::city {
namespace {

constexpr float kFingerSeconds = 3;

std::string FirstFreeLand(const std::string& bid) {
  for (const std::string& landId : Config::Indexes().landBuildingDict[bid]) {
    if (!Data::BuildingByLand(landId)) return landId;
  }
  return "";
}

}  // namespace

class FingerView : public BaseViewWorld<UIFinger> {
  void SetData() override {}
};

void CitySceneLogic::GotoBuild(int ownlevel, const std::string& bid, int64_t buildingId,
                               bool onlyShowFinger) {
  FingerClick target{.bid = bid};
  std::string landId;
  if (ownlevel > 0 || buildingId > 0) {
    const auto building =
        buildingId > 0 ? Data::BuildingById(buildingId) : BuildingCommon::GetMaxLevelBuilding(bid);
    if (!building) return;
    target.buildingId = building->id;
    landId = building->land;
  } else {
    landId = FirstFreeLand(bid);
  }
  if (!Config::LandHash().Contains(landId)) return;
  if (!onlyShowFinger) fingerClick_ = target;
  PointToPosition(LandPosition(landId));
}

void CitySceneLogic::GotoStaticBuild(const std::string& bid) {
  if (const auto object = engine::Scenes::Find(StaticBuildingName(bid))) {
    PointToPosition(object->Position());
  }
}

void CitySceneLogic::PointToPosition(Vector3 position) {
  CloseAll();
  // An earlier finger's time must not run out on this one's way.
  toolkit::Timers::Remove({this, &CitySceneLogic::OnFingerTimeout});
  const auto point = [this, position] {
    HideMenu();
    HideFinger();
    finger_ = &CreateWorldUI<FingerView>(position);
    finger_->GetUI().SetSortingOrder(kOverPanelsOrder);
    toolkit::Timers::Add(kFingerSeconds, 1, {this, &CitySceneLogic::OnFingerTimeout});
    SendNotifiaction(NotificationType::REFRESH_STATIC_SHADOW);
  };
  Find<CameraControl>()->GotoPosition(position, {this, point});
}

// A finger that was only hidden would come back with the other world views when a view closes.
void CitySceneLogic::HideFinger() { finger_.Dispose(); }

void CitySceneLogic::OnFingerTimeout() {
  HideFinger();
  fingerClick_ = {};
  Inst<LocalCache>().ClearUIContextParams();
}

}  // namespace torvane::city
