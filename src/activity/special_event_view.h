// The special reward events: the nobility event, an award for each rank of nobility reached, and
// the castle fund, an award for each castle level once its pack is bought.
//
//   OpenFull(ViewId::SpecialEventView, {{kEid, eid}, {kEventId, id}, {kClaimAward, marked}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "activity/event_page_args.h"
#include "activity/event_top_content.h"
#include "config/tables/events.h"
#include "core/param_keys.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"

namespace torvane::activity {

// The awards of a special event in table order, each marked taken by the award logs; an event
// that is neither gives none.
std::vector<EventAwardData> SpecialAwards(std::string_view eid, int64_t eventId);
// Those not taken first, each group by the award's id as a number.
void SortSpecialAwards(std::vector<EventAwardData>& awards);

struct UISpecialRewardItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "SpecialRewardItem"};
  using Component::Component;

  void Init(const EventAwardData& award, const std::string& pointDescription);

  EventAwardData awardData;

  toolkit::Controller& state = Child("state");                // goto claim claimed
  toolkit::Controller& isMeet = Child("isMeet");              // true false
  toolkit::Controller& textShowType = Child("textShowType");  // showIcon progress
  toolkit::Text& targetDesc = Child("targetDesc");
  UIResourceIcon& targetIcon = Child("targetIcon");
  toolkit::RichText& targetLabel = Child("targetLabel");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Button& gotoButton = Child("gotoButton");
  toolkit::Button& claimButton = Child("claimButton");
  toolkit::Text& currTxt = Child("currTxt");
  toolkit::Text& progressTxt = Child("progressTxt");
  UIResourceIcon& currentIcon = Child("currentIcon");
  toolkit::RichText& currentLabel = Child("currentLabel");

 private:
  void GoTo();
};

struct UISpecialActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "SpecialActivity"};
  using Window::Window;

  UIEventTopContent& topContent = Child("topContent");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Widget& center = Child("center");
};

class SpecialEventView : public BaseView<UISpecialActivity> {
 public:
  static constexpr ViewId kId = ViewId::SpecialEventView;

  const std::vector<EventAwardData>& Awards() const { return _eventAwardList; }

 private:
  using Args = EventPageArgs;

  void BeforeData() override;
  void SetData() override;
  void BeforeClose() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void UpdateRewards();

  std::string _eid;
  int64_t _eventId = 0;
  bool _initAwardState = false;
  Ptr<const config::Event> _cfgEvent;
  std::vector<EventAwardData> _eventAwardList;
};

}  // namespace torvane::activity
