// A sandbox that lives in a folder from one run of the game to the next.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "sandbox/sandbox.h"

namespace torvane::sandbox {

// It listens on its last run's ports if they are free, because the client remembers its server.
// Throws std::runtime_error, with a line for the user, if the folder cannot be used or another
// running game has it. `hostileTexts` is GameOptions::hostileTexts.
struct Ports {
  uint16_t game = 0;
  uint16_t web = 0;
};

// Calls `start` with the ports that the sandbox of `folder` listened on last, then with any web
// port, then with any ports, until it does not throw std::runtime_error; `start` returns the ports
// it listens on, which are written down for the next run.
void StartOnKeptPorts(const std::filesystem::path& folder,
                      const std::function<Ports(Ports)>& start);

std::unique_ptr<Sandbox> StartKept(const std::filesystem::path& folder, bool newPlayer,
                                   bool hostileTexts = false);

}  // namespace torvane::sandbox
