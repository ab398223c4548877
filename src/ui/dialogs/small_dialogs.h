// Three small windows: the relief supplies that the player collects, the chests that can supply
// something short, and the countdown of a kingdom clash that the lord has walked into.
//
//   OpenWindow(ViewId::TreasureBoxBuyView, {{kTargetGid, gemId}, {kNeedNumber, 3L},
//                                           {kBoxes, std::vector<std::string>{chestId}}});
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "proto/common.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/dialogs/quick_buy_view.h"
#include "ui/view.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/reward_cell.h"

namespace torvane {

struct UIRescueThing : toolkit::Window {
  static constexpr toolkit::Item kItem{"components", "RescueThing"};
  using Window::Window;

  // These references are bound once, while the window object is constructed, by looking up each
  // child under the quoted name. A child renamed in the component has to be renamed here too, and
  // a reference cannot be pointed at another child later.
  toolkit::Controller& typeState = Child("typeState");
  toolkit::Text& titleTxt = Child("titleTxt");
  toolkit::List& resOnlyList = Child("resOnlyList");
  toolkit::List& resList = Child("resList");
  toolkit::List& goodList = Child("goodList");
};

class RescueThingView : public BaseView<UIRescueThing> {
 public:
  static constexpr ViewId kId = ViewId::RescueThingView;

  // Static, so a supply record can be made without an open view.
  static proto::ThingInfo CreateRes(const std::string& tid, int64_t number);

 protected:
  void BeforeData() override;
  void SetData() override;

 private:
  void OnclickEvent(toolkit::Widget& target, const std::string& tid);
  // Fills the given cell in place from one record.
  void RenderResource(UIResItem& cell, const proto::ThingInfo& thing, bool big);

  // Both lists hold their records by value, so they belong to the view.
  std::vector<proto::ThingInfo> resList_, goodList_;
};

// Has no window struct of its own but shares UIQuickBuy with the quick-buy dialog, so a change to
// that struct's children reaches this view as well.
class TreasureBoxBuyView : public BaseView<UIQuickBuy> {
 public:
  static constexpr ViewId kId = ViewId::TreasureBoxBuyView;

  struct BoxData {
    bool isOwn = false;
    std::string boxId;
    // Empty when no shop id has been set, which stays distinct from an id that is an empty string.
    std::optional<std::string> shopId;
  };
  // Hands out the view's own vector, not a copy. The reference must not outlive the view, and its
  // contents change whenever the list is filled again.
  const std::vector<BoxData>& Boxes() const { return boxList_; }

 protected:
  void BeforeData() override;
  void SetData() override;
  std::vector<DataType> DataInterests() const override { return {DataType::GOODSS}; }

 private:
  void SetTarget(const std::string& tid);
  void RenderGoodsListItem(int index, UICommonGoodsItem& cell);

  std::string targetId_;
  // 64 bits wide, like the 3L that callers pass under kNeedNumber.
  int64_t targetNeedCount_ = 0;
  std::vector<std::string> boxes_;
  std::vector<BoxData> boxList_;
};

struct UIKingdomWarAlert : toolkit::Window {
  static constexpr toolkit::Item kItem{"components", "KingdomWarAlert"};
  using Window::Window;

  toolkit::Button& closeButton = Child("closeButton");
  toolkit::Button& okBtn = Child("okBtn");
  toolkit::Text& message = Child("message");
  toolkit::Text& titleLabel = Child("titleLabel");
  toolkit::ProgressBar& timePb = Child("timePb");
  // Over the bar.
  toolkit::Text& value = Child("value");
};

class KingdomWarAlertView : public BaseView<UIKingdomWarAlert> {
 public:
  static constexpr ViewId kId = ViewId::KingdomWarAlertView;

  void TimeProgress() override;

 protected:
  void SetData() override;
  void Handle() override;

 private:
  // Zero until a duration has been stored.
  int totalTime_ = 0;
};

}  // namespace torvane
