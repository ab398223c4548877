// The arena's ladder, which the rankings answer from too.
#pragma once

#include <vector>

#include "base/ptr.h"
#include "proto/rank.h"

namespace torvane::sandbox {

class Player;

// The contenders by rank, the player among them once a defence is set.
std::vector<Ptr<proto::ColosseumUserInfo>> ArenaRanking(Player& player);

}  // namespace torvane::sandbox
