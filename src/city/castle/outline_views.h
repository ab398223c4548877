// The city outline (the castle menu's "outline"), the window that celebrates a new castle level,
// and the bubble that lists soldiers by kind.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/reward_cell.h"

namespace torvane::config {
struct CastleUpgradeAward;
}

namespace torvane::city {

// Soldier kind to its number.
using SoldierCounts = std::map<std::string, int>;

// A row of the soldier bubble. As in the other components here, its children are looked up by name
// when it is built, so the names must match the item's.
struct UIArmyInfoItem : toolkit::Label {
  static constexpr toolkit::Item kItem{"castle", "ArmyInfoItem"};
  using Label::Label;

  // The kind must have a row in the soldier table, since its name is read straight from it.
  void InitWithSid(const std::string& sid, int number);
  // One of the player's soldier records; a record that is gone changes nothing.
  void InitWithId(int64_t id);

  UISoldierIcon& icon = Child("icon");
  toolkit::Text& title = Child("title");
  toolkit::Text& count = Child("count");
};

// Shown with Popup at the tapped total.
struct UIArmyInfoPopup : toolkit::Label {
  static constexpr toolkit::Item kItem{"castle", "ArmyInfoPopup"};
  using Label::Label;

  static constexpr float listMinHeight = 80;
  static constexpr float listMaxHeight = 340;

  // Without a map, the player's own soldiers at home.
  void Init(std::optional<SoldierCounts> soldiers = std::nullopt);

  toolkit::Text& title = Child("title");
  toolkit::List& soldierList = Child("soldierList");
  toolkit::Text& emptyLabel = Child("emptyLabel");

 private:
  // Rows are drawn from these two: the key list gives the order, the map the count. The keys are
  // taken from the map, so the lookup finds them.
  SoldierCounts soldierDict_;
  std::vector<std::string> sidKeyList_;
};

struct UIBasicResOutline : toolkit::Label {
  static constexpr toolkit::Item kItem{"castle", "BasicResOutline"};
  using Label::Label;

  void InitWithId(const std::string& resourceId);

  UIResourceIcon& resIcon = Child("resIcon");
  toolkit::Text& available = Child("available");
  // The same for each resource, as the protection is computed without a resource id.
  toolkit::Text& protection = Child("protection");
  toolkit::Text& production = Child("production");
};

struct UICastleOutline : toolkit::Window {
  static constexpr toolkit::Item kItem{"castle", "CastleOutline"};
  using Window::Window;

  toolkit::Text& hpText = Child("hpText");
  toolkit::Text& hpMaxText = Child("hpMaxText");
  // The battery's level, not the wall's.
  toolkit::Text& levelText = Child("levelText");
  toolkit::Button& soldierButton = Child("soldierButton");
  toolkit::Text& troopsText = Child("troopsText");
  toolkit::Text& heroNumText = Child("heroNumText");
  toolkit::Text& armyLimitText = Child("armyLimitText");
  UIBasicResOutline& foodLabel = Child("foodLabel");
  UIBasicResOutline& woodLabel = Child("woodLabel");
  UIBasicResOutline& rockLabel = Child("rockLabel");
  UIBasicResOutline& ironLabel = Child("ironLabel");
  UIBasicResOutline& crystalLabel = Child("crystalLabel");
};

// Draws everything once and then part by part as its data changes. The figures are worked out from
// shared data at each draw, and only the soldier map is kept.
class CastleOutlineView : public BaseView<UICastleOutline> {
 public:
  static constexpr ViewId kId = ViewId::CastleOutlineView;

  // What the wall holds now: its full durability less what it has lost, as the wall's own screen
  // counts it.
  static int WallDurability(int fullDurability);

 private:
  std::vector<DataType> DataInterests() const override;
  void SetData() override;
  void Handle() override;
  void SetCityRes();
  void SetDefenses();
  void SetTroops();
  void SetHeros();
  void SetUser();

  // Soldiers by kind, at home and in troops. Unset until SetTroops has run, and until then a tap
  // on soldierButton does nothing.
  std::optional<SoldierCounts> soldierDict_;
};

struct UICastleRewardItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"castle", "CastleRewardItem"};
  using Button::Button;

  void InitWithData(const std::string& thingId, int number);

  // The thing or soldier kind shown, read again when the cell is tapped.
  std::string Tid;

  // Selects "thing" or "soldier": reward is filled for the first, soldier and num for the second.
  toolkit::Controller& typeState = Child("typeState");
  UICommonReward& reward = Child("reward");
  UISoldierIcon& soldier = Child("soldier");
  toolkit::Text& num = Child("num");
};

struct UIResReward : toolkit::Component {
  static constexpr toolkit::Item kItem{"castle", "ResReward"};
  using Component::Component;

  void InitRes(const config::CastleUpgradeAward& row);

  UIResourceIcon& resIcon = Child("resIcon");
  toolkit::Label& valueTxt = Child("valueTxt");
};

struct UICastleUpgradeReward : toolkit::Window {
  static constexpr toolkit::Item kItem{"castle", "CastleUpgradeReward"};
  using Window::Window;

  // Either "hasGoods" or "noGoods", by itemList alone; resources don't count.
  toolkit::Controller& showState = Child("showState");
  toolkit::Text& titleTxt = Child("titleTxt");
  toolkit::List& itemList = Child("itemList");
  toolkit::List& resList = Child("resList");
};

// Shows the awards of the castle's level. Closing it starts the follow-ups in AfterClose, or puts
// them off while a guide is open.
class CastleUpgradeView : public BaseView<UICastleUpgradeReward> {
 public:
  static constexpr ViewId kId = ViewId::CastleUpgradeView;

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void OnClose() override;
  void RewardTip(UICastleRewardItem& cell);
  void AfterClose();

  // The level's awards apart from resources, which go to resList_.
  std::vector<Ptr<const config::CastleUpgradeAward>> itemList_;
  std::vector<Ptr<const config::CastleUpgradeAward>> resList_;
  // Set by RewardTip when the tapped cell isn't wholly in view, and taken down when the scroll
  // ends; the next two fields say what to show then.
  bool rewardNeedScrollOnClick_ = false;
  std::string rewardTidOnClick_;
  Ref<UICastleRewardItem> rewardObjOnClick_;
  // How far the item list was scrolled when a touch last ended on it.
  float scrollPosX_ = 0;
};

}  // namespace torvane::city
