// The parameters that the arena's screens and commands read. Those that other features share are in
// ui/param_keys.h and ui/ports/war_scene.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/params.h"
#include "base/ptr.h"
#include "proto/fwd.h"
#include "ui/param_keys.h"
#include "ui/ports/war_scene.h"

namespace torvane::config {
struct ColosseumConstellations;
}

namespace torvane::arena {

// A battle of the log to replay. The server's report id goes by this spelling.
inline constexpr ParamKey<int64_t> kRepotId{"repotId"};
// A purchase of the arena's shop: the ColosseumShop row and how many.
inline constexpr ParamKey<int32_t> kNum{"num"};
// A line-up: the heroes in slot order, the dragon and the soldiers as "sid,count,...".
inline constexpr ParamKey<std::vector<int64_t>> kHeroIds{"heroId"};
inline constexpr ParamKey<int64_t> kLineUpDragonId{"dragonId"};
inline constexpr ParamKey<std::string> kSoldiers{"soldiers"};
// The opponent of a challenge, as the opponent list gave it.
inline constexpr ParamKey<int32_t> kOpponentRank{"opponentRank"};
inline constexpr ParamKey<int64_t> kOpponentUid{"opponentUid"};
inline constexpr ParamKey<int32_t> kEnemyIndex{"enemyIndex"};
// "defence" for the defence line-up, "attack" for a challenge.
inline constexpr ParamKey<std::string> kArenaState{"arenaState"};
// The current period's constellation: the line-up screen reads the first spelling, the others the
// second.
inline constexpr ParamKey<std::string> kConstellationsId{"constellationsId"};
inline constexpr ParamKey<std::string> kConstellationId{"constellationId"};
inline constexpr ParamKey<Ptr<const config::ColosseumConstellations>> kColosseumConstellations{
    "colosseumConstellations"};
// The line-up that the defence detail shows, of the kind that kType names.
inline constexpr ParamKey<Ptr<const proto::Colosseum>> kOwnLineUp{"data"};
inline constexpr ParamKey<Ptr<const proto::ColosseumUserInfo>> kOtherLineUp{"data"};

}  // namespace torvane::arena
