#pragma once

namespace torvane::hud {

// The command that fetches the rest of the login data.
void RegisterUserCommands();

}  // namespace torvane::hud
