/*
 * Joins the activity pages to the rest of the program in a single call, Register. It provides the
 * event pages, runs the activity binder, registers the view classes, then hands over to the wheel,
 * board and festival groups for their own registration. Controllers and one shop command come
 * last, so that a command sent from a page finds its handler.
 */
#include "activity/board/register.h"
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
#include "activity/festival/activity_binder.h"
#include "activity/festival/register.h"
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
  activityBinder::BindAll();
  // The views are passed as template arguments, so the class itself must be known here and its
  // header included above.
  RegisterViews<ActivityView, TextActivityView, LikeMeActivityView, PointAwardView,
                PointSpecialAwardView, EventRankView, RankAwardView, LordRankView, LordPastRankView,
                EventCalendarView, EventCalendarPopVView, KingdomActivityView, KingdomRankView,
                ReignWorldActivityView, ReignExploitView, TargetActivityView, DailyRewardNewView,
                DragonBoatActivityView, BattlePassView, OnlineRewardView, ExchangeActivityView,
                DiamondWelfareView, CalendarActivityView, DailyRewardView, SevenDayActivityView,
                ActivenessTaskView, SpecialEventView, TimeLimitExchangeView, TimeLimitChooseView,
                SummerFunActivityView, TrailActivityView, TrailDetailView, TrailAwardView>();
  RegisterWheelAndHunt();
  RegisterBoard();
  RegisterFestival();
  ActivityController::Register();
  UserController::Register();
  // UIExploitItem sends this command by its type and does not know ReignController; this line is
  // the link between the two. Without it a tap on the exchange button would reach no handler from
  // here.
  RegisterCommand(CommandType::BUY_TEMPLE_EVENT_POINT_THING,
                  &ReignController::BuyTempleEventPointThingFunc);
}

}  // namespace torvane::activity
