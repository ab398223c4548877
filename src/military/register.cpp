/*
 * Puts the military feature's pieces in place through a single call: its controllers first, then
 * the troop pushes and the mass bindings, and last its views. The views are handed over as
 * template arguments, so the headers above must supply each class.
 */
#include "military/barracks_controller.h"
#include "military/barracks_view.h"
#include "military/battle_formation_view.h"
#include "military/formation_controller.h"
#include "military/formation_view.h"
#include "military/heal_view.h"
#include "military/hospital_controller.h"
#include "military/march_controller.h"
#include "military/march_view.h"
#include "military/mass/assist_detail_view.h"
#include "military/mass/mass_binder.h"
#include "military/mass/mass_view.h"
#include "military/mass/rally_detail_view.h"
#include "military/mass/rally_time_choose_view.h"
#include "military/mass/rally_troops_speed_view.h"
#include "military/shelter_view.h"
#include "military/soldier_detail_view.h"
#include "military/train_speed_view.h"
#include "military/troop_pushes.h"
#include "military/wall/garrison_view.h"
#include "military/wall/wall_controller.h"
#include "military/wall/wall_defence_view.h"
#include "ui/views.h"

namespace torvane::military {

void Register() {
  BarracksController::Register();
  HospitalController::Register();
  MilitaryController::Register();
  FormationController::Register();
  WallController::Register();
  TroopPushes::Register();
  massBinder::BindAll();
  // One call takes the whole list of views, including the smaller ones that share a header with a
  // larger screen. A new view of this feature needs its class added here as well as its header
  // included above.
  RegisterViews<BarracksView, TrainSpeedView, SoldierDetailView, HealView, DismissWoundedView,
                HealSpeedView, WallDefenceView, DiamondRepairView, GarrisonInfoView, MarchView,
                RallyTimeChooseView, MassView, RallyDetailView, SetGarrisonHeroView,
                ShelterTimeChooseView, ShelterView, ShelteringView, BattleFormationView,
                BattalionSaverView, FormationSetView, AssistDefDetailView, RallyTroopsSpeedView>();
}

}  // namespace torvane::military
