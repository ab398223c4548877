// What the tests of the city's scene and camera share.
#pragma once

#include "city/scene/city_scene_logic.h"
#include "data/data.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "proto/sync.h"
#include "tests/support/game/game.h"

namespace torvane::test {

// Dereferences the result of Find, so call it only while a city scene is loaded.
inline city::CitySceneLogic& Logic() { return *Find<city::CitySceneLogic>(); }
inline engine::Camera& MainCamera() { return *engine::Camera::Main(); }
inline Vector3 CameraPlace() { return MainCamera().GetNode().Position(); }
inline bool InScene(std::string_view name) { return static_cast<bool>(engine::Scenes::Find(name)); }

// Allows a distance of up to 0.01 in total, so that float rounding does not fail a comparison of
// places.
MATCHER_P(IsAt, place, "") { return glm::distance(arg, Vector3(place)) < 0.01f; }

}  // namespace torvane::test
