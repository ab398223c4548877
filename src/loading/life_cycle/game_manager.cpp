/*
 * Carries the game through being paused and resumed. Going to the background stamps the time,
 * schedules reminders, stops game time and leaves a live map; coming back restores time and, after
 * a long enough absence, may start a re-login coroutine. That coroutine and the login reply meet
 * through reloginComplete_, while reloginDone_ and loadingTime_ tell Update when the mask may go.
 * ReloadScene serves both the re-login and the plain return to a live map.
 */
#include "loading/life_cycle/game_manager.h"

#include "core/constants.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/log_manager.h"
#include "core/param_keys.h"
#include "data/data_sync.h"
#include "data/local_cache.h"
#include "engine/loop.h"
#include "loading/life_cycle/notification_service.h"
#include "loading/sequence/waits.h"
#include "net/login_requests.h"
#include "platform/links.h"
#include "proto/login.h"
#include "toolkit/root.h"
#include "ui/base_scene_ui.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/ports/city_scene.h"
#include "ui/ports/guide.h"
#include "ui/ports/life_cycle.h"
#include "ui/ports/world_scene.h"
#include "ui/scene_names.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::loading {
namespace {

constexpr int kLaunchFrameRate = 30;
// A mask that went sooner would only flicker.
constexpr float kLeastMaskSeconds = 2;

const char* TrueOrFalse(bool flag) { return flag ? "True" : "False"; }

bool AreSocketsConnected() {
  const auto& net = Inst<NetworkManager>();
  return net.IsLoginSocketConnected() && net.IsBornSocketConnected();
}

// What the open world map asked for last, if the server is pushing it those tiles.
std::optional<MapSubscription::Request> LiveMapRequest() {
  const auto map = Find<MapSubscription>();
  return map && !map->IsFirstGetEle() ? map->LastRequest() : std::nullopt;
}

void LeaveMap(const std::string& kingdom) {
  SendCommand(CommandType::LEAVE_MAP, {{kKingdom, kingdom}});
}

void ResumeBattle() {
  const auto speed = SceneMainView<BattleSpeed>();
  if (!speed) return;
  // BackfromBackground has already set the time scale to 1, so a battle whose speed control is
  // paused must be put back to 0.
  if (speed->IsPause()) return engine::Time::SetTimeScale(0);
  speed->RecoverTimeScale();
  if (const auto battle = Find<PausableBattle>()) battle->Resume();
}

void ReloadThroughLoadingScene() {
  CloseAll();
  Inst<Connection>().DisAbleHeart();
  Inst<LocalCache>().ResetBeforeReLogin();
  Inst<LocalCache>().IsGotoLoadingByBack = true;
  UICommon::GotoLoading();
}

void OpenApkUrl() {
  const std::string& url = Inst<LocalCache>().ApkUrl;
  if (!url.empty()) Inst<platform::Links>().Open(url);
}

}  // namespace

void GameManager::Awake() {
  Inst<LogManager>().CheckLoginPoint(LogManager::CPTYPE_APP_LAUNCH);
  Inst<engine::Loop>().SetTargetFrameRate(kLaunchFrameRate);
  Inst<engine::Loop>().KeepScreenOn(true);
  Inst<NotificationService>().ClearAllNotsWhenLanch();
}

void GameManager::OnApplicationQuit() { Inst<NotificationService>().CreateAllNots(); }

void GameManager::Update() {
  if (!loginMaskUI_) return;
  loadingTime_ += engine::Time::DeltaTime();
  // Both conditions count: a re-login finished after 0.5 s keeps its mask until the sum passes 2
  // s, and one that takes 5 s keeps it until reloginDone_ is set.
  if (loadingTime_ > kLeastMaskSeconds && reloginDone_) loginMaskUI_.Dispose();
}

void GameManager::OnApplicationFocus(bool focused) {
  LogDebug("app focus{0}", TrueOrFalse(focused));
}

void GameManager::OnApplicationPause(bool paused) {
  LogDebug("app pause{0}", TrueOrFalse(paused));
  paused ? GotoBackground() : BackfromBackground();
}

void GameManager::GotoBackground() {
  unfocusTime_ = GameUtils::NowUTC();
  Inst<NotificationService>().CreateAllNots();
  engine::Time::SetTimeScale(0);
  if (const auto battle = Find<PausableBattle>()) battle->Pause();
  if (const auto request = LiveMapRequest()) LeaveMap(request->kingdom);
}

void GameManager::BackfromBackground() {
  GameTips::ClearAllTips();
  Inst<NotificationService>().ClearAllNots();
  engine::Time::SetTimeScale(1);
  // unfocusTime_ stays 0 until the first pause, so a resume without one is not taken for a long
  // absence.
  if (unfocusTime_ > 0 && GameUtils::NowUTC() - unfocusTime_ > Constants::FOCUS_RELOGIN_TIME) {
    Inst<NetworkManager>().ClearSocketDataQueue();
    // A false result goes on to the map and battle handling below, even when the loading scene has
    // just been requested.
    if (FromBackground()) return;
  }

  // The reload of a map must not take the place of the loading scene's.
  const bool leaving = Inst<NetworkManager>().IsHomeBackNow;
  if (!leaving && AreSocketsConnected() && LiveMapRequest()) {
    // Find needs no null check here, because LiveMapRequest has a value only when a
    // MapSubscription was found.
    Find<MapSubscription>()->ReloadFromScratch();
    AddLoginMask();
    StartRoutine(ReloadScene());
  } else if (!leaving) {
    ResumeBattle();
  }
}

bool GameManager::FromBackground() {
  // A mask already on screen means a reload is in progress, so no second re-login is started on
  // top of it.
  if (loginMaskUI_) return false;
  currentScene_ = engine::Scenes::ActiveName();
  if (currentScene_ == kLoadScene) return false;

  // The quiet re-login reuses the open sockets, so both must be connected and the kind of network
  // must still be the saved one.
  if (!AreSocketsConnected() ||
      engine::Device::Reachability() != Inst<NetworkManager>().GetSavedNetState()) {
    ReloadThroughLoadingScene();
    return false;
  }
  relogin_ = StartRoutine(DoReLogin());
  return true;
}

Routine GameManager::DoReLogin() {
  AddLoginMask();
  // Cleared before the request goes out; a true left over from an earlier re-login would end the
  // wait below at once, before the new data is in.
  reloginDone_ = reloginComplete_ = false;
  loadingTime_ = 0;

  Inst<LocalCache>().ResetBeforeReLogin();
  Inst<NetworkManager>().HandleProcessAnyCode<proto::LoginResp>(
      this, MsgId::ID_LOGIN, MakeLoginReq(/*reqData=*/true), &GameManager::OnReLogin);
  // Only OnReLogin ends this wait, and only for a reply that lets the player in. For other codes
  // the coroutine stays suspended while the reply handler takes the way through the loading scene.
  co_await Until([this] { return reloginComplete_; });

  // A war scene or an open guide sends the player to the city instead of the scene saved by
  // FromBackground. ReloadScene can still override this if it finds a world scene.
  if (currentScene_ == kWarScene) currentScene_ = kCityScene;
  if (const auto guide = Find<GuidePort>(); guide && guide->IsOpen()) {
    guide->CloseGuide();
    Inst<CityParams>().isFirstEnter = true;
    currentScene_ = kCityScene;
  }
  co_await ReloadScene();
  reloginDone_ = true;
}

void GameManager::OnReLogin(const proto::LoginResp& reply) {
  switch (reply.code) {
    case RetCode::SUCCESS:
    case RetCode::VERSION_UPGRADE_NOTICE:
      Data::Clear();
      Data::SetTimeOffsetIfFresh(reply.timeOffset, reply.timestamp);
      Data::Init(reply);
      // Set last, since the waiting coroutine goes on to load a scene and must find the new data
      // in place.
      reloginComplete_ = true;
      break;
    case RetCode::VERSION_UPGRADE_FORCE:
      Inst<LocalCache>().ApkUrl = reply.apkUrl;
      // The loading scene asks again, so the player is never left behind the mask.
      UpgradeConfirm(
          reply.changeLog.empty() ? MessageText(MessageKey::Upgrade_notice) : reply.changeLog,
          {this,
           [] {
             OpenApkUrl();
             ReloadThroughLoadingScene();
           }},
          /*upgradeAfterClose=*/true);
      break;
    default:
      ReportNetError(reply.code);
      ReloadThroughLoadingScene();
  }
}

Routine GameManager::ReloadScene() {
  if (const auto world = Find<WorldScene>()) {
    currentScene_ = kWorldScene;
    LeaveMap(world->Kingdom());
  }
  // The name is empty when no long absence has filled it and no world scene was found.
  if (currentScene_.empty()) currentScene_ = kCityScene;
  const auto map = Find<MapSubscription>();
  if (const auto request = map ? map->LastRequest() : std::nullopt) {
    Inst<WorldParams>() = {.kingdom = request->kingdom, .xy = request->centerXy};
  }
  const Ref<engine::SceneLoad> load = LoadSceneAsync(currentScene_);
  // A null load counts as finished, so a load that never began cannot hold the coroutine for good.
  co_await Until([load] { return !load || load->isDone; });
}

void GameManager::AddLoginMask() {
  if (!loginMaskUI_) loginMaskUI_ = &CreateLoadingMask(this);
  toolkit::GetRoot().AddChild(*loginMaskUI_);
}

void GameManager::ResetDoReconnecting() {
  // The routine goes first, so that it cannot continue into a scene load; the lines after it
  // restore the idle state, in which reloginDone_ is true.
  relogin_.Dispose();
  reloginDone_ = true;
  loadingTime_ = 0;
  loginMaskUI_.Dispose();
}

}  // namespace torvane::loading
