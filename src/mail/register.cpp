/*
 * Registers the mail controller and then, in one template call, the four views that belong to the
 * mailbox.
 */
#include "mail/battle_detail_view.h"
#include "mail/mail_controller.h"
#include "mail/mail_home_view.h"
#include "mail/write_mail_view.h"
#include "ui/views.h"

namespace torvane::mail {

void Register() {
  MailController::Register();
  RegisterViews<MailHomeView, WriteMailView, ShareReportView, BattleDetailInfoView>();
}

}  // namespace torvane::mail
