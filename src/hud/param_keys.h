// The parameters that only the main screen's own views and commands read.
#pragma once

#include "base/params.h"
#include "proto/fwd.h"

namespace torvane {

namespace hud {

inline constexpr ParamKey<Ptr<proto::LazyLoginDataResp>> kResponse{"response"};

}  // namespace hud
}  // namespace torvane
