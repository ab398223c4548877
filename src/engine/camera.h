// A perspective camera that looks along its node's +z. Screen points are pixels, with y from the
// bottom.
//
//   if (auto hit = engine::Raycast(Camera::Main()->ScreenPointToRay(Input::MousePosition()))) ...
//
// Threads: main thread only.
#pragma once

#include "base/callback.h"
#include "engine/behaviour.h"
#include "engine/node.h"

namespace torvane::engine {

class Camera : public Behaviour {
 public:
  // The running camera whose node is tagged "MainCamera"; the scene is drawn through it.
  static Ref<Camera> Main();

  float fieldOfView = 60;  // vertical, in degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  uint32_t cullingMask = kAllLayers;
  // After each frame that this camera, while running, has drawn. A stepped frame counts as drawn,
  // so that what waits for it behaves the same with or without a window. Switch the camera off to
  // keep what it drew last: a second camera that draws only on request does so for shadows that
  // stand still.
  Event<> onDrawn;
  // Makes it a shadow camera, which draws no view of its own. In each frame that it runs it draws
  // the shadows of the layers in its culling mask, over the ground round the main camera's view,
  // into a picture that stays on the ground while it is switched off: those shadows then cost
  // nothing until it runs again. The picture lies at the height of the scene's shadow lift, so it
  // suits level ground. Without a shadow camera, or before it has drawn, every shadow is drawn
  // afresh in each frame.
  bool drawsShadows = false;
  // The first living camera that draws shadows, running or not.
  static Ref<Camera> Shadows();

  // z is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Ray ScreenPointToRay(Vector2 screen) const;

 private:
  void Awake() override;
  // The distance at which one unit covers one pixel.
  float FocalLength() const;
};

}  // namespace torvane::engine
