// The watchtower's list of marches that concern the city or the player's troops, with a row's
// count-down, and the filter of which of them sound the alarm.
//
// EnemyAlertView params: none. AlertFilterView params: none.
#pragma once

#include <vector>

#include "rules/alerts.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/feature_icons.h"
#include "ui/widgets/number_fields.h"

namespace torvane::world {

struct UIAlertItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"watchtower", "AlertItem"};
  using Button::Button;

  // Whether an alert's row shows its time, at the list's reveal.
  static bool ShowsTime(const AlertInfo& alert, bool listShowsTime, int percent);
  static int Percent(const AlertInfo& alert);

  void InitWithAlert(const AlertInfo& alert, bool listShowsTime);
  void TimeProgress();

  toolkit::Controller& buttonState = Child("buttonState");
  toolkit::Controller& alertState = Child("alertState");
  UIAlertIcon& typeIcon = Child("typeIcon");
  toolkit::ProgressBar& queuePb = Child("queuePb");
  toolkit::Button& checkButton = Child("checkButton");
  toolkit::Button& gotoButton = Child("gotoButton");
  toolkit::Text& alertTxt = Child("alertTxt");
  toolkit::Text& value = queuePb.Child("value");

  AlertInfo dataAlert;
  bool showTime = false;
};

struct UIEnemyAlert : toolkit::Window {
  static constexpr toolkit::Item kItem{"watchtower", "EnemyAlert"};
  using Window::Window;

  toolkit::Loader& backImg = Child("backImg");
  toolkit::List& alertList = Child("alertList");
  toolkit::Widget& emptyCom = Child("emptyCom");
  toolkit::Button& filterButton = Child("filterButton");
  toolkit::Button& ignoreRemindCheck = Child("ignoreRemindCheck");
};

class EnemyAlertView : public BaseView<UIEnemyAlert> {
 public:
  static constexpr ViewId kId = ViewId::EnemyAlertView;
  static constexpr int SHOW_TIME_LEVEL = 7;

  void AlertChange() { SetData(); }
  const std::vector<AlertInfo>& Shown() const { return alertInfos_; }

 private:
  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  std::vector<DataType> DataInterests() const override { return {DataType::REINFORCE_TASKS}; }
  void BeforeClose() override;
  void OnClose() override;
  void UpdateMainAlert();
  void OnAlertChange(const Params&) { AlertChange(); }
  void RenderAlertListItem(int index, UIAlertItem& item);
  void Tapped(int index, UIAlertItem& item);

  std::vector<AlertInfo> alertInfos_;
  bool showTime_ = false;
  int level_ = 0;
};

struct UIAlertFilter : toolkit::Window {
  static constexpr toolkit::Item kItem{"watchtower", "AlertFilter"};
  using Window::Window;

  toolkit::Button& okButton = Child("okButton");
  toolkit::Button& scoutCheckBox = Child("scoutCheckBox");
  UINumberInputLabel& troopsInput = Child("troopsInput");
};

class AlertFilterView : public BaseView<UIAlertFilter> {
 public:
  static constexpr ViewId kId = ViewId::AlertFilterView;

 private:
  void SetData() override;
  void Handle() override;

  int32_t soldierNum_ = 0;
};

// The height of the watchtower among the player's buildings; 0 when none is built.
int WatchTowerLevel();
// Leaves these alerts' troops out of every later alert list, until the game ends.
void IgnoreAlerts(const std::vector<AlertInfo>& alerts);

}  // namespace torvane::world
