// The icons of what the player has just gained fly to where it is kept on the main screen: the
// resource counts, the diamonds, the power, the hero or the bag button, which pulse as they land.
//
//   GetThing::GetRewards(awardIds, claimButton.LocalToRoot(claimButton.ActualSize() / 2.f));
//
// Points are in the root's units. Without a main screen the icons only fade where they start.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace torvane::GetThing {

inline constexpr float BEZIER_FLY_TIME = 1.0f;

// One after another, 0.3 seconds apart, from the point or from the middle of the screen.
void GetRewards(const std::vector<std::string>& ids, std::optional<Vector2> from = {});
// The flight's time, or 0 for an empty id.
float GetReward(const std::string& id, Vector2 from, float delay = 0);

}  // namespace torvane::GetThing
