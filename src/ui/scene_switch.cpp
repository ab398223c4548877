/*
 * Takes the player from scene to scene. Most of the Goto functions check that the scene is set up,
 * deal with the open views, leave any world parameters in the registry and end in `Switcher::Go`,
 * which starts the load and holds the new scene back until an overlay covers the old one. One flag
 * in the Switcher bars a second switch during that time. The way back to the loading scene goes
 * round all this and loads directly, and `GoSceneCallBack` polls until its scene exists.
 */
#include "ui/scene_switch.h"

#include "config/tables/buildings.h"
#include "config/tables/quests.h"
#include "core/controller_manager.h"
#include "core/crash_keys.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/local_data.h"
#include "engine/scene.h"
#include "proto/login.h"
#include "services/icon_manager.h"
#include "services/prefab_manager.h"
#include "toolkit/timers.h"
#include "ui/gestures.h"
#include "ui/ports/city_scene.h"
#include "ui/ports/guide.h"
#include "ui/rename.h"
#include "ui/scene_overlays.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane {
namespace {

enum class Force { No, Yes };

constexpr float kSceneWaitStep = 0.05f;

struct Switcher : Object {
  // When the callback runs depends on the overlay: behind the clouds it waits until they open
  // again, behind the flash it runs as soon as the screen is covered.
  void Go(std::string_view scene, Force force, Action callback = {}) {
    Inst<GestureManager>().ResetIdleTimeCount();
    if (loadingScene || (force == Force::No && engine::Scenes::ActiveName() == scene)) return;
    // Set before the event goes out, so that a listener that asks for a switch itself is turned
    // away.
    loadingScene = true;
    Inst<SceneEvents>().onSwitch.Emit();
    GameTips::DisableTip();
    if (const auto world = Find<WorldScene>()) {
      SendCommand(CommandType::LEAVE_MAP, {{kKingdom, world->Kingdom()}});
    }
    const Ref<engine::SceneLoad> load = LoadSceneAsync(scene);
    // A quick load would otherwise show the new scene before the overlay has covered the old one.
    load->allowSceneActivation = false;
    const Action covered{this, [this, load] {
                           if (load) load->allowSceneActivation = true;
                           loadingScene = false;
                         }};
    if (scene == kWorldScene || scene == kCityScene) {
      UICloudVorleLoad::Inst().Close(covered, callback);
    } else {
      UILightScreenLoad::Inst().Open(covered, callback);
    }
  }

  // Called by the timer every `kSceneWaitStep`. Any type but WORLD waits for the city.
  void RunActionOnceSceneIsUp() {
    const bool up = switchSceneType == SceneType::WORLD ? static_cast<bool>(Find<WorldScene>())
                                                        : static_cast<bool>(Find<CityScene>());
    if (!up) return;
    // Removed before the action runs, so that an action that starts a new wait does not lose its
    // timer.
    toolkit::Timers::Remove(SceneWait());
    switchSceneAction();
  }
  // Built the same way each time, so that `Remove` can find what `Add` was given.
  Action SceneWait() { return {this, &Switcher::RunActionOnceSceneIsUp}; }

  bool loadingScene = false;
  // Written by `GoAside`, emptied by `GotoLastScene`.
  std::string lastSceneName;
  Action switchSceneAction;
  SceneType switchSceneType = SceneType::NONE;
};

Switcher& Switch() { return Inst<Switcher>(); }

// Asked before anything else is touched, so a switch to a missing scene leaves the open views as
// they are.
bool IsBuilt(std::string_view scene) {
  if (engine::Scenes::Exists(scene)) return true;
  LogDebug("No feature has set up the scene {0}", scene);
  return false;
}

void GoToWorld(WorldParams params, Force force, Action callback = {}) {
  // Stored before the switch begins, because a load carries only the scene's name.
  Inst<WorldParams>() = std::move(params);
  Switch().Go(kWorldScene, force, callback);
}

// The open world map, if it shows that kingdom.
Ref<WorldScene> MapOf(const std::string& kingdom) {
  const Ref<WorldScene> world = Find<WorldScene>();
  return world && world->Kingdom() == kingdom ? world : nullptr;
}

enum class Views { Cache, Keep };

void GoAside(std::string_view scene, Force force, Views views, bool rememberLast) {
  if (!IsBuilt(scene)) return;
  if (views == Views::Cache) CacheAllUI();
  // Read before the switch, while the scene being left is still the active one. Without
  // `rememberLast` an earlier name stays.
  if (rememberLast) Switch().lastSceneName = engine::Scenes::ActiveName();
  Switch().Go(scene, force);
}

// A player whose task list holds the rename task is let through to the map without a name.
bool MustRenameFirst() {
  return !LocalData::IsRoleRenamed() && std::ranges::none_of(Data::Tasks(), [](const auto& task) {
    return task->tid == Config::TaskIds().RenameId;
  });
}

void PrepareNewLogin() {
  Inst<CityParams>().isFirstEnter = true;
  Inst<NetworkManager>().BornSocketReset();
}

// Must run before the load starts: the active scene is then still the old one, and listeners can
// empty their caches in time.
void BeforeLoadScene(std::string_view name) {
  // A scene that is only loaded again uses the same models.
  if (engine::Scenes::ActiveName() != name) PrefabManager::ClearAllCachedPrefabFormAssetBundle();
  if (IconManager::Inited()) IconManager::inst()._checkFreeIcons();
  Inst<SceneEvents>().beforeLoad.Emit(name);
}

}  // namespace

void LoadScene(std::string_view name) {
  BeforeLoadScene(name);
  engine::Scenes::Load(name);
  Inst<CustomCrashlytics>().SetScene(name);
}

Ref<engine::SceneLoad> LoadSceneAsync(std::string_view name) {
  BeforeLoadScene(name);
  Ref<engine::SceneLoad> load = engine::Scenes::LoadAsync(name);
  Inst<CustomCrashlytics>().SetScene(name);
  return load;
}

namespace UICommon {

void GotoCity(Action action) {
  if (IsBuilt(kCityScene)) Switch().Go(kCityScene, Force::No, action);
}

void GotoMap(const std::string& kingdom, int xy, bool transferDone, bool clearSelectTroops,
             bool forceReloadScene) {
  if (!IsBuilt(kWorldScene)) return;
  if (MustRenameFirst()) return ShowRenameView(/*first=*/true);
  CloseAll();
  if (const auto map = MapOf(kingdom); map && !forceReloadScene) {
    // The camera needs a real position, so `kOwnCityXy` is replaced here; a fresh load gets it
    // unchanged.
    return map->CameraPosition(xy == kOwnCityXy ? Data::City()->xy : xy, clearSelectTroops);
  }
  // Forced, because the map of another kingdom may be open: the world scene is then already
  // active, and an unforced switch would be dropped.
  GoToWorld({.kingdom = kingdom, .xy = xy, .transferDone = transferDone}, Force::Yes);
}

void GotoOtherMap(const std::string& kingdom, int xy, const std::string& host, Action action) {
  if (!IsBuilt(kWorldScene)) return;
  if (!host.empty()) {
    CloseAll();
    return GoToWorld({.kingdom = kingdom, .xy = xy, .otherKingHost = host}, Force::Yes, action);
  }
  Inst<NetworkManager>().HandleProcess<proto::CheckExistResp>(
      &Switch(), MsgId::ID_CHECK_EXIST, proto::CheckExistReq{.kingdom = kingdom},
      [=](const proto::CheckExistResp& reply) {
        if (!reply.exist || !reply.kingdomHost) return Tips(MessageKey::Search_kingdomNotExist);
        // The second call has a host, as the colon alone makes the text non-empty, so it goes
        // straight to the switch and never asks again.
        GotoOtherMap(kingdom, xy,
                     Format("{0}:{1}", reply.kingdomHost->host, reply.kingdomHost->port), action);
      });
}

void GotoMapDeploy(DeployType type) {
  if (!IsBuilt(kWorldScene)) return;
  CloseAll();
  const bool vortex = type == DeployType::DEPLOY_VORTEX;
  // An open map is used whatever its kingdom. Past this point no map is open, so the switch needs
  // no force.
  if (const auto world = Find<WorldScene>()) {
    return vortex ? world->DeployUnionVortex() : world->DeployUnionCastle();
  }
  GoToWorld({.deployUnionCaslte = !vortex, .deployUnionVortex = vortex}, Force::No);
}

void GotoMarchingTroop(int xy, const std::string& kingdom, Action action) {
  if (!IsBuilt(kWorldScene)) return;
  if (const auto map = MapOf(kingdom)) {
    // On an open map the action takes the place of the camera move.
    return action ? action() : map->CameraPosition(xy, /*clearSelectTroops=*/true);
  }
  GoToWorld({.kingdom = kingdom, .xy = xy}, Force::Yes, action);
}

void GotoMapWhenBeatedFly() {
  if (!IsBuilt(kWorldScene)) return;
  // Forced, so the map is loaded again even if it already shows this kingdom.
  GoToWorld({.kingdom = Data::City()->kingdom, .transferDone = true}, Force::Yes);
}

void GotoWar(bool rememberLast) { GoAside(kWarScene, Force::Yes, Views::Cache, rememberLast); }

void GotoHeroWar(bool rememberLast) {
  GoAside(kHeroWarScene, Force::Yes, Views::Cache, rememberLast);
}

void GotoFormation(bool rememberLast) {
  GoAside(kFormationScene, Force::No, Views::Cache, rememberLast);
}

void GotoChallenge(bool rememberLast) {
  GoAside(kChallengeScene, Force::No, Views::Keep, rememberLast);
}

void GotoDragonCave() {
  if (!IsBuilt(kDragonCaveScene)) return;
  SendCommand(CommandType::REFRESH_EVIL_DRAGON);
  Switch().Go(kDragonCaveScene, Force::No);
}

void GotoLastScene() {
  // Emptied as it is read, so a second call in a row leads to the city. Coming back to the world
  // map shows the player's own kingdom, not the one that was left.
  const bool world = std::exchange(Switch().lastSceneName, "") == kWorldScene;
  world ? GotoMap(Data::City()->kingdom) : GotoCity();
}

void GotoLoading() {
  auto& net = Inst<NetworkManager>();
  net.IsHomeBackNow = true;
  // The fresh login makes a connection of its own. The old one is closed now, or a queue that it
  // filled would keep the home kingdom's answer waiting behind it.
  net.ClearLoginSocket();
  UICloudVorleLoad::Inst().ClearAll();
  UILightScreenLoad::Inst().ClearAll();
  // A switch cut off before its overlay had covered the screen could leave the flag set, and `Go`
  // would then drop every later one.
  ResetLoadingScene();
  PrepareNewLogin();
  if (const auto guide = Find<GuidePort>()) guide->CloseGuide();
  LoadScene(kLoadScene);
}

void GotoLoadingAsync() {
  PrepareNewLogin();
  LoadSceneAsync(kLoadScene);
}

void ResetLoadingScene() { Switch().loadingScene = false; }

// There is room for one waiting action: a new call replaces the last one and its timer. If the
// scene is there already, or the type is neither WORLD nor CITY, the action runs at once.
void GoSceneCallBack(Action action, SceneType type) {
  Switcher& switcher = Switch();
  switcher.switchSceneAction = action;
  switcher.switchSceneType = type;
  toolkit::Timers::Remove(switcher.SceneWait());
  if (type == SceneType::WORLD && !Find<WorldScene>()) {
    GotoMap(Data::City()->kingdom);
  } else if (type == SceneType::CITY && !Find<CityScene>()) {
    GotoCity();
  } else {
    return action();
  }
  // The wait has no time limit. If the player is first asked for a name, the action still runs
  // once the map is up.
  if (action) toolkit::Timers::Add(kSceneWaitStep, toolkit::Timers::kForever, switcher.SceneWait());
}

Ref<IView> GotoView(ViewId view, Params params) {
  // Stays empty for a view that needs no building, which then opens without a check.
  std::string bid;
  if (view == ViewId::TechnologyTreeView) bid = Config::BuildingIds().AcademyId;
  if (view == ViewId::ForgeView) bid = Config::BuildingIds().BlacksmithId;
  if (bid.empty() || !Data::GetBuildingsByBid(bid).empty()) return OpenFull(view, params);
  Tips(MessageKey::Common_buildFirst, TIPSICON::ALERT, Config::BuildingHash()[bid]->Name);
  return nullptr;
}

}  // namespace UICommon
}  // namespace torvane
