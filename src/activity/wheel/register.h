#pragma once

namespace torvane::activity {

// Binds the views and parts of the lucky wheel and of the dragon hunt.
void RegisterWheelAndHunt();

}  // namespace torvane::activity
