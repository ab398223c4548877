/*
 * Ties the custom parts of the wheel and of the dragon hunt to their C++ classes, then registers
 * the views that hold them. The view classes take their children as these types, for example
 * UIWheel& in the wheel's window, so a part must be bound before a window containing it is built.
 */
#include "activity/wheel/register.h"

#include "activity/hunt/dragon_hunt_view.h"
#include "activity/hunt/hunt_views.h"
#include "activity/wheel/lucky_reward_view.h"
#include "activity/wheel/lucky_wheel_view.h"
#include "activity/wheel/wheel_widgets.h"
#include "ui/views.h"

namespace torvane::activity {

void RegisterWheelAndHunt() {
  toolkit::Bind<UILuckyItem>();
  toolkit::Bind<UIWheel>();
  toolkit::Bind<UIWheelItemTip>();
  toolkit::Bind<UIRefreshButton>();
  toolkit::Bind<UILuckyWheelNum>();
  toolkit::Bind<UILuckyWheelTimes>();
  toolkit::Bind<UIWheelGuaranteeIcon>();
  toolkit::Bind<UIWheelGuaranteeIconPop>();
  toolkit::Bind<UIRecordPop>();
  toolkit::Bind<UIRecordItem>();
  toolkit::Bind<UIDragonTrainerModel>();
  toolkit::Bind<UIDragonTrainerModelPanel>();
  toolkit::Bind<UIHeroItem>();
  toolkit::Bind<UIDragonTrainerResultIcon>();
  toolkit::Bind<UIDragonTrainerRuleIcon>();
  toolkit::Bind<UIHuntTitleItem>();
  // A new screen of either feature needs its view in this list, and its own part types in the
  // bindings above.
  RegisterViews<LuckyWheelView, LuckyRewardThingsView, DragonTrainerActivityEnterView,
                DragonTrainerActivityHeroView, DragonTrainerActivityView,
                DragonTrainerActivityResultView, DragonTrainerActivityRuleView>();
}

}  // namespace torvane::activity
