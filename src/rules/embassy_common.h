// The embassy's rules: the alliance's published resource needs that still stand (a need lapses a
// while after it was published, and every reader leaves lapsed ones out), and what one transport
// may carry and loses to tax.
//
//   Params supply{{kTargetUid, uid}};
//   EmbassyCommon::SetNeed(supply, uid);  // what the ally still asks for, offered first
//   const int delivered = EmbassyCommon::AfterTax(amount, EmbassyCommon::TransportTax());
#pragma once

#include <cstdint>

#include "base/params.h"
#include "data/record_list.h"
#include "proto/union_records.h"

namespace torvane {

// The amounts of a need, in the parameters that publish one and in those of a transport toward the
// lord who asks.
inline constexpr ParamKey<int64_t> kFood{"food"};
inline constexpr ParamKey<int64_t> kWood{"wood"};
inline constexpr ParamKey<int64_t> kRock{"rock"};
inline constexpr ParamKey<int64_t> kIron{"iron"};
inline constexpr ParamKey<int64_t> kCrystal{"crystal"};

namespace EmbassyCommon {

bool IsValid(const proto::ResourceNeed& need);
Records<proto::ResourceNeed> GetValidResourceNeeds();
// The first need of that lord that still stands, or null.
Ptr<proto::ResourceNeed> ValidResourceNeddByUid(int64_t uid);
bool ResourceNeedBelongMe(const proto::ResourceNeed& need);
// Puts the need's amounts in a transport's parameters; with a lord's uid, those of his first need
// that still stands, and nothing if he has none.
void SetNeed(Params& params, const proto::ResourceNeed& need);
void SetNeed(Params& params, int64_t uid);

// Of the row of the player's embassy; without one, of the first row.
float TransportTax();  // per cent
// What one transport may deliver, after tax, with the player's buffs.
int TransportCapacity();
// The tax on an amount, rounded up, and what arrives of it.
int TaxOf(int64_t amount, float tax);
int AfterTax(int64_t amount, float tax);
// The least amount of one resource whose part that arrives fills the capacity.
int TransportLimitBeforeTax();

}  // namespace EmbassyCommon
}  // namespace torvane
