#include "role/role_controller.h"

namespace torvane::role {

void Register() { RoleController::Register(); }

}  // namespace torvane::role
