// The events calendar: the coming seven days as columns, a bar for each event that runs in them or
// is announced, and a window with an event's dates, description and rewards.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "activity/event_top_content.h"
#include "activity/param_keys.h"
#include "config/tables/events.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::activity {

struct UIDaily : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "Daily"};
  using Component::Component;

  toolkit::Text& daytitle = Child("daytitle");
  toolkit::Text& day = Child("day");
};

struct UIEventCalendar : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "EventCalendar"};
  using Window::Window;

  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::List& dailyList = Child("dailyList");
  toolkit::List& activityList = Child("activityList");
  toolkit::Text& preparation = Child("preparation");
  toolkit::Widget& center = Child("center");
};

class EventCalendarView : public BaseView<UIEventCalendar> {
 public:
  static constexpr ViewId kId = ViewId::EventCalendarView;

  // The bar's width and place for a span of days, as its day columns are laid out.
  static int GetDateWidth(int spanDays, bool running, bool endsToday);
  static std::string SmallTitle(const std::string& title, int spanDays, bool chinese);
  // "dd/MM~dd/MM", or the Chinese form, from two yyyyMMdd dates.
  static std::string DateRange(const std::string& start, const std::string& end, bool chinese);

 private:
  void BeforeData() override;
  void SetData() override {}

  void RenderDay(int index, UIDaily& day);
  void RenderBar(int index, UIActivitybutton& bar);

  int64_t calendarTime_ = 0;  // the server's present, in seconds of its own zone
  std::string today_;
  std::string weekEnd_;
  // The calendar's rows from the earliest start, then the earliest end: a later row of an event
  // overrides what an earlier one drew on its bar.
  std::vector<Ptr<const config::EventCalendar>> rows_;
  std::vector<std::string> eventcalendar;
  std::vector<std::string> startdata;
  std::vector<std::string> enddata;
};

struct UIEventCalendarPopV : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "EventCalendarPopV"};
  using Window::Window;

  toolkit::Widget& pg = Child("pg");
  toolkit::Text& actitivytitle = Child("actitivytitle");
  toolkit::Text& actitivydp = Child("actitivydp");
  toolkit::Widget& line1 = Child("line1");
  toolkit::Widget& line2 = Child("line2");
  toolkit::Text& rewardtitle = Child("rewardtitle");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Text& actitivytime = Child("actitivytime");
};

class EventCalendarPopVView : public BaseView<UIEventCalendarPopV> {
 public:
  static constexpr ViewId kId = ViewId::EventCalendarPopVView;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string eventid = Read(kCalendarEid);
    std::string startdata = Read(kStartData);
    std::string enddata = Read(kEndData);
  };

  void BeforeData() override;
  void SetData() override {}

  std::vector<std::string> rewards_;
};

}  // namespace torvane::activity
