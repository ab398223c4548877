/*
 * Gives the start-up tests a game that they launch themselves, with waits for a dialog or for the
 * city and a view of the requests its servers received.
 */
#pragma once

#include "engine/prefs.h"
#include "proto/login.h"
#include "tests/support/game/game.h"
#include "ui/confirm.h"
#include "ui/scene_names.h"

namespace torvane::test {

// A game that has not started yet.
class LoadingTest : public testing::Test {
 protected:
  using WebServer = sandbox::WebServer;

  // Long enough for the watchdog.
  void WaitForPrompt() {
    // Stops at the first dialog; after 110 steps without one the assertion below fails, so the
    // wait has an end.
    for (int second = 0; !TopDialog() && second < 110; ++second) game.Advance(1s);
    game.Wait(game.settleSeconds);
    ASSERT_TRUE(TopDialog());
  }

  void AnswerAndEnter(std::string_view button) {
    game.Tap(button);
    game.WaitForScene(kCityScene);
    EXPECT_FALSE(TopDialog());
  }

  size_t Requests(const std::string& path) { return Web().Received(path).size(); }
  std::vector<proto::LoginReq> Logins() {
    return game.server->Received<proto::LoginReq>(MsgId::ID_LOGIN);
  }
  WebServer& Web() { return game.server.Web(); }

  Game game;
};

}  // namespace torvane::test
