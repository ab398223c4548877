/*
 * Gives the city a single entry point: both controllers bind their own commands first, then the
 * view classes go to RegisterViews as one type list, so a new view of this group belongs in that
 * list.
 */
#include "city/buildings/register.h"

#include "city/buildings/build_speed_view.h"
#include "city/buildings/build_upgrade_view.h"
#include "city/buildings/build_view.h"
#include "city/buildings/building_controller.h"
#include "city/buildings/level_detail_view.h"
#include "city/buildings/power_chest_view.h"
#include "city/buildings/resource_controller.h"
#include "city/buildings/resource_view.h"
#include "ui/views.h"

namespace torvane::city {

void RegisterBuildings() {
  BuildingController::Register();
  ResourceController::Register();
  RegisterViews<BuildView, BuildUpgradeView, BuildSpeedView, ExtraBuildingQueueAddView,
                BuildLevelDetailView, BuildLevelInfoView, PowerChestView, ComprehensiveStrengthView,
                ResourceView>();
}

}  // namespace torvane::city
