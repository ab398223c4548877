#include "city/buildings/register.h"
#include "city/research/register.h"
#include "city/scene/register.h"

namespace torvane::city {

void Register() {
  RegisterScene();
  RegisterBuildings();
  RegisterResearch();
}

}  // namespace torvane::city
