// The second camera of the map, which draws the shadows of what stands still into a picture: once,
// and again only when the scene says that something stood up, moved or went.
//
//   auto& shadows = engine::CreateNode("ShadowCamera").AddComponent<engine::Camera>();
//   shadows.GetNode().AddComponent<MyShadowProjector>();
//
// What moves (marches, battles, monsters) stands on kMovingLayer, whose shadows are drawn afresh
// in every frame.
//
// Threads: main thread only.
#pragma once

#include "base/params.h"
#include "engine/behaviour.h"
#include "engine/camera.h"

namespace torvane::world {

inline constexpr int kMovingLayer = 1;

class MyShadowProjector : public engine::Behaviour {
 public:
  // Draws only on request; otherwise it draws in every frame.
  bool isStatic = true;

 private:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void RefreshShadow(const Params&);

  Vector3 offset_{195.4f, 23, 2.4f};
  Ref<engine::Camera> camera_;
};

}  // namespace torvane::world
