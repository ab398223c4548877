// What the watchtower warns of: other players' troops on their way to the city, to the player's
// stationed troops, or to a tile that the player is racing for.
//
//   alertMark.SetVisible(!UICommon::GetAlertNotIgInfos().empty());
#pragma once

#include <cstdint>
#include <vector>

#include "base/enum.h"

namespace torvane {

TORVANE_ENUM(AlertType, int32_t, ATTACK, CONFLICT, SCOUT, TRANSPORT, REINFORCE, RALLY, RALLY_MARCH);

// A conflict describes the player's own march. A rally that is still gathering has no troop, start
// or speed.
struct AlertInfo {
  int64_t troopId = 0;
  AlertType alertType = AlertType::ATTACK;
  int xy = 0;
  int targetXy = 0;
  float speed = 0;  // Tiles a second.
  int endTime = 0;
  int totalTime = 0;    // Of a gathering rally's present state.
  int64_t rallyId = 0;  // A gathering rally's own record, which tells it from the others.
  bool filter = false;  // The player's filter would leave it out.
};

namespace UICommon {

// The marches in id order, then the rallies.
std::vector<AlertInfo> GetAlertInfos();
// Without those that the player has silenced: marches by their troop, gathering rallies by their
// record.
std::vector<AlertInfo> GetAlertNotIgInfos();

// The percent of its way that a march has covered; below 0 if it is slower than its end implies.
int CalTroopsPercent(int xy, int targetXy, float speed, int endTime);

}  // namespace UICommon
}  // namespace torvane
