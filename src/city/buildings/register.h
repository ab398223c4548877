#pragma once

namespace torvane::city {

// Binds the commands, the push and the views of building and production.
void RegisterBuildings();

}  // namespace torvane::city
