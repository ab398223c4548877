#include "city/scene/register.h"

#include "city/scene/city_scene_logic.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "net/network_manager.h"
#include "proto/building.h"
#include "ui/base_scene_ui.h"
#include "ui/camera/camera_control.h"
#include "ui/ports/city_scene.h"
#include "ui/scene_names.h"

namespace torvane::city {
namespace {

// These fit the town plan of docs/city.md.
constexpr Vector2 kMinCameraPosition{-95, -126};
constexpr Vector2 kMaxCameraPosition{73, 74};
constexpr Vector2 kCenterPositionOffset{-107, 159};

void SetUpScene() {
  auto& camera = engine::Camera::Main()->GetNode().AddComponent<CameraControl>();
  camera.minPosition = kMinCameraPosition;
  camera.maxPosition = kMaxCameraPosition;
  camera.centerPositionOffset = kCenterPositionOffset;
  engine::CreateNode("SceneLogic").AddComponent<CitySceneLogic>();
  engine::CreateNode("UIPanel").AddComponent<BaseSceneUI>(ViewId::MainView, MultiTouch::On);
}

// A job that ran out on the server's timer: the building shows its new level or state.
void BuildingFinished(const proto::BuildingNotify& push) {
  if (const auto scene = Find<CityScene>()) scene->BuildingChange(push.buildingId);
}

}  // namespace

void RegisterScene() {
  engine::Scenes::SetUp(std::string(kCityScene), {RunOwner(), SetUpScene});
  Inst<NetworkManager>().RegisterNotificationHandler<proto::BuildingNotify>(
      RunOwner(), MsgId::ID_BUILDING_NOTIFY, &BuildingFinished);
}

}  // namespace torvane::city
