// How LocalCache shows that mail has arrived. The UI provides it. Main thread only.
#pragma once

#include "base/object.h"
#include "base/ptr.h"
#include "proto/fwd.h"

namespace torvane {

class CombatReportToast {
 public:
  virtual ~CombatReportToast() = default;

  // Makes room for a newer toast.
  virtual void MoveDown(float distance) = 0;
};

class MailAlerts {
 public:
  virtual ~MailAlerts() = default;

  // The floating tip "Mail_newCome" with the new-mail icon.
  virtual void ShowNewMailTip() = 0;

  // A toast at the right edge that tells how a battle ended, and disposes itself when it has faded.
  // The mail may be null.
  virtual Ref<CombatReportToast> ShowCombatReport(const Ptr<proto::UnreadMail>& mail) = 0;
};

}  // namespace torvane
