#include "activity/wheel/register.h"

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
  RegisterViews<LuckyWheelView, LuckyRewardThingsView>();
}

}  // namespace torvane::activity
