#include "city/scene/register.h"

namespace torvane::city {

void Register() { RegisterScene(); }

}  // namespace torvane::city
