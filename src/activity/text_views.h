// The pages of events that only inform, and of the like-us event.
//
//   OpenFull(ViewId::TextActivityView, {{kEid, eid}, {kEventId, id}});
//
// Threads: main thread only.
#pragma once

#include "activity/event_countdown.h"
#include "activity/event_page_args.h"
#include "activity/event_top_content.h"
#include "config/tables/events.h"
#include "core/param_keys.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"

namespace torvane::activity {

// The parts of the text page, each bound by name to a child of the designed window; renaming one
// there means changing the string here.
struct UITextActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "TextActivity"};
  using Window::Window;

  UIEventTopContent& topContent = Child("topContent");
  toolkit::Component& detailScroll = Child("detailScroll");
  // The label lies inside the scrolling part, not directly in the window. Members are initialised
  // in order of declaration, so detailScroll has to stay above it.
  toolkit::Text& detailLabel = detailScroll.GetChild("detailLabel").As<toolkit::Text>();
  toolkit::Widget& center = Child("center");
};

// A page with text and a header but no list. The header owns the countdown, so ticks are simply
// passed on to it.
class TextActivityView : public BaseView<UITextActivity> {
 public:
  static constexpr ViewId kId = ViewId::TextActivityView;

 private:
  void BeforeData() override;
  void SetData() override;
  void TimeProgress() override { UI->topContent.TimeProgress(); }
  // The instance is the one record this page depends on; its text comes from the tables.
  std::vector<DataType> DataInterests() const override { return {DataType::COMMON_EVENTS}; }

  std::string eid;
  int64_t eventId = 0;
  Ptr<const config::Event> cfgEvent;
};

struct UILikeMeActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "LikeMeActivity"};
  using Window::Window;

  toolkit::Loader& background = Child("background");
  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::Text& descLabel = Child("descLabel");
  toolkit::RichText& timeLabel = Child("timeLabel");
  toolkit::Widget& timeGp = Child("timeGp");
  toolkit::RichText& diamondNum = Child("diamondNum");
  toolkit::Button& facebookBtn = Child("facebookBtn");
  toolkit::Button& discordBtn = Child("discordBtn");
  toolkit::Text& facebookNum = Child("facebookNum");
  toolkit::Text& discordNum = Child("discordNum");
  // A second tap target for the same link as facebookBtn; Handle wires both alike, as it does the
  // discord pair.
  toolkit::Widget& facebookBtn2 = Child("facebookBtn2");
  toolkit::Widget& discordBtn2 = Child("discordBtn2");
  toolkit::Widget& center = Child("center");
};

// Unlike the text page it has no shared header, so it keeps its own countdown and writes to
// timeLabel itself.
class LikeMeActivityView : public BaseView<UILikeMeActivity> {
 public:
  static constexpr ViewId kId = ViewId::LikeMeActivityView;

  // Static, so the button handlers can call it without holding the page.
  static void OpenLink(std::string_view platform);

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  std::vector<DataType> DataInterests() const override { return {DataType::COMMON_EVENTS}; }

  std::string eid;
  int64_t eventId = 0;
  Ptr<const config::Event> cfgEvent;
  // The running instance, looked up in SetData; null there closes the page.
  Ptr<proto::CommonEvent> commonEvent;
  // Given its instance in SetData, then advanced by TimeProgress.
  EventCountdown countdown;
};

}  // namespace torvane::activity
