// The list of servers to enter: those played last, those with a lord of the player's, and all.
// Opened with "serverInfoData", a vector of ServerInfo.
#pragma once

#include "loading/sequence/gateway.h"
#include "toolkit/window.h"
#include "ui/screen.h"

namespace torvane::loading {

struct UIServerList : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "ServerList"};
  using Window::Window;

  toolkit::Controller& tabType = Child("tabType");
  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::List& roleServerList = Child("roleServerList");
  toolkit::List& allServerList = Child("allServerList");
};

class ServerListView : public BaseView<UIServerList> {
 public:
  static constexpr ViewId kId = ViewId::ServerListView;

 private:
  struct Section {
    std::string title;
    std::string note;
    std::vector<ServerInfo> servers;
  };

  void SetData() override;
  void ShowSections(toolkit::List& list, std::vector<Section> sections);
  void OnServerClicked(const ServerInfo& server);

  // Those with a lord of the player's, the latest played first; the same by kingdom, the highest
  // first; and all by kingdom.
  std::vector<ServerInfo> serverInfoDataRoleRecent;
  std::vector<ServerInfo> serverInfoDataRoleKing;
  std::vector<ServerInfo> serverInfoDataAllKing;
};

}  // namespace torvane::loading
