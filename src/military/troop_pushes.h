// What the server tells of the alliance's rallies and of the player's troops coming home: a tip
// each, and fresh troop lists for the screens that show a rally's or a reinforcement's troops.
//
// Threads: main thread only.
#pragma once

#include <cstdint>

#include "ui/base_controller.h"

namespace torvane::military {

class TroopPushes : public BaseController {
 public:
  static void Register();

  void RallyTroopsRefresh(int64_t rallyId);
  void ReinforceTroopsRefresh(int64_t reinforceId);
  void UnionCastleRefresh(int64_t unionId);
};

}  // namespace torvane::military
