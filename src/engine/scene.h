// Scenes: sets of nodes, read from assets/scenes/<name>.xml, of which one is active.
//
//   const auto addLogic = [] { CreateNode("logic").AddComponent<CityLogic>(); };
//   Scenes::SetUp("CityScene", {RunOwner(), addLogic});
//   Scenes::Load("CityScene");
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "engine/draw/bitmap.h"
#include "engine/node.h"

namespace torvane::engine {

// A load in the background. It is disposed some time after it is done, or when another load begins.
class SceneLoad : public Object {
 public:
  static constexpr float kReadyToActivate = 0.9f;

  // While this is false the load stops at a progress of kReadyToActivate.
  bool allowSceneActivation = true;
  float progress = 0;
  bool isDone = false;
};

// Light baked into a picture, which renderers point into (engine/lightmaps.h).
struct LightmapData {
  Texture lightmapColor;
};

// The light and the backdrop of a scene.
struct Atmosphere {
  Color sky = Color::Rgb(0x141a24);
  Color sun{0.45f, 0.40f, 0.26f};
  Color ambient{0.72f, 0.74f, 0.83f};  // from above; from below it is dimmer
  Vector3 sunAngles{46, 42, 0};        // the way it shines
  Color shadow{0.02f, 0.12f, 0.26f, 0.3f};
  float shadowLift = 0.06f;  // over the ground, so that roads and plots lie under the shadows
  std::vector<LightmapData> lightmaps;
};

namespace Scenes {

// The code of a scene: runs after each load of it, once its nodes exist.
void SetUp(std::string name, Action setUp);
// Whether some feature has given the scene its code.
bool Exists(std::string_view name);

// Replaces the active scene, even with itself, before the next frame's updates. The old scene's
// nodes are disposed first.
void Load(std::string_view name);
Ref<SceneLoad> LoadAsync(std::string_view name);
const std::string& ActiveName();
// Disposed with the active scene: the owner of whatever should end with it.
Object* ActiveOwner();
Event<const std::string&>& OnLoaded();

Atmosphere& ActiveAtmosphere();

// Makes a root node survive every load.
void KeepOnLoad(Node& root);

// These look among active nodes, kept ones included.
std::vector<Node*> Roots();
Ref<Node> Find(std::string_view nameOrPath);
std::vector<Ref<Node>> FindAllWithTag(std::string_view tag);

template <class T>
Ref<T> FindComponent() {
  for (Node* root : Roots()) {
    if (Ref<T> found = root->GetComponentInChildren<T>()) return found;
  }
  return nullptr;
}

}  // namespace Scenes
}  // namespace torvane::engine
