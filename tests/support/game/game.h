// The whole client against a sandbox, over real sockets and on the stepped clock.
//
//   using Forge = test::GameTest;  // an established lord, in the city
//
//   TEST_F(Forge, ForgingTakesTheMaterialsAndSomeTime) {
//     game.server->Edit([](sandbox::Player& player) { player.Give(kIngot, 4); });
//     game.Open(ViewId::ForgeView);
//     game.Tap("forgeButton");  // tools/drive/driver.h has all that a player can do
//     game.Advance(10min);
//     game.See("Collect");
//   }
//
// For another start, make the game in the test:
//
//   test::Game game({.newPlayer = true, .language = "ar"});
//   game.server->EditAtLogin(...);
//   game.Start();
//
// A logged error, or a request that the sandbox has no handler for, fails the test.
#pragma once

#include <gmock/gmock.h>

#include <chrono>
#include <string>

#include "base/params.h"
#include "base/registry.h"
#include "tests/support/sandbox/stepped_sandbox.h"
#include "tests/support/test_main.h"
#include "tools/drive/city.h"
#include "tools/drive/driver.h"
#include "ui/view_id.h"

namespace torvane {

using namespace std::chrono_literals;

namespace test {

struct GameSetup {
  bool newPlayer = false;
  std::string language;
  // For other tables or more handlers. Set `saveFolder` if the player is to survive server.Stop().
  sandbox::GameOptions server;
};

class Game : public drive::Driver {
 public:
  // Starts only the sandbox, and points Inst<Settings>() at it.
  explicit Game(GameSetup setup = {});
  ~Game() override;

  // Starts the client, and returns in the city.
  void Start();
  // The same, but it returns with the loading screen just up.
  void Launch();
  // Ends the client as closing its window would. The sandbox, the settings, the time and the data
  // folder stay for the next Start() or Launch(). The data folder is the test's, so another Game
  // later in the test finds it too, less the home server's address, which it forgets at its first
  // start unless it is its own sandbox's.
  void Quit();
  void Restart();

  bool IsInScene(std::string_view name) const;
  // Also for the frames in which the scene's views open.
  void WaitForScene(std::string_view name, float seconds = 10);
  // Lets time pass in at most a few hundred long frames. Timers of both sides fire.
  void Advance(std::chrono::seconds time);
  // Minimises the window for that long.
  void Background(std::chrono::seconds time);

  // Shortcuts past the taps that lead to a view; these wait until it has come to rest.
  void Open(ViewId view, Params params = {});
  void OpenAsWindow(ViewId view, Params params = {});
  bool IsOpen(ViewId view) const;
  bool HasQuit() const;

  // In the city. A kind is an id or a name ("farm"), and means the player's highest of that kind.
  void TapBuilding(std::string_view kind) { drive::TapBuilding(*this, kind); }
  void TapBuilding(int64_t buildingId) { drive::TapBuilding(*this, buildingId); }
  void TapPlot(std::string_view landOrKind) { drive::TapPlot(*this, landOrKind); }
  const proto::Building& Building(std::string_view kind) { return *drive::BuildingOfKind(kind); }

  SteppedSandbox server;

 private:
  std::string language_;
  bool firstLaunch_ = true;
};

class GameTest : public testing::Test {
 protected:
  explicit GameTest(GameSetup setup = {}) : game(std::move(setup)) {}

  // A fixture's constructor runs before this, so that is the place for EditAtLogin.
  void SetUp() override { game.Start(); }

  Game game;
};

// A side panel's bar holds its name: the title `title` (a path under `panel`) is shown, says
// something, and lies within the blue bar across the panel's top.
void ExpectTitledSidePanel(Game& game, std::string_view panel, std::string_view title);

}  // namespace test
}  // namespace torvane
