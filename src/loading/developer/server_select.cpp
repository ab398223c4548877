/*
 * Runs the developer's login panel: it picks a network, stores the account to log in with and
 * passes the typed host to the callback. The chosen network sits in a registry object instead of
 * the panel, so the static GatewayUrl can read it without an instance. Login writes the uid and
 * passport preferences before it calls the callback, so the receiver finds them stored.
 * Separately, the download button starts a chain: list request, reply, removal of the old file,
 * queued download and a new check for the file.
 */
#include "loading/developer/server_select.h"

#include <filesystem>

#include "base/format.h"
#include "base/json_text.h"
#include "base/log.h"
#include "base/text.h"
#include "core/download_mgr.h"
#include "core/pref_keys.h"
#include "core/settings.h"
#include "engine/prefs.h"
#include "platform/expansion_file.h"
#include "platform/http.h"
#include "ui/tips.h"

namespace torvane::loading {
namespace {

constexpr char kShowKey[] = "debugServerSelect";
// Asks the server for a new account.
constexpr char kNewUserPassport[] = "0";
constexpr float kUidFontSize = 18;
constexpr double kBytesPerMebibyte = 1048576;

// Outlasts the panel, which is made anew for each loading.
struct WhichNet {
  // False at first, so the test gateway applies until the other network is picked.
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
  // The release gateways form a list of which the first entry is taken; an empty list gives an
  // empty text.
  return settings.GATEWAY_SERVER.empty() ? "" : settings.GATEWAY_SERVER.front();
}

int64_t UIDebugServerSelectUI::GetUidInPrefs() { return PlayerPrefKey::GetUid(); }

void UIDebugServerSelectUI::OnConstruct() {
  login.onClick.Set(this, &UIDebugServerSelectUI::Login);
  debugNet.onClick.Set(this, [this] { UseReleaseNet(false); });
  rcNet.onClick.Set(this, [this] { UseReleaseNet(true); });
  newUser.onClick.Set(this, [this] {
    loginUid.SetEnabled(!newUser.IsSelected());
    loginUid.SetFontSize(kUidFontSize);
  });
  downObb.onClick.Set(this, &UIDebugServerSelectUI::DownloadObb);
  // Applies the remembered choice to the new panel's buttons, which also writes the same value
  // back.
  UseReleaseNet(Inst<WhichNet>().release);
  // A stored uid of 0 or less leaves the input as it is.
  if (const int64_t uid = GetUidInPrefs(); uid > 0) loginUid.SetText(ToText(uid));
  CheckObb();
}

void UIDebugServerSelectUI::UseReleaseNet(bool release) {
  Inst<WhichNet>().release = release;
  debugNet.SetSelected(!release);
  rcNet.SetSelected(release);
  if (!errorTip.GetText().empty()) errorTip.SetText("");
}

void UIDebugServerSelectUI::CheckObb() {
  const auto& obb = Inst<platform::ObbService>();
  std::error_code error;
  // The folder is tested first, so the path is asked for only when there is one. The error code
  // overload makes a failing file system count as "not exist" instead of throwing.
  const bool exists = obb.HasExpansionFolder() &&
                      std::filesystem::is_regular_file(obb.GetMainOBBPathWithoutCheckFile(), error);
  obbTips.SetText(exists ? "obb file exist!" : "obb file not exist!");
}

void UIDebugServerSelectUI::DownloadObb() {
  platform::HttpClient request(Inst<Settings>().FLIST_PHP_URL_TEST, "",
                               {this, &UIDebugServerSelectUI::OnObbList});
  request.Headers = {{"sign", Inst<Settings>().GATEWAY_SIGN},
                     {"targetos", DownloadMgr::TARGET_PLATFORM}};
  request.OnHttpClient();
}

void UIDebugServerSelectUI::OnObbList(int code, const std::string& body, const std::string&) {
  if (code != platform::HttpErrCode::COMMAND_SUCCEED) return;
  const Json reply = Json::Parse(body).value_or(Json());
  if (IntOf(reply["retCode"]) != 0) return;
  auto& downloads = Inst<DownloadMgr>();
  downloads.SetZipCdnUrl(TextOf(reply["cdn"]));
  // The file list comes as text inside the reply, so it needs a second parse of its own.
  const Json list = Json::Parse(TextOf(reply["flist"])).value_or(Json());
  const Json& archive = list["fullzip"];

  // Without the shared storage the file has no place; nothing is written anywhere else.
  const auto& obb = Inst<platform::ObbService>();
  if (!obb.HasExpansionFolder())
    return OnObbDownloaded(platform::DownloadErrCode::DOWNLOAD_ERR, "");
  const Path path = obb.GetMainOBBPathWithoutCheckFile();
  std::error_code error;
  // CheckObb looks at existence alone, so an old file left here would still be reported as present
  // after a failed download. The error is ignored because a missing file is no obstacle.
  std::filesystem::remove(path, error);
  DownloadMgr::AddDownloadEvent(downloads.DownLoadZipUrl(TextOf(archive["name"])), path,
                                TextOf(archive["md5"]),
                                {this, &UIDebugServerSelectUI::OnObbDownloaded},
                                {this, &UIDebugServerSelectUI::OnObbProgress});
}

void UIDebugServerSelectUI::OnObbProgress(int64_t received, int64_t total) {
  // The divisor is a double, so 1572864 bytes count as 1.5 and not as 1.
  obbTips.SetText(Format("{0}M/{1}M", received / kBytesPerMebibyte, total / kBytesPerMebibyte));
}

void UIDebugServerSelectUI::OnObbDownloaded(int code, const std::string&) {
  LogDebug("download done");
  PlainTips(code != platform::DownloadErrCode::SUCC ? "download obb fail" : "download obb success",
            TIPSICON::NORMAL);
  // Looks at the disk again, which also replaces the last progress text.
  CheckObb();
}

void UIDebugServerSelectUI::Login() {
  // Text that is no number counts as 0 and so takes the branch without a uid.
  const int64_t uid = ParseLong(loginUid.GetText()).value_or(0);
  if (uid < 1) {
    PlayerPrefKey::DeleteUid();
    // Without this choice the stored passport stays, even though the uid is deleted.
    if (newUser.IsSelected()) engine::Prefs::SetString(PlayerPrefKey::PASSPORT, kNewUserPassport);
  } else {
    PlayerPrefKey::SaveUid(uid);
    const std::string passport = Trim(passortTxt.GetText());
    // A typed passport is stored for the release network only; an empty one keeps what was stored
    // before.
    if (Inst<WhichNet>().release && !passport.empty()) {
      engine::Prefs::SetString(PlayerPrefKey::PASSPORT, passport);
    }
  }
  _serverSelectCallback(Trim(pointHost.GetText()));
}

}  // namespace torvane::loading
