// Taps, drags and pinches on the 3D scene. Positions are screen pixels, with y from the bottom.
//
//   Inst<GestureManager>().TapCallback({this, &CitySceneLogic::OnTap});
//
// Each kind has one listener. On the desktop the wheel, and the up and down keys, pinch.
//
// Threads: main thread only.
#pragma once

#include <vector>

#include "base/callback.h"
#include "core/game_system.h"
#include "engine/input.h"

namespace torvane {

enum class GestureState { POSSIBLE, BEGAN, EXECUTING, ENDED, ENDED_NOMOVE };

struct TapGesture {
  GestureState State;
  Vector2 Position;
};

struct PanGesture {
  GestureState State;
  Vector2 Position;
  Vector2 DeltaPosition{0};
  Vector2 Velocity{0};  // pixels a second, on ENDED only
};

struct ScaleGesture {
  float ScaleMultiplier;
};

class GestureManager : public Manager {
 public:
  void TapCallback(Callback<void(const TapGesture&)> listener) { tap_ = listener; }
  void PanCallback(Callback<void(const PanGesture&)> listener) { pan_ = listener; }
  void ScaleCallback(Callback<void(const ScaleGesture&)> listener) { scale_ = listener; }
  void RemoveCallbacks();
  void ResetIdleTimeCount() { idleSeconds_ = 0; }

 private:
  void Update() override;
  bool FollowPointer();
  void FollowFinger(const engine::Touch& touch);
  void FollowPinch(const engine::Touch& first, const engine::Touch& second);
  void FollowHeldMouse();
  void FollowZoomControls();
  void Press(Vector2 position, Vector2 movement);
  void Release(Vector2 position, Vector2 movement);

  Callback<void(const TapGesture&)> tap_;
  Callback<void(const PanGesture&)> pan_;
  Callback<void(const ScaleGesture&)> scale_;
  float idleSeconds_ = 0;
  std::vector<Vector2> velocities_;  // the latest last
  Vector2 mouseTravel_{0};           // since the press, until that becomes a pan
  bool isMoving_ = false;
};

}  // namespace torvane
