// The camera of the city and of the world map: drags with a glide, pinches, close-ups, and moves
// that other features ask for. Find<CameraControl>() is null in every other scene.
//
//   auto& camera = engine::Camera::Main()->GetNode().AddComponent<CameraControl>();
//   camera.minPosition = {-95, -126};
//
//   if (const auto camera = Find<CameraControl>()) camera->FocusCamera(position, bid);
//
// Its offsets suit a camera that is pitched 40 degrees down and turned 150 degrees.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string_view>

#include "base/callback.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/rect.h"
#include "ui/ports/scene_camera.h"

namespace torvane {

namespace engine {
class Camera;
}
namespace toolkit {
class Component;
}
struct PanGesture;
struct ScaleGesture;

// What a scene may want to hear of the player's drags.
class CameraListener {
 public:
  // Answering true takes the drag at this screen point, and the camera stays where it is.
  virtual bool TakeDrag(Vector2 screenPoint) = 0;
  virtual void OnCameraDragged() = 0;
  virtual void OnDragEnded() = 0;

 protected:
  ~CameraListener() = default;
};

class CameraControl : public engine::Behaviour, public SceneCamera {
 public:
  static constexpr float minFov = 10;
  static constexpr float maxFov = 25;
  static constexpr float focusFov = 6;
  // In place of a kind of building: the player's castle on the world map.
  static constexpr std::string_view kMyCastleInMap = "MyCastleInMap";

  // A close-up, with the framing of that kind of building if one is given.
  void FocusCamera(Vector3 position, std::string_view bid = {}, Action onDone = {});
  // `onDone` runs only after a close-up has been left gradually.
  void UnFocusCamera(bool immediately, Action onDone) override;
  bool IsFocus() const { return isFocus_; }

  // Glides until the position is in the middle of the view.
  void GotoPosition(Vector3 position, Action onArrival = {});
  // Shifts the map until a menu that stands where `anchor` of the scene shows, in this box of the
  // UI root, is clear of the screen's edges, and of the main screen's controls down its sides,
  // whose inner edges count as the screen's edges where the menu would lie over them. `below` is
  // how far the menu shows under the box (a row of actions at its foot), where such a control is
  // looked for too. The actions keep above the bars along the screen's foot. `head`, where the menu
  // has one (its title), keeps below the bars along the top; where the screen between the two has
  // no room for the whole menu, the actions keep clear and the head gives way.
  void AdjustCameraPosition(Vector3 anchor, Vector2 min, Vector2 max, float below = 0,
                            std::optional<engine::Rect> head = std::nullopt);

  void SetFieldOfView(float fieldOfView);
  // The field of view outside close-ups.
  float NormalFov() const { return normalFieldOfView_; }
  Vector3 CheckCameraPosRange(Vector3 position) const;

  // Takes drags and pinches back from whoever has borrowed them.
  void InitGesture();

  // The camera's own x and z stay between these, unless both are zero.
  Vector2 minPosition{0}, maxPosition{0};
  Vector2 centerPositionOffset{-97, 165};
  Vector3 focusPositionOffset{-75, 116, 111};
  Vector3 focusPositionOffsetInMap{-85, 116, 106};
  // The speed that a glide loses in each frame.
  float cameraDeceleration = 10;
  Ref<CameraListener> listener;

 private:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void OnPan(const PanGesture& gesture);
  void OnScale(const ScaleGesture& gesture);
  Vector3 GroundVector(Vector2 screenVector) const;
  void StopMoves();
  void ZoomTo(float fieldOfView, float from, Action onDone);

  Ref<engine::Camera> camera_;
  Ref<toolkit::Component> worldUIPanel_;
  bool hasDrag_ = false;  // the latest press was on the map
  Vector3 cameraVelocity_{0};
  bool doMove_ = false;  // a glide has yet to be finished
  bool isFocus_ = false;
  Vector3 normalCameraPosition_{0};  // from before the last close-up
  float normalFieldOfView_ = 0;
};

// How far a tap menu in this box must move to be clear of the edges of a UI root of that size.
Vector2 MenuShift(Vector2 min, Vector2 max, Vector2 rootSize);

}  // namespace torvane
