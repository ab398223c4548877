/*
 * Gathers tile queries into shared server requests. Request hands the kingdom and tiles to the
 * base class, which calls Joins to see whether two requests fit together and Merge to put the
 * tiles of one into the other.
 */
#include "world/views/pure_elements.h"

#include "proto/msg_id.h"

namespace torvane::world {

PureElements::PureElements() : SharedRequest(MsgId::ID_GET_PURE_MAP_ELEMENTS) {}

void PureElements::Request(const std::string& kingdom, const std::vector<int32_t>& xys,
                           Reply onReply) {
  // An empty list sends nothing, so its callback isn't run.
  if (xys.empty()) return;
  Ask({.kingdom = kingdom, .xys = xys}, std::move(onReply));
}

// One request names one kingdom.
bool PureElements::Joins(const proto::GetPureMapElementsReq& request,
                         const proto::GetPureMapElementsReq& asking) const {
  return request.kingdom == asking.kingdom;
}

void PureElements::Merge(proto::GetPureMapElementsReq& request,
                         const proto::GetPureMapElementsReq& asking) const {
  AddMissing(request.xys, asking.xys);
}

}  // namespace torvane::world
