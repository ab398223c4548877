// The online reward pack: a thing that can be taken once its time has come; every few packs one
// is worth several.
//
//   OpenWindow(ViewId::OnlineRewardView);
//
// Threads: main thread only.
#pragma once

#include "activity/page_callbacks.h"
#include "toolkit/button.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/views.h"
#include "ui/widgets/thing_icon.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {

struct UIOnlineReward : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "OnlineReward"};
  using Window::Window;

  toolkit::Controller& state = Child("state");  // timeIn timeOut
  toolkit::RichText& tipTxt = Child("tipTxt");
  toolkit::Button& claimButton = Child("claimButton");
  toolkit::Button& okButton = Child("okButton");
  toolkit::Text& timeTxt = Child("timeTxt");
  UIThingIcon& reward = Child("reward");
  toolkit::Text& descTxt = Child("descTxt");
  toolkit::Text& rewardNum = Child("rewardNum");
  toolkit::Widget& nameGp = Child("nameGp");
  toolkit::Transition& t0 = Child("t0");
};

// The hint of the critical pack, each number in its colour.
std::string OnlineCriticalTip(int critFrequency, int received, int critRate);

class OnlineRewardView : public BaseView<UIOnlineReward>, public OnlineRewardPage {
 public:
  static constexpr ViewId kId = ViewId::OnlineRewardView;

  void GetRewardCallBack() override { CloseCurrent(); }

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;

  Ref<UIThingInfoPop> info_;
  bool counting_ = true;
};

}  // namespace torvane::activity
