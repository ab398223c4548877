// Questions to the gateway, the HTTP service that knows where the kingdoms' servers are.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "base/routine.h"

namespace torvane::loading {

enum class HostStatus { UNOPEN, OPEN, MAINTAIN, CLOSE };

struct ServerInfo {
  ServerInfo() = default;
  explicit ServerInfo(const Json& server);
  static std::vector<ServerInfo> ParseServerInfoList(const Json& servers);

  // Whether it says enough to connect to.
  bool IsComplete() const;
  std::string Address() const;
  // A page of the `serverState` controllers.
  std::string StateColor() const;
  // Also makes it the current kingdom, if there is none yet.
  void MakeHome() const;

  std::string kingdom;
  std::string name;
  std::string host;
  int port = 0;
  HostStatus status = HostStatus::CLOSE;
  int recommend = 0;
  // Above 0 where the player has a lord; larger for a later login.
  int lastLogin = 0;
};

struct GatewayQuestion {
  // To the gateway of the settings.
  explicit GatewayQuestion(std::string command);

  std::vector<std::string> endpoints;
  OrderedMap<std::string, std::string> headers;
  // Gets a reply whose "retCode" is 0. False, for one that cannot be used, tries the next endpoint.
  std::function<bool(const Json& reply)> accept;
  // Tells the question's answers apart in the log.
  std::string logName;
};

enum class GatewayResult { Accepted, Refused, Unreachable };

// Tries the endpoints in turn; the result is the last one's.
Routine AskGateway(GatewayQuestion question, GatewayResult& result);

// The number at the start of a reconnect prompt, which tells support what failed.
enum class LoadingError {
  DebugGateway = -11,
  Gateway = -12,
  BornSocket = -13,
  ServerList = -14,
  ServerOne = -15,
};

// Either answer starts loading again, except that "no" to the gateway's error quits.
void AskToReconnect(LoadingError error);

}  // namespace torvane::loading
