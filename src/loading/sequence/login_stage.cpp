#include "loading/sequence/login_stage.h"

#include "core/crash_keys.h"
#include "core/game_system.h"
#include "core/game_utils.h"
#include "core/pref_keys.h"
#include "data/data.h"
#include "data/data_sync.h"
#include "data/host_login_data.h"
#include "data/local_cache.h"
#include "engine/prefs.h"
#include "loading/sequence/waits.h"
#include "net/login_requests.h"
#include "platform/links.h"
#include "proto/login.h"
#include "services/analytics_service.h"
#include "ui/confirm.h"
#include "ui/connection.h"

namespace torvane::loading {
namespace {

using LoginType = proto::LoginResp::LoginType;

std::string UpgradeText(const proto::LoginResp& reply, MessageKey otherwise) {
  return reply.changeLog.empty() ? MessageText(otherwise) : reply.changeLog;
}

void OpenApkUrl() {
  const std::string& url = Inst<LocalCache>().ApkUrl;
  if (url.empty()) return;
  Inst<NetworkManager>().BornSocketReset();
  Inst<platform::Links>().Open(url);
}

// The next loading starts from the gateway, with the device's own passport.
void ForgetAccount() {
  Inst<HostLoginData>().clear();
  engine::Prefs::DeleteKey(PlayerPrefKey::BINDING_TYPE);
  for (const char* key : {HostLoginData::GET_KINGHOST, HostLoginData::GET_HOST_BY_KINGDOM,
                          HostLoginData::GET_QUICK_KINGHOST, HostLoginData::GET_QUICK_HOST_LIST}) {
    engine::Prefs::DeleteKey(key);
  }
}

}  // namespace

Routine LoginStage::Login() {
  Data::Clear();
  proto::LoginReq request = MakeLoginReq(/*reqData=*/true);
  request.uid = PlayerPrefKey::GetUid();
  request.kingdom = Inst<HostLoginData>().BronKingID();
  HandleProcessAnyCode<proto::LoginResp>(MsgId::ID_LOGIN, request, &LoginStage::OnReply);
  co_await Until([this] { return complete_ || filler_.Done(); });
  if (!filler_.Done()) co_return;
  EndFill();
  engine::Prefs::SetString(PlayerPrefKey::LAST_LOGIN_UID, ToText(Data::User()->uid));
}

void LoginStage::OnDispose() { EndFill(); }

void LoginStage::OnReply(const proto::LoginResp& reply) {
  Inst<AnalyticsService>().LogLogin();
  if (reply.userData && reply.userData->user) {
    Inst<CustomCrashlytics>().LoginSuccess(ToText(reply.userData->user->uid));
  }
  switch (reply.code) {
    case RetCode::SUCCESS:
    case RetCode::VERSION_UPGRADE_NOTICE:
      return Accept(reply);
    case RetCode::VERSION_UPGRADE_FORCE:
      return ForceUpgrade(reply);
    case RetCode::SERVER_FAIL:
      return PlainAlert(I18NText("server_fail"), {RunOwner(), &GameSystem::Quit});
    case RetCode::REQUIRE_LOGIN_AGAIN:
      ReportNetError(reply.code);
      return ForgetAccount();
    default:
      LogWarning("The login was refused with {0}", reply.code);
  }
}

void LoginStage::ForceUpgrade(const proto::LoginResp& reply) {
  Inst<LocalCache>().ApkUrl = reply.apkUrl;
  const auto upgrade = [this] {
    isNotAllowEnterGame_ = complete_ = true;
    OpenApkUrl();
  };
  UpgradeConfirm(UpgradeText(reply, MessageKey::Upgrade_force), {this, upgrade},
                 /*upgradeAfterClose=*/true);
}

void LoginStage::Accept(const proto::LoginResp& reply) {
  GameUtils::SetUserUtcOffset(reply.rawOffset);
  Inst<LocalCache>().ApkUrl = reply.apkUrl;
  if (!reply.passport.empty()) {
    engine::Prefs::SetString(PlayerPrefKey::PASSPORT, reply.passport);
    PlayerPrefKey::DeleteUid();
  }
  if (reply.loginType != LoginType::BINDING_PASSPORT) {
    engine::Prefs::DeleteKey(PlayerPrefKey::BINDING_PASSPORT);
  }
  if (reply.code == RetCode::SUCCESS) return FillStore(reply);
  UpgradeConfirm(UpgradeText(reply, MessageKey::Upgrade_notice), {this, &OpenApkUrl},
                 /*upgradeAfterClose=*/false, {this, [this, reply] { FillStore(reply); }});
}

// The store raises no notice while it is filled, and pushes that would change it wait until it is.
void LoginStage::FillStore(const proto::LoginResp& reply) {
  if (holdingMessages_) return;  // a second tap of the dialog
  holdingMessages_ = true;
  Inst<NetworkManager>().HoldMessages();
  filler_.Start([this, reply] {
    Data::SetTimeOffset(reply.timeOffset);
    Data::Init(reply);
    isNewGame_ = reply.loginType == LoginType::NEW_USER;
  });
}

void LoginStage::EndFill() {
  filler_.Join();
  if (!std::exchange(holdingMessages_, false)) return;
  if (auto* net = InstIfMade<NetworkManager>()) net->ReleaseMessages();
}

}  // namespace torvane::loading
