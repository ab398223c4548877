// The parameters that only the troops' own views and commands read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/params.h"
#include "base/ptr.h"
#include "proto/fwd.h"
#include "rules/hospital_common.h"

namespace torvane {
class IView;
}

namespace torvane::military {

inline constexpr ParamKey<bool> kImmediately{"immediately"};
inline constexpr ParamKey<int64_t> kSoldierId{"soldierId"};
// The reinforcement that the defence list opens in its detail.
inline constexpr ParamKey<int64_t> kReinforceId{"reinforceId"};
inline constexpr ParamKey<Ptr<proto::ReinforceTaskData>> kReinforceTaskData{"reinforceTaskData"};
inline constexpr ParamKey<std::string> kShelterTimeId{"shelterTimeId"};
inline constexpr ParamKey<bool> kWithLeader{"withLeader"};
inline constexpr ParamKey<std::string> kSoldiers{"soldiers"};
inline constexpr ParamKey<Ref<IView>> kBarracksView{"barracksView"};
// A march's set-up, from its opener to the march screen and on to the request.
inline constexpr ParamKey<std::vector<int64_t>> kHeroIds{"heroId"};
inline constexpr ParamKey<int64_t> kDragonId{"dragonId"};
inline constexpr ParamKey<std::string> kRallyTimeId{"rallyTimeId"};
inline constexpr ParamKey<int32_t> kRallyLeftTroopsNum{"rallyLeftTroopsNum"};
inline constexpr ParamKey<Ptr<proto::TroopsData>> kRallyTaskData{"rallyTaskData"};
inline constexpr ParamKey<int32_t> kMonsterEndTime{"monsterEndTime"};
inline constexpr ParamKey<int32_t> kMaxReinforce{"maxReinforce"};
inline constexpr ParamKey<int32_t> kHuntDmgBoost{"huntDmgBoost"};
inline constexpr ParamKey<int64_t> kRallyId{"rallyId"};
// The wall's garrison: who stands there now, and who is to.
inline constexpr ParamKey<std::vector<Ptr<proto::Hero>>> kGarrisonHeros{"garrisonHeros"};
inline constexpr ParamKey<std::vector<int64_t>> kStationHeroIds{"heroIds"};
// The kinds of wounded soldiers to heal and their numbers.
inline constexpr ParamKey<HospitalCommon::HealNumbers> kHealSoldiers{"soldiers"};

}  // namespace torvane::military
