#pragma once

namespace torvane::city {

// Binds the research commands and the academy's views.
void RegisterResearch();

}  // namespace torvane::city
