// Asks the player to spend one kind of goods on what the caller wants done: putting out a fire,
// reviving the lord, a teleport. It offers to use the goods, to buy one, or to use several.
//
//   OpenWindow(ViewId::UseGoodsView, {{kTargetId, gid}, {kAction, Action{this, &X::Send}}});
//
// The caller's action does the using; without one the buttons only close the dialog.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/thing_icon.h"

namespace torvane {

struct UIUseGoods : toolkit::Window {
  static constexpr toolkit::Item kItem{"components", "UseGoods"};
  using Window::Window;

  toolkit::Controller& buttonControlPage = Child("buttonControlPage");
  toolkit::Controller& zdState = Child("zdState");
  toolkit::Text& dialogTitleLabel = Child("dialogTitleLabel");
  UIGoodsIcon& goodsIcon = Child("goodsIcon");
  toolkit::Text& goodsName = Child("goodsName");
  toolkit::Text& goodsDesc = Child("goodsDesc");
  toolkit::Button& actionButton = Child("actionButton");
  toolkit::Button& buyAndUseButton = Child("buyAndUseButton");
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& zdOwnNumber = Child("zdOwnNumber");
  toolkit::Text& ownNumber = Child("ownNumber");
  toolkit::Button& useManyButton = Child("useManyButton");
};

class UseGoodsView : public BaseView<UIUseGoods> {
 public:
  static constexpr ViewId kId = ViewId::UseGoodsView;

  BackgroundOption Background() const override;

 protected:
  void BeforeData() override;
  void SetData() override { SetTarget(); }
  void Handle() override;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string targetId = Read(kTargetId);
    // Does the using; without one the buttons only close the dialog.
    Action action = Read(kAction, {});
    bool buyAndUse = Read(kBuyAndUse, false);
    int32_t needNum = Read(kNeedNum, 0);
    // In place of the goods' own description and of the window's title.
    std::string description = Read(kDescription, "");
    std::string title = Read(kTitle, "");
    // Behind the dialog while it offers to buy.
    BackgroundOption background = Read(kBackgroundOption, BackgroundOption::DIAMOND);
  };

  void SetTarget();
  void SetButtonAction();
  void Buy(const std::string& sid);

  Args args_;
};

}  // namespace torvane
