// The embassy's rules: the alliance's published resource needs that still stand (a need lapses a
// while after it was published, and every reader leaves lapsed ones out), and what one transport
// may carry and loses to tax.
//
//   if (const auto need = EmbassyCommon::ValidResourceNeddByUid(uid)) bag.Set(kFood,
//   need->needFood);
//   const int delivered = EmbassyCommon::AfterTax(amount, EmbassyCommon::TransportTax());
#pragma once

#include <cstdint>

#include "data/record_list.h"
#include "proto/union_records.h"

namespace torvane::EmbassyCommon {

bool IsValid(const proto::ResourceNeed& need);
Records<proto::ResourceNeed> GetValidResourceNeeds();
// The first need of that lord that still stands, or null.
Ptr<proto::ResourceNeed> ValidResourceNeddByUid(int64_t uid);
bool ResourceNeedBelongMe(const proto::ResourceNeed& need);

// Of the row of the player's embassy; without one, of the first row.
float TransportTax();  // per cent
// What one transport may deliver, after tax, with the player's buffs.
int TransportCapacity();
// The tax on an amount, rounded up, and what arrives of it.
int TaxOf(int64_t amount, float tax);
int AfterTax(int64_t amount, float tax);
// The least amount of one resource whose part that arrives fills the capacity.
int TransportLimitBeforeTax();

}  // namespace torvane::EmbassyCommon
