#include "world/scene/register.h"

namespace torvane::world {

void Register() { RegisterScene(); }

}  // namespace torvane::world
