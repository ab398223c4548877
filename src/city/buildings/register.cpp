#include "city/buildings/register.h"

namespace torvane::city {

void RegisterBuildings() {}

}  // namespace torvane::city
