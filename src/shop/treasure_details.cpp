/*
 * Asks for treasure details through SharedRequest, supplying the message id and the rule that
 * joins two lists of ids.
 */
#include "shop/treasure_details.h"

#include "proto/msg_id.h"

namespace torvane::shop {

TreasureDetails::TreasureDetails() : SharedRequest(MsgId::ID_GET_TREASURE_DETAIL) {}

void TreasureDetails::Request(const std::vector<int64_t>& treasureIds, Reply onReply) {
  // With no ids nothing is sent, and onReply is dropped without running.
  if (treasureIds.empty()) return;
  Ask({.treasureId = treasureIds}, std::move(onReply));
}

void TreasureDetails::Merge(proto::GetTreasureDetailReq& request,
                            const proto::GetTreasureDetailReq& asking) const {
  AddMissing(request.treasureId, asking.treasureId);
}

}  // namespace torvane::shop
