#include "loading/sequence/channel_sign_in.h"

#include <memory>
#include <utility>

#include "base/log.h"
#include "core/locale.h"
#include "core/pref_keys.h"
#include "data/host_login_data.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "loading/sequence/waits.h"
#include "loading/services/hms_service.h"
#include "loading/services/quick_event_handle.h"
#include "net/network_manager.h"
#include "services/analytics_service.h"
#include "ui/confirm.h"
#include "ui/connection.h"

namespace torvane::loading {

namespace {

// The kits are singletons of the run, which outlives every routine.
template <class Kit>
Routine WaitForInit(Kit* kit, std::string_view failureLine) {
  co_await Until([kit] { return !kit->IsInitDoing; });
  if (!kit->IsInitSuccess) LogInfo("{0}", failureLine);
}

}  // namespace

Routine ChannelSignIn::LoginHms() {
  auto& hms = Inst<HmsService>();
  for (;;) {
    // Shared with the callback, which may come after this routine has been dropped.
    const auto attempt = std::make_shared<std::pair<bool, bool>>(true, false);  // running, success
    hms.LoginSend({this, [attempt, &hms](bool isSuccess, int, std::string name, std::string id) {
                     attempt->second = isSuccess;
                     if (isSuccess) {
                       hms.playerId = std::move(id);
                       hms.displayName = std::move(name);
                     }
                     attempt->first = false;
                   }});
    co_await Until([attempt] { return !attempt->first; });
    if (attempt->second) co_return;
    co_await ShowFailAlert(I18NText("networkTip_hmsFail"));
  }
}

Routine ChannelSignIn::ShowFailAlert(std::string text) {
  isFailAlertShowing_ = true;
  PlainAlert(text, {this, [this] { isFailAlertShowing_ = false; }});
  co_await Until([this] { return !isFailAlertShowing_; });
}

Routine ChannelSignIn::InitQuick() {
  quickInitTime = maxQuickInitTime;
  return WaitForInit(&Inst<QuickEventHandle>(),
                     "_initQuick QuickEventHandle.Inst.IsInitSuccess == false");
}

Routine ChannelSignIn::InitQuickIos() {
  quickIosInitTime = maxQuickIosInitTime;
  return WaitForInit(&Inst<QKGame>(), "_initQuickIos QKGame.Inst.IsInitSuccess == false");
}

Routine ChannelSignIn::LoginQuick() { return LogIn(&Inst<QuickEventHandle>()); }
Routine ChannelSignIn::LoginQuickIos() { return LogIn(&Inst<QKGame>()); }

template <class Kit>
Routine ChannelSignIn::LogIn(Kit* kit) {
  for (;;) {
    kit->OnLogin();
    co_await Until([kit] { return !kit->IsLoginDoing; });
    if (kit->IsLoginSuccess) co_return;
    co_await ShowFailAlert(I18NText("networkTip_quickLoginFail"));
  }
}

void ChannelSignIn::OnQuickBindingPassport(const proto::GetBindingPassportReq& request) {
  isQuickBindingPassportDoing = true;
  Inst<NetworkManager>().BornSocketCheck<proto::GetBindingPassportResp>(
      this, MsgId::ID_GET_BINDING_PASSPORT, request, &ChannelSignIn::OnBindingPassport);
}

void ChannelSignIn::OnBindingPassport(const proto::GetBindingPassportResp& reply) {
  Inst<Connection>().EndRequest();
  if (reply.code != RetCode::SUCCESS) return ReportNetError(reply.code);
  PlayerPrefKey::DeleteUid();
  engine::Prefs::SetString(PlayerPrefKey::BINDING_PASSPORT, reply.bindingPassport);
  if (reply.createUser) {
    isNewUserNeedReport = true;
    Inst<AnalyticsService>().AF_setCustomerLog(AF_CUSTOMER_EVENT::NewGame);
  }
  if (reply.bornKingdomHost) Inst<HostLoginData>().SetBornKingAndHost(*reply.bornKingdomHost);
  isQuickBindingPassportDoing = false;
}

}  // namespace torvane::loading
