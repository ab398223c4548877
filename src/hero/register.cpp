/*
 * Makes the hero feature known to the rest of the program through one function, which runs the
 * controllers' own registration and then registers the windows by type. A window's class has to be
 * included here to be named in that list.
 */
#include "hero/hero_controller.h"
#include "hero/hero_detail_view.h"
#include "hero/hero_view.h"
#include "hero/magic/magic_view.h"
#include "hero/magic/magic_windows.h"
#include "hero/soul/change_soul_view.h"
#include "hero/soul/intensify_soul_view.h"
#include "hero/summon/summon_controller.h"
#include "hero/summon/summon_things_view.h"
#include "hero/summon/summon_view.h"
#include "hero/tavern/task_detail_view.h"
#include "hero/tavern/tavern_controller.h"
#include "hero/tavern/tavern_level_view.h"
#include "hero/tavern/tavern_view.h"
#include "hero/upgrade_views.h"
#include "ui/views.h"

namespace torvane::hero {

void Register() {
  HeroController::Register();
  SummonController::Register();
  TavernController::Register();
  // A new window needs its type in this list as well as its ViewId, since OpenWindow names a
  // window by id alone.
  RegisterViews<HeroView, HeroDetailView, SummonView, SummonThingsView, SummonAHeroView,
                UpgradeQualityView, UpgradeStarView, ExchangeFragView, TavernView, TaskDetailView,
                TavernLevelView, ChangeSoulView, IntensifySoulView, LevelUpView, MagicView,
                MagicGraspView, MagicTransferView, MagicNewView, MagicFavoriteView>();
}

}  // namespace torvane::hero
