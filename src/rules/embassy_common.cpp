#include "rules/embassy_common.h"

#include "config/tables/constants.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "rules/lists.h"

namespace torvane::EmbassyCommon {

bool IsValid(const proto::ResourceNeed& need) {
  return GameUtils::NowUTC() < need.needTime + Config::Constants().ResourceNeedExpiredTime;
}

Records<proto::ResourceNeed> GetValidResourceNeeds() {
  return Where(Data::ResourceNeeds(), [](const auto& need) { return IsValid(*need); });
}

Ptr<proto::ResourceNeed> ValidResourceNeddByUid(int64_t uid) {
  for (const auto& need : Data::ResourceNeeds()) {
    if (need->needUid == uid && IsValid(*need)) return need;
  }
  return nullptr;
}

}  // namespace torvane::EmbassyCommon
