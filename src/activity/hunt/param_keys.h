// The keys of the dragon hunt's one bag, which goes from the entry through the hero choice and the
// hunt to the result, each screen adding its own.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "activity/hunt/dragon_hunt_view.h"
#include "base/params.h"
#include "proto/hero_records.h"

namespace torvane::activity {

inline constexpr ParamKey<Ptr<proto::Hero>> kSelectDataHero{"selectDataHero"};
inline constexpr ParamKey<float> kMedalScaleRate{"medalScaleRate"};
// Kills by hunt dragon id.
inline constexpr ParamKey<std::map<std::string, int>> kScoreDic{"scoreDic"};
inline constexpr ParamKey<std::vector<TitleConfig>> kTitleConfigs{"titleConfigs"};
inline constexpr ParamKey<int32_t> kMedalKillCount{"medalKillCount"};
inline constexpr ParamKey<int32_t> kMedalTitleCount{"medalTitleCount"};

}  // namespace torvane::activity
