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
#include "data/buffs/other_buff.h"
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
#include "ui/bubbles.h"
#include "ui/marks.h"
#include "ui/param_keys.h"
#include "ui/quick_buy.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/hud_marks.h"
#include "ui/world_checks.h"
#include "world/param_keys.h"
#include "world/scene/world_scene_logic.h"
#include "world/views/pure_elements.h"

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

std::string WorldMainView::StaminaRecoverText(int limit, int stored, int lastRecover, int now,
                                              int perHour) {
  if (perHour <= 0) return LocaleText(LocaleKey::WorldMain_staminaMax);
  const float perSecond = static_cast<float>(perHour) / 3600.f;
  const int toFull = static_cast<int>(std::ceil(static_cast<float>(limit - stored) / perSecond -
                                                static_cast<float>(now - lastRecover)));
  const int perPoint = static_cast<int>(std::ceil(3600.f / static_cast<float>(perHour)));
  return LocaleText(LocaleKey::WorldMain_recover, GameUtils::FormatTimeStr(perPoint),
                    GameUtils::FormatLeftTime(toFull));
}

void WorldMainView::BeforeData() {
  Provide<MainScreen>(this);
  UI->headInfo.isZhongdong.Select(IsZhongdong() ? "true" : "false");
  UI->staminaIcon.InitWithRid(Config::ResourceIds().StaminaId);
  UI->chatCom.Init();
  UI->sceneSwitchButton.placeControl.Select("cityOut");
  Inst<GameNotification>().AddObserver(NotificationType::SET_CENTER_POS,
                                       {this, &WorldMainView::SetCurrentPosition});
  Inst<GameNotification>().AddObserver(NotificationType::ALERT_CHANGE,
                                       {this, &WorldMainView::OnAlertChange});
  CheckAlert();
  SetUser();
  SetUserRole();
  SetUserPower();
  SetStaminaLimit();
  SetTroops();
  RedDots();
  RefreshRes();
}

void WorldMainView::SetUser() {
  RoleCommon::SetUserInfo(UI->headInfo, &UI->diamondLabel, nullptr, initUserInfo_);
  UI->goldDiamondLabel.Init();
  initUserInfo_ = false;
}

void WorldMainView::SetUserRole() {
  using State = proto::UserRole::LeaderState;
  UI->headInfo.userIcon.InitSelf();
  switch (Data::UserRole()->leaderState) {
    case State::LEADER_STATE_ESCAPE_WAIT:
    case State::LEADER_STATE_KILL_WAIT:
    case State::LEADER_STATE_COULD_KILL:
    case State::LEADER_STATE_POISONING:
      return UI->headInfo.userIcon.SetRoleState("captured");
    case State::LEADER_STATE_KILLED:
      return UI->headInfo.userIcon.SetRoleState("die");
    default:
      return UI->headInfo.userIcon.SetRoleState("normal");
  }
}

void WorldMainView::SetUserPower() {
  UI->headInfo.powerValue.SetText(GameUtils::FormatThousandNumber(Data::UserPower()->power));
}

void WorldMainView::SetStaminaLimit() {
  staminaMaxLimit_ = OtherBuff::StaminaLimit();
  SetStamina();
}

void WorldMainView::SetStamina() {
  const int stamina = WorldCommon::CurrentStamina();
  UI->staminaPb.SetProgress(stamina, staminaMaxLimit_);
  const std::string now = GameUtils::FormatThousandNumber(stamina);
  const std::string most = GameUtils::FormatThousandNumber(staminaMaxLimit_);
  UI->staminaTitle.SetText(IsZhongdong() ? most + "/" + now : now + "/" + most);
}

void WorldMainView::CheckStaminaRecover() {
  const auto resource = Data::UserResource();
  const std::string text =
      staminaMaxLimit_ - WorldCommon::CurrentStamina() < 1
          ? LocaleText(LocaleKey::WorldMain_staminaMax)
          : StaminaRecoverText(staminaMaxLimit_, resource->stamina, resource->staminaRecoverTime,
                               GameUtils::NowUTC(), OtherBuff::StaminaRecover());
  if (HasPopup(UI->staminaIcon)) return SetPopupText(text, UI->staminaIcon);
  PlainPopupV(text, UI->staminaIcon);
}

void WorldMainView::AddStamina() {
  if (WorldCommon::CurrentStamina() < staminaMaxLimit_) {
    return UICommon::OpenQuickBuyView(Config::ResourceIds().StaminaId, staminaMaxLimit_,
                                      BackgroundOption::DIAMOND, 0);
  }
  PlainTips(LocaleText(LocaleKey::WorldMain_staminaMax), TIPSICON::ALERT);
}

void WorldMainView::RefreshRes() {
  const auto city = Data::City();
  UIUitls::Set(UI->foodButton.GetChild("title"), city->food);
  UIUitls::Set(UI->woodButton.GetChild("title"), city->wood);
  UIUitls::Set(UI->rockButton.GetChild("title"), city->rock);
  UIUitls::Set(UI->ironButton.GetChild("title"), city->iron);
  UIUitls::Set(UI->crystalButton.GetChild("title"), city->crystal);
}

void WorldMainView::RedDots() {
  RoleCommon::RedDot4Hero(UI->menu);
  RoleCommon::RedDot4Jungle(UI->menu);
  RoleCommon::RedDot4Mail(UI->menu);
  RoleCommon::SetRedDot4Bag(UI->menu);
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
  if (!extended) return;
  UI->troopsQueue.InitTroopsAndShelter({troops.begin(), troops.end()});
  const auto& wanted = UI->troopsQueue.XyRequests();
  if (wanted.empty()) return;
  Inst<PureElements>().Request(Data::City()->kingdom, {wanted.begin(), wanted.end()},
                               {this, [this](const proto::GetPureMapElementsResp& reply) {
                                  if (Find<WorldSceneLogic>()) {
                                    UI->troopsQueue.AfterElementRequest(reply);
                                  }
                                }});
}

void WorldMainView::TimeProgress() {
  UI->chatCom.SetServerTime();
  const auto resource = Data::UserResource();
  if (resource && WorldCommon::CurrentStamina() < staminaMaxLimit_ &&
      GameUtils::NowUTC() > resource->staminaRecoverTime) {
    SetStamina();
    if (CheckPopupVisible(UI->staminaIcon)) CheckStaminaRecover();
  }
  if (UI->troopsQueue.IsVisible()) UI->troopsQueue.TimeProgress();
}

void WorldMainView::CheckAlert() {
  const auto alerts = UICommon::GetAlertNotIgInfos();
  const auto summary = RoleCommon::CheckAlert(alerts);
  if (!alerts.empty() && (summary.alertCount > 0 || summary.hasEnemyAlert)) {
    UI->alert.Select(summary.hasEnemyAlert ? "negative" : "none");
    UI->towerBtn.SetVisible(summary.alertCount >= 1);
    Badge(UI->towerBtn, summary.alertCount);
    return;
  }
  UI->alert.Select("none");
  UI->towerBtn.SetVisible(false);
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
  Watch({DataType::USER, DataType::USER_PERSONAL_DATA, DataType::ARMORS, DataType::TALENTS,
         DataType::GOODSS},
        &WorldMainView::SetUser);
  Watch({DataType::USER_ROLE}, &WorldMainView::SetUserRole);
  Watch({DataType::USER_POWER}, &WorldMainView::SetUserPower);
  Watch({DataType::USER_RESOURCE}, &WorldMainView::SetStamina);
  Watch({DataType::USER_LEADER_BUFFS}, &WorldMainView::SetStaminaLimit);
  Watch({DataType::CITY}, &WorldMainView::RefreshRes);
  Watch({DataType::ALERT_FILTER, DataType::REINFORCE_TASKS}, &WorldMainView::CheckAlert);
  Watch({DataType::HEROS, DataType::HERO_FRAGMENTS, DataType::GOODSS, DataType::JUNGLE_RULE},
        &WorldMainView::RedDots);
  RoleCommon::SetBottomMenuHandle(UI->menu);
  UI->staminaIcon.onClick.Set(this, &WorldMainView::CheckStaminaRecover);
  UI->addStaminaButton.onClick.Set(this, &WorldMainView::AddStamina);
  const auto& ids = Config::ResourceIds();
  const std::pair<toolkit::Button*, std::string> resources[] = {
      {&UI->foodButton, ids.FoodId},
      {&UI->woodButton, ids.WoodId},
      {&UI->rockButton, ids.RockId},
      {&UI->ironButton, ids.IronId},
      {&UI->crystalButton, ids.CrystalId}};
  for (const auto& [button, id] : resources) {
    RegisterOpenFull(*button, ViewId::ResourceView, {{kResId, id}});
  }
  RegisterOpenFull(UI->headInfo.vipButton, ViewId::MainVipView);
  RegisterOpenFull(UI->headInfo.nobilityButton, ViewId::MainNobilityView);
  UI->headInfo.userIcon.onClick.Set(this, [] {
    MusicUtils::PlayDefaultSound();
    OpenFull(ViewId::MainRoleView);
  });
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
  if (Find<MainScreen>().get() == this) Provide<MainScreen>(nullptr);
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
