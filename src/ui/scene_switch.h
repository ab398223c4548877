// Going from one scene to another, behind an overlay that the new scene takes away.
//
//   UICommon::GotoMap(kingdom, xy);
//   UICommon::GoSceneCallBack({this, &Quest::OpenBarracks}, SceneType::CITY);
//
// A switch is dropped while another is covering the screen, and so is one to a scene that no
// feature has set up.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "ui/ports/world_scene.h"
#include "ui/scene_names.h"
#include "ui/view.h"

namespace torvane {

namespace engine {
class SceneLoad;
}

enum class SceneType { NONE, LOADING, CITY, WORLD, WAR };
enum class DeployType { DEPLOY_UNION_CASTLE, DEPLOY_VORTEX };

// Inst<SceneEvents>(): for the caches that are emptied between scenes.
struct SceneEvents {
  // Before every load, with the scene's name.
  Event<std::string_view> beforeLoad;
  // When a switch behind an overlay begins.
  Event<> onSwitch;
};

// A bare load, with no overlay.
void LoadScene(std::string_view name);
Ref<engine::SceneLoad> LoadSceneAsync(std::string_view name);

namespace UICommon {

// The action runs once the clouds have parted.
void GotoCity(Action action = {});

// Only moves the camera if that kingdom's map is open. A lord who has no name yet is asked for one
// instead.
void GotoMap(const std::string& kingdom, int xy = kOwnCityXy, bool transferDone = false,
             bool clearSelectTroops = false, bool forceReloadScene = false);
// Without a host it asks the server for the kingdom's.
void GotoOtherMap(const std::string& kingdom, int xy, const std::string& host, Action action = {});
void GotoMapDeploy(DeployType type);
void GotoMarchingTroop(int xy, const std::string& kingdom, Action action = {});
void GotoMapWhenBeatedFly();

// With `rememberLast`, GotoLastScene leads back to the current scene.
void GotoWar(bool rememberLast);
void GotoHeroWar(bool rememberLast);
void GotoFormation(bool rememberLast);
void GotoChallenge(bool rememberLast);
void GotoDragonCave();
void GotoLastScene();

// Back to the loading scene, for a new login.
void GotoLoading();
void GotoLoadingAsync();
void ResetLoadingScene();

// Runs the action in the city or on the world map, going there first if need be.
void GoSceneCallBack(Action action, SceneType type);

// Opens the view full-screen, or gives null and a tip when it needs a building that is not built.
Ref<IView> GotoView(ViewId view, Params params = {});

}  // namespace UICommon
}  // namespace torvane
