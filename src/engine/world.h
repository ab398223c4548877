// Inst<World>(): the nodes of the active scene and the kept ones. Internal to the engine; the game
// uses engine/scene.h.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "engine/scene.h"

namespace torvane::engine {

class World : public Object {
 public:
  World();

  // The hidden parents of the roots.
  Node& SceneTop() { return *sceneTop_; }
  Node& KeptTop() { return keptTop_; }
  std::array<Node*, 2> Tops() { return {&keptTop_, sceneTop_}; }

  Ref<SceneLoad> BeginLoad(std::string_view name, float progress);
  // At the start of a frame.
  void ContinueLoad();

  std::string activeName;
  Atmosphere atmosphere;
  std::map<std::string, Action, std::less<>> setUps;
  Event<const std::string&> onLoaded;

 private:
  Node& MakeTop();
  void Activate(const std::string& name);

  // Tops are pinned, so that they are still there for whatever runs while the world ends.
  Node& keptTop_;
  Node* sceneTop_;
  Ref<SceneLoad> load_;
  std::string loadingName_;
};

}  // namespace torvane::engine
