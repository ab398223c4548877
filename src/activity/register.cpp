#include "activity/activity_view.h"
#include "activity/calendar_view.h"
#include "activity/event_pages.h"
#include "activity/point_award_view.h"
#include "activity/rank_views.h"
#include "activity/text_views.h"
#include "ui/views.h"

namespace torvane::activity {

void Register() {
  Provide<EventPages>(&Inst<EventPagesProvider>());
  RegisterViews<ActivityView, TextActivityView, LikeMeActivityView, PointAwardView,
                PointSpecialAwardView, EventRankView, RankAwardView, LordRankView, LordPastRankView,
                EventCalendarView, EventCalendarPopVView>();
}

}  // namespace torvane::activity
