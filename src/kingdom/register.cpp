/*
 * Hooks the kingdom's features into the game with one call: the command controllers first, then
 * the temple's pushes, then the views as a single list of types. A new controller or view needs
 * its own entry here, because a static Register function does nothing until it is called and the
 * views are named by type.
 */
#include "kingdom/captive_detail_view.h"
#include "kingdom/kingdom_info_view.h"
#include "kingdom/nobility_view.h"
#include "kingdom/prison_controller.h"
#include "kingdom/prisoner_info_view.h"
#include "kingdom/prisoner_view.h"
#include "kingdom/pushes.h"
#include "kingdom/temple_appoint_view.h"
#include "kingdom/temple_controller.h"
#include "kingdom/temple_decree_view.h"
#include "kingdom/temple_grant_view.h"
#include "kingdom/temple_records_view.h"
#include "kingdom/temple_troops_view.h"
#include "kingdom/temple_view.h"
#include "ui/views.h"

namespace torvane::kingdom {

void Register() {
  TempleController::Register();
  PrisonController::Register();
  NobilityController::Register();
  TemplePushes::Register();
  RegisterViews<TempleView, TempleAppointView, TempleDecreeView, TempleGrantView,
                TempleGrantListView, KingdomInfoView, TempleHonorView, TempleKingHistoryView,
                TempleTroopsView, MainNobilityView, PrisonerView, CaptiveDetailView, SetRansomView,
                LockFigureView, PrisonerInfoView, AddRewardView>();
}

}  // namespace torvane::kingdom
