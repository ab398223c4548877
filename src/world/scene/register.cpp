/*
 * Ties the world map to the engine and the network. RegisterScene stores a function that builds
 * the scene's nodes and hooks up the server's pushes. Each push handler looks up the live
 * WorldSceneLogic when it is called and forwards to it, so no pointer to a scene is kept between
 * calls.
 */
#include "world/scene/register.h"

#include "engine/camera.h"
#include "engine/scene.h"
#include "net/network_manager.h"
#include "proto/map.h"
#include "ui/base_scene_ui.h"
#include "ui/camera/camera_control.h"
#include "ui/scene_names.h"
#include "ui/views.h"
#include "world/menu/world_menu_view.h"
#include "world/scene/world_scene_logic.h"
#include "world/terrain/map_data.h"
#include "world/terrain/shadow_projector.h"
#include "world/views/world_main_view.h"

namespace torvane::world {
namespace {

// The camera's own x and z, for a view centre anywhere on the map and a little beyond.
constexpr Vector2 kMinCameraPosition{-5064 - 40, -4888 - 40};
constexpr Vector2 kMaxCameraPosition{4936 + 40, 5112 + 40};
// The camera limits above contain this offset: -5064 is -5000 - 64 and 5112 is 5000 + 112, with 40
// more on each side. Changing one means changing the others.
constexpr Vector2 kCenterPositionOffset{-64, 112};

void SetUpScene() {
  auto& camera = engine::Camera::Main()->GetNode().AddComponent<CameraControl>();
  camera.minPosition = kMinCameraPosition;
  camera.maxPosition = kMaxCameraPosition;
  camera.centerPositionOffset = kCenterPositionOffset;
  engine::CreateNode("ShadowCamera")
      .AddComponent<engine::Camera>()
      .GetNode()
      .AddComponent<MyShadowProjector>();
  engine::CreateNode("SceneLogic").AddComponent<WorldSceneLogic>();
  engine::CreateNode("UIPanel").AddComponent<BaseSceneUI>(ViewId::WorldMainView, MultiTouch::On);
}

// A push that arrives while no map scene exists is dropped, here and in the two handlers below.
void MapElementsChange(const proto::MapElementNotify& push) {
  if (const auto scene = Find<WorldSceneLogic>()) scene->MapElementChange(push);
}

void RefreshMapElements() {
  if (const auto scene = Find<WorldSceneLogic>()) scene->RefreshMap();
}

void RemoveTerritory(const proto::RemoveTerritoryNotify& push) {
  if (const auto scene = Find<WorldSceneLogic>()) scene->RemoveTerritory(push.unionId);
}

// The decoration files are read once a run, beginning with the first city, so that the map
// need not wait for them.
void ReadDecorationOnCityLoad(const std::string& scene) {
  if (scene != kCityScene) return;
  RunOwner()->StartRoutine(MapData::Inst().Init());
}

}  // namespace

void RegisterScene() {
  engine::Scenes::SetUp(std::string(kWorldScene), {RunOwner(), SetUpScene});
  auto& network = Inst<NetworkManager>();
  network.RegisterNotificationHandler<proto::MapElementNotify>(
      RunOwner(), MsgId::ID_MAP_ELEMENTS_NOTIFY, &MapElementsChange);
  network.RegisterNotificationHandler(RunOwner(), MsgId::ID_REFRESH_MAP_ELEMENTS_NOTIFY,
                                      &RefreshMapElements);
  network.RegisterNotificationHandler<proto::RemoveTerritoryNotify>(
      RunOwner(), MsgId::ID_REMOVE_TERRITORY_NOTIFY, &RemoveTerritory);
  // Has to be added before the first city load, or that load passes without starting the read.
  engine::Scenes::OnLoaded().Add({RunOwner(), &ReadDecorationOnCityLoad});
  RegisterViews<WorldMainView, WorldMenuView>();
}

}  // namespace torvane::world
