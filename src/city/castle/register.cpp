#include "city/castle/register.h"

#include "city/castle/castle_controller.h"

namespace torvane::city {

void RegisterCastle() { CastleController::Register(); }

}  // namespace torvane::city
