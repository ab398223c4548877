// The settings' views and controllers, a part of the lord's feature.
#pragma once

namespace torvane::settings {

void Register();

}  // namespace torvane::settings
