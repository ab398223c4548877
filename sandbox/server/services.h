// What the game server answers, apart from sockets and sessions: the configuration, the login, the
// store's own requests, and everything that the features have registered.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sandbox/game_server.h"
#include "sandbox/server/accounts.h"
#include "sandbox/server/handlers.h"

namespace torvane::sandbox {

class Services {
 public:
  explicit Services(GameOptions options);

  void SetGamePort(uint16_t port) { realm_.gamePort = port; }
  void SetNeighbourPort(uint16_t port) { realm_.neighbourPort = port; }
  void SetFarPort(uint16_t port) { realm_.farPort = port; }
  int64_t NowMs() const { return options_.clock(); }
  int32_t Now() const { return static_cast<int32_t>(NowMs() / 1000); }

  // The reply's body; none when nothing handles `id`. `account` is the session's, null before its
  // login and set by it. What is to be pushed first is left in the account's outbox.
  std::optional<std::string> Answer(MsgId id, std::string_view body, Account*& account);

  void EditAtLogin(Feature::Step step) { loginEdits_.push_back(std::move(step)); }
  void Save(Account& account) const { accounts_.SaveIfChanged(account); }

 private:
  void RegisterOwn(Feature& feature);
  int64_t OffsetFrom(int64_t clientTime) const;
  proto::ConfigResp Configuration(const proto::ConfigReq& request) const;
  proto::LoginResp Login(const proto::LoginReq& request, Account*& account);
  std::optional<std::string> Dispatch(MsgId id, std::string_view body, Account*& account);

  GameOptions options_;
  config::Registry tables_;
  Handlers handlers_;
  Realm realm_{handlers_, tables_};
  Accounts accounts_;
  std::vector<Feature::Step> loginEdits_;
};

}  // namespace torvane::sandbox
