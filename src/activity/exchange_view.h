// An exchange event: each row trades things of the player's for a target thing, up to a number
// of times per run of the event; finished rows sink to the end.
//
//   OpenFull(ViewId::ExchangeActivityView, {{kEid, eid}, {kEventId, id}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "activity/event_page_args.h"
#include "activity/event_top_content.h"
#include "activity/page_callbacks.h"
#include "core/param_keys.h"
#include "proto/common.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::activity {

// One row of an exchange event, with what the player has done of it.
struct CustomExchangeData {
  CustomExchangeData(int index, int limit, int confirm)
      : exchangeIndex(index), limitNumber(limit), needConfirm(confirm == 1) {}

  void AddOriginThings(std::string tid, int number);
  void AddTargetThings(std::string tid, int number);
  void SetClaimedNumber(int number) { claimedNumber = number; }
  bool IsFinished() const { return limitNumber >= 1 && claimedNumber >= limitNumber; }
  // Every cost in hand; the limit is not its concern.
  bool CanClaim() const;

  int exchangeIndex = 0;
  std::vector<proto::ThingInfo> originThingList;
  std::vector<proto::ThingInfo> targetThingList;
  int claimedNumber = 0;
  int limitNumber = 0;
  bool needConfirm = false;
};

// The event's rows with the counts of the instance's award logs.
std::vector<CustomExchangeData> BuildExchangeRows(std::string_view eid, int64_t eventId);
// Unfinished rows first, each group by position.
void SortExchangeRows(std::vector<CustomExchangeData>& rows);

struct UIExchangeCostCell : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "ExchangeCostCell"};
  using Button::Button;

  UIThingIcon& icon = Child("icon");
  toolkit::RichText& count = Child("count");
};

struct UIExchangeThingItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "ExchangeThingItem"};
  using Component::Component;

  void InitData(const std::string& eid, int64_t eventId, const CustomExchangeData& data);
  // Asks first where the row wants it, then sends the exchange.
  void Exchange();
  void OnExchange();
  // Flies what the row gives from its middle.
  void FlyTargets();

  std::string eid;
  int64_t eventId = 0;
  std::optional<CustomExchangeData> exchangeData;
  std::vector<std::string> getThingIds;

  toolkit::Controller& state = Child("state");  // exchange lackThing finish
  toolkit::List& originThingList = Child("originThingList");
  toolkit::Button& exchangeButton = Child("exchangeButton");
  toolkit::List& targetThingList = Child("targetThingList");
  toolkit::Text& currentLabel = Child("currentLabel");
  toolkit::Widget& limitGp = Child("limitGp");
  toolkit::Button& exchangeTip = Child("exchangeTip");
};

struct UIExchangeActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "ExchangeActivity"};
  using Window::Window;

  UIEventTopContent& topContent = Child("topContent");
  toolkit::List& exchangeList = Child("exchangeList");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Widget& center = Child("center");
};

class ExchangeActivityView : public BaseView<UIExchangeActivity>, public ExchangePage {
 public:
  static constexpr ViewId kId = ViewId::ExchangeActivityView;

  void OnExchanged(const Params& sent) override;
  const std::vector<CustomExchangeData>& Rows() const { return exchangeDataList; }

 private:
  using Args = EventPageArgs;

  void BeforeData() override;
  void SetData() override {}
  void TimeProgress() override { UI->topContent.TimeProgress(); }
  void BeforeClose() override;
  std::vector<DataType> DataInterests() const override { return {DataType::EVENT_AWARD_LOGS}; }
  void HandleDataChange(DataType type) override;

  void UpdateRewards();
  void InitExcahngeThings();

  std::string _eid;
  int64_t _eventId = 0;
  std::vector<CustomExchangeData> exchangeDataList;
};

}  // namespace torvane::activity
