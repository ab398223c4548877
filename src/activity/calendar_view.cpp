/*
 * Lays events out as bars over the seven days from today, and shows one event's dates, rewards and
 * text in a window opened by tapping a bar. BeforeData must run first: it fixes today and the last
 * day shown, sorts and filters the configured rows, and fills three parallel vectors that the bar
 * renderer and its tap handler read by the same index. Dates stay as yyyyMMdd text, are compared
 * as numbers, and become midnights in seconds when a span of days is needed. The tap passes the
 * event id and both dates on, so the window does not search the calendar rows again.
 */
#include "activity/calendar_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/events.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/color.h"
#include "rules/activity_common.h"
#include "ui/bubbles.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr int kDays = 7;
constexpr int kColumn = 130;
// Five more than kColumn: positions advance by 135 per day, while widths are counted in 130s.
constexpr int kColumnStep = 135;
constexpr int kNoticeWidth = 950;
constexpr size_t kPopRewards = 4;
const Color kToday = Color::Bytes(60, 149, 43);

bool IsChinese() { return Language() == "zhs" || Language() == "zht"; }

// Year, month and day run from the highest digits down, so comparing these numbers compares the
// dates. Text that does not parse counts as 0, earlier than any real date.
int64_t DateNumber(const std::string& date) { return ParseLong(date).value_or(0); }

// Midnight of a yyyyMMdd date, in seconds.
int64_t Midnight(const std::string& date) {
  const int64_t n = DateNumber(date);
  DateTime day;
  // For 20240315 the divisions give 2024, then 202403 % 100 = 3, then 15.
  day.year = static_cast<int>(n / 10000);
  day.month = static_cast<int>(n / 100 % 100);
  day.day = static_cast<int>(n % 100);
  return day.ToUnix();
}

// Whole days of a span, the fraction dropped towards zero.
int Days(int64_t seconds) { return static_cast<int>(seconds / kDaySeconds); }

// An announced row is one whose preparation date is anything but the empty text.
bool Announced(const config::EventCalendar& row) { return !row.PreparationDate.empty(); }

}  // namespace

// A running bar is measured from the current moment, so the part of today already gone is lost
// when the span is cut to whole days; the second extra column makes up for it. At 10:00, an event
// ending tomorrow has 14 hours to its end date's midnight: span 0, width 260, today and tomorrow.
// One that ends today gets 130.
int EventCalendarView::GetDateWidth(int spanDays, bool running, bool endsToday) {
  if (running && !endsToday) return spanDays * kColumn + 2 * kColumn;
  return spanDays * kColumn + kColumn;
}

std::string EventCalendarView::SmallTitle(const std::string& title, int spanDays, bool chinese) {
  if (spanDays > 1) return title;
  // Counted in characters, not bytes, so a cut never splits a multibyte character. Outside
  // Chinese, "Festival" has 8 and becomes "Festiv...".
  const int length = Utf8Length(title);
  if (chinese && length >= 5) return Utf8Substring(title, 0, 4) + "...";
  if (!chinese && length >= 7) return Utf8Substring(title, 0, 6) + "...";
  return title;
}

std::string EventCalendarView::DateRange(const std::string& start, const std::string& end,
                                         bool chinese) {
  // The length test comes first because substr throws when it starts past the end; a date that is
  // too short leaves its part blank. 20240315 to 20240402 gives 15/03~02/04 outside Chinese.
  const auto part = [](const std::string& date, size_t at) {
    return date.size() >= at + 2 ? date.substr(at, 2) : std::string();
  };
  if (chinese) {
    return part(start, 4) + "月" + part(start, 6) + "日---" + part(end, 4) + "月" + part(end, 6) +
           "日";
  }
  return part(start, 6) + "/" + part(start, 4) + "~" + part(end, 6) + "/" + part(end, 4);
}

void EventCalendarView::BeforeData() {
  // The offset is divided by 1000 to match the seconds of NowUTC. Adding it here makes FromUnix
  // yield the user's local date instead of the UTC one.
  calendarTime_ = GameUtils::NowUTC() + GameUtils::UserUtcOffset() / 1000;
  today_ = ToText(DateTime::FromUnix(calendarTime_), "yyyyMMdd");
  // Six days on, because today is itself the first of the seven.
  weekEnd_ = ToText(DateTime::FromUnix(calendarTime_ + 6 * kDaySeconds), "yyyyMMdd");
  UI->preparation.SetText(LocaleText(LocaleKey::Eventcalendar_preparation));
  UI->titleLabel.SetText(Format("[color=#ffffff,#ffda78]{0}[/color]",
                                IsChinese() || IsZhongdong() ? LocaleText(LocaleKey::Event_name)
                                                             : std::string("Event Calender")));
  // The calendar lists its rows from the earliest start, and then the earliest end.
  rows_ = Config::EventCalendarList().Array;
  // Stable, so rows with equal start and end dates keep their configured order.
  std::ranges::stable_sort(rows_, [](const auto& a, const auto& b) {
    const int64_t aStart = DateNumber(a->StartDate), bStart = DateNumber(b->StartDate);
    if (aStart != bStart) return aStart < bStart;
    return DateNumber(a->EndDate) < DateNumber(b->EndDate);
  });
  for (const auto& row : rows_) {
    // The end date is inclusive: a row ending today stays. With today 20240315 the week ends on
    // 20240321, so a row starting on 20240322 is kept only if it is announced.
    if (DateNumber(today_) > DateNumber(row->EndDate)) continue;
    if (DateNumber(weekEnd_) < DateNumber(row->StartDate) && !Announced(*row)) continue;
    // Push to all three vectors together; a row missing from one would shift every later bar's
    // dates against its event.
    eventcalendar.push_back(row->EventId);
    startdata.push_back(row->StartDate);
    enddata.push_back(row->EndDate);
  }
  UI->dailyList.SetRenderer<UIDaily>(this, &EventCalendarView::RenderDay);
  UI->dailyList.SetNumItems(kDays);
  UI->activityList.SetRenderer<UIActivitybutton>(this, &EventCalendarView::RenderBar);
  UI->activityList.SetNumItems(eventcalendar.size());
}

void EventCalendarView::RenderDay(int index, UIDaily& day) {
  static constexpr LocaleKey kNames[kDays] = {
      LocaleKey::Date_1, LocaleKey::Date_2, LocaleKey::Date_3, LocaleKey::Date_4,
      LocaleKey::Date_5, LocaleKey::Date_6, LocaleKey::Date_7};
  // The modulo wraps the names past the end of the week: with WeekofDay at 3, index 5 gives 8 % 7
  // = 1, the second name.
  day.daytitle.SetText(LocaleText(kNames[(index + GameUtils::WeekofDay()) % kDays]));
  const DateTime date = DateTime::FromUnix(GameUtils::NowUTC() + GameUtils::UserUtcOffset() / 1000 +
                                           index * kDaySeconds);
  day.day.SetText(IsChinese() ? Format("{0}月{1}日", date.month, date.day)
                              : Format("{0}/{1}", date.day, date.month));
  if (index == 0) {
    day.daytitle.SetColor(kToday);
    day.day.SetColor(kToday);
  }
}

void EventCalendarView::RenderBar(int index, UIActivitybutton& bar) {
  const std::string& eid = eventcalendar.at(index);
  const auto event = Config::EventHash()[eid];
  auto& title = bar.GetChild("title");
  title.SetText(event->Title);
  // Placement and offset are cleared before each render because SetX below adds to the current X;
  // without this, rendering the same bar again would push it further along.
  bar.ResetPlacement();
  bar.SetOffset({});
  const bool chinese = IsChinese();
  const int64_t weekEnd = Midnight(weekEnd_);
  for (const auto& row : rows_) {
    if (row->EventId != eid) continue;
    const int64_t start = Midnight(row->StartDate);
    const int64_t end = Midnight(row->EndDate);
    const bool pastWeek = DateNumber(row->EndDate) > DateNumber(weekEnd_);
    if (DateNumber(today_) >= DateNumber(row->StartDate)) {
      bar.selectControl.Select("start");
      // An end beyond the week is clamped to the last day shown. At 10:00 that leaves 5 whole
      // days, and 5 + 2 columns fill the week.
      const int span = Days((pastWeek ? weekEnd : end) - calendarTime_);
      bar.SetWidth(GetDateWidth(span, true, row->EndDate == today_));
      title.SetText(SmallTitle(event->Title, span, chinese));
    } else if (DateNumber(weekEnd_) >= DateNumber(row->StartDate)) {
      bar.selectControl.Select("preparation");
      // Both ends are midnights here, so no part of a day is lost and one extra column is enough:
      // a start and end on the same date give span 0 and width 130.
      const int span = Days((pastWeek ? weekEnd : end) - start);
      // The added step replaces the fraction dropped by Days. At 10:00, a start tomorrow is 14
      // hours away, which counts as 0 days, and the bar moves by 135, one column.
      const auto shift =
          static_cast<float>(Days(start - calendarTime_) * kColumnStep + kColumnStep);
      // In Arabic the days run from the right: the bar keeps its place against the list's right
      // edge, as the running ones do, and shows that far from it.
      if (bar.IsMirrored()) {
        bar.SetOffset({-shift, 0});
      } else {
        bar.SetX(bar.X() + shift);
      }
      bar.SetWidth(GetDateWidth(span, false, false));
      title.SetText(SmallTitle(event->Title, span, chinese));
    } else if (Announced(*row)) {
      // The dates lie outside the seven columns, so they are written into the title and the bar
      // takes a fixed width with no shift.
      bar.selectControl.Select("notic");
      title.SetText(LocaleText(LocaleKey::EvenCalendar_notice) + event->Title + "  " +
                    DateRange(row->StartDate, row->EndDate, chinese));
      bar.SetWidth(kNoticeWidth);
    }
  }
  // The handler keeps the index and reads the vectors when tapped, so they must not be reordered
  // while the bars are on screen.
  bar.undertoneicon.onClick.Set(this, [this, index] {
    OpenWindow(ViewId::EventCalendarPopVView, {{kCalendarEid, eventcalendar.at(index)},
                                               {kStartData, startdata.at(index)},
                                               {kEndData, enddata.at(index)}});
  });
}

// The window of one event.

void EventCalendarPopVView::BeforeData() {
  const auto args = ReadArgs<Args>();
  const auto event = Config::EventHash()[args.eventid];
  rewards_ = CommaList(event->AwardThingIds);
  // Only the first four ids are shown; shorter lists are left alone, since resize would otherwise
  // pad them with empty ids.
  if (rewards_.size() > kPopRewards) rewards_.resize(kPopRewards);
  if (!rewards_.empty()) {
    UI->rewardList.Show<toolkit::Button>(this, rewards_,
                                         [](toolkit::Button& item, const std::string& id) {
                                           item.GetChild("icon").As<UIThingIcon>().InitWithTid(id);
                                           item.GetChild("title").SetVisible(false);
                                           ShowThingInfoOnTap(item, id);
                                         });
  } else {
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (toolkit::Widget* part : {static_cast<toolkit::Widget*>(&UI->rewardList), &UI->line1,
                                  &UI->line2, static_cast<toolkit::Widget*>(&UI->rewardtitle)}) {
      part->SetVisible(false);
    }
    // The window's column closes up over the hidden reward area.
  }
  const auto& events = Data::CommonEvents();
  // With no events loaded the button keeps its present visibility; otherwise it shows only when
  // one of them carries this event id.
  if (!events.empty()) {
    UI->detailButton.SetVisible(std::ranges::any_of(
        events, [&](const auto& instance) { return instance->eid == args.eventid; }));
  }
  // The id is copied into the handler because args is local and gone by the time of a tap.
  UI->detailButton.onClick.Set(this, [eid = args.eventid] { ActivityCommon::GoToAct(eid); });
  UI->actitivytime.SetText(
      LocaleText(LocaleKey::Actitivy_eventDate) +
      EventCalendarView::DateRange(args.startdata, args.enddata,
                                   Language() == "zhs" || Language() == "zht"));
  UI->actitivytitle.SetText(event->Title);
  UI->actitivydp.SetText(event->Description);
}

}  // namespace torvane::activity
