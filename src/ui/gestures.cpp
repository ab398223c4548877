/*
 * Turns the touches, mouse, wheel and keys of each frame into tap, pan and scale callbacks, and
 * sends a notification after a long time without a pointer. Update() follows one source a frame,
 * with touches before the mouse and zoom controls last. A press, the moves after it and the
 * release share isMoving_, which decides between a tap and a pan, and velocities_, from which the
 * release takes its speed.
 */
#include "ui/gestures.h"

#include "core/constants.h"
#include "core/game_notification.h"
#include "engine/loop.h"

namespace torvane {
namespace {

namespace Input = engine::Input;
using engine::TouchPhase;

// In pixels: what a finger moves in one frame, and what the mouse moves in all, to become a pan.
constexpr float kFingerSlop = 10;
constexpr float kMouseSlop = 4;
// How far back a release looks for a velocity. A mouse that has come to rest does not flick.
constexpr size_t kFingerVelocities = 10;
constexpr size_t kMouseVelocities = 2;
constexpr float kZoomIn = 1.1f;
constexpr float kZoomOut = 0.9f;

bool Exceeds(Vector2 movement, float slop) {
  return std::abs(movement.x) > slop || std::abs(movement.y) > slop;
}

Vector2 VelocityOf(Vector2 movement) {
  // A frame of no length gives zero velocity instead of a division by zero.
  const float seconds = engine::Time::UnscaledDeltaTime();
  return seconds > 0 ? movement / seconds : Vector2(0);
}

void Remember(std::vector<Vector2>& velocities, Vector2 movement, size_t most) {
  velocities.push_back(VelocityOf(movement));
  while (velocities.size() > most) velocities.erase(velocities.begin());
}

}  // namespace

void GestureManager::RemoveCallbacks() {
  ResetIdleTimeCount();
  tap_ = nullptr;
  pan_ = nullptr;
  scale_ = nullptr;
}

void GestureManager::Update() {
  idleSeconds_ += engine::Time::DeltaTime();
  if (idleSeconds_ > Constants::LONG_TIME_IDLE) {
    ResetIdleTimeCount();
    SendNotifiaction(NotificationType::LONG_TIME_IDLE);
  }
  // The wheel and the keys are read when no pointer is followed, and they do not restart the idle
  // count.
  FollowPointer() ? ResetIdleTimeCount() : FollowZoomControls();
}

bool GestureManager::FollowPointer() {
  const auto touches = Input::Touches();
  if (touches.size() == 1) {
    FollowFinger(touches[0]);
  } else if (touches.size() == 2 && scale_) {
    FollowPinch(touches[0], touches[1]);
  } else if (Input::MouseButtonDown()) {
    mouseTravel_ = {0, 0};
    velocities_.clear();
    Press(Input::MousePosition(), {0, 0});
  } else if (Input::MouseButton()) {
    FollowHeldMouse();
  } else if (Input::MouseButtonUp()) {
    Release(Input::MousePosition(), Input::MouseDelta());
  } else {
    return false;
  }
  return true;
}

void GestureManager::Press(Vector2 position, Vector2 movement) {
  isMoving_ = false;
  tap_({GestureState::POSSIBLE, position});
  pan_({GestureState::BEGAN, position, movement});
}

void GestureManager::Release(Vector2 position, Vector2 movement) {
  if (!isMoving_) {
    tap_({GestureState::ENDED, position});
    pan_({GestureState::ENDED_NOMOVE, position});
    return;
  }
  Vector2 velocity = VelocityOf(movement);
  // Empties the history from the newest entry back and keeps the first velocity that is not zero,
  // in case the finger or mouse stood still in the release frame.
  for (; !velocities_.empty(); velocities_.pop_back()) {
    if (velocity == Vector2(0)) velocity = velocities_.back();
  }
  pan_({.State = GestureState::ENDED, .Position = position, .Velocity = velocity});
}

void GestureManager::FollowFinger(const engine::Touch& touch) {
  if (touch.phase == TouchPhase::Began) Press(touch.position, touch.deltaPosition);
  if (touch.phase == TouchPhase::Ended) Release(touch.position, touch.deltaPosition);
  if (touch.phase != TouchPhase::Moved) return;
  // The slop applies to a single frame. Once a move of 12 pixels has started the pan, a move of 3
  // is still reported but not remembered for the velocity.
  if (Exceeds(touch.deltaPosition, kFingerSlop)) {
    isMoving_ = true;
    Remember(velocities_, touch.deltaPosition, kFingerVelocities);
  }
  if (isMoving_) pan_({GestureState::EXECUTING, touch.position, touch.deltaPosition});
}

void GestureManager::FollowPinch(const engine::Touch& first, const engine::Touch& second) {
  const Vector2 span = first.position - second.position;
  const float now = glm::length(span);
  // Undoes both movements to get the last frame's span. Fingers now 200 apart that each moved 20
  // outwards were 160 apart, so the multiplier is 1.25.
  const float before = glm::length(span - first.deltaPosition + second.deltaPosition);
  if (now > 0 && before > 0) scale_({now / before});
  if (first.phase == TouchPhase::Ended && isMoving_) {
    velocities_.clear();
    Release(first.position, first.deltaPosition);
  }
}

void GestureManager::FollowHeldMouse() {
  Vector2 movement = Input::MouseDelta();
  Remember(velocities_, movement, kMouseVelocities);
  if (!isMoving_) {
    // The first pan step carries the whole travel since the press: moves of 3 and then 2 pixels
    // report nothing and then 5, so the scene does not lag behind the mouse.
    movement = mouseTravel_ += movement;
    isMoving_ = Exceeds(mouseTravel_, kMouseSlop);
  }
  if (isMoving_ && movement != Vector2(0)) {
    pan_({GestureState::EXECUTING, Input::MousePosition(), movement});
  }
}

void GestureManager::FollowZoomControls() {
  if (Input::KeyHeld(engine::Key::Up)) return scale_({kZoomIn});
  if (Input::KeyHeld(engine::Key::Down)) return scale_({kZoomOut});
  const float notches = Input::WheelDelta();
  // Notches compound: two give 1.21, and one backwards gives about 0.91.
  if (notches != 0 && !Input::IsOverUi()) scale_({std::pow(kZoomIn, notches)});
}

}  // namespace torvane
