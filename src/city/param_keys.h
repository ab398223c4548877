// The parameters that only the city's own views and commands read.
#pragma once

#include <string>
#include <vector>

#include "base/params.h"
#include "city/buildings/building_state.h"
#include "city/castle/castle_common.h"

namespace torvane {
namespace config {
// Declared only, which is enough for kDataListInView: it holds pointers to appearances and never
// needs their layout.
struct Appearance;
}

namespace city {

// A key's type argument decides what Get returns, so keys with similar names are not
// interchangeable: kAppearanceId carries an int64_t and kAppearance a string.
inline constexpr ParamKey<int64_t> kAppearanceId{"appearanceId"};
inline constexpr ParamKey<std::string> kAppearance{"appearance"};
inline constexpr ParamKey<std::string> kBid{"bid"};
inline constexpr ParamKey<std::string> kBuffCateId{"buffCateId"};
inline constexpr ParamKey<std::string> kBuffId{"buffId"};
inline constexpr ParamKey<std::string> kBuff{"buff"};
inline constexpr ParamKey<BuildingState> kBuildingState{"buildingState"};
inline constexpr ParamKey<std::vector<Ptr<const config::Appearance>>> kDataListInView{
    "dataListInView"};
inline constexpr ParamKey<bool> kFromSelection{"fromSelection"};
inline constexpr ParamKey<int64_t> kHeroId{"heroId"};
// TechnologyResearchView sets this on both research buttons, false on one and true on the other,
// and AcademyController picks its checks by it.
inline constexpr ParamKey<bool> kImmediately{"immediately"};
inline constexpr ParamKey<std::string> kLandId{"landId"};
inline constexpr ParamKey<std::string> kLand{"land"};
inline constexpr ParamKey<int32_t> kNeedTime{"needTime"};
inline constexpr ParamKey<int64_t> kOfficerId{"officerId"};
inline constexpr ParamKey<std::string> kPid{"pid"};
inline constexpr ParamKey<std::string> kPointBid{"pointBid"};
inline constexpr ParamKey<std::string> kPointMenuId{"pointMenuId"};
inline constexpr ParamKey<OfficerProposal> kPositions{"positions"};
inline constexpr ParamKey<int32_t> kPosition{"position"};
inline constexpr ParamKey<std::string> kPowerId{"powerId"};
inline constexpr ParamKey<int64_t> kPowerNum{"powerNum"};
// Read by the arguments of TechnologyResearchView. The research commands and TechnologyEffectView
// read kTid, a separate key that differs only in the case of one letter.
inline constexpr ParamKey<std::string> kTId{"tId"};

}  // namespace city
}  // namespace torvane
