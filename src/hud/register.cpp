/*
 * Registers the module's views, user commands, main screen pushes and quests in one call, so that
 * a caller needs only Register.
 */
#include "hud/quest/register.h"
#include "hud/lazy_login.h"
#include "hud/main_view.h"
#include "hud/maintain_buff_view.h"
#include "hud/npc_guider_view.h"
#include "hud/vip_support_view.h"
#include "ui/views.h"

namespace torvane::hud {

void Register() {
  RegisterViews<MainView, NpcGuilderView, MaintainBuffView, VipSupportView>();
  RegisterUserCommands();
  RegisterMainScreenPushes();
  RegisterQuests();
}

}  // namespace torvane::hud
