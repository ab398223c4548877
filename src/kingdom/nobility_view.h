// The lord's nobility: the twelve ranks on one map from the lowest at the bottom right to the
// highest at the top, a panel for the chosen rank (the next rank's requirements, or a reached
// rank's buffs and daily gifts), and the upgrade to the next rank, which a looping mark points out
// while the player can afford it.
//
//   OpenFull(ViewId::MainNobilityView);
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/node.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/base_controller.h"
#include "ui/view.h"
#include "ui/widgets/icons.h"

namespace torvane::kingdom {

// Keeps no state of its own and finds the view to redraw through GetCurrentView.
class NobilityController : public BaseController {
 public:
  static void Register();
  void UpgradeNobilityFunc();
};

// The line from a rank to the next higher one.
struct UIUpGradeLine : toolkit::Component {
  static constexpr toolkit::Item kItem{"kingdom", "UpGradeLine"};
  using Component::Component;

  // Lit when the lower rank, the one that owns the line, is reached.
  toolkit::Controller& lightState = Child("lightState");
  toolkit::Controller& showState = Child("showState");
};

class UINobilityItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"kingdom", "NobilityItem"};
  using Button::Button;

  // With `tip`, the tip mark of the item is reset.
  void InitData(const std::string& nid, bool tip);

  // Set when the map is built, then read back whenever the item is refreshed.
  std::string nid;

  // Marks the chosen item, "Selecte" or "None", apart from upgradeState, which tells whether the
  // rank is reached.
  toolkit::Controller& State = Child("State");
  toolkit::Controller& upgradeState = Child("upgradeState");
  toolkit::Controller& lineState = Child("lineState");
  toolkit::Controller& tipState = Child("tipState");
  UIUpGradeLine& upgradeLine = Child("upgradeLine");
  UINobilityIcon& nobilityIcon = Child("nobilityIcon");
};

struct UINobilityRequireItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"kingdom", "NobilityRequireItem"};
  using Component::Component;

  toolkit::Controller& colorState = Child("colorState");
  // Takes RequieInfo::type as its page name, so a new type needs a page of that name.
  toolkit::Controller& iconState = Child("iconState");
  // Used by the power row in place of thingIcon; a tap explains the power.
  toolkit::Button& specialIcon = Child("specialIcon");
  toolkit::Text& needValueTxt = Child("needValueTxt");
  // Shown on a lacking row other than the power; opens the quick buy.
  toolkit::Button& moreButton = Child("moreButton");
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& haveValueTxt = Child("haveValueTxt");
  toolkit::Text& thingName = Child("thingName");
};

struct UINobilityBuffItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"kingdom", "NobilityBuffItem"};
  using Component::Component;

  // "armor" for the marching limit, "gift" for the pack level, "buff" for the rest; buffNameTxt is
  // set for the last alone.
  toolkit::Controller& wordState = Child("wordState");
  toolkit::Text& buffNameTxt = Child("buffNameTxt");
  toolkit::Text& buffValueTxt = Child("buffValueTxt");
};

// Shows the chosen rank's buffs over the gift button, also for a rank not yet reached, whose panel
// has no buff list.
struct UIBuffPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"kingdom", "BuffPop"};
  using Component::Component;

  toolkit::List& buffList = Child("buffList");
};

struct UINobilityGiftItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"kingdom", "NobilityGiftItem"};
  using Button::Button;

  // Kept for the tap, which opens the description of this thing.
  std::string thingId;
  UIThingIcon& icon = Child("icon");
  toolkit::Text& countLabel = Child("countLabel");
};

struct UIMainNobility : toolkit::Window {
  static constexpr toolkit::Item kItem{"kingdom", "MainNobility"};
  using Window::Window;

  // "canUpgrade", "CantUpgrade" or "AlreadyUpgrade". DataChange tests for the first before it
  // redraws the requirements.
  toolkit::Controller& ShowState = Child("ShowState");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::Text& nobilityName = Child("nobilityName");
  UINobilityItem& currentNobilityItem = Child("currentNobilityItem");
  toolkit::Button& giftButton = Child("giftButton");
  toolkit::List& resRequireList = Child("resRequireList");
  toolkit::Button& upgradeButton = Child("upgradeButton");
  toolkit::List& buffList = Child("buffList");
  toolkit::Holder& upgradeEffect = Child("upgradeEffect");
  toolkit::List& giftRewardList = Child("giftRewardList");
  toolkit::Widget& giftRewardGp = Child("giftRewardGp");
  toolkit::Component& nobilityList = Child("nobilityList");
  // Moved over the upgraded item on the map, while upgradeEffect is never moved by the view.
  toolkit::Holder& upgradeEffect2 = Child("upgradeEffect2");
  // Carries the looping mark; TipShown reports its visibility.
  toolkit::Holder& tipEffect = Child("tipEffect");
};

class MainNobilityView : public BaseView<UIMainNobility> {
 public:
  static constexpr ViewId kId = ViewId::MainNobilityView;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }

  // One requirement of the next rank.
  struct RequieInfo {
    int64_t need = 0;
    // Empty for the power.
    std::string thingId;
    std::string type;  // "power", "res" or "thing"
    // Place among the rank's costs, which settles ties in the sort. The power leaves it at 0.
    int index = 0;
    int64_t have() const;
    // Having exactly what is needed is enough.
    bool enough() const { return have() >= need; }
  };
  struct NobilityInfo {
    // Counted from 0 at the top; x is the item's left edge within that line.
    int line = 0;
    float x = 0;
    UINobilityItem* item = nullptr;
  };

  // The ranks in chain order, lowest first.
  static std::vector<std::string> ChainList();
  // The requirements of a rank, in the order the panel shows them.
  static std::vector<RequieInfo> Requirements(const std::string& nid);

  // Redraws everything from the store, after a success and after a refusal.
  void UpgradeCallBack();
  void OnclickCallBack(const std::string& nid);
  const std::string& NextNid() const { return nextNid_; }
  bool UpgradeFlag() const { return upgradeFlag_; }
  UINobilityItem* ItemOf(const std::string& nid) const;
  bool TipShown() const;

 private:
  // Names no data here; Handle watches USER, GOODSS and CITY itself and sends their changes to
  // DataChange.
  std::vector<DataType> DataInterests() const override { return {}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void InitListUI();
  void InitUIData();
  void InitNobilityFlag(const std::string& nid, bool fromTap);
  void RefreshRequreList(bool fromTap);
  void SetNextNid(const std::string& nid);
  void InitResRequireList();
  void InitBuffList(const std::string& nid, toolkit::List& list);
  void InitGiftRewardList(const std::string& pack);
  void OnGiftTap(int index, UINobilityGiftItem& item);
  void DataChange();
  void CanUpgradeFlag(int index, UINobilityRequireItem& row);
  void CheckUpgradeTip();
  void PlayTipEffect(bool show, Vector2 at, float width);
  void PlayUpgradeEffect(toolkit::Holder& holder, float scale);
  void UpGradeEffect(const std::string& nid);

  std::vector<std::string> nidList_;
  // The packs in chain order, so that index + 1 is the level shown.
  std::vector<std::string> packList_;
  // Places by rank id; filled by InitListUI together with items_, highest rank first.
  std::map<std::string, NobilityInfo> infos_;
  std::vector<UINobilityItem*> items_;
  // Belongs to nextNid_. Its index is the row number in the requirement list, so the order may
  // change only before the rows are drawn again.
  std::vector<RequieInfo> requirements_;
  std::string nextNid_;
  // Empty until the first InitNobilityFlag, which the view takes as the player's own rank.
  std::string selected_;
  // False as soon as one drawn requirement is lacking; the upgrade button does nothing then.
  bool upgradeFlag_ = true;
  Ref<engine::Node> tipVorle_;
  // The tapped gift while the list scrolls to it, otherwise null.
  Ref<UINobilityGiftItem> pendingGift_;
};

}  // namespace torvane::kingdom
