// The embassy's commands: sending quartered reinforcements home, publishing and cancelling the
// player's resource need, and transporting resources to a member. The troops and needs come back
// as the store's pushes, never with the replies.
//
//   SendCommand(CommandType::TRANSPORT, {{kTargetUid, uid}, {kSentFood, 1'000}, ...});
//
// Threads: main thread only.
#pragma once

#include "ui/base_controller.h"

namespace torvane::union_ {

class EmbassyController : public BaseController {
 public:
  static void Register();

  void SendBackReinforceTroopsFunc(const Params& params);
  void SendBackAllReinforceTroopsFunc();
  void PublishResourceNeed(const Params& params);
  void CancelResourceNeed();
  void Transport(const Params& params);
};

}  // namespace torvane::union_
