// A client standing on the world map over the sandbox, with the first elements in and the map's
// decoration read, for the tests of what the map makes of the server's answers.
#pragma once

#include "data/data.h"
#include "data/local_data.h"
#include "proto/city_records.h"
#include "tests/support/game/game.h"
#include "tests/support/game/map_decorations.h"
#include "ui/scene_names.h"
#include "ui/scene_switch.h"
#include "world/scene/world_scene_logic.h"

namespace torvane::test {

class WorldMapTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LocalData::SetRoleRenamed();
  }

  world::WorldSceneLogic& Enter(int xy = kOwnCityXy) {
    UICommon::GotoMap(Data::City()->kingdom, xy);
    game.WaitForScene(kWorldScene);
    game.WaitUntil(
        [] {
          return Find<world::WorldSceneLogic>() && Find<world::WorldSceneLogic>()->LastRequest();
        },
        "the first elements");
    WaitForMapDecorations(game);
    game.Wait(0.5f);
    return *Find<world::WorldSceneLogic>();
  }
};

}  // namespace torvane::test
