// The prison's commands: a captured lord executed, released, ransomed or his figure locked. The
// server decides every outcome; the prisoner records change only through its pushes.
//
//   SendCommand(CommandType::RELEASE_PRISONER, {{kPrisonerUid, uid}});
//
// Threads: main thread only.
#pragma once

#include "base/params.h"
#include "proto/military_records.h"
#include "ui/base_controller.h"

namespace torvane::kingdom {

class PrisonController : public BaseController {
 public:
  static void Register();

  // The states in which a lord sits in the prison and can be handled.
  static bool BeCaptured(proto::Prisoner::PrisonerState state);

  void KillPrisonerFunc(const Params& params);
  void ReleasePrisonerFunc(const Params& params);
  void SetRansomFunc(const Params& params);
  void LockPrisonerFigureFunc(const Params& params);
};

}  // namespace torvane::kingdom
