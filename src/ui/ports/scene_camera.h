// The camera of the city or the world map. Find<SceneCamera>() is null in every other scene.
#pragma once

#include "base/callback.h"
#include "base/registry.h"

namespace torvane {

class SceneCamera {
 public:
  virtual void UnFocusCamera(bool immediately, Action onDone) = 0;

 protected:
  ~SceneCamera() = default;
};

}  // namespace torvane
