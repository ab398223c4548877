#pragma once

namespace torvane::city {

void RegisterCastle();

}  // namespace torvane::city
