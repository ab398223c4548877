#pragma once

namespace torvane::hud {

// The command that fetches the rest of the login data.
void RegisterUserCommands();
// Hands chat and the counters of the lazily sent data to the main screen.
void RegisterMainScreenPushes();

}  // namespace torvane::hud
