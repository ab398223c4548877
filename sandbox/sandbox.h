// The local stand-in for the game's servers, running for as long as this object lives.
//
//   sandbox::Sandbox servers({.game = {.saveFolder = folder}});
//   PointTheClientAt(servers.web.BaseUrl());
//
// Threads: any. It runs on threads of its own and shares no state with the client.
#pragma once

#include <cstdint>
#include <thread>

#include "sandbox/game_server.h"
#include "sandbox/web_server.h"

namespace torvane::sandbox {

struct Options {
  GameOptions game = {};
  uint16_t webPort = 0;  // 0 picks a free one.
};

class Sandbox {
 public:
  // On the system's clock timers run by themselves. Whoever gives a clock calls `game.Tick()` after
  // moving it. Throws when a port is taken.
  explicit Sandbox(const Options& options = {});

  GameServer game;
  WebServer web;

 private:
  std::jthread ticker_;
};

}  // namespace torvane::sandbox
