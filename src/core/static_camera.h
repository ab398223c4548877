// Fits the main camera to the screen's shape when it starts, so that a scene made for 16:9 shows
// the same width on any screen.
//
//   cameraNode.AddComponent<StaticCamera>(60.f);
//
// Threads: main thread only.
#pragma once

#include "engine/behaviour.h"

namespace torvane {

class StaticCamera : public engine::Behaviour {
 public:
  // The vertical field of view, in degrees, on a 16:9 screen.
  explicit StaticCamera(float originalFov) : originalFov_(originalFov) {}

 private:
  void Start() override;

  float originalFov_;
};

}  // namespace torvane
