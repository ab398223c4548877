// The toast of a new battle report at the right edge of the screen, and the tip of new mail:
// how the stored mail counters tell the player that something has arrived.
#pragma once

#include "data/mail_alerts.h"
#include "toolkit/component.h"
#include "toolkit/text.h"

namespace torvane::world {

struct UICombatReport : toolkit::Component, CombatReportToast {
  static constexpr toolkit::Item kItem{"world", "CombatReport"};
  using Component::Component;

  void MoveDown(float distance) override { SetY(Y() + distance); }
  // A floating tip that shows where the toast stands pushes it down below the tips, until they
  // have gone.
  void KeepClearOfTips();

  toolkit::Controller& isWin = Child("isWin");
  toolkit::Text& title = Child("title");
};

class WorldMailAlerts : public Object, public MailAlerts {
 public:
  void ShowNewMailTip() override;
  Ref<CombatReportToast> ShowCombatReport(const Ptr<proto::UnreadMail>& mail) override;
};

}  // namespace torvane::world
