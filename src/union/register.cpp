/*
 * Announces the alliance's controllers, push handling and views to the rest of the program through
 * one function, so that other code can open these views by id without including their headers.
 */
#include "ui/views.h"
#include "union/badge_view.h"
#include "union/barbarian_view.h"
#include "union/diplomacy_view.h"
#include "union/embassy/embassy_controller.h"
#include "union/embassy/embassy_view.h"
#include "union/embassy/picker_view.h"
#include "union/embassy/supply_view.h"
#include "union/embassy/transport_view.h"
#include "union/gift_view.h"
#include "union/help_view.h"
#include "union/home_view.h"
#include "union/info_view.h"
#include "union/join_view.h"
#include "union/manage_view.h"
#include "union/member_view.h"
#include "union/pushes.h"
#include "union/rank_view.h"
#include "union/task_view.h"
#include "union/technology_view.h"
#include "union/union_controller.h"
#include "union/words_view.h"

namespace torvane::union_ {

// A new view of this part needs its header above and its class in the list below. RegisterViews
// receives types, not objects, so no view is constructed in this function. The embassy's
// MemberView is written with its namespace because it lives one level deeper than the names around
// it.
void Register() {
  UnionController::Register();
  EmbassyController::Register();
  RegisterPushes();
  RegisterViews<UnionHomeView, UnionGuideView, UnionAlertView, UnionJoinView, UnionCreateView,
                DesignBadgeView, LanguageChooseView, UnionMemberView, CommonMemberView,
                UnionManageView, UnionApplyView, UnionPrivilegeView, DismissAlertView,
                UnionInfoView, UnionShareView, RecallLeaderView, ChangeNameTagView, ChangeWordsView,
                RecruitSettingView, UnionDiplomacyView, UnionHelpView, UnionGiftView,
                UnionTechnologyView, UnionDonateView, TransportView, SupplyView, PublishDemandView,
                UnionTaskView, VortexRefreshView, TaskLogView, DonateRankView, BarbarianGoodsView,
                embassy::MemberView, EmbassyView>();
}

}  // namespace torvane::union_
