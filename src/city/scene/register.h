#pragma once

namespace torvane::city {

void RegisterScene();

}  // namespace torvane::city
