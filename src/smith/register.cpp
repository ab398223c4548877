/*
 * Registers the blacksmith screens in one call: the two controllers first, then the views, which
 * are passed as types, so no view is made here.
 */
#include "smith/blacksmith_controller.h"
#include "smith/choose_armor_view.h"
#include "smith/effect_filter_view.h"
#include "smith/forge_speed_view.h"
#include "smith/forge_upgrade_view.h"
#include "smith/forge_view.h"
#include "smith/gain_origin_view.h"
#include "smith/gem_view.h"
#include "smith/inlay_gem_view.h"
#include "smith/material_view.h"
#include "smith/red_gem_view.h"
#include "smith/storeroom_view.h"
#include "ui/views.h"

namespace torvane::smith {

void Register() {
  BlacksmithController::Register();
  RedGemController::Register();
  // A view class added to this module has to join this list to be registered with the others.
  RegisterViews<ForgeView, ForgeUpgradeView, ForgeSpeedView, EffectFilterView, GainOriginView,
                MaterialView, GemView, RedGemView, StoreroomView, InlayGemView, InlayOthersGemView,
                ChooseArmorView>();
}

}  // namespace torvane::smith
