#include "union/union_controller.h"

namespace torvane::union_ {

void Register() { UnionController::Register(); }

}  // namespace torvane::union_
