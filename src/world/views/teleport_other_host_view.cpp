/*
 * Moves the player's connection to another kingdom's server and shows the progress. The view turns
 * notifications into a call to KingdomSwitch::Start and into flags on that shared object; the
 * switch runs as a routine that waits for those flags frame by frame. It goes through the network
 * step, then the login, and ends either on the new map or in Fail. Each step records trouble in
 * failed_, which the next one checks before going on.
 */
#include "world/views/teleport_other_host_view.h"

#include <algorithm>

#include "base/log.h"
#include "core/game_notification.h"
#include "core/music_utils.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/host_login_data.h"
#include "engine/loop.h"
#include "engine/tween.h"
#include "net/login_requests.h"
#include "net/network_manager.h"
#include "proto/city_records.h"
#include "proto/msg_id.h"
#include "rules/activity_common.h"
#include "rules/world_common.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/ports/main_screen.h"
#include "ui/ports/world_scene.h"
#include "ui/scene_switch.h"
#include "ui/views.h"
#include "world/param_keys.h"

namespace torvane::world {
namespace {

struct Args : ViewArgs {
  using ViewArgs::ViewArgs;
  std::string otherKingHost = Read(kOtherKingHost);
  std::string kingdom = Read(kKingdom);
};

constexpr float kBarPerSecond = 10;

bool IsBornSocket(const Params& params) { return params.Get(kSocketType) == "bornSocket"; }

// The bar is looked up on each call, so the switch goes on without it when the window isn't open.
void MoveBar(float value, bool fix) {
  if (const auto view = GetOpenedView<TeleportOtherHostProcessView>()) view->MoveBar(value, fix);
}

}  // namespace

// The view.

void TeleportOtherHostProcessView::BeforeData() {
  UI->processBar.SetProgress(0, 100);
  // Each observer added here has its removal in OnClose; one added without its pair would stay
  // registered after the view closes.
  auto& hub = Inst<GameNotification>();
  hub.AddObserver(NotificationType::TRANSFER_OHTERKINGHOST,
                  {this, &TeleportOtherHostProcessView::OnTransfer});
  hub.AddObserver(NotificationType::CONNECTED, {this, &TeleportOtherHostProcessView::OnConnected});
  hub.AddObserver(NotificationType::WEAK_SOCKET_CONNECTED,
                  {this, &TeleportOtherHostProcessView::OnWeakConnected});
  hub.AddObserver(NotificationType::WEAK_SOCKET_CANNOT_CONNECT,
                  {this, &TeleportOtherHostProcessView::OnWeakCannotConnect});
  hub.AddObserver(NotificationType::WEAK_SOCKET_CLOSE_BY_SERVER,
                  {this, &TeleportOtherHostProcessView::OnWeakClosed});
  const auto args = ReadArgs<Args>();
  otherKingHost_ = args.otherKingHost;
  otherKingdom_ = args.kingdom;
  MoveBar(10, false);
}

void TeleportOtherHostProcessView::OnClose() {
  // The hub is fetched by pointer and may be absent when the view closes, in which case there is
  // nothing to unregister.
  if (auto* const hub = InstIfMade<GameNotification>()) {
    hub->RemoveObserver({this, &TeleportOtherHostProcessView::OnTransfer});
    hub->RemoveObserver({this, &TeleportOtherHostProcessView::OnConnected});
    hub->RemoveObserver({this, &TeleportOtherHostProcessView::OnWeakConnected});
    hub->RemoveObserver({this, &TeleportOtherHostProcessView::OnWeakCannotConnect});
    hub->RemoveObserver({this, &TeleportOtherHostProcessView::OnWeakClosed});
  }
}

void TeleportOtherHostProcessView::MoveBar(float value, bool fix) {
  // The running glide is stopped first, otherwise two would write the bar in turn and it would
  // jump back and forth.
  if (processBarTweener_) processBarTweener_->Kill();
  processBarTweener_ = nullptr;
  const float now = static_cast<float>(UI->processBar.Value());
  if (fix) return UI->processBar.SetProgress(value, 100);
  // The glide runs at ten units a second: from 10 to 40 takes 3 seconds. A target below the
  // current value gives a duration of 0, not a negative one.
  processBarTweener_ =
      &engine::TweenTo(now, value, std::max(value - now, 0.f) / kBarPerSecond,
                       {this, [this](float shown) { UI->processBar.SetProgress(shown, 100); }});
}

void TeleportOtherHostProcessView::OnTransfer(const Params& params) {
  // Other statuses are ignored, so the switch starts only once the transfer has succeeded.
  if (params.Get(kTeleportStatus) != "success") return;
  Inst<KingdomSwitch>().Start(otherKingHost_, params.Get(kDiffKingdom));
}

void TeleportOtherHostProcessView::OnConnected(const Params&) {
  Inst<KingdomSwitch>().loginSocketConnected = true;
}

void TeleportOtherHostProcessView::OnWeakConnected(const Params& params) {
  // The notification covers weak sockets in general, so the type is checked; without that, another
  // socket could end the wait in Network.
  if (IsBornSocket(params)) Inst<KingdomSwitch>().bornSocketConnectedPass = true;
}

void TeleportOtherHostProcessView::OnWeakCannotConnect(const Params& params) {
  if (IsBornSocket(params)) Inst<KingdomSwitch>().bornSocketFailed = true;
}

void TeleportOtherHostProcessView::OnWeakClosed(const Params&) {
  LogDebug("the home kingdom's server closed its connection during the move");
}

// The switch.

void KingdomSwitch::Start(std::string otherKingHost, bool diffKingdom) {
  // A second success notice during a move is dropped, so two routines can't share the same flags
  // and sockets.
  if (running_) return;
  otherKingHost_ = std::move(otherKingHost);
  diffKingdom_ = diffKingdom;
  running_ = true;
  // A failure left from an earlier move would end every Wait at once, so the mark is cleared
  // before the routine starts.
  failed_ = false;
  StartRoutine(ProcessSocketSwitch());
}

// Checks once a frame until the condition holds, the move has failed or kStepSeconds have passed.
// Running out of time sets failed_, so callers must look at it after each wait. The unscaled clock
// keeps the limit independent of the game's time scale, and each call gets the full time anew.
Routine KingdomSwitch::Wait(std::function<bool()> done) {
  const double until = engine::Time::Now(engine::Clock::Unscaled) + kStepSeconds;
  while (!done() && !failed_) {
    if (engine::Time::Now(engine::Clock::Unscaled) > until) {
      failed_ = true;
      break;
    }
    co_await engine::NextFrame();
  }
}

void KingdomSwitch::Bar(float value, bool fix) { MoveBar(value, fix); }

Routine KingdomSwitch::ProcessSocketSwitch() {
  auto& connection = Inst<Connection>();
  // The mark stays up through the whole switch and is lowered on both ways out, at the end here
  // and in Fail.
  connection.IsLoadingingOrTeleporting = true;
  Bar(10, true);
  Bar(40, false);
  co_await engine::Seconds(1);
  Bar(60, false);
  co_await Network();
  if (!failed_) {
    Bar(60, true);
    Bar(100, false);
    co_await Login();
  }
  if (failed_) {
    Fail();
    co_return;
  }
  Bar(100, true);
  // This closes the progress window too. The routine belongs to the switch and not to the view, so
  // it carries on.
  CloseAll();
  const auto city = Data::City();
  const auto scene = Find<WorldScene>();
  // If the map already shows the city's kingdom, the camera just moves to the new tile; otherwise
  // that kingdom's map is loaded and the callback is handed along.
  if (scene && scene->Kingdom() == city->kingdom) {
    scene->ExitPlaceMode();
    MusicUtils::PlaySound("deploy");
    scene->CameraPosition(city->xy, false);
    LoadSceneCallBack();
  } else {
    UICommon::GotoOtherMap(city->kingdom, city->xy, otherKingHost_,
                           {this, &KingdomSwitch::LoadSceneCallBack});
  }
  connection.IsLoadingingOrTeleporting = false;
  running_ = false;
}

Routine KingdomSwitch::Network() {
  auto& net = Inst<NetworkManager>();
  auto& hosts = Inst<HostLoginData>();
  loginSocketConnected = false;
  net.BornSocketReset();
  co_await engine::Seconds(1);
  // These flags are cleared after the reset and the one second pause, so a late notice from the
  // old socket in that time isn't taken for the new connection's.
  bornSocketConnectedPass = false;
  bornSocketFailed = false;
  net.ConnectBornSocket(hosts.BornHost());
  // Either outcome ends the wait, so a refused connection fails at once and doesn't use up the
  // whole time limit.
  co_await Wait([this] { return bornSocketConnectedPass.load() || bornSocketFailed.load(); });
  if (bornSocketFailed) failed_ = true;
  if (failed_) co_return;

  // Emptied before asking, because the wait below takes any value as the answer, including one
  // from an earlier move.
  whereIsTheCity_.reset();
  net.BornSocketCheck<proto::LoginForConnectResp>(
      this, MsgId::ID_LOGIN_FOR_CONNECT, MakeLoginForConnectReq(),
      [this](const proto::LoginForConnectResp& reply) { whereIsTheCity_ = reply; });
  co_await Wait([this] { return whereIsTheCity_.has_value(); });
  if (failed_) co_return;
  if (whereIsTheCity_->code != RetCode::SUCCESS) {
    ReportNetError(whereIsTheCity_->code);
    failed_ = true;
    co_return;
  }
  // The reply is applied before CurrentHost is read for the login socket below.
  UseCityKingdomHost(*whereIsTheCity_);

  net.ConnectLoginSocket(hosts.CurrentHost());
  // Only success is awaited here, so a login socket that can't connect shows up as a timeout.
  co_await Wait([this] { return loginSocketConnected.load(); });
}

Routine KingdomSwitch::Login() {
  loginCode_.reset();
  Inst<NetworkManager>().HandleProcessAnyCode<proto::LoginResp>(
      this, MsgId::ID_LOGIN, MakeLoginReq(false),
      [this](const proto::LoginResp& reply) { loginCode_ = reply.code; });
  // The handler receives refusals as well as success, so this wait ends on any reply and the code
  // is judged afterwards.
  co_await Wait([this] { return loginCode_.has_value(); });
  if (failed_) co_return;
  if (*loginCode_ != RetCode::SUCCESS) {
    ReportNetError(*loginCode_);
    failed_ = true;
  }
}

// A refusal or a step that waited in vain: the mark goes, and the connection is treated as lost,
// which offers the way back through the loading screen.
void KingdomSwitch::Fail() {
  Inst<Connection>().IsLoadingingOrTeleporting = false;
  // Lowering this lets a later transfer start a new switch.
  running_ = false;
  CloseAll();
  Inst<Connection>().TrySetCannotConnect(DisConnnectReason::ConnectExction,
                                         "the move to another kingdom's server failed");
}

void KingdomSwitch::LoadSceneCallBack() {
  // The war alert needs all three: the move changed kingdoms, the city now stands in a clash
  // enemy's kingdom, and the fighting is on. The world chat is reset in either case, provided the
  // main screen is found.
  if (diffKingdom_ && WorldCommon::KingdomIsClashEnemy(Data::City()->kingdom) &&
      ActivityCommon::KingdomClashIsFighting()) {
    OpenWindow(ViewId::KingdomWarAlertView);
  }
  if (const auto main = Find<MainScreen>()) main->ResetChatData(proto::ChatChannel::WORLD);
}

}  // namespace torvane::world
