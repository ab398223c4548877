#include "role/settings/register.h"
#include "role/armor/change_armor_view.h"
#include "role/card/role_info_view.h"
#include "role/profile/main_role_view.h"
#include "role/rank/rank_info_view.h"
#include "role/role_controller.h"
#include "role/talent/talent_config_view.h"
#include "role/talent/talent_detail_view.h"
#include "ui/views.h"

namespace torvane::role {

void Register() {
  RoleController::Register();
  RegisterViews<MainRoleView, ChangeArmorView, RoleInfoView, RankInfoView, TalentConfigView,
                TalentDetailView, TalentEffectView>();
  settings::Register();
}

}  // namespace torvane::role
