// The cumulative top-up: the diamonds bought in the period against the current tier, what the
// tier gives, and the time left; or, for a player who has never paid, the first purchase's pack.
//
//   OpenFull(ViewId::DiamondWelfareView, {{kType, "purchasedDiamond"}});  // or "firstPay"
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "proto/common.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::activity {

// Where the player stands in a tier of `target` diamonds with `bought` of them.
struct WelfareProgress {
  int need = 0;  // never below 0
  float percent = 0;
};
WelfareProgress TierProgress(int target, int bought);

struct UIDiamondWelfare : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "DiamondWelfare"};
  using Window::Window;

  toolkit::Controller& state = Child("state");  // progress none
  toolkit::Holder& npcHolder = Child("npcHolder");
  toolkit::Widget& clickArea = Child("clickArea");
  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::RichText& leftTimeLabel = Child("leftTimeLabel");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Text& messageLabel = Child("messageLabel");
  toolkit::ProgressBar& pb = Child("pb");
  toolkit::Text& valueTitle = Child("valueTitle");
  UIThingIcon& diamondIcon = Child("diamondIcon");
  toolkit::Text& needLabel = Child("needLabel");
  toolkit::Button& reviewAwardBtn = Child("reviewAwardBtn");
  toolkit::Widget& awardGp = Child("awardGp");
};

class DiamondWelfareView : public BaseView<UIDiamondWelfare> {
 public:
  static constexpr ViewId kId = ViewId::DiamondWelfareView;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string type = Read(kType);
  };

  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void TimeProgress() override;

  void ShowLeftTime();

  int cumulativeChargeLeftTime = 0;
  std::vector<proto::ThingInfo> thingsList;
};

}  // namespace torvane::activity
