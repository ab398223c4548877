/*
 * Turns the JSON text of a Google sign-in into a server request and acts on the answer. Both entry
 * points take the same path: RequestFor checks the text and builds the request, a private handler
 * receives the reply, and StoreBinding saves the passport or reports the refusal. They part only
 * at the end, where signing in leads to quitting the game and binding closes the current view and
 * signals onBound.
 */
#include "loading/life_cycle/google_account.h"

#include "base/json_text.h"
#include "core/game_system.h"
#include "core/pref_keys.h"
#include "data/host_login_data.h"
#include "engine/prefs.h"
#include "proto/account.h"
#include "services/analytics_service.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/ports/life_cycle.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::loading {
namespace {

// These three stand in for a missing platform code, so the logged number tells which check in
// RequestFor failed.
constexpr int kNoOutcome = -1;
constexpr int kNoAccount = -2;
constexpr int kNoCode = -3;
constexpr int kCancelledByUser = 12501;

void OnGoogleFail(int code) {
  Inst<Connection>().EndRequest();
  // Cancelling gets its own tip and is not logged as a failure.
  if (code == kCancelledByUser) return Tips(MessageKey::AccountInfo_cancelBind);
  Tips(MessageKey::AccountInfo_bindFail);
  LogInfo("google status code:{0}", code);
}

// The request about the account that signed in; a failure is shown to the player instead.
template <class Request>
std::optional<Request> RequestFor(std::string_view text) {
  // Text that does not parse becomes a default Json without "isSuccess", and so ends as
  // kNoOutcome.
  const Json result = Json::Parse(text).value_or(Json());
  if (!result.Contains("isSuccess")) {
    OnGoogleFail(kNoOutcome);
  } else if (ToLower(TextOf(result["isSuccess"])) != "true") {
    // For example, "isSuccess" of "False" with a code of 12501 arrives in OnGoogleFail as a
    // cancellation, while a code that cannot be read as a number becomes -3.
    OnGoogleFail(IntOf(result["code"]).value_or(kNoCode));
  } else if (!result.Contains("id") || !result.Contains("name")) {
    OnGoogleFail(kNoAccount);
  } else {
    return Request{.bindingType = proto::BindingType::GOOGLE,
                   .bindingAccount = TextOf(result["id"]),
                   .bindingAccountName = TextOf(result["name"])};
  }
  return std::nullopt;
}

// False, once the code has been shown, if the server refused.
bool StoreBinding(const proto::GetBindingPassportResp& reply) {
  Inst<Connection>().EndRequest();
  if (reply.code != RetCode::SUCCESS) {
    ReportNetError(reply.code);
    return false;
  }
  // Reached only on SUCCESS, so a refusal leaves the stored uid and passport as they were.
  PlayerPrefKey::DeleteUid();
  engine::Prefs::SetString(PlayerPrefKey::BINDING_PASSPORT, reply.bindingPassport);
  engine::Prefs::SetString(PlayerPrefKey::BINDING_TYPE, "GOOGLE");
  return true;
}

}  // namespace

void GoogleAccount::OnSignIn(std::string_view result) {
  if (const auto request = RequestFor<proto::GetBindingPassportReq>(result)) {
    HandleProcessAnyCode<proto::GetBindingPassportResp>(MsgId::ID_GET_BINDING_PASSPORT, *request,
                                                        &GoogleAccount::OnBindingPassport);
  }
}

void GoogleAccount::OnBindingPassport(const proto::GetBindingPassportResp& reply) {
  if (!StoreBinding(reply)) return;
  if (reply.createUser) Inst<AnalyticsService>().AF_setCustomerLog(AF_CUSTOMER_EVENT::NewGame);
  if (reply.bornKingdomHost) Inst<HostLoginData>().SetBornKingAndHost(*reply.bornKingdomHost);
  PlainAlert(I18NText("Account_restartGameTip"), {this, &GameSystem::Quit});
}

void GoogleAccount::OnBind(std::string_view result) {
  if (const auto request = RequestFor<proto::BindingAccountReq>(result)) {
    HandleProcessAnyCode<proto::GetBindingPassportResp>(MsgId::ID_BINDING_ACCOUNT, *request,
                                                        &GoogleAccount::OnBound);
  }
}

void GoogleAccount::OnBound(const proto::GetBindingPassportResp& reply) {
  if (!StoreBinding(reply)) return;
  CloseCurrent();
  ReportNetSuccess(MsgId::ID_BINDING_ACCOUNT);
  // Emitted last, when the new passport is already in the preferences.
  Inst<AccountBindings>().onBound.Emit();
}

}  // namespace torvane::loading
