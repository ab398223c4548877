#include "loading/developer/server_select.h"

#include "base/text.h"
#include "core/pref_keys.h"
#include "core/settings.h"
#include "engine/prefs.h"

namespace torvane::loading {
namespace {

constexpr char kShowKey[] = "debugServerSelect";
// Asks the server for a new account.
constexpr char kNewUserPassport[] = "0";

// Outlasts the panel, which is made anew for each loading.
struct WhichNet {
  bool release = false;
};

}  // namespace

bool UIDebugServerSelectUI::IsDebugPop() {
  return Inst<Settings>().DEVELOPER && engine::Prefs::GetInt(kShowKey, 1) == 1;
}

void UIDebugServerSelectUI::SaveDebugPop() { engine::Prefs::SetInt(kShowKey, 1); }

std::string UIDebugServerSelectUI::GatewayUrl() {
  const Settings& settings = Inst<Settings>();
  if (!Inst<WhichNet>().release) return settings.GATEWAY_SERVER_TEST;
  return settings.GATEWAY_SERVER.empty() ? "" : settings.GATEWAY_SERVER.front();
}

void UIDebugServerSelectUI::OnConstruct() {
  login.onClick.Set(this, &UIDebugServerSelectUI::Login);
  debugNet.onClick.Set(this, [this] { UseReleaseNet(false); });
  rcNet.onClick.Set(this, [this] { UseReleaseNet(true); });
  newUser.onClick.Set(this, [this] { loginUid.SetEnabled(!newUser.IsSelected()); });
  UseReleaseNet(Inst<WhichNet>().release);
  if (const int64_t uid = PlayerPrefKey::GetUid(); uid > 0) loginUid.SetText(ToText(uid));
}

void UIDebugServerSelectUI::UseReleaseNet(bool release) {
  Inst<WhichNet>().release = release;
  debugNet.SetSelected(!release);
  rcNet.SetSelected(release);
}

void UIDebugServerSelectUI::Login() {
  const int64_t uid = ParseLong(loginUid.GetText()).value_or(0);
  if (uid < 1) {
    PlayerPrefKey::DeleteUid();
    if (newUser.IsSelected()) engine::Prefs::SetString(PlayerPrefKey::PASSPORT, kNewUserPassport);
  } else {
    PlayerPrefKey::SaveUid(uid);
    const std::string passport = Trim(passortTxt.GetText());
    if (Inst<WhichNet>().release && !passport.empty()) {
      engine::Prefs::SetString(PlayerPrefKey::PASSPORT, passport);
    }
  }
  onLogin_(Trim(pointHost.GetText()));
}

}  // namespace torvane::loading
