// A journey that starts in the city and goes out onto the world map: the fixture that enters the
// map and taps on it. Header-only, for the journeys that link the world's scene.
#pragma once

#include <set>
#include <string>

#include "data/data.h"
#include "data/local_data.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "proto/city_records.h"
#include "tests/support/game/game.h"
#include "tests/support/game/map_decorations.h"
#include "toolkit/text.h"
#include "ui/scene_names.h"
#include "world/scene/world_scene_logic.h"

namespace torvane::test {

class WorldJourneyTest : public GameTest {
 protected:
  explicit WorldJourneyTest(GameSetup setup = {}) : GameTest(std::move(setup)) {}

  void SetUp() override {
    GameTest::SetUp();
    LocalData::SetRoleRenamed();
    // The lord has seen the map's introduction on this device before.
    LocalData::HasMapIntroduced.Set(1);
  }

  // Switches from the city to the map and waits until the own city stands on it and the clouds
  // have opened.
  world::WorldSceneLogic& EnterFromTheCity() {
    game.Tap("sceneSwitchButton");
    game.WaitForScene(kWorldScene);
    // The clouds open once the decoration files are read.
    WaitForMapDecorations(game);
    game.WaitUntil(
        [] {
          const auto scene = Find<world::WorldSceneLogic>();
          return scene && static_cast<bool>(scene->ObjectAt(Data::City()->xy));
        },
        "the own city on the map");
    game.WaitUntil([this] { return !game.Has("CloudVorleLoad"); }, "the clouds to open");
    return *Find<world::WorldSceneLogic>();
  }

  // Where a point of the map is on the screen, in tap coordinates (from the top).
  Vector2 ScreenPoint(Vector3 world) {
    const Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
    return {screen.x, Inst<engine::Loop>().ScreenSize().y - screen.y};
  }

  void TapWorld(Vector3 world) {
    game.TapAt(ScreenPoint(world));
    game.Wait(0.4f);
  }

  // Brings the element at `xy` into view and taps it.
  void TapElement(world::WorldSceneLogic& scene, int32_t xy) {
    scene.CameraPosition(xy, true);
    game.WaitUntil([&] { return static_cast<bool>(scene.ObjectAt(xy)); }, "the element in view");
    game.Wait(0.5f);
    game.TapNode(*scene.ObjectAt(xy));
  }

  // How many different texts the named label shows in a second, looked at every tenth of it.
  size_t TextsShownInASecond(std::string_view name) {
    auto& label = game.Find<toolkit::Text>(name);
    std::set<std::string> shown;
    for (int frame = 0; frame < 10; ++frame) {
      game.Wait(0.1f);
      shown.insert(label.GetText());
    }
    return shown.size();
  }
};

}  // namespace torvane::test
