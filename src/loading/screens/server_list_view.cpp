/*
 * Sorts the servers it is given into three lists and shows them on two tabs, in titled sections
 * that each hold a list of buttons. A click hands the chosen server to the loading view's
 * ServerChoice and closes the list.
 */
#include "loading/screens/server_list_view.h"

#include <algorithm>

#include "base/text.h"
#include "core/pref_keys.h"
#include "engine/prefs.h"
#include "loading/loading_view.h"
#include "loading/param_keys.h"
#include "loading/sequence/server_choice.h"
#include "ui/base_scene_ui.h"

namespace torvane::loading {
namespace {

// The recent section shows at most this many; a player with one lord gets one row.
constexpr size_t kRecentServers = 2;

struct UIServerListItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "ServerListItem"};
  using Button::Button;

  void Init(const ServerInfo& server) {
    serverInfo = server;
    serverNameTxt.SetText(server.name);
    serverState.Select(server.StateColor());
  }

  toolkit::Controller& serverState = Child("serverState");
  toolkit::Text& serverNameTxt = Child("serverNameTxt");
  // The row's own copy, which the click handler passes on.
  ServerInfo serverInfo;
};

struct UIServerTitleList : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "ServerTitleList"};
  using Component::Component;

  toolkit::Text& serverListTitle = Child("serverListTitle");
  toolkit::Text& serverNameTxt = Child("serverNameTxt");
  toolkit::List& serverStateList = Child("serverStateList");
};

// A kingdom that is not a number counts as 0 and so sorts behind the positive ones.
int KingdomNumber(const ServerInfo& server) { return ParseInt(server.kingdom).value_or(0); }

}  // namespace

void ServerListView::SetData() {
  serverInfoDataAllKing = ViewParam.Get(kServerInfoData);
  // Compared as numbers, so "12" comes before "3", which text order would reverse. Servers with
  // equal numbers keep the order they came in.
  std::ranges::stable_sort(serverInfoDataAllKing, std::greater(), KingdomNumber);
  // Copied after the sort, so this list is by kingdom without sorting again. A lastLogin of 0 or
  // less means the player has no lord there.
  serverInfoDataRoleKing = serverInfoDataAllKing;
  std::erase_if(serverInfoDataRoleKing,
                [](const ServerInfo& server) { return server.lastLogin <= 0; });
  serverInfoDataRoleRecent = serverInfoDataRoleKing;
  // Servers with the same lastLogin stay in kingdom order, because the sort is stable.
  std::ranges::stable_sort(serverInfoDataRoleRecent, std::greater(), &ServerInfo::lastLogin);

  // Without a lord the view opens on the tab of all servers, and the role list is never filled.
  const bool noRole = serverInfoDataRoleRecent.empty();
  UI->tabType.Select(noRole ? "all" : "role");
  UI->isEmpty.Select(noRole);
  if (!noRole) {
    const auto& recent = serverInfoDataRoleRecent;
    // front() needs at least one entry, which the check on noRole ensures.
    const std::string last = Format(I18NText("serverList_lastLogin"), recent.front().name);
    ShowSections(UI->roleServerList,
                 {{I18NText("serverList_recent"),
                   last,
                   {recent.begin(), recent.begin() + std::min(recent.size(), kRecentServers)}},
                  {I18NText("serverList_roles"), "", serverInfoDataRoleKing}});
  }
  ShowSections(UI->allServerList, {{I18NText("serverList_all"), "", serverInfoDataAllKing}});
}

void ServerListView::ShowSections(toolkit::List& list, std::vector<Section> sections) {
  list.Show<UIServerTitleList>(this, sections, [this](UIServerTitleList& row, const Section& part) {
    row.serverListTitle.SetText(part.title);
    row.serverNameTxt.SetText(part.note);
    // Each section row holds a list of its own, filled and given its click handler when the row is
    // shown.
    row.serverStateList.Show<UIServerListItem>(this, part.servers, &UIServerListItem::Init);
    row.serverStateList.OnClickItem<UIServerListItem>(
        this, [this](int, UIServerListItem& item) { OnServerClicked(item.serverInfo); });
  });
}

void ServerListView::OnServerClicked(const ServerInfo& server) {
  // If the main view is not the loading view, the click only closes the list.
  if (const auto loadingView = SceneMainView<LoadingView>()) {
    // A bound account belongs to the server that it was looked up on.
    engine::Prefs::DeleteKey(PlayerPrefKey::BINDING_PASSPORT);
    engine::Prefs::DeleteKey(PlayerPrefKey::BINDING_TYPE);
    // The server is a reference into the clicked row, so it is handed on before this view closes.
    loadingView->Servers().BackFormServerListView(server);
  }
  CloseMySelf();
}

}  // namespace torvane::loading
