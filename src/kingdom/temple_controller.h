// The temple's commands: vassal titles awarded and withdrawn, the kingdom's announcement, decrees,
// largess, worship and kingdom titles. The screens check before sending; each reply is a plain
// code, and on success the open screens of the temple are refreshed.
//
//   SendCommand(CommandType::AWARD_TITLE, {{kTid, tid}, {kTargetUid, uid}});
//
// Threads: main thread only.
#pragma once

#include "base/params.h"
#include "ui/base_controller.h"

namespace torvane::kingdom {

class TempleController : public BaseController {
 public:
  static void Register();

  void AwardTitleFunc(const Params& params);
  void CancelAwardTitleFunc(const Params& params);
  void KingdomAnnounceFunc(const Params& params);
  void DecreeFunc(const Params& params);
  void GiveLargessFunc(const Params& params);
  void WorshipFunc(const Params& params);
  void AwardKingdomTitleFunc(const Params& params);
};

}  // namespace torvane::kingdom
