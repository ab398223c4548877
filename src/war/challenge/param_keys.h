// The parameters that the campaign's screens and commands read. Those that other features share are
// in ui/param_keys.h.
#pragma once

#include <string>
#include <vector>

#include "base/params.h"
#include "proto/common.h"
#include "ui/param_keys.h"

namespace torvane::war {

// START_CHALLENGE: the slot heroes above 0, the dragon (0 for none) and the soldiers as
// "sid,number," pairs.
inline constexpr ParamKey<std::vector<int64_t>> kChallengeHeroIds{"heroId"};
inline constexpr ParamKey<int64_t> kChallengeDragonId{"dragonId"};
inline constexpr ParamKey<std::string> kChallengeSoldiers{"soldiers"};

// ChallengeStageView.
inline constexpr ParamKey<std::string> kStageId{"stageId"};
inline constexpr ParamKey<bool> kCanAttack{"canAttack"};
inline constexpr ParamKey<bool> kIsPassed{"isPassed"};
inline constexpr ParamKey<int> kSelectIndex{"selectIndex"};
inline constexpr ParamKey<int> kStageCount{"stageCount"};

// MopUpResultView.
inline constexpr ParamKey<std::vector<Ptr<proto::MultiThingInfo>>> kMultiThingInfo{
    "MultiThingInfo"};
inline constexpr ParamKey<std::string> kMopUpStageId{"StageId"};

}  // namespace torvane::war
