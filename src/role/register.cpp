/*
 * Makes the lord's commands and screens known to the UI. Register runs the controller's own
 * registration for the commands, lists the view classes of this part, and then hands on to the
 * registration of the settings.
 */
#include "role/settings/register.h"
#include "role/armor/change_armor_view.h"
#include "role/armor/pre_armors_view.h"
#include "role/card/role_info_view.h"
#include "role/frames/border_views.h"
#include "role/leader/change_leader_view.h"
#include "role/profile/main_role_view.h"
#include "role/rank/rank_info_view.h"
#include "role/role_controller.h"
#include "role/search/search_user_view.h"
#include "role/stats/statistics_view.h"
#include "role/talent/talent_config_view.h"
#include "role/talent/talent_detail_view.h"
#include "role/talent/talent_preset_view.h"
#include "ui/views.h"

namespace torvane::role {

void Register() {
  RoleController::Register();
  // A new screen must join this list; like RankInfoView, it carries its ViewId in kId.
  RegisterViews<MainRoleView, ChangeLeaderView, ChangeArmorView, PreArmorsView, RoleInfoView,
                RankInfoView, SearchUserView, StatisticsView, TalentConfigView, TalentDetailView,
                TalentEffectView, TalentPresetView, BorderInfoView, BorderDetailInfoView>();
  settings::Register();
}

}  // namespace torvane::role
