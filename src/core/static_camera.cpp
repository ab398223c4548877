/*
 * Multiplies the given angle by 16:9 over the screen's own ratio, so 60 degrees become 80 on a 4:3
 * screen.
 */
#include "core/static_camera.h"

#include "base/log.h"
#include "base/registry.h"
#include "engine/camera.h"
#include "engine/loop.h"

namespace torvane {

void StaticCamera::Start() {
  constexpr float originalRatio = 16.f / 9;
  if (originalFov_ <= 0) LogError("original fov should be greater than 0");
  const Vector2 screen = Inst<engine::Loop>().ScreenSize();
  engine::Camera::Main()->fieldOfView = originalFov_ * (originalRatio / (screen.x / screen.y));
}

}  // namespace torvane
