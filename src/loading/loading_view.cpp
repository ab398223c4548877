/*
 * Drives the start of the game as one routine, ProcessLogic, which waits in turn for the
 * resources, the network, the configuration and the login, and then begins to load the city scene.
 * BeforeData makes the objects it needs; SetData starts it, or shows the developer panel whose
 * callback does. TimeProgress works beside it: it counts the watchdog's seconds until the city
 * scene begins to load, and from then on moves the bar and lets that scene activate. The two sides
 * share timePass_, async_ and startGameHelpTip_.
 */
#include "loading/loading_view.h"

#include "base/numbers.h"
#include "base/random.h"
#include "base/text.h"
#include "core/constants.h"
#include "core/game_notification.h"
#include "core/game_system.h"
#include "core/game_utils.h"
#include "core/log_manager.h"
#include "core/pref_keys.h"
#include "core/settings.h"
#include "data/data.h"
#include "data/host_login_data.h"
#include "data/local_data.h"
#include "engine/prefs.h"
#include "loading/developer/server_select.h"
#include "loading/life_cycle/game_manager.h"
#include "loading/sequence/config_stage.h"
#include "loading/sequence/home_kingdom.h"
#include "loading/sequence/login_stage.h"
#include "loading/sequence/resource_stage.h"
#include "loading/sequence/server_choice.h"
#include "loading/sequence/waits.h"
#include "loading/support_mail.h"
#include "platform/advertising.h"
#include "platform/analytics.h"
#include "platform/local_notifications.h"
#include "proto/account.h"
#include "services/analytics_service.h"
#include "services/icon_manager.h"
#include "toolkit/root.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/get_thing.h"
#include "ui/param_keys.h"
#include "ui/scene_names.h"
#include "ui/scene_switch.h"

namespace torvane::loading {
namespace {

// Where the bar stands at the end of each stage, and how fast it creeps there meanwhile.
constexpr float CONNECT_LOADING = 10;
constexpr float CONFIG_LOADING = 60;
constexpr float LOGIN_LOADING = 80;
constexpr float kBarSpeed = 4;

// Network() starts the count and LoadCitySceneAsync() ends it, so the gateway, the connection, the
// configuration and the login share these seconds.
constexpr int kWatchdogSeconds = 100;
constexpr int kSecondsPerGameTip = 3;

void CheckPoint(int point) { Inst<LogManager>().CheckLoginPoint(point); }

// Without a login socket the identifier is dropped, not queued.
void SendAdid(const std::string& identifier) {
  auto& net = Inst<NetworkManager>();
  if (!net.IsLoginSocketConnected()) return;
  net.HandleProcess(MsgId::ID_SAVE_ADID, proto::SaveAdidReq{.adid = identifier});
}

Routine SaveAdidOnceLoaded(Ref<engine::SceneLoad> load) {
  // An empty reference ends the wait too, so the routine does not hang on a load that is gone.
  co_await Until([load] { return !load || load->isDone; });
  if (const auto advertising = Find<platform::Advertising>()) {
    advertising->RequestAdvertisingIdentifier({RunOwner(), &SendAdid});
  }
}

// The login's reports to the outside services, which must never hold the road up.
void ThirdPluginEventTrack(bool isNewGame) {
  // ProcessLogic calls this just before LoadCitySceneAsync(), so an exception that got out would
  // leave the player on the loading screen with the login already done.
  try {
    auto& analytics = Inst<AnalyticsService>();
    const auto user = Data::User();
    analytics.AF_setCustomerUserID(user->regKingdom.empty() ? "001" : user->regKingdom, user->uid);
    auto& installs = Inst<platform::InstallTracker>();
    // A new lord is reported twice, as a new game here and as a completed login below.
    if (isNewGame) {
      analytics.AF_setCustomerLog(AF_CUSTOMER_EVENT::NewGame);
      installs.Register(ToText(user->uid));
    }
    analytics.AF_setCustomerLog(AF_CUSTOMER_EVENT::LoginCompleted,
                                {{"paidTotal", ToText(user->payDollar)}});
    installs.Login(ToText(user->uid));
  } catch (const std::exception& error) {
    LogError("PurchaseManager AnalyticsService Init error={0}", error.what());
  }
}

}  // namespace

void LoadingView::BeforeData() {
  CheckPoint(LogManager::CPTYPE_ENTER_LOADING_SCENE);
  if (IconManager::Inited()) IconManager::inst().Clear();
  resources_ = &Make<ResourceStage>(*UI);
  home_ = &Make<HomeKingdom>();
  servers_ = &Make<ServerChoice>(*UI);
  // Network() lowers this flag, connects and then waits for it to rise again.
  Inst<GameNotification>().AddObserver(NotificationType::CONNECTED,
                                       {this, [this] { loginSocketConnected_ = true; }});

  // One tip to a line; blank lines are dropped, so "a\n\nb" gives two tips.
  gameTipsArray_ = Split(I18NText("gameHelpTips"), '\n');
  std::erase_if(gameTipsArray_, IsBlank);
  UI->ShowLoadingBarText(false);
  UI->checkAgree.SetSelected(true);
}

void LoadingView::SetData() {
  auto& net = Inst<NetworkManager>();
  net.IsHomeBackNow = false;
  net.ClearNetMsgHandlerDict();

  const std::string resVersion = DownloadMgr::ResVersionInApk();
  UI->versionTxt.SetText(Constants::GAME_VERSION);
  UI->resVersionTxt.SetText(resVersion.empty() ? Constants::RES_VERSION : resVersion);
  UI->bgJpg.SetIcon("BackJpgs/back_loading");
  UI->packType.Select(GameUtils::GetLoadingLogoType());

  if (UIDebugServerSelectUI::IsDebugPop()) return ShowDeveloperPanel();
  StartRoutine(ProcessLogic());
}

void LoadingView::Handle() {
  UI->contactUS.onClick.Set(this, &ComposeSupportMail);
  UI->repairButton.onClick.Set(this, &LoadingView::AskToRepair);
  UI->joinButton.onClick.Set(this, &LoadingView::Enter);
  UI->serverListClickArea.onClick.Set(this, [this] { StartRoutine(servers_->OpenServerlist()); });
  UI->agreeTxt.onClickLink.Set(this, &LoadingView::OpenTerms);
  RegisterOpenFull(UI->speakerBtn, ViewId::SpeakerView);
}

// Nothing loads until the panel calls back, since ProcessLogic starts only there. An empty host
// leaves the network's addresses as they are.
void LoadingView::ShowDeveloperPanel() {
  auto& panel = toolkit::Create<UIDebugServerSelectUI>(this);
  toolkit::GetRoot().AddChild(panel);
  panel.Center(/*follow=*/true);
  panel.SetCallBack({this, [this, &panel](const std::string& host) {
                       panel.Dispose();
                       UIDebugServerSelectUI::SaveDebugPop();
                       if (!host.empty()) Inst<NetworkManager>().SetDebugIps(host);
                       StartRoutine(ProcessLogic());
                     }});
}

Routine LoadingView::ProcessLogic() {
  // A reconnect may have led here, so its state is cleared before this view makes a connection of
  // its own.
  Inst<NetworkManager>().StopTestConnect();
  Inst<Connection>().EndReconnect();
  HidePrompt(Prompt::Reconnect);
  Inst<GameManager>().ResetDoReconnecting();
  // It watches the store for what the login brings, also after a language change disposed it.
  GetThing::Inst().Init();
  if (engine::Prefs::GetInt(PlayerPrefKey::PASSPORT_LOST)) co_await AskToGoOnAsANewLord();

  // timePass_ is still empty during this stage, so the watchdog does not time it, however long it
  // takes.
  resources_->Begin();
  co_await Until([this] { return resources_->IsOver(); });

  co_await Network();

  // The bar jumps to the mark of the finished stage even if it has not crept that far, then creeps
  // towards the next one: it is put at 10 here and heads for 60 while the configuration loads.
  UI->SetBar(CONNECT_LOADING);
  UI->TweenLoading(CONFIG_LOADING, kBarSpeed);
  co_await Make<ConfigStage>().InitConfig();

  UI->SetBar(CONFIG_LOADING);
  UI->TweenLoading(LOGIN_LOADING, kBarSpeed);
  auto& login = Make<LoginStage>();
  co_await login.Login();

  UI->SetBar(LOGIN_LOADING);
  Inst<engine::Loop>().SetTargetFrameRate(LocalData::TargetFrameRate());
  // A login that may not enter starts the loading scene over. It returns before the reports and
  // before the city scene is touched.
  if (login.IsNotAllowEnterGame()) co_return LoadScene(kLoadScene);
  ThirdPluginEventTrack(login.IsNewGame());
  LoadCitySceneAsync();
}

// Before anything asks for the passport, which would make a new one, and so a new lord.
Routine LoadingView::AskToGoOnAsANewLord() {
  // The first action deletes the stored flag, which is what ends the wait below. The second quits
  // and leaves the flag set, so the next start asks again.
  PlainConfirm(I18NText("passportLost"),
               {this, [] { engine::Prefs::DeleteKey(PlayerPrefKey::PASSPORT_LOST); }},
               {RunOwner(), &GameSystem::Quit});
  co_await Until([] { return !engine::Prefs::GetInt(PlayerPrefKey::PASSPORT_LOST); });
}

Routine LoadingView::Network() {
  UI->ShowNetworkTip(NewworkTipTextKey::gatewayCheck);
  // The watchdog does not time a player who is choosing.
  const bool choosing = Inst<Settings>().SELECT_SERVER;
  if (choosing) co_await servers_->Choose();

  // Armed only after the player has chosen. Before this line the count is empty and TimeProgress
  // skips it.
  timePass_ = 0;
  UI->TweenLoading(CONNECT_LOADING, kBarSpeed);
  // For a player who chooses, servers_->Choose() has taken the place of this step; the born host
  // is asked for either way.
  if (!choosing) co_await home_->NetAskGateway();
  co_await home_->NetAskBornHost();

  auto& net = Inst<NetworkManager>();
  // Lowered before connecting, so that a CONNECTED from an earlier connection cannot end the wait
  // below.
  loginSocketConnected_ = false;
  UI->ShowNetworkTip(NewworkTipTextKey::serverConnect);
  net.ConnectLoginSocket(Inst<HostLoginData>().CurrentHost());
  // This wait has no limit of its own; the watchdog is what reports a connection that never comes.
  co_await Until([this] { return loginSocketConnected_; });
  net.ResetNetState();
  startGameHelpTip_ = true;
  // Only a start with a server choice goes on to store the push id. An empty id leaves the stored
  // token alone.
  if (!choosing) co_return;
  const std::string& pushId = Inst<platform::LocalNotifications>().registrationId;
  if (!pushId.empty()) engine::Prefs::SetString(PlayerPrefKey::DEVICE_TOKEN, pushId);
}

void LoadingView::LoadCitySceneAsync() {
  // Disarms the watchdog: from here on TimeProgress follows async_ instead.
  timePass_.reset();
  async_ = LoadSceneAsync(kCityScene);
  // Holds the finished scene back until TimeProgress has seen it ready and filled the bar. Without
  // a later change to true the city would never appear.
  async_->allowSceneActivation = false;
  RunOwner()->StartRoutine(SaveAdidOnceLoaded(async_));  // This view ends with the load.
}

void LoadingView::TimeProgress() {
  if (async_) {
    // The load counts as complete at kReadyToActivate, not at 1, because activation is held back.
    // Halfway there the share is 0.5 and the bar stands at 80 + 0.5 * 20 = 90.
    const float share = async_->progress / engine::SceneLoad::kReadyToActivate;
    UI->SetBar(Lerp(LOGIN_LOADING, 100, share));
    if (share >= 1) async_->allowSceneActivation = true;
  } else if (timePass_ && ++*timePass_ >= kWatchdogSeconds) {
    // Emptied before the report, so one stall is reported once: the tick that lifts the count from
    // 99 to 100 is the last one counted.
    timePass_.reset();
    Inst<Connection>().TrySetCannotConnect(DisConnnectReason::LoadingTimeOut, "");
  }
  ChangeGameHelpTip();
}

void LoadingView::ChangeGameHelpTip() {
  // Tips begin once the login socket is connected; until then the counter below stands still.
  if (!startGameHelpTip_) return;
  // The counter is tested before it is raised, so a tip shows on the first tick (0) and then on
  // every third (3, 6, 9). With no tips left, the last one stays on the screen.
  if (changeTimePass_++ % kSecondsPerGameTip != 0 || gameTipsArray_.empty()) return;
  const auto tip =
      gameTipsArray_.begin() + Inst<Random>().Range(0, static_cast<int>(gameTipsArray_.size()));
  UI->textTip.SetText(TrimEnd(*tip));
  // Taken out once shown, so the random draw does not repeat an entry. The text is set first
  // because erasing invalidates the iterator.
  gameTipsArray_.erase(tip);
}

void LoadingView::OpenTerms(toolkit::EventContext& event) {
  Params params;
  // ScrollTextView picks the page to fetch by this type.
  if (event.link == "link_href_1") params.Set(kType, "userAgreement");
  if (event.link == "link_href_2") params.Set(kType, "privacyPolicy");
  OpenFull(ViewId::ScrollTextView, params);
}

void LoadingView::AskToRepair() {
  // The game goes on loading behind these dialogs, so their actions outlive this view. A repair
  // ends in a restart.
  const auto repair = [] {
    // Cleared as soon as the player agrees, so the stored values are gone even if the game is
    // killed before the alert is answered.
    engine::Prefs::DeleteAll();
    PlainAlert(I18NText("repairTip"),
               {RunOwner(), [] {
                  engine::Prefs::DeleteAll();  // What the loading has stored meanwhile.
                  GameSystem::Quit();
                }});
    // The alert opened just above is the top dialog now, so nothing that opens another may come in
    // between.
    MarkEndsProgram(*TopDialog());
  };
  // Only the yes button is marked, since declining leaves the game running.
  MarkEndsProgram(PlainConfirm(I18NText("repair_tip"), {RunOwner(), repair}).GetChild("yesBtn"));
}

void LoadingView::Enter() {
  // BeforeData ticks the box, so this stops only a player who has unticked it.
  if (!UI->checkAgree.IsSelected()) return PlainAlert(I18NText("agreeTip"));
  servers_->SeleceServerViewClickEnter();
}

}  // namespace torvane::loading
