#include "loading/sequence/home_kingdom.h"

#include "core/constants.h"
#include "core/download_mgr.h"
#include "core/game_notification.h"
#include "core/game_system.h"
#include "core/game_utils.h"
#include "core/param_keys.h"
#include "data/host_login_data.h"
#include "loading/developer/server_select.h"
#include "loading/sequence/waits.h"
#include "loading/ui_loading.h"
#include "net/login_requests.h"
#include "ui/connection.h"

namespace torvane::loading {
namespace {

bool IsBornSocket(const Params& params) { return params.Get(kSocketType) == "bornSocket"; }

GatewayQuestion HomeQuestion(const char* command, std::string passport, std::string kingdom) {
  GatewayQuestion question(command);
  question.headers["passport"] = std::move(passport);
  question.headers["bornking"] = std::move(kingdom);
  question.headers["targetos"] = DownloadMgr::TARGET_PLATFORM;
  question.headers["gamever"] = Constants::GAME_VERSION;
  question.accept = [](const Json& reply) {
    const ServerInfo home(reply["hostInfo"]);
    LogDebug("The home kingdom's status is {0}", static_cast<int>(home.status));
    if (home.IsComplete()) home.MakeHome();
    return home.IsComplete();
  };
  return question;
}

GatewayQuestion HomeOfPassport() {
  return HomeQuestion(HostLoginData::GET_KINGHOST, GameUtils::GetPassport(), "");
}

GatewayQuestion HostOfKingdom(std::string kingdom) {
  return HomeQuestion(HostLoginData::GET_HOST_BY_KINGDOM, "", std::move(kingdom));
}

Routine GetServersFromGW(GatewayQuestion question, LoadingError error, bool& answered) {
  GatewayResult result{};
  co_await AskGateway(std::move(question), result);
  answered = result == GatewayResult::Accepted;
  if (result != GatewayResult::Unreachable) co_return;
  AskToReconnect(error);
  co_await Forever();
}

}  // namespace

HomeKingdom::HomeKingdom() {
  auto& hub = Inst<GameNotification>();
  hub.AddObserver(NotificationType::WEAK_SOCKET_CONNECTED,
                  {this, &HomeKingdom::WeakSocketConnected});
  hub.AddObserver(NotificationType::WEAK_SOCKET_CANNOT_CONNECT,
                  {this, &HomeKingdom::WeakSocketCannotConnect});
  hub.AddObserver(NotificationType::WEAK_SOCKET_CLOSE_BY_SERVER,
                  {this, &HomeKingdom::WeakSocketClosed});
}

Routine HomeKingdom::NetAskGateway() {
  if (!Inst<HostLoginData>().BornHost().empty()) co_return;
  bool answered = false;
  co_await GetServersFromGW(HomeOfPassport(), LoadingError::Gateway, answered);
}

Routine HomeKingdom::DebugAskGateway(int64_t uid) {
  constexpr size_t kKingdomDigits = 3;
  const std::string kingdom =
      uid > 0 ? ToText(uid).substr(1, kKingdomDigits) : Inst<HostLoginData>().BronKingID();
  GatewayQuestion question = kingdom.empty() ? HomeOfPassport() : HostOfKingdom(kingdom);
  if (kingdom.empty()) question.headers.erase("bornking");
  question.endpoints = {UIDebugServerSelectUI::GatewayUrl()};
  bool answered = false;
  co_await GetServersFromGW(std::move(question), LoadingError::DebugGateway, answered);
  if (!answered) co_await Forever();
}

Routine HomeKingdom::CheckBornHost() {
  co_await TryBornCheck();
  if (reply_) co_return;

  // The remembered address may have been given to something else that accepts and hangs up, which
  // would otherwise be asked again at every reconnect.
  bool answered = false;
  co_await GetServersFromGW(HostOfKingdom(Inst<HostLoginData>().BronKingID()),
                            LoadingError::Gateway, answered);
  if (answered) co_await TryBornCheck();
  if (reply_) co_return;
  AskToReconnect(LoadingError::BornSocket);
  co_await Forever();
}

Routine HomeKingdom::TryBornCheck() {
  reply_.reset();
  co_await TryBornSocket();
  if (bornSocketConnectFail_ == 0) co_await SendCheck();
}

Routine HomeKingdom::NetAskBornHost() {
  co_await CheckBornHost();
  if (reply_->code == RetCode::PROCESS_KINGDOM_MISMATCH) {
    Inst<HostLoginData>().clear();
    co_await DoBornCheckAgain();
  } else if (reply_->code == RetCode::SERVER_FAIL) {
    PlainAlert(I18NText("server_fail"), {RunOwner(), &GameSystem::Quit});
    co_await Forever();
  } else {
    UseCityKingdomHost(*reply_);
  }
}

Routine HomeKingdom::DoBornCheckAgain() {
  Inst<NetworkManager>().BornSocketReset();
  co_await NetAskGateway();
  co_await CheckBornHost();
  if (reply_->code != RetCode::PROCESS_KINGDOM_MISMATCH) co_return UseCityKingdomHost(*reply_);
  // A player who does not quit tries the server that is known.
  co_await Wait([](const Action& goOn) {
    PlainConfirm(GetNetworkTip(NewworkTipTextKey::networkFail), {RunOwner(), &GameSystem::Quit},
                 goOn);
  });
}

Routine HomeKingdom::TryBornSocket() {
  bornSocketConnectedPass_ = false;
  bornSocketConnectFail_ = 0;
  bornSocketClosed_ = false;
  Inst<NetworkManager>().ConnectBornSocket(Inst<HostLoginData>().BornHost());
  co_await Until([this] { return bornSocketConnectedPass_; });
}

Routine HomeKingdom::SendCheck() {
  reply_.reset();
  Inst<NetworkManager>().BornSocketCheck<proto::LoginForConnectResp>(
      this, MsgId::ID_LOGIN_FOR_CONNECT, MakeLoginForConnectReq(),
      [this](const proto::LoginForConnectResp& reply) { reply_ = reply; });
  co_await Until([this] { return reply_.has_value() || bornSocketClosed_; });
}

void HomeKingdom::WeakSocketConnected(const Params& params) {
  if (IsBornSocket(params)) bornSocketConnectedPass_ = true;
}

void HomeKingdom::WeakSocketClosed(const Params&) {
  LogWarning("The home kingdom's server closed the connection");
  bornSocketClosed_ = true;
}

void HomeKingdom::WeakSocketCannotConnect(const Params& params) {
  if (!IsBornSocket(params)) return;
  bornSocketConnectedPass_ = true;
  if (++bornSocketConnectFail_ > 1) {
    Inst<Connection>().TrySetCannotConnect(DisConnnectReason::BornSocketConnectLimit, "");
  }
}

}  // namespace torvane::loading
