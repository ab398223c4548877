// One barracks: the soldier types on tabs, a carousel of each type's kinds, and what a batch of the
// centred kind costs; or the batch in training; or the technology that unlocks the kind.
//
// Params: "buildingId", the barracks. A quest's jump to training a soldier opens that soldier's
// type.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "config/tables/soldiers.h"
#include "proto/fwd.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/model_holders.h"
#include "ui/widgets/number_fields.h"

namespace torvane::military {

// A tab with the type's soldier count and, while a batch of that type trains, its progress.
// InitWithType has to come first, since the updates look things up by type and building.
struct UIArmyItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"military", "ArmyItem"};
  using Button::Button;

  void InitWithType(std::string type, int64_t buildingId);
  void UpdateCount();
  void UpdateQueue();
  void TimeProgress();

  std::string type;
  int64_t buildingId = 0;
  // Set by UpdateQueue and null without a batch; TimeProgress draws from it without a new lookup.
  Ptr<proto::SoldierRecruit> recruit;

  toolkit::Controller& recuitState = Child("recuitState");
  toolkit::Text& count = Child("count");
  toolkit::ProgressBar& recruitPb = Child("recruitPb");
  toolkit::Text& recruitPbValue = Child("value");
};

// One kind in the carousel. Rows are reused, so code that looks for a kind compares sid and does
// not rely on a row staying the same.
class UISoldierItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"military", "SoldierItem"};
  using Button::Button;

  void InitWithSid(const std::string& soldierId);
  void CheckLock();
  bool isLocked() const { return isLocked_; }

  std::string sid;
  std::string soldierName;
  // The technology that is still needed, empty once the kind is unlocked.
  std::string unlockTech;

  toolkit::Controller& itemState = Child("itemState");
  UISoldierModelSmall& soldierModel = Child("soldierModel");
  toolkit::Widget& starCom = Child("starCom");

 private:
  bool isLocked_ = false;
};

// Shows the batch's duration as its label; isDown follows whether the event is running.
struct UIButtonGreenMilitary : toolkit::Button {
  static constexpr toolkit::Item kItem{"military", "ButtonGreenMilitary"};
  using Button::Button;

  toolkit::Controller& isDown = Child("isDown");
  toolkit::Text& label = Child("label");
};

// The references are bound by name when the window is constructed, so a child renamed in the
// layout has to be renamed here too. Most fields carry the child's name; queuePbValue is bound to
// "value".
struct UIMilitary : toolkit::Window {
  static constexpr toolkit::Item kItem{"military", "Military"};
  using Window::Window;

  toolkit::Controller& radioGroup = Child("radioGroup");
  // One page at a time: "queue", "unlock" or "recruit", set by ControlStateShow and read by
  // TimeProgress.
  toolkit::Controller& stateShow = Child("stateShow");
  // Set when the screen opens and switched off by CrazyProgress when the event ends.
  toolkit::Controller& isCrazy = Child("isCrazy");
  toolkit::Button& armysButton = Child("armysButton");
  toolkit::Text& sumTroopsText = Child("sumTroopsText");
  UIDiamondLabel& diamondLabel = Child("diamondLabel");
  UIArmyItem& infantryButton = Child("infantryButton");
  UIArmyItem& cavalryButton = Child("cavalryButton");
  UIArmyItem& masterButton = Child("masterButton");
  // The tab of the "siege" type.
  UIArmyItem& instrumentButton = Child("instrumentButton");
  toolkit::List& soldierList = Child("soldierList");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Text& soldierName = Child("soldierName");
  toolkit::Button& leftArrow = Child("leftArrow");
  toolkit::Button& rightArrow = Child("rightArrow");
  // More than display: the price in diamonds is summed from these rows.
  toolkit::List& basicResList = Child("basicResList");
  UINumberSlider& numberSlider = Child("numberSlider");
  toolkit::Button& fastRecruitButton = Child("fastRecruitButton");
  UIButtonGreenMilitary& recruitButton = Child("recruitButton");
  toolkit::Text& queueCount = Child("queueCount");
  toolkit::ProgressBar& queuePb = Child("queuePb");
  toolkit::Text& queuePbValue = Child("value");
  toolkit::Button& redoButton = Child("redoButton");
  toolkit::Button& speedButton = Child("speedButton");
  toolkit::Text& unLockDesc = Child("unLockDesc");
  toolkit::Button& gotoButton = Child("gotoButton");
  toolkit::Text& zdOwnCount = Child("zdOwnCount");
  toolkit::Text& ownCount = Child("ownCount");
  toolkit::Text& crazyTimeLeft = Child("crazyTimeLeft");
};

// Holds the choice and the numbers derived from it. The choice comes from the carousel, the number
// from the slider, and the price from both, so a change to one has to pass through the methods
// that recompute the rest.
class BarracksView : public BaseView<UIMilitary> {
 public:
  static constexpr ViewId kId = ViewId::BarracksView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  void TimeProgress() override;
  void Visible(bool visible) override;

  // What training the batch at once costs.
  int needDiamondNum() const { return needDiamondNum_; }
  // The cost entries, in the order shown.
  std::vector<UIBasicResItem*> CostEntries() const;
  // Points at the plus button of the given resource, if the batch costs it.
  void ShowFingerWhenLack(const std::string& resId);
  // Hides or shows the carousel; showing it refreshes the panel and keeps the number.
  void SoldierListVisible(bool visible);

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void OnDispose() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  std::vector<UIArmyItem*> ArmyItems() const;
  bool IsCrazy() const;
  void SetTrainingLimit();
  void SetSoldiersCount();
  void SetUserDiamond();
  void SetSoldiersRecruit();
  void SetCityRes();
  void CheckAllLock();
  // tabEvent is false for the first fill, when there is no earlier tab whose position should be
  // saved.
  void SoldierTypeOnClick(bool tabEvent);
  void DoSpecialEffect();
  void ControlStateShow(bool keepNumber);
  void SetResItems(int number);
  void SetTimeAndDiamond();
  void UpdateTrainCount();
  void SoldierProgress();
  void CrazyProgress();
  void RefreshCrazy();
  void ScrollTowards(int childIndex);
  void Cancel();
  void GotoTechnology();
  // The row of the chosen kind, or null if it has none right now.
  UISoldierItem* SelectedItem() const;

  int64_t buildingId_ = 0;
  int trainingLimit_ = 0;
  // A copy of the slider's number, which lets the number outlast the screen being hidden.
  int trainCount_ = 0;
  // Current only while the costs are shown; other states do not recompute it.
  int needDiamondNum_ = 0;
  // Null until the carousel is first filled; methods that depend on it return early then.
  Ptr<const config::Soldier> selectSoldier_;
  std::vector<Ptr<const config::Soldier>> configSoldierList_;
  // A child index for comparison with tapped rows, not an index into configSoldierList_.
  int curIndexInView_ = 0;
  // By type, the first item in view rather than the chosen one; -1 stands for the last item.
  std::map<std::string, int> lastChooseFisrtIdxDict_;
  // The tab whose kinds are in the list, which lags behind radioGroup until SoldierTypeOnClick has
  // saved the old position.
  std::string shownType_;
};

}  // namespace torvane::military
