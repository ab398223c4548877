// Scenes: sets of nodes, read from assets/scenes/<name>.xml, of which one is active.
//
//   Scenes::SetUp("CityScene", {RunOwner(), [] { CreateNode("logic").AddComponent<CityLogic>();
//   }}); Scenes::Load("CityScene");
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "engine/node.h"

namespace torvane::engine {

// A load in the background. It is disposed some time after it is done, or when another load begins.
class SceneLoad : public Object {
 public:
  // While this is false the load stops at a progress of 0.9.
  bool allowSceneActivation = true;
  float progress = 0;
  bool isDone = false;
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

// Makes a root node survive every load.
void KeepOnLoad(Node& root);

// These look among active nodes, kept ones included.
std::vector<Node*> Roots();
Ref<Node> Find(std::string_view nameOrPath);
Ref<Node> FindWithTag(std::string_view tag);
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
