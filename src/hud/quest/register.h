#pragma once

namespace torvane::hud {

// The quest commands and screens.
void RegisterQuests();

}  // namespace torvane::hud
