// What a chest, a treasure pack or a store pack may hold; a pack inside opens another such window.
//
//   OpenWindow(ViewId::CheckChestView, {{kGid, "30500002"}});  // a goods chest
//   OpenWindow(ViewId::CheckChestView, {{kGid, groupId}});     // a store pack's group
//
// Threads: main thread only.
#pragma once

#include <string>

#include "config/tables/gear.h"
#include "engine/node.h"
#include "rules/shop_util.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/thing_icon.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::shop {

// A thing's icon, or a currency's.
class UICommonIcon : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"shop", "CommonIcon"};
  using Label::Label;

  void InitWithTid(const std::string& tid);
  void InitWithRid(const std::string& rid);

  toolkit::Controller& iconState = Child("iconState");
  UIThingIcon& thingIcon = Child("thingIcon");
  UIResourceIcon& resIcon = Child("resIcon");
  toolkit::Holder& vorleHolder = Child("vorleHolder");

 private:
  Ref<engine::Node> _vorleWarpper;
};

// One thing of a pack, with its name and number.
class UIRewardItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"shop", "RewardItem"};
  using Button::Button;

  // A window's rows are brown; `isTreasurePack` names the diamonds by their resource.
  void SetData(const std::string& tid, int count, bool window, bool isTreasurePack);
  // The diamonds of a store pack, with the extra ones.
  void InitData(const RewardData& reward);

  toolkit::Controller& extraState = Child("extraState");
  toolkit::Controller& fontState = Child("fontState");
  toolkit::Controller& hasNormalDiamond = Child("hasNormalDiamond");
  UICommonIcon& thingIcon = Child("thingIcon");
  UIResourceIcon& goldDiamondIcon1 = Child("goldDiamondIcon1");
  toolkit::Text& goldDiamondNum1 = Child("goldDiamondNum1");
  UIResourceIcon& diamondIcon1 = Child("diamondIcon1");
  toolkit::Text& diamondNum1 = Child("diamondNum1");
  toolkit::Text& goodName_brown = Child("goodName_brown");
  toolkit::Text& goodCount_brown = Child("goodCount_brown");
  toolkit::Text& goodName_white = Child("goodName_white");
  toolkit::Text& goodCount_white = Child("goodCount_white");
  UIThingInfoPop& hideInfo = Child("hideInfo");

 private:
  void InitUI(const std::string& tid, int count, toolkit::Text& name, toolkit::Text& number,
              bool isTreasurePack);
  void OpenInnerPack(const std::string& tid);
};

struct UICheckChest : toolkit::Window {
  static constexpr toolkit::Item kItem{"shop", "CheckChest"};
  using Window::Window;

  toolkit::Controller& descState = Child("descState");
  toolkit::Controller& isForge = Child("isForge");
  toolkit::Text& title = Child("title");
  toolkit::Button& forgeBtn = Child("forgeBtn");
  toolkit::List& rewardList = Child("rewardList");
  UIGoodsIcon& goodsIcon = Child("goodsIcon");
};

class CheckChestView : public BaseView<UICheckChest> {
 public:
  static constexpr ViewId kId = ViewId::CheckChestView;

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void InitSpecialData(const std::string& gid);

  Ptr<const config::ArmorSuit> armorSuit;
};

}  // namespace torvane::shop
