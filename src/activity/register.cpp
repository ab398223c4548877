#include "activity/activeness_view.h"
#include "activity/activity_controller.h"
#include "activity/activity_view.h"
#include "activity/advance_calendar_view.h"
#include "activity/battle_pass_view.h"
#include "activity/calendar_view.h"
#include "activity/diamond_welfare_view.h"
#include "activity/diy_purchase_view.h"
#include "activity/event_pages.h"
#include "activity/event_parts.h"
#include "activity/exchange_view.h"
#include "activity/kingdom_views.h"
#include "activity/moon_festival_view.h"
#include "activity/online_reward_view.h"
#include "activity/point_award_view.h"
#include "activity/rank_views.h"
#include "activity/reign_views.h"
#include "activity/seven_day_view.h"
#include "activity/sign_in_view.h"
#include "activity/special_event_view.h"
#include "activity/target_view.h"
#include "activity/text_views.h"
#include "activity/time_limit_exchange_view.h"
#include "activity/trial_view.h"
#include "activity/wheel/register.h"
#include "core/controller_manager.h"
#include "ui/views.h"

namespace torvane::activity {

void Register() {
  Provide<EventPages>(&Inst<EventPagesProvider>());
  // The small parts that other event pages place.
  toolkit::Bind<UIArrow>();
  toolkit::Bind<UIButtonLink>();
  toolkit::Bind<UIButtonShopBuy>();
  toolkit::Bind<UIButtonWheelCoin>();
  toolkit::Bind<UIFinalHero>();
  toolkit::Bind<UIFinalRewardIcon>();
  toolkit::Bind<UIIntroContent>();
  toolkit::Bind<UIRuleItem>();
  toolkit::Bind<UITrailMainAwardItem>();
  toolkit::Bind<UITabTitle_mail>();
  RegisterViews<ActivityView, TextActivityView, LikeMeActivityView, PointAwardView,
                PointSpecialAwardView, EventRankView, RankAwardView, LordRankView, LordPastRankView,
                EventCalendarView, EventCalendarPopVView, KingdomActivityView, KingdomRankView,
                ReignWorldActivityView, ReignExploitView, TargetActivityView, DailyRewardNewView,
                DragonBoatActivityView, BattlePassView, OnlineRewardView, ExchangeActivityView,
                DiamondWelfareView, CalendarActivityView, DailyRewardView, SevenDayActivityView,
                ActivenessTaskView, SpecialEventView, TimeLimitExchangeView, TimeLimitChooseView,
                SummerFunActivityView, TrailActivityView, TrailDetailView, TrailAwardView>();
  RegisterWheelAndHunt();
  ActivityController::Register();
  UserController::Register();
  RegisterCommand(CommandType::BUY_TEMPLE_EVENT_POINT_THING,
                  &ReignController::BuyTempleEventPointThingFunc);
}

}  // namespace torvane::activity
