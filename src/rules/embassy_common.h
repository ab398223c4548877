// The alliance's published resource needs that still stand: a need lapses a while after it was
// published, and every reader leaves lapsed ones out.
//
//   if (const auto need = EmbassyCommon::ValidResourceNeddByUid(uid)) bag.Set(kFood,
//   need->needFood);
#pragma once

#include <cstdint>

#include "data/record_list.h"
#include "proto/union_records.h"

namespace torvane::EmbassyCommon {

bool IsValid(const proto::ResourceNeed& need);
Records<proto::ResourceNeed> GetValidResourceNeeds();
// The first need of that lord that still stands, or null.
Ptr<proto::ResourceNeed> ValidResourceNeddByUid(int64_t uid);

}  // namespace torvane::EmbassyCommon
