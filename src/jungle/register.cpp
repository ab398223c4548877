/*
 * Makes the jungle known to the app: component bindings first, then the controller, then the
 * screen and its six windows.
 */
#include "jungle/components.h"
#include "jungle/jungle_controller.h"
#include "jungle/jungle_view.h"
#include "jungle/windows.h"
#include "ui/views.h"

namespace torvane::jungle {

void Register() {
  BindAll();
  JungleController::Register();
  RegisterViews<JungleView, JungleDiffView, JungleGameSlotView, JungleHealView, JungleBuffCardView,
                JungleConfirmView, JungleBossWinView>();
}

}  // namespace torvane::jungle
