// A time-limited exchange: each row takes any mix of its listed things at a fixed rate for a
// target thing, a number of times per run of the event. A row's button opens a window where the
// player chooses how many of each owned thing to hand in.
//
//   OpenFull(ViewId::TimeLimitExchangeView, {{kEid, eid}, {kEventId, id}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "activity/event_countdown.h"
#include "activity/event_page_args.h"
#include "activity/exchange_view.h"
#include "activity/page_callbacks.h"
#include "activity/param_keys.h"
#include "config/tables/events.h"
#include "core/param_keys.h"
#include "core/text_keys.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/number_fields.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::activity {

// The event's rows as this event reads them: a candidate without a count of its own takes the
// first count.
std::vector<CustomExchangeData> BuildTimeLimitRows(std::string_view eid, int64_t eventId);

// What the player has chosen to hand in for one row, and what it yields. Divisions truncate; a
// rate's input of 0 yields nothing.
class ExchangeChoice {
 public:
  ExchangeChoice(int changeSrc, int changeDest, int limitNumber, int claimedNumber)
      : changeSrc_(changeSrc),
        changeDest_(changeDest),
        limitNumber_(limitNumber),
        exchangeMax_(limitNumber - claimedNumber) {}

  // False, and nothing stored, when the choice would pass the exchanges left.
  bool SetSelectNum(const std::string& tid, int number);
  void OnlySetNumber(const std::string& tid, int number);
  int LeftSelectNumber() const;
  int Selected(const std::string& tid) const;
  int Total() const { return total_; }
  int Yield() const { return yield_; }
  // The things chosen, in the order first chosen, those of 0 left out.
  std::vector<proto::ThingInfo> Things() const;

 private:
  int Per(int things) const { return changeSrc_ == 0 ? 0 : things / changeSrc_; }

  int changeSrc_;
  int changeDest_;
  int limitNumber_;
  int exchangeMax_;
  std::vector<std::pair<std::string, int>> select_;
  int total_ = 0;
  int yield_ = 0;
};

struct UIExchangeTimeItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "ExchangeTimeItem"};
  using Component::Component;

  void InitData(const std::string& eid, int64_t eventId, const CustomExchangeData& row);

  toolkit::Controller& state = Child("state");  // none complete
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Button& exchangeBtn = Child("exchangeBtn");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::Text& limitLabel = Child("limitLabel");
};

struct UIExchangeTimeActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "ExchangeTimeActivity"};
  using Window::Window;

  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::RichText& timeLabel = Child("timeLabel");
  toolkit::Widget& timeGp = Child("timeGp");
  toolkit::List& thingList = Child("thingList");
  toolkit::Widget& center = Child("center");
};

class TimeLimitExchangeView : public BaseView<UIExchangeTimeActivity> {
 public:
  static constexpr ViewId kId = ViewId::TimeLimitExchangeView;

  const std::vector<CustomExchangeData>& Rows() const { return exchangeDataList; }

 private:
  using Args = EventArgs;

  void BeforeData() override;
  void SetData() override;
  void TimeProgress() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void UpdateEvent();
  void UpdateRewards();

  std::string _eid;
  int64_t _eventId = 0;
  Ptr<const config::Event> _cfgEvent;
  std::vector<CustomExchangeData> exchangeDataList;
  EventCountdown countdown;
};

class TimeLimitChooseView;

struct UIExchangeGoodsItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "ExchangeGoodsItem"};
  using Button::Button;

  void Init(TimeLimitChooseView* owner, const std::string& tid, int count);
  bool ItemSelected() const { return state.Is("down"); }
  void SetItemSelected(bool selected);
  bool NumSelected() const { return currentNumber > 0; }
  void SetSelectNumber(int count);
  void ClearNumberText();

  int ownNumber = 0;
  int currentNumber = 0;
  Ref<TimeLimitChooseView> view;
  std::string Tid;

  toolkit::Controller& state = Child("state");  // up down
  UINumberInputLabel& numLabel = Child("numLabel");
  toolkit::Button& reduceButton = Child("reduceButton");
  toolkit::Button& addButton = Child("addButton");
  UIThingIcon& icon = Child("icon");

 private:
  void OnNumber();
  void WriteTitle();
};

struct UIExchangeChoose : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "ExchangeChoose"};
  using Window::Window;

  toolkit::Controller& empty = Child("empty");  // true false
  toolkit::List& goodsList = Child("goodsList");
  toolkit::Button& exchangeButton = Child("exchangeButton");
  UIThingIcon& destIcon = Child("destIcon");
  toolkit::Text& srcNumLabel = Child("srcNumLabel");
  toolkit::RichText& destNumLabel = Child("destNumLabel");
  toolkit::Text& ruleLabel = Child("ruleLabel");
  toolkit::Text& limitLabel = Child("limitLabel");
  toolkit::Widget& center = Child("center");
};

class TimeLimitChooseView : public BaseView<UIExchangeChoose>, public TimeLimitChoosePage {
 public:
  static constexpr ViewId kId = ViewId::TimeLimitChooseView;

  bool SetSelectNum(const std::string& tid, int number);
  void OnlySetNumber(const std::string& tid, int number);
  int LeftSelectNumber() const { return choice_->LeftSelectNumber(); }
  void SetSelectShow();
  void _closeSelection();
  const ExchangeChoice& Choice() const { return *choice_; }

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // Only an offer's button opens it, always with all three.
    std::string eid = Read(kEid, "");
    int64_t eventId = Read(kEventId, 0);
    Ptr<const CustomExchangeData> exchangeData = Read(kExchangeData, nullptr);
  };

  void BeforeData() override;
  void SetData() override;
  void Exchange();

  std::string _eid;
  int64_t _eventId = 0;
  Ptr<const CustomExchangeData> _exchangeData;
  std::vector<std::string> _originThingList;
  std::optional<ExchangeChoice> choice_;
  int _exchangeMaxNumber = 0;
  std::string _targetThingName;
  int _changeSrc = 1;
  int _changeDest = 1;
};

}  // namespace torvane::activity
