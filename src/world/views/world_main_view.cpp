#include "world/views/world_main_view.h"

#include <cmath>

#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/host_login_data.h"
#include "data/local_data.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "proto/city_records.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "rules/activity_common.h"
#include "rules/alerts.h"
#include "rules/role_hud.h"
#include "rules/things.h"
#include "rules/troops_common.h"
#include "rules/world_common.h"
#include "toolkit/root.h"
#include "ui/marks.h"
#include "ui/param_keys.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/world_checks.h"
#include "world/param_keys.h"
#include "world/scene/world_scene_logic.h"

namespace torvane::world {
namespace {

// Nearer than this, home is in sight and no arrow shows.
constexpr int kArrowFromTiles = 5;
// A smaller turn eases over a few frames; a larger one is taken at once.
constexpr float kEasedTurn = 60;
constexpr float kTurnFactor = 0.3f;

// From `from` towards `to` by the factor, along the shorter arc.
float LerpAngle(float from, float to, float factor) {
  float delta = std::fmod(to - from, 360.f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return from + delta * factor;
}

}  // namespace

void WorldMainView::BeforeData() {
  UI->sceneSwitchButton.placeControl.Select("cityOut");
  Inst<GameNotification>().AddObserver(NotificationType::SET_CENTER_POS,
                                       {this, &WorldMainView::SetCurrentPosition});
  Inst<GameNotification>().AddObserver(NotificationType::ALERT_CHANGE,
                                       {this, &WorldMainView::OnAlertChange});
  CheckAlert();
  SetTroops();
}

void WorldMainView::SetTroops() {
  const auto troops = TroopsCommon::GetOutCityTroops();
  UI->troopsButton.SetVisible(!troops.empty());
  UI->troopsTip.SetText(std::to_string(troops.size()));
  const auto shelter = Data::Shelter();
  const bool extended = !troops.empty() || (shelter && shelter->endTime > 0);
  UI->troopsQueue.SetVisible(extended);
  // The list shows what the troop set out to do even after the target has changed hands.
  for (const auto& troop : troops) {
    using Task = proto::Troops::TroopTask;
    if (troop->task == Task::TASK_OCCUPY_UNION_CASTLE || troop->task == Task::TASK_OCCUPY_TEMPLE ||
        troop->task == Task::TASK_ATTACK_TRIAL || troop->task == Task::TASK_REPLACE_COMMANDER) {
      LocalData::SaveTroopsInitTask(troop->id, EnumName(troop->task));
    }
  }
  if (troops.empty()) LocalData::ClearTroopsInitTask();
  if (extended) UI->troopsQueue.InitTroopsAndShelter({troops.begin(), troops.end()});
}

void WorldMainView::TimeProgress() { UI->troopsQueue.TimeProgress(); }

void WorldMainView::CheckAlert() {
  const auto alerts = UICommon::GetAlertNotIgInfos();
  const auto summary = RoleCommon::CheckAlert(alerts);
  UI->towerBtn.SetVisible(summary.alertCount >= 1);
  Badge(UI->towerBtn, summary.alertCount);
}

void WorldMainView::Handle() {
  UI->sceneSwitchButton.onClick.Set(this, [] {
    MusicUtils::PlayDefaultSound();
    UICommon::GotoCity();
  });
  RegisterOpenWindow(UI->distanceXy, ViewId::SearchView);
  RegisterOpenWindow(UI->favouriteMark, ViewId::BookmarkDetailView);
  UI->distanceArrow.onClick.Set(this, [] {
    if (const auto scene = Find<WorldSceneLogic>()) scene->CameraPosition(Data::City()->xy, true);
  });
  UI->goMapButton.onClick.Set(this, [this] { GoToClashKingdom(); });
  UI->uiSearchBtn.onClick.Set(this, &WorldMainView::ToggleSearch);
  RegisterOpenFull(UI->towerBtn, ViewId::EnemyAlertView);
  RegisterOpenFull(UI->troopsButton, ViewId::TroopsInfoView);
  Watch({DataType::TROOPSS, DataType::SHELTER, DataType::RALLY_TASKS}, &WorldMainView::SetTroops);
  UI->thumbnailMap.onClick.Set(this, [this] {
    MusicUtils::PlayDefaultSound();
    OpenFull(ViewId::ThumbnailView, {{kXy, centerXy_}});
  });
}

void WorldMainView::ToggleSearch() {
  MusicUtils::PlayDefaultSound();
  const bool shown = !UI->searchTool.IsVisible();
  UI->searchTool.SetVisible(shown);
  UI->searchTool.InitMe();
  if (!shown) UI->searchTool.ClearSearchCache();
}

void WorldMainView::CacheSearchXys(std::vector<int32_t> xys) {
  UI->searchTool.CacheSearchXys(std::move(xys));
}

void WorldMainView::EnableThisUI(bool touchable) {
  UI->distanceXy.SetTouchable(touchable);
  UI->favouriteMark.SetTouchable(touchable);
  UI->uiSearchBtn.SetVisible(touchable);
  if (touchable) {
    UI->searchTool.SetVisible(false);
    UI->searchTool.ClearSearchCache();
  }
}

void WorldMainView::OnClose() {
  if (auto* const hub = InstIfMade<GameNotification>()) {
    hub->RemoveObserver({this, &WorldMainView::SetCurrentPosition});
    hub->RemoveObserver({this, &WorldMainView::OnAlertChange});
  }
}

void WorldMainView::SetCurrentPosition(const Params& params) {
  // Without a location (after a teleport) the centre stays as it was.
  if (params.Contains(kXy)) centerXy_ = params.Get(kXy);
  UI->distanceXy.SetText(GameUtils::xy2String(centerXy_));
  const auto scene = Find<WorldSceneLogic>();
  const std::string shown = scene ? scene->Kingdom() : Data::City()->kingdom;
  if (shown == Data::City()->kingdom) {
    UI->kingdomGroup.SetVisible(false);
    UI->goMapButton.SetVisible(false);
    const int tiles = static_cast<int>(GameUtils::CalcLineLength(centerXy_, Data::City()->xy));
    const float target = GetArrowAngle(centerXy_ + 2001);
    if (tiles >= kArrowFromTiles) {
      UI->distanceArrow.SetVisible(true);
      UI->distanceArrow.distanceLabel.SetText(Format("{0} KM", tiles));
      const float now = UI->distanceArrow.arrow.Rotation();
      UI->distanceArrow.arrow.SetRotation(
          std::abs(now - target) <= kEasedTurn ? LerpAngle(now, target, kTurnFactor) : target);
    } else {
      UI->distanceArrow.arrow.SetRotation(target);
      UI->distanceArrow.SetVisible(false);
    }
    return;
  }
  UI->distanceArrow.SetVisible(false);
  UI->kingdomGroup.SetVisible(true);
  UI->kingdomLabel.SetText(LocaleText(LocaleKey::WorldMain_currentKingdom, shown));
  UI->goMapButton.SetVisible(WorldCommon::KingdomIsClash(shown));
}

float WorldMainView::GetArrowAngle(int xy) const {
  const auto camera = engine::Camera::Main();
  if (!camera) return 0;
  const Vector3 c = GameUtils::Location2Point(Data::City()->xy, true);
  const Vector3 p = GameUtils::Location2Point(xy);
  const float dx = p.x - c.x;
  const float dz = p.z - c.z;
  const float slope = dx == 0 ? 1.f : dz / dx;
  const float s = p.x > c.x ? dx - 0.5f : dx + 0.5f;
  const Vector3 q{c.x + s, 0, c.z + s * slope};
  const auto local = [&](Vector3 world) {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return GetUI().GlobalToLocal({screen.x, Inst<engine::Loop>().ScreenSize().y - screen.y});
  };
  const Vector2 lq = local(q);
  const Vector2 lp = local(p);
  return std::atan2(lq.y - lp.y, lq.x - lp.x) * 57.29578f;
}

void WorldMainView::GoToClashKingdom() {
  if (Data::City()->kingdom == Config::Constants().WorldBattleKingdom) {
    return Tips(MessageKey::WorldScene_transferInWorldBattle, TIPSICON::ALERT);
  }
  if (!ActivityCommon::KingdomIsAttendWar(Data::User()->kingdom)) {
    return Tips(MessageKey::WorldScene_transferNotInClashGroup, TIPSICON::ALERT);
  }
  if (!WorldCommon::KingdomTeleportBasicCond()) return;
  const std::string gid = Config::GoodsIds().RandomTeleportId;
  const bool buy = UICommon::GetGoodsOwnCount(gid) < 1;
  const auto scene = Find<WorldSceneLogic>();
  const std::string kingdom = scene ? scene->Kingdom() : "";
  OpenWindow(
      ViewId::UseGoodsView,
      {{kTargetId, gid},
       {kBuyAndUse, buy},
       {kAction, Action{this, [gid, buy, kingdom] {
                          Params params{{kGid, gid}, {kBuyAndUse, buy}, {kKingdom, kingdom}};
                          const auto world = Find<WorldSceneLogic>();
                          const std::string host = Inst<HostLoginData>().CurrentHost();
                          if (world && !world->InMyKingdom() && host != world->OtherKingHost()) {
                            params.Set(kOtherKingHost, world->OtherKingHost());
                            return SendCommand(CommandType::TRANSFER_OTHERKINGHOST, params);
                          }
                          SendCommand(CommandType::TRANSFER, params);
                        }}}});
}

}  // namespace torvane::world
