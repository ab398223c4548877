#pragma once

namespace torvane::city {

// Binds the views of the city's boosts and the altar.
void RegisterBoosts();

}  // namespace torvane::city
