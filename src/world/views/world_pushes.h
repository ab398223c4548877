// The pushes that the world's screens answer.
#pragma once

namespace torvane::world {

void RegisterWorldPushes();

}  // namespace torvane::world
