/*
 * Hands nine alliance event views to the view registry in one template call; a new view in this
 * folder must join the list to be registered here.
 */
#include "activity/festival/register.h"

#include "activity/festival/pool_party_view.h"
#include "activity/festival/union_award_view.h"
#include "activity/festival/union_mobilize_view.h"
#include "activity/festival/union_side_views.h"
#include "ui/views.h"

namespace torvane::activity {

void RegisterFestival() {
  RegisterViews<UnionMobilizeView, UnionGMoAwardView, UnionMobilizeBonusView, UnionMobilizeTipView,
                UnionDevotionView, UnionSolidarityView, PoolPartyActivityView,
                PoolPartyContributionView, SnowmanActivityView>();
}

}  // namespace torvane::activity
