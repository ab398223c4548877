// The hospital: the wounded soldiers by kind, each with how many to heal, what healing them costs
// and how long it takes; or the heal that is under way. A tap on a kind's icon offers to dismiss
// its wounded.
#pragma once

#include <string>
#include <vector>

#include "data/record_list.h"
#include "military/barracks_view.h"
#include "proto/fwd.h"
#include "rules/hospital_common.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/dialogs/speed_up_view.h"
#include "ui/view.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/number_fields.h"

namespace torvane::military {

class UIWoundedItem : public toolkit::Label {
 public:
  // Each component here carries its package and item name as a compile-time constant, so the type
  // alone tells which layout it stands for.
  static constexpr toolkit::Item kItem{"hospital", "WoundedItem"};
  using Label::Label;

  void InitWithId(const proto::Soldier& soldier, int number);
  int healNumber() const { return numberSlider.Number(); }

  // Two keys are held because two requests name the wounded differently: a dismissal sends the
  // numeric record id, while a heal sends pairs of sid and number.
  int64_t soldierId = 0;
  std::string sid;
  int maxNumber = 0;

  UINumberSlider& numberSlider = Child("numberSlider");
  UISoldierIcon& soldierIcon = Child("soldierIcon");
};

struct UIHeal : toolkit::Window {
  static constexpr toolkit::Item kItem{"hospital", "Heal"};
  using Window::Window;

  toolkit::Controller& stateShow = Child("stateShow");
  toolkit::Controller& selection = Child("selection");
  toolkit::List& woundedList = Child("woundedList");
  toolkit::List& basicResList = Child("basicResList");
  toolkit::Button& selectButton = Child("selectButton");
  toolkit::Button& fastHealButton = Child("fastHealButton");
  UIButtonGreenMilitary& healButton = Child("healButton");
  toolkit::Text& healingText = Child("healingText");
  toolkit::Group& allHealingGp = Child("allHealingGp");
  toolkit::ProgressBar& queuePb = Child("queuePb");
  // This child is called "value", whereas the other members of this struct have the same name as
  // their child. Renaming the member must leave the string as it is.
  toolkit::Text& queuePbValue = Child("value");
  toolkit::Button& redoButton = Child("redoButton");
  toolkit::Button& speedButton = Child("speedButton");
  toolkit::Text& woundedText = Child("woundedText");
};

class HealView : public BaseView<UIHeal> {
 public:
  static constexpr ViewId kId = ViewId::HealView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  void TimeProgress() override;

  // The controller compares this with the user's diamonds before an immediate heal and passes the
  // same figure to the confirmation, so it has to match the chosen numbers whenever that command
  // is sent.
  int needDiamondNm() const { return needDiamondNum_; }
  // The controller walks these cells in order and stops at the first one that lacks its resource,
  // so their order decides which shortage is reported.
  std::vector<UIBasicResItem*> CostEntries() const;
  // Called by the controller's check with the resId of the cell that failed, just after the error
  // is reported.
  void ShowFingerWhenLack(const std::string& resId);
  void SetHealNumberInChange(const std::string& sid);

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void AfterSoldiersChange();
  void SelectActionChange();
  void UpdateHealNumber(const std::string& sid, int number);
  void SetResItems();
  void RefreshResItems();
  void SetTimeAndDiamond();
  void Cancel();

  // The commands that finish or speed up a heal do nothing for an id below 1, so the default of
  // zero names no heal.
  int64_t healId_ = 0;
  bool isCheckAll_ = false;
  int needDiamondNum_ = 0;
  int allWoundedCount_ = 0;
  Records<proto::Soldier> woundedSoldiers_;
  // Pairs of sid and number, in the type the heal command reads. The controller copies what it is
  // given, so changing these numbers later doesn't alter a request that waits for confirmation.
  HospitalCommon::HealNumbers woundNumberDict_;
  OrderedMap<std::string, int64_t> needResDict_;
};

struct UIDismissSoldiers : toolkit::Window {
  static constexpr toolkit::Item kItem{"hospital", "DismissSoldiers"};
  using Window::Window;

  toolkit::Text& tipsText = Child("tipsText");
  UISoldierIcon& soldierIcon = Child("soldierIcon");
  toolkit::Text& soldierName = Child("soldierName");
  UINumberSlider& numberSlider = Child("numberSlider");
  toolkit::Button& dismissButton = Child("dismissButton");
};

// Params: "soldierId", the record of the wounded kind.
class DismissWoundedView : public BaseView<UIDismissSoldiers> {
 public:
  static constexpr ViewId kId = ViewId::DismissWoundedView;

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void NumberChanged();

  int64_t soldierId_ = 0;
  std::string sid_;
  // Starts at zero, a number the controller refuses: a dismissal needs at least 1.
  int dismissNumber_ = 0;
  int maxNumber_ = 0;
};

// The speed-up dialog of a heal. Params: "queueId", the heal's record id.
class HealSpeedView : public SpeedUpBaseView {
 public:
  static constexpr ViewId kId = ViewId::HealSpeedView;

 private:
  // Besides its id, this dialog differs from its base in three overrides: the speed-up type, the
  // kind of record that holds the queue, and the queue check.
  void SpeedBeforeData() override { SpeedType = "healSpeedup"; }
  DataType QueueDataType() const override { return DataType::SOLDIER_HEALS; }
  void CheckQueue() override;
};

}  // namespace torvane::military
