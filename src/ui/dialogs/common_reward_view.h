// Tells the player what was received: resources and soldiers first, then the other things in the
// order of a treasure pack's rows.
//
//   OpenWindow(ViewId::CommonRewardView, {{kThings, std::vector<proto::ThingInfo>{...}}});
//   OpenWindow(ViewId::CommonRewardView, {{kTreasurePackId, packId}});
//
// A tap on a cell shows the thing's card. "title" replaces the window's title, and "type"
// "nobility" shows the lord's nobility.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "proto/common.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"
#include "ui/widgets/reward_cell.h"

namespace torvane {

struct UICommonRewardUI : toolkit::Window {
  static constexpr toolkit::Item kItem{"components", "CommonRewardUI"};
  using Window::Window;

  toolkit::Controller& iconState = Child("iconState");
  toolkit::Widget& emptyItem = Child("emptyItem");
  toolkit::Text& titleTxt = Child("titleTxt");
  UINobilityIcon& nobilityIcon = Child("nobilityIcon");
  toolkit::List& thingList = Child("thingList");
};

class CommonRewardView : public BaseView<UICommonRewardUI> {
 public:
  static constexpr ViewId kId = ViewId::CommonRewardView;

  // Soldiers, then resources in their usual order, then the rest in the pack's order.
  static std::vector<proto::ThingInfo> Sort(const std::vector<proto::ThingInfo>& things,
                                            const std::string& packOrderId);

  const std::vector<proto::ThingInfo>& Shown() const { return shown_; }

 protected:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void OnClose() override;

 private:
  void RenderCell(int index, UICommonReward& cell);
  void ShowCard(int index, UICommonReward& cell);
  void ShowPendingCard();

  std::vector<proto::ThingInfo> shown_;
  bool nobility_ = false;
  // A tapped cell whose card waits for the list to bring it into view.
  Ref<UICommonReward> pendingCard_;
};

}  // namespace torvane
