/*
 * Keeps a list of the cameras and converts between world and screen points by a pinhole
 * projection. A camera joins the list in Awake(), and the lookups return the first that fits, in
 * that order. The conversions share FocalLength() and the screen centre, so they follow the
 * current screen size.
 */
#include "engine/camera.h"

#include "base/registry.h"
#include "engine/loop.h"
#include "engine/loop_state.h"

namespace torvane::engine {
namespace {

// Kept so that finding the main camera, which labels do every frame, searches no scene.
struct Cameras : Object {
  Cameras() { Inst<Loop>().Internals().onDrawn.Add(this, &Cameras::Drawn); }

  void Drawn() {
    std::erase(all, Ref<Camera>());
    // Walks a copy, since a handler may create a camera, whose Awake() changes `all` and would
    // invalidate the iterators.
    for (const Ref<Camera>& camera : std::vector(all)) {
      if (camera && camera->IsRunning()) camera->onDrawn.Emit();
    }
  }

  std::vector<Ref<Camera>> all;
};

Vector2 ScreenCenter() { return Inst<Loop>().ScreenSize() / 2.f; }

}  // namespace

Ref<Camera> Camera::Main() {
  for (const Ref<Camera>& camera : Inst<Cameras>().all) {
    if (camera && camera->IsRunning() && !camera->drawsShadows &&
        camera->GetNode().tag == "MainCamera") {
      return camera;
    }
  }
  return nullptr;
}

Ref<Camera> Camera::Shadows() {
  for (const Ref<Camera>& camera : Inst<Cameras>().all) {
    if (camera && camera->drawsShadows) return camera;
  }
  return nullptr;
}

void Camera::Awake() {
  auto& all = Inst<Cameras>().all;
  std::erase(all, Ref<Camera>());
  all.push_back(this);
}

float Camera::FocalLength() const {
  // On a screen 1080 pixels high with a 60 degree view this is 540 / tan(30°), about 935.
  return ScreenCenter().y / std::tan(fieldOfView * kRadiansPerDegree / 2);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 seen = GetNode().GetRotation().Inverse().Apply(world - GetNode().Position());
  // Avoids dividing by zero in the camera's own plane. A point behind the camera gets a negative z
  // and mirrored x and y, so callers must look at z.
  if (seen.z == 0) return Vector3(0);
  return {ScreenCenter() + Vector2(seen) * (FocalLength() / seen.z), seen.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 seen{(Vector2(screen) - ScreenCenter()) * (screen.z / FocalLength()), screen.z};
  return GetNode().Position() + GetNode().GetRotation().Apply(seen);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  const Vector3 seen = Normalized({screen - ScreenCenter(), FocalLength()});
  return {GetNode().Position(), GetNode().GetRotation().Apply(seen)};
}

}  // namespace torvane::engine
