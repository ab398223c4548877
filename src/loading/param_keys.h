// The parameters that only the loading screens read.
#pragma once

#include <string>
#include <vector>

#include "base/params.h"

namespace torvane {
namespace loading {
struct ServerInfo;
struct SpeakerData;

inline constexpr ParamKey<SpeakerData> kData{"data"};
inline constexpr ParamKey<bool> kIsOpenByAuto{"isOpenByAuto"};
inline constexpr ParamKey<bool> kIsOpenByMaintain{"isOpenByMaintain"};
inline constexpr ParamKey<std::vector<ServerInfo>> kServerInfoData{"serverInfoData"};
inline constexpr ParamKey<std::string> kText{"text"};

}  // namespace loading
}  // namespace torvane
