// The parameters that only the wheel's and the dragon hunt's screens read.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/params.h"
#include "config/tables/event_games.h"
#include "proto/common.h"
#include "proto/hero_records.h"

namespace torvane::activity {

// The reward window of a spin.
inline constexpr ParamKey<std::vector<proto::ThingInfo>> kThingList{"list"};
inline constexpr ParamKey<Ptr<const config::WheelGroup>> kWheelGroupRow{"wheelGroup"};
inline constexpr ParamKey<bool> kSuper{"super"};

}  // namespace torvane::activity
