/*
 * Registers the widget classes of the watchtower's views with the toolkit through BindAll, a plain
 * list of calls that takes nothing and keeps no state here.
 */
#include "world/watchtower/watchtower_binder.h"

#include "toolkit/component.h"
#include "world/watchtower/alert_detail_view.h"
#include "world/watchtower/enemy_alert_view.h"

namespace torvane::world::watchtowerBinder {

void BindAll() {
  toolkit::Bind<UIEnemyAlert>();
  toolkit::Bind<UIAlertItem>();
  toolkit::Bind<UIAlertDetail>();
  toolkit::Bind<UIAlertFilter>();
  toolkit::Bind<UIAttackInfoItem>();
  toolkit::Bind<UISoldierLabel>();
  toolkit::Bind<UIResLabel>();
}

}  // namespace torvane::world::watchtowerBinder
