// A sandbox that lives in a folder from one run of the game to the next.
#pragma once

#include <filesystem>
#include <memory>

#include "sandbox/sandbox.h"

namespace torvane::sandbox {

// It listens on its last run's ports if they are free, because the client remembers its server.
// Throws std::runtime_error, with a line for the user, if the folder cannot be used or another
// running game has it. `hostileTexts` is GameOptions::hostileTexts.
std::unique_ptr<Sandbox> StartKept(const std::filesystem::path& folder, bool newPlayer,
                                   bool hostileTexts = false);

}  // namespace torvane::sandbox
