/*
 * Hooks the castle's screens into the UI in one call: the castle controller registers first, then
 * a single RegisterViews list names the views, and a new castle view joins that list.
 */
#include "city/castle/register.h"

#include "city/castle/appearance_views.h"
#include "city/castle/archive_views.h"
#include "city/castle/castle_controller.h"
#include "city/castle/officer_views.h"
#include "city/castle/outline_views.h"
#include "ui/views.h"

namespace torvane::city {

void RegisterCastle() {
  CastleController::Register();
  RegisterViews<AppointOfficerView, AppointHerosView, AutoAppointView, AppearanceNewView,
                AppearanceTroopView, AppearanceArchiveView, AppearanceDetailView,
                AppearanceAttrView, AppearanceRewardView, CastleOutlineView, CastleUpgradeView>();
}

}  // namespace torvane::city
