// What the alliance's screens do with the server's news: a castle lost, unseen diplomacy, and a
// member's help.
#include "union/pushes.h"

#include "base/registry.h"
#include "net/network_manager.h"
#include "proto/login.h"
#include "proto/union_cooperation.h"
#include "toolkit/text/markup.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "union/home_view.h"

namespace torvane::union_ {
namespace {

// The store has let the castle go by now.
void CastleDestroyed() {
  if (const auto home = GetCurrentView<UnionHomeView>()) home->SetUnionCastle();
  Tips(MessageKey::Union_castleDestroyed);
}

void AllyUnionHelp(const proto::UnionHelpNotify& push) {
  if (push.helperName.empty()) return;
  Tips(MessageKey::Notification_helpMe, TIPSICON::UNIONHELP,
       toolkit::EscapeMarkup(push.helperName));
}

}  // namespace

void RegisterPushes() {
  auto& network = Inst<NetworkManager>();
  network.RegisterNotificationHandler(RunOwner(), MsgId::ID_DESTROY_UNION_CASTLE_NOTIFY,
                                      &CastleDestroyed);
  network.RegisterNotificationHandler<proto::UnionHelpNotify>(
      RunOwner(), MsgId::ID_UNION_HELP_NOTIFY, &AllyUnionHelp);
}

}  // namespace torvane::union_
