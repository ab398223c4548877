// The loading screen's server line: the suggested server, the list to choose another from, and the
// button that enters it. It is shown only with the setting SELECT_SERVER.
#pragma once

#include <optional>

#include "loading/sequence/gateway.h"
#include "loading/ui_loading.h"

namespace torvane::loading {

class ServerChoice : public Object {
 public:
  explicit ServerChoice(UILoading& screen) : screen_(screen) {}

  // Shows the line, and ends when the player has entered a server.
  Routine Choose();
  Routine OpenServerlist();
  void BackFormServerListView(const ServerInfo& server);
  void SeleceServerViewClickEnter();

 private:
  Routine GetServerlist();
  Routine GetServerOne();
  void RefreshServerViewGetServerOne();
  // Opens the notice board if a notice asks for that.
  Routine CheckNeedShowSpeaker();

  UILoading& screen_;
  std::optional<std::vector<ServerInfo>> serverList_;
  std::optional<ServerInfo> serverOne_;
  bool isWaitClickEnter_ = true;
};

}  // namespace torvane::loading
