// The pushes' effects on the store and the caches. What a push does to a screen is registered by
// that screen's feature, for the same id, and runs after these.
#pragma once

namespace torvane {

class NetworkManager;

void RegisterStorePushes(NetworkManager& network);

}  // namespace torvane
