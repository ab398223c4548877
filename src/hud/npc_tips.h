// The guiding character's tips: something worth doing now, such as an idle queue, soldiers or
// healed troops to collect, full fields, a free post or summon, or full stamina.
//
//   if (const auto tip = RoleCommon::NpcTipExtraClient(id)) ... tip->TitleParam ...
//   const std::string next = RoleCommon::NpcTipWaitToDo(true, false, {});
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ptr.h"
#include "proto/fwd.h"

namespace torvane::RoleCommon {

// One tip that applies now.
struct TipExtraClient {
  std::string Id;
  std::vector<int> TitleParam;
  // It applies, but its queue or its daily count is used up.
  bool IsQueueFull = false;
  std::string QueueFullDescript;
  Ptr<proto::Building> refBuilding;  // where to go, if anywhere
};

std::optional<TipExtraClient> NpcTipExtraClient(std::string_view tipId);
// The first tip that applies and is not full: among all tips with `checkAll`, else among
// `npcTipIds`, or with `reverse` among the others. "" when none.
std::string NpcTipWaitToDo(bool checkAll, bool reverse, const std::vector<std::string>& npcTipIds);

}  // namespace torvane::RoleCommon
