/*
 * Runs the server line of the loading screen as a routine that lasts until the player enters.
 * Choose fetches a suggested server when no home is remembered, paints the line, and then waits
 * for the flag that SeleceServerViewClickEnter clears. The suggestion and a pick from the list
 * both land in serverOne_; while it is empty, the stored name and light are shown instead. Both
 * gateway questions go through AskOrPrompt, and their accept callbacks fill the members.
 */
#include "loading/sequence/server_choice.h"

#include "core/download_mgr.h"
#include "core/pref_keys.h"
#include "data/host_login_data.h"
#include "data/local_cache.h"
#include "engine/device.h"
#include "engine/prefs.h"
#include "loading/param_keys.h"
#include "loading/screens/speaker_view.h"
#include "loading/sequence/waits.h"

namespace torvane::loading {
namespace {

namespace Prefs = engine::Prefs;

// One empty entry of the three is enough to ask for a suggestion, so a stored server name without
// a bound passport does not count as a home.
bool IsHomeRemembered() {
  return !Inst<HostLoginData>().BornHost().empty() &&
         !Prefs::GetString(HostLoginData::KEY_SERVER_NAME).empty() &&
         !Prefs::GetString(PlayerPrefKey::BINDING_PASSPORT).empty();
}

// Only an unreachable gateway brings the prompt. After any other result without an accepted reply,
// the member that accept fills is left as it was, so callers check it.
Routine AskOrPrompt(GatewayQuestion question, LoadingError error) {
  GatewayResult result{};
  co_await AskGateway(std::move(question), result);
  if (result == GatewayResult::Unreachable) AskToReconnect(error);
}

}  // namespace

Routine ServerChoice::Choose() {
  screen_.showSelectServer.Select(true);
  screen_.isWaitServerOne.Select(true);
  if (!IsHomeRemembered()) co_await GetServerOne();
  RefreshServerViewGetServerOne();

  // Reading the flag also clears it, so coming back skips the button just once. The enter call has
  // then already ended the wait below.
  if (std::exchange(Inst<LocalCache>().IsGotoLoadingByBack, false)) {
    SeleceServerViewClickEnter();
  } else {
    StartRoutine(CheckNeedShowSpeaker());
  }
  co_await Until([this] { return !isWaitClickEnter_; });
}

Routine ServerChoice::OpenServerlist() {
  screen_.joinButton.SetEnabled(false);
  screen_.serverListClickArea.SetTouchable(false);
  // Once set, even to an empty list, serverList_ is kept and not fetched again; a fetch that
  // failed leaves it unset, and the next call retries.
  if (!serverList_) co_await GetServerlist();
  if (serverList_ && !serverList_->empty()) {
    OpenFull(ViewId::ServerListView, {{kServerInfoData, *serverList_}});
  }
  screen_.serverListClickArea.SetTouchable(true);
  screen_.joinButton.SetEnabled(true);
}

Routine ServerChoice::GetServerlist() {
  GatewayQuestion question(HostLoginData::GET_QUICK_HOST_LIST);
  question.logName = " getServerlist ";
  question.accept = [this](const Json& reply) {
    if (!reply["hostInfos"].IsArray()) return false;
    serverList_ = ServerInfo::ParseServerInfoList(reply["hostInfos"]);
    return true;
  };
  return AskOrPrompt(std::move(question), LoadingError::ServerList);
}

Routine ServerChoice::GetServerOne() {
  GatewayQuestion question(HostLoginData::GET_QUICK_KINGHOST);
  question.logName = " getServerOne ";
  question.accept = [this](const Json& reply) {
    const ServerInfo server(reply["hostInfo"]);
    if (!server.IsComplete()) return false;
    serverOne_ = server;
    server.MakeHome();
    return true;
  };
  return AskOrPrompt(std::move(question), LoadingError::ServerOne);
}

void ServerChoice::RefreshServerViewGetServerOne() {
  screen_.isWaitServerOne.Select(false);
  screen_.serverNameTxt.SetText(serverOne_ ? serverOne_->name
                                           : Prefs::GetString(HostLoginData::KEY_SERVER_NAME));
  // Before the first choice nothing is stored, and the light stays as it is.
  const std::string state =
      serverOne_ ? serverOne_->StateColor() : Prefs::GetString(HostLoginData::KEY_SERVER_STATE);
  if (screen_.serverState.HasPage(state)) screen_.serverState.Select(state);
}

// A pick changes only the line here; it is stored and made the home when the player enters.
void ServerChoice::BackFormServerListView(const ServerInfo& server) {
  serverOne_ = server;
  RefreshServerViewGetServerOne();
}

void ServerChoice::SeleceServerViewClickEnter() {
  if (serverOne_) {
    Prefs::SetString(HostLoginData::KEY_SERVER_NAME, serverOne_->name);
    Prefs::SetString(HostLoginData::KEY_SERVER_STATE, serverOne_->StateColor());
    serverOne_->MakeHome();
  }
  screen_.showSelectServer.Select(false);
  isWaitClickEnter_ = false;
}

Routine ServerChoice::CheckNeedShowSpeaker() {
  if (Inst<LocalCache>().hasShowSpeaker ||
      engine::Device::Reachability() == engine::NetworkReachability::NotReachable) {
    co_return;
  }
  std::optional<SpeakerData> notices;
  co_await FetchSpeakerData(notices);
  // The player may have entered while the notices were on their way, so the line must still be
  // showing before the board opens.
  if (notices && notices->IsNeedAutoOpen() && screen_.showSelectServer.Is("true")) {
    OpenFull<SpeakerView>({{kIsOpenByAuto, true}, {kData, *notices}});
  }
}

}  // namespace torvane::loading
