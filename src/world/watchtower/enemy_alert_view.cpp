/*
 * Lists the alerts that are not ignored, counts each row down, and leads from a row to its detail
 * or rally. SetData builds alertInfos_ and the rows index into it, both when it opens and on each
 * ALERT_CHANGE; TimeProgress then passes the tick to the rows. On closing, the ignore box is
 * applied before the main screen checks its alarm. The filter window sends its own settings to the
 * server.
 */
#include "world/watchtower/enemy_alert_view.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/city_records.h"
#include "proto/user_records.h"
#include "rules/building_common.h"
#include "ui/base_scene_ui.h"
#include "ui/param_keys.h"
#include "ui/ports/main_screen.h"
#include "ui/scene_switch.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "world/param_keys.h"
#include "world/views/world_main_view.h"

namespace torvane::world {
namespace {

// The most that the filter's soldier field takes.
constexpr int64_t kMostSoldiers = 21474836;
// The parameter under which the detail takes its alert.
inline constexpr ParamKey<Ptr<AlertInfo>> kAlertInfo{"alertInfo"};
inline constexpr ParamKey<std::string> kTabType{"tabType"};

// The same lower-case name picks the row's page and its icon.
std::string PageOf(AlertType type) { return ToLower(EnumName(type)); }

}  // namespace

void IgnoreAlerts(const std::vector<AlertInfo>& alerts) {
  auto& cache = Inst<LocalCache>();
  // A rally that still gathers has no troop yet: it is silenced by its own record, since muting
  // troop 0 would mute every later one too.
  for (const auto& alert : alerts) {
    if (alert.troopId >= 1) {
      cache.ignoreAlertList.push_back(alert.troopId);
    } else if (alert.rallyId >= 1) {
      cache.ignoredRallies.push_back(alert.rallyId);
    }
  }
}

int WatchTowerLevel() {
  return BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().WatchTowerId);
}

int UIAlertItem::Percent(const AlertInfo& alert) {
  // A rally that still gathers has no troop on the map, so its progress goes by time. With a total
  // of 300 seconds and 60 left it is (300 - 60) / 300, or 80 percent.
  if (alert.alertType == AlertType::RALLY_MARCH && alert.troopId == 0) {
    // Counts as complete, and keeps the division below from a zero total.
    if (alert.totalTime <= 0) return 100;
    const float elapsed = static_cast<float>(alert.totalTime + GameUtils::NowUTC() - alert.endTime);
    return static_cast<int>(std::nearbyint(elapsed * 100.f / static_cast<float>(alert.totalTime)));
  }
  return UICommon::CalTroopsPercent(alert.xy, alert.targetXy, alert.speed, alert.endTime);
}

// Rallies and reinforcements show their time at any tower level, and transports do while they are
// under way. The rest need the tower's reveal and a march that has not arrived.
bool UIAlertItem::ShowsTime(const AlertInfo& alert, bool listShowsTime, int percent) {
  const int now = GameUtils::NowUTC();
  switch (alert.alertType) {
    case AlertType::RALLY:
    case AlertType::REINFORCE:
      return true;
    case AlertType::TRANSPORT:
      if (alert.endTime > now) return true;
      // A transport whose time is up drops to the last line, where the same test of endTime makes
      // it false.
      break;
    default:
      break;
  }
  return listShowsTime && percent <= 99 && alert.endTime > now;
}

void UIAlertItem::InitWithAlert(const AlertInfo& alert, bool listShowsTime) {
  dataAlert = alert;
  const std::string page = PageOf(alert.alertType);
  alertState.Select(page);
  typeIcon.InitWithType(page);
  // Decided once for each fill of the row, not on every tick.
  showTime = ShowsTime(alert, listShowsTime, Percent(alert));
  // A conflict has no detail to check, so its button leads to the place on the map instead.
  buttonState.Select(alert.alertType == AlertType::CONFLICT ? "goto" : "check");
  // Copied out, so the click does not depend on the alert that was passed in.
  const int target = alert.targetXy;
  gotoButton.onClick.Set(this, [target] { UICommon::GotoMap(Data::City()->kingdom, target); });
  // The list renders into the same rows, so a row starts bare: one whose march has arrived would
  // otherwise go on showing the time of the alert that it showed before.
  queuePb.SetProgress(0, 100);
  value.SetText("");
  // Draws the current time at once, without waiting for the next tick.
  TimeProgress();
}

void UIAlertItem::TimeProgress() {
  const int now = GameUtils::NowUTC();
  // Past its end the row keeps what it last showed; removing it is left to the next alert list.
  if (dataAlert.endTime <= now) return;
  int left = dataAlert.endTime - now;
  if (left < 1) {
    queuePb.SetMax(queuePb.Value());
    left = 0;
  } else {
    queuePb.SetProgress(Percent(dataAlert), 100);
  }
  if (showTime) return value.SetText(GameUtils::FormatLeftTime(left));
  queuePb.SetValue(0);
  value.SetText("??");
}

void EnemyAlertView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("img_enemyAlert"));
  Inst<GameNotification>().AddObserver(NotificationType::ALERT_CHANGE,
                                       {this, &EnemyAlertView::OnAlertChange});
  UI->ignoreRemindCheck.SetVisible(true);
  UI->ignoreRemindCheck.SetSelected(false);
  // The level must be known before the filter button and showTime_ are set from it; Tapped also
  // hands it to the detail.
  level_ = WatchTowerLevel();
  UI->filterButton.SetVisible(level_ >= Config::Constants().AlertFilterOpenLevel);
  showTime_ = level_ >= SHOW_TIME_LEVEL;
  UI->alertList.SetRenderer<UIAlertItem>(this, &EnemyAlertView::RenderAlertListItem);
  UI->alertList.OnClickItem<UIAlertItem>(this, &EnemyAlertView::Tapped);
}

void EnemyAlertView::SetData() {
  alertInfos_ = UICommon::GetAlertNotIgInfos();
  // The highest troop id comes first, which puts rallies that still gather, with troop 0, at the
  // end in their given order. The sort precedes SetNumItems, because rows are drawn by index.
  std::ranges::stable_sort(alertInfos_, std::greater{}, &AlertInfo::troopId);
  UI->alertList.SetNumItems(alertInfos_.size());
  UI->emptyCom.SetVisible(alertInfos_.empty());
}

void EnemyAlertView::RenderAlertListItem(int index, UIAlertItem& item) {
  item.InitWithAlert(alertInfos_[index], showTime_);
}

void EnemyAlertView::Tapped(int index, UIAlertItem&) {
  const AlertInfo& alert = alertInfos_[index];
  // With no troop there is no march to ask the detail for, so the tap opens the rally screen on
  // its "assist" tab.
  if (alert.alertType == AlertType::RALLY_MARCH && alert.troopId == 0) {
    return (void)OpenFull(ViewId::MassView, {{kTabType, "assist"}});
  }
  if (alert.alertType == AlertType::CONFLICT) return;
  // MakePtr copies the alert, so the detail keeps its own record when SetData replaces the list.
  OpenFull(ViewId::AlertDetailView, {{kAlertInfo, MakePtr(alert)}, {kTowerLevel, level_}});
}

void EnemyAlertView::Handle() {
  UI->filterButton.onClick.Set(this, [] { OpenWindow(ViewId::AlertFilterView); });
}

void EnemyAlertView::TimeProgress() {
  for (int i = 0; i < UI->alertList.NumChildren(); ++i) {
    UI->alertList.RowAt<UIAlertItem>(i).TimeProgress();
  }
}

void EnemyAlertView::BeforeClose() {
  UpdateMainAlert();
  BaseView::BeforeClose();
}

void EnemyAlertView::OnClose() {
  if (auto* const hub = InstIfMade<GameNotification>()) {
    hub->RemoveObserver({this, &EnemyAlertView::OnAlertChange});
  }
}

void EnemyAlertView::UpdateMainAlert() {
  // The ignored ids must be stored before CheckAlert runs below. It covers the alerts listed at
  // that moment, not ones that come later.
  if (UI->ignoreRemindCheck.IsSelected()) IgnoreAlerts(alertInfos_);
  // At most one main view is told: the city's if it is there, otherwise the world's.
  if (const auto city = SceneMainView<MainScreen>()) return city->CheckAlert();
  if (const auto world = SceneMainView<WorldMainView>()) world->CheckAlert();
}

void AlertFilterView::SetData() {
  const auto filter = Data::AlertFilter();
  UI->scoutCheckBox.SetSelected(filter->scout);
  soldierNum_ = filter->soldierNumber;
  UI->troopsInput.Init(kMostSoldiers, soldierNum_, 0, {}, -1);
}

void AlertFilterView::Handle() {
  UI->okButton.onClick.Set(this, [this] {
    std::string text = UI->troopsInput.GetText();
    // The field may hold separators: "12,500" becomes "12500" and parses as 12500. Text that is
    // empty or not a number sends 0.
    std::erase(text, ',');
    soldierNum_ = ParseInt(text).value_or(0);
    SendCommand(CommandType::SET_ALERT_FILTER,
                {{kScout, UI->scoutCheckBox.IsSelected()}, {kSoldierNumber, soldierNum_}});
  });
}

}  // namespace torvane::world
