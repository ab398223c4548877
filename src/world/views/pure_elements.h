// Asks the server what stands on some tiles, for the screens that name a troop's or a rally's
// other end.
//
//   Inst<PureElements>().Request(kingdom, xys, {this, &View::OnElements});
//
// One request is on the way at a time (ui/shared_request.h); the tiles of one kingdom that are
// asked meanwhile go together in the next, and each reply goes to every screen whose tiles it
// carried.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "proto/map.h"
#include "ui/shared_request.h"

namespace torvane::world {

class PureElements
    : public SharedRequest<proto::GetPureMapElementsReq, proto::GetPureMapElementsResp> {
 public:
  PureElements();

  // `onReply` runs once, with a successful reply; a refusal shows its code's text instead. A
  // second request from the same callback before the first has gone joins it.
  void Request(const std::string& kingdom, const std::vector<int32_t>& xys, Reply onReply);

 private:
  bool Joins(const proto::GetPureMapElementsReq& request,
             const proto::GetPureMapElementsReq& asking) const override;
  void Merge(proto::GetPureMapElementsReq& request,
             const proto::GetPureMapElementsReq& asking) const override;
};

}  // namespace torvane::world
