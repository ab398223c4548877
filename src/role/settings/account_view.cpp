/*
 * Shows which outside account the game is bound to and lets the player bind, switch or log out.
 * The confirmation screen starts Google calls through the platform layer, while Facebook goes
 * through FacebookAccount: sign-in, name query, then a server request that returns a passport. The
 * passport and its type are kept in the preferences, which AccountInfoView reads back to decide
 * what to show. Binding announces itself through onBound so that the account screen refreshes;
 * switching and logging out end in an alert that closes the game.
 */
#include "role/settings/account_view.h"

#include <exception>

#include "core/game_system.h"
#include "core/locale.h"
#include "core/pref_keys.h"
#include "data/data.h"
#include "data/host_login_data.h"
#include "engine/prefs.h"
#include "platform/analytics.h"
#include "platform/google_sign_in.h"
#include "proto/account.h"
#include "proto/user_records.h"
#include "role/settings/param_keys.h"
#include "services/analytics_service.h"
#include "toolkit/text/markup.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/ports/life_cycle.h"
#include "ui/requester.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::settings {
namespace {

constexpr const char* kFacebook = "FACEBOOK";
constexpr const char* kPermission = "public_profile";

void StorePassport(const std::string& passport, const std::string& type) {
  // The stored uid belongs to the account used so far, so it is dropped before the new passport is
  // written.
  PlayerPrefKey::DeleteUid();
  engine::Prefs::SetString(PlayerPrefKey::BINDING_PASSPORT, passport);
  engine::Prefs::SetString(PlayerPrefKey::BINDING_TYPE, type);
}

// Tells the player that the game must start again, and closes it at his OK.
void RestartTip();

// A failure is logged and goes no further, so the caller carries on: a log-out still clears the
// local data when the Google call throws.
void CallGoogle(const std::string& method) {
  try {
    Inst<platform::GoogleSignIn>().Call(method);
  } catch (const std::exception& error) {
    LogInfo("{0}", error.what());
  }
}

// The Facebook roads, which outlive the window that starts them: the sign-in and the server's
// answer both come later.
class FacebookAccount : public Requester {
 public:
  void Bind() {
    if (!Started()) return;
    // The loading mask stays up through sign-in, name query and request. Each way out must
    // therefore call EndRequest: Failed does so, and so do both reply handlers in Send.
    Inst<Connection>().AddRequestMaskLoading();
    Kit().LogIn({kPermission}, {this, [this](const auto& result) { SignedIn(result, true); }});
  }

  void Switch() {
    if (!Started()) return;
    // The mask is added only after the player agrees, so declining leaves nothing to undo.
    Confirm(MessageKey::AccountInfo_confirm,
            {this,
             [this] {
               Inst<Connection>().AddRequestMaskLoading();
               // Signs out first, so that the sign-in does not simply go on with the account
               // already in use.
               Kit().LogOut();
               Kit().LogIn({kPermission},
                           {this, [this](const auto& result) { SignedIn(result, false); }});
             }},
            {}, "FB", "FB");
  }

 private:
  static platform::SocialKit& Kit() { return Inst<platform::SocialKit>(); }

  static bool Started() {
    // Tested before the mask is added, so this early return leaves no mask behind.
    if (Kit().IsInitialized()) return true;
    PlainTips("Facebook Initialized Fail.", TIPSICON::NORMAL);
    return false;
  }

  static void Failed(bool cancelled, bool bind, const std::string& error) {
    // Comes first, so that the mask is gone before the player sees the tip. The tip follows from
    // both flags: a cancelled switch, for instance, shows AccountInfo_cancelLogin.
    Inst<Connection>().EndRequest();
    if (!error.empty()) LogInfo("facebook: {0}", error);
    if (bind)
      return Tips(cancelled ? MessageKey::AccountInfo_cancelBind
                            : MessageKey::AccountInfo_bindFail);
    Tips(cancelled ? MessageKey::AccountInfo_cancelLogin : MessageKey::AccountInfo_loginFail);
  }

  // The bind flag travels with the callbacks up to Send, where it picks the request.
  void SignedIn(const platform::SocialKit::LogInResult& result, bool bind) {
    if (!Kit().IsLoggedIn() || result.cancelled)
      return Failed(result.cancelled, bind, result.error);
    Kit().QueryName({this, [this, bind](bool cancelled, std::optional<std::string> name) {
                       // Only a lost sign-in stops the work here. If the query is cancelled or
                       // brings no name while the player is still signed in, the request goes out
                       // with an empty name.
                       if (!Kit().IsLoggedIn()) return Failed(cancelled, bind, "");
                       Send(bind, name.value_or(""));
                     }});
  }

  void Send(bool bind, const std::string& name) {
    const std::string id = Kit().UserId();
    if (bind) {
      // Takes replies of any code, because a refusal must also bring the mask down; that is why
      // EndRequest stands before the test of the code.
      return HandleProcessAnyCode<proto::GetBindingPassportResp>(
          MsgId::ID_BINDING_ACCOUNT,
          proto::BindingAccountReq{.bindingType = proto::BindingType::FACEBOOK,
                                   .bindingAccount = id,
                                   .bindingAccountName = name},
          [](const proto::GetBindingPassportResp& reply) {
            Inst<Connection>().EndRequest();
            if (reply.code != RetCode::SUCCESS) return ReportNetError(reply.code);
            CloseCurrent();
            ReportNetSuccess(MsgId::ID_BINDING_ACCOUNT);
            // Must come before the signal: the account screen's refresh reads the passport from
            // the preferences and would otherwise still find it missing.
            StorePassport(reply.bindingPassport, kFacebook);
            Inst<AccountBindings>().onBound.Emit();
          });
    }
    HandleProcessAnyCode<proto::GetBindingPassportResp>(
        MsgId::ID_GET_BINDING_PASSPORT,
        proto::GetBindingPassportReq{.bindingType = proto::BindingType::FACEBOOK,
                                     .bindingAccount = id,
                                     .bindingAccountName = name},
        [](const proto::GetBindingPassportResp& reply) {
          Inst<Connection>().EndRequest();
          if (reply.code != RetCode::SUCCESS) return ReportNetError(reply.code);
          StorePassport(reply.bindingPassport, kFacebook);
          if (reply.createUser) {
            Inst<AnalyticsService>().AF_setCustomerLog(AF_CUSTOMER_EVENT::NewGame);
          }
          // The reply names a home kingdom and host only in some cases; without them the stored
          // ones are left alone.
          if (reply.bornKingdomHost) {
            Inst<HostLoginData>().SetBornKingAndHost(*reply.bornKingdomHost);
          }
          RestartTip();
        });
  }
};

void RestartTip() {
  // Tied to the FacebookAccount instance, which outlives the windows, so the OK button still works
  // after the screen that led here has closed.
  PlainAlert(I18NText("Account_restartGameTip"), {&Inst<FacebookAccount>(), &GameSystem::Quit});
}

}  // namespace

// The account screen.

void AccountInfoView::SetData() {
  const auto user = Data::User();
  UI->playerIcon.InitSelf();
  UI->gameId.SetText(std::to_string(user->uid));
  UI->gButton.platform.Select(GetPlatformName());
  UI->gButton.SetText(GetPlatformNameFirstUp());
  UI->fbButton.platform.Select("facebook");
  UI->fbButton.SetText("Facebook");

  const std::string passport = engine::Prefs::GetString(PlayerPrefKey::BINDING_PASSPORT);
  const std::string type = engine::Prefs::GetString(PlayerPrefKey::BINDING_TYPE);
  // The stored passport decides whether there is a binding, and the type only how it is shown.
  // With a passport and the type GOOGLE, bindingType becomes 2, the value Logout later takes for
  // Google.
  if (passport.empty()) {
    // A log-out on this screen is still shown as the binding it was, until the game closes.
    const bool shown = bindingType >= 1 && bindingType <= 4;
    UI->binding.Select(shown);
    UI->idPosGraph.SetHeight(shown ? 22 : 48);
  } else {
    UI->binding.Select(false);
    const auto platform = [&](int kind, const char* label) {
      bindingType = kind;
      UI->loginType.SetText(label);
      UI->login.Select("platformLogin");
      UI->loginId.SetText(toolkit::EscapeMarkup(user->platformBindingAccountName));
    };
    if (type == "GOOGLE") {
      platform(2, "Google:");
    } else if (type == "GAMECENTER") {
      platform(3, "Apple:");
    } else if (type == "HUAWEI") {
      platform(4, "HUAWEI:");
    } else {
      // For other types the kind comes from the user record, and the labels are filled only if
      // that says Facebook.
      bindingType = static_cast<int>(user->bindingType);
      if (user->bindingType == proto::User::BindingType::FACEBOOK) {
        UI->loginType.SetText("Facebook:");
        UI->login.Select("facebookLogin");
        UI->loginId.SetText(toolkit::EscapeMarkup(user->bindingAccountName));
      }
    }
    UI->idPosGraph.SetHeight(22);
  }
  UI->gButton.SetVisible(true);
}

void AccountInfoView::Handle() {
  RegisterOpenWindow(UI->fbButton, ViewId::AccountConfirmView,
                     {{kOperateType, std::string("facebook")}});
  RegisterOpenWindow(UI->gButton, ViewId::AccountConfirmView, {{kOperateType, GetPlatformName()}});
  UI->logoutButton.onClick.Set(this, &AccountInfoView::Logout);
  // A binding made from the confirmation window reaches this screen through the signal, so it need
  // not be opened again.
  Inst<AccountBindings>().onBound.Add(this, &AccountInfoView::Refresh);
}

void AccountInfoView::Logout() {
  // Copied at the tap, so a refresh while the question is open cannot change which account is
  // signed out.
  const int kind = bindingType;
  const std::string name = kind == 1 ? "Facebook" : kind == 2 ? "Google" : "";
  auto& confirm = Confirm(MessageKey::AccountInfo_logout,
                          {this,
                           [kind] {
                             // The kit is signed out first and the local traces go next: uid,
                             // passport and host data. BINDING_TYPE may stay, since SetData
                             // ignores it once the passport is empty.
                             if (kind == 2) CallGoogle("logout");
                             if (kind == 1) Inst<platform::SocialKit>().LogOut();
                             PlayerPrefKey::DeleteUid();
                             engine::Prefs::DeleteKey(PlayerPrefKey::BINDING_PASSPORT);
                             Inst<HostLoginData>().clear();
                             RestartTip();
                           }},
                          {}, name);
  // Logging out leaves only the restart.
  MarkEndsProgram(confirm.GetChild("yesBtn"));
}

// The confirmation.

void AccountConfirmView::SetData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string operateType = Read(kOperateType);
  };
  // Kept in a member because the button handlers read it at the tap, after the arguments object is
  // gone.
  operateType_ = ReadArgs<Args>().operateType;
  UI->operateType.Select(operateType_);
  UI->bindButton.platform.Select(operateType_);
  UI->loginButton.platform.Select(operateType_);
}

void AccountConfirmView::Handle() {
  UI->bindButton.onClick.Set(this, [this] {
    if (operateType_ == "facebook") return Inst<FacebookAccount>().Bind();
    if (operateType_ == "google") CallGoogle("bind");
  });
  UI->loginButton.onClick.Set(this, [this] {
    if (operateType_ == "facebook") return Inst<FacebookAccount>().Switch();
    if (operateType_ != "google") return;
    // Google's question is asked here; Facebook's is asked inside Switch, after its check that the
    // kit is ready.
    Confirm(MessageKey::AccountInfo_confirm, {this, [] { CallGoogle("login"); }}, {}, "Google",
            "Google");
  });
}

// The phone maker's edition.

void HMSAccountInfoView::SetData() {
  UI->playerIcon.InitSelf();
  UI->gameId.SetText(std::to_string(Data::User()->uid));
  // The label is fixed: this edition reads neither the stored passport nor its type.
  UI->loginType.SetText("HUAWEI:");
  UI->loginId.SetText(toolkit::EscapeMarkup(Data::User()->platformBindingAccountName));
}

}  // namespace torvane::settings
