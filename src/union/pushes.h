// The alliance's handlers of the server's pushes, after the store's own.
#pragma once

namespace torvane::union_ {

void RegisterPushes();

}  // namespace torvane::union_
