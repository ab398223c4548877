#include "city/buildings/register.h"
#include "city/scene/register.h"

namespace torvane::city {

void Register() {
  RegisterScene();
  RegisterBuildings();
}

}  // namespace torvane::city
