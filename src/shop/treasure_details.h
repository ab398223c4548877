// Asks the server how the player's treasures stand (waiting, dug by whom, until when), for the
// screens that show them.
//
//   Inst<TreasureDetails>().Request({treasure->id}, {this, &View::OnDetails});
//
// The warehouse's list and the window of a treasure just found ask at once. One request is on the
// way at a time (ui/shared_request.h), carrying every treasure asked meanwhile, and each reply
// goes to every screen that asked; it names the treasures it describes, so a screen takes from it
// what is its own.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "proto/treasure.h"
#include "ui/shared_request.h"

namespace torvane::shop {

class TreasureDetails
    : public SharedRequest<proto::GetTreasureDetailReq, proto::GetTreasureDetailResp> {
 public:
  TreasureDetails();

  // `onReply` runs once, with a successful reply; a refusal shows its code's text instead. A second
  // request from the same owner before the first has gone joins it.
  void Request(const std::vector<int64_t>& treasureIds, Reply onReply);

 private:
  void Merge(proto::GetTreasureDetailReq& request,
             const proto::GetTreasureDetailReq& asking) const override;
};

}  // namespace torvane::shop
