#include "loading/sequence/gateway.h"

#include "base/json_text.h"
#include "base/log.h"
#include "core/constants.h"
#include "core/game_notification.h"
#include "core/game_system.h"
#include "core/locale.h"
#include "core/settings.h"
#include "data/host_login_data.h"
#include "loading/sequence/waits.h"
#include "ui/confirm.h"

namespace torvane::loading {

ServerInfo::ServerInfo(const Json& server)
    : kingdom(TextOf(server["kingdom"])),
      name(TextOf(server["name"])),
      host(TextOf(server["host"])),
      port(IntOf(server["port"]).value_or(0)),
      recommend(IntOf(server["recommend"]).value_or(0)),
      lastLogin(IntOf(server["lastLogin"]).value_or(0)) {
  if (server.Contains("status")) status = HostStatus{IntOf(server["status"]).value_or(0)};
}

std::vector<ServerInfo> ServerInfo::ParseServerInfoList(const Json& servers) {
  return {servers.Items().begin(), servers.Items().end()};
}

bool ServerInfo::IsComplete() const { return !kingdom.empty() && !host.empty() && port > 0; }

std::string ServerInfo::Address() const { return Format("{0}:{1}", host, port); }

std::string ServerInfo::StateColor() const {
  if (status != HostStatus::OPEN) return "yellow";
  return recommend == 1 ? "green" : "red";
}

void ServerInfo::MakeHome() const {
  auto& hosts = Inst<HostLoginData>();
  hosts.SetBornKingAndHost(kingdom, Address());
  if (hosts.CurrentHost().empty()) hosts.SetCurrentKingAndHost(kingdom, Address());
}

GatewayQuestion::GatewayQuestion(std::string command)
    : endpoints(Inst<Settings>().GATEWAY_SERVER),
      headers{{"sign", Inst<Settings>().GATEWAY_SIGN},
              {"command", std::move(command)},
              {"version", Constants::GAME_VERSION},
              {"isTest", "0"}} {}

Routine AskGateway(GatewayQuestion question, GatewayResult& result) {
  result = GatewayResult::Unreachable;
  for (const std::string& endpoint : question.endpoints) {
    platform::HttpClient request(endpoint);
    request.Headers = question.headers;
    platform::HttpOutcome outcome;
    co_await Response(request, outcome);
    if (outcome.code != platform::HttpErrCode::COMMAND_SUCCEED) {
      LogWarning("The gateway {0} cannot be reached: {1}", endpoint, outcome.error);
      result = GatewayResult::Unreachable;
      continue;
    }
    result = GatewayResult::Refused;
    const std::optional<Json> reply = Json::Parse(outcome.body);
    const std::optional<int> retCode = reply ? IntOf((*reply)["retCode"]) : std::nullopt;
    if (retCode == 0 && question.accept(*reply)) {
      result = GatewayResult::Accepted;
      co_return;
    }
    if (retCode) {
      LogWarning("+++++++++++++from gate way{0}: error={1}", question.logName,
                 *retCode == 0 ? "an incomplete answer" : Format("retCode {0}", *retCode));
    } else {
      LogWarning("+++++++++++++from gate way{0}: error=an unreadable answer from {1}",
                 question.logName, endpoint);
    }
  }
}

void AskToReconnect(LoadingError error) {
  const Action reconnect{RunOwner(), [] { SendNotifiaction(NotificationType::RECONNECT); }};
  const Action quit{RunOwner(), &GameSystem::Quit};
  // The watchdog's prompt takes this one's place, so that there are never two.
  ShowPrompt(Prompt::Reconnect, Format("{0}  {1}", static_cast<int>(error), I18NText("_reconnect")),
             reconnect, error == LoadingError::Gateway ? quit : reconnect);
}

}  // namespace torvane::loading
