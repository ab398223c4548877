/*
 * Keeps a camera that draws everything but the moving layer at a fixed offset from the main
 * camera. In static mode a finished draw switches it off, and a shadow notification switches it on
 * for one more.
 */
#include "world/terrain/shadow_projector.h"

#include "core/game_notification.h"

namespace torvane::world {

void MyShadowProjector::Start() {
  camera_ = GetNode().GetComponent<engine::Camera>();
  if (!camera_) return;
  camera_->drawsShadows = true;
  camera_->cullingMask = ~(1u << kMovingLayer);
  if (!isStatic) return;
  Inst<GameNotification>().AddObserver(NotificationType::REFRESH_STATIC_SHADOW,
                                       {this, &MyShadowProjector::RefreshShadow});
  camera_->onDrawn.Add(this, [this] {
    if (camera_) camera_->SetEnabled(false);
  });
}

void MyShadowProjector::LateUpdate() {
  // While switched off, the camera stays where it last drew, so its place still matches the
  // picture.
  if (!camera_ || !camera_->IsEnabled()) return;
  if (const auto main = engine::Camera::Main()) {
    GetNode().SetPosition(main->GetNode().Position() + offset_);
  }
}

void MyShadowProjector::OnDestroy() {
  if (auto* const hub = InstIfMade<GameNotification>()) {
    hub->RemoveObserver({this, &MyShadowProjector::RefreshShadow});
  }
}

// Several in one frame still make one picture: the camera draws once and goes off.
void MyShadowProjector::RefreshShadow(const Params&) {
  if (camera_) camera_->SetEnabled(true);
}

}  // namespace torvane::world
