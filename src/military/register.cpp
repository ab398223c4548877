#include "military/barracks_controller.h"
#include "military/barracks_view.h"
#include "military/soldier_detail_view.h"
#include "military/train_speed_view.h"
#include "ui/views.h"

namespace torvane::military {

void Register() {
  BarracksController::Register();
  RegisterViews<BarracksView, TrainSpeedView, SoldierDetailView>();
}

}  // namespace torvane::military
