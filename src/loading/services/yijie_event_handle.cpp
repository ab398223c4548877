/*
 * Connects the game to a second channel kit, whose answers arrive as JSON text at methods it is
 * given by name. A login goes from OnLogin to the kit, comes back through LoginResult, and counts
 * only after LoginCheck has asked a server about it; then the flags and the current user are set.
 * As with QuickEventHandle, a login of another user than the remembered one returns the game to
 * loading. Start must run first, because requests pass on the activity it finds.
 */
#include "loading/services/yijie_event_handle.h"

#include <charconv>

#include "base/log.h"
#include "config/tables/purchases.h"
#include "core/game_system.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "engine/prefs.h"
#include "loading/services/quick_event_handle.h"
#include "platform/http.h"
#include "rules/shop_util.h"
#include "ui/connection.h"
#include "ui/scene_switch.h"
#include "ui/ui_manager.h"
#include "ui/views.h"

namespace torvane::loading {
namespace {

void BackToLoading() {
  CloseAll();
  Inst<Connection>().DisAbleHeart();
  Inst<LocalCache>().ResetBeforeReLogin();
  YijieEventHandle::clearPassPort();
  UICommon::GotoLoading();
}

// What the blocking fetch of the login check gives back: the body, or none when no answer came.
std::optional<std::string> executeHttpGet(const std::string& url) {
  const platform::HttpClient http(url);
  // The flag is constant, so the fetch cannot be called off and holds up its caller until it ends.
  const platform::StopFlag stop = false;
  auto outcome = http.Perform(stop);
  if (outcome.code != platform::HttpErrCode::COMMAND_SUCCEED) {
    LogError("LoginCheck failed: {0}", outcome.error);
    return std::nullopt;
  }
  return std::move(outcome.body);
}

// Gives 0 to 15, or -1 for a character that is no hex digit; 'b' is 1 + 10 = 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

platform::SecondChannelKit& YijieEventHandle::Kit() { return Inst<platform::SecondChannelKit>(); }

void YijieEventHandle::Start() {
  LogDebug("YijieEventHandle  start ");
  curActivity = Kit().CurrentActivity();
  // A missing activity is only logged, and the later requests still pass curActivity as it is.
  if (!curActivity) LogError("YijieEventHandle: there is no current activity");
}

bool YijieEventHandle::isYijieInitDoing() const { return Kit().getIsYijieInitDoing(); }
bool YijieEventHandle::isYijieInitSuccess() const { return Kit().getIsYijieInitSuccess(); }

// Asks the kit for its state; the IsInitDoing and IsInitSuccess members of this class play no
// part.
bool YijieEventHandle::IsYijieSdkInitSuccess() const {
  return !isYijieInitDoing() && isYijieInitSuccess();
}

void YijieEventHandle::SetListener() { LogDebug("SetListener"); }

void YijieEventHandle::OnLogin() {
  LogDebug("OnLogin");
  // Set before the kit is called, so that an answer cannot be overwritten by the start of its own
  // request.
  IsLoginDoing = true;
  IsLoginSuccess = false;
  onLogin();
}

void YijieEventHandle::onLogin() {
  LogDebug("onLogin");
  // The listener goes in before the login, so the answer has somewhere to go. The kit finds the
  // method by its name, so renaming LoginResult means changing this string too.
  Kit().setLoginListener(curActivity, gameObjectName, "LoginResult");
  Kit().login(curActivity, "Login");
}

void YijieEventHandle::onLogout() {
  LogDebug("onLogout");
  Kit().logout(curActivity, "LoginOut");
}

void YijieEventHandle::DirectQuit() {
  LogDebug("DirectQuit");
  Inst<GameSystem>().Quit();
}

void YijieEventHandle::onPay(const config::Purchase* purchaseItem) {
  if (!purchaseItem) return;
  if (!Config::PurchaseGroupHash().Find(ShopUtil::PurchaseGroupId(*purchaseItem))) return;
  LogDebug("onPay");
}

// Without user data the object stays empty. Numbers are sent as strings, and the kingdom serves as
// both the zone's id and its name.
Json YijieEventHandle::GetGameRoleInfo() const {
  Json::Object role;
  if (const auto user = Data::User()) {
    role = {{"roleId", std::to_string(user->uid)},
            {"roleName", user->name},
            {"roleLevel", std::to_string(user->level)},
            {"zoneId", user->kingdom},
            {"zoneName", user->kingdom},
            {"balance", std::to_string(user->diamond)},
            {"vip", std::to_string(user->vipLevel)},
            {"partyName", std::to_string(user->unionId)},
            {"roleCTime", std::to_string(user->regTime)},
            {"roleLevelMTime", "-1"}};
  }
  return role;
}

void YijieEventHandle::onCreatRole() {
  Kit().setData(curActivity, "createrole", GetGameRoleInfo().Dump());
}

void YijieEventHandle::onEnterGame() {
  // The role data needs a loaded user, but the two reports below are sent either way, with an
  // empty role if there is none.
  if (const auto user = Data::User()) {
    Kit().setRoleData(curActivity, std::to_string(user->uid), user->name,
                      std::to_string(user->level), user->kingdom, user->kingdom);
  }
  const std::string role = GetGameRoleInfo().Dump();
  Kit().setData(curActivity, "enterServer", role);
  Kit().setData(curActivity, "loginGameRole", role);
}

void YijieEventHandle::onUpdateRoleInfo() {
  Kit().setData(curActivity, "levelup", GetGameRoleInfo().Dump());
}

void YijieEventHandle::onExit() {
  LogDebug("onExit");
  // The answer comes to ExitResult, again found by its name.
  Kit().exit(curActivity, gameObjectName, "ExitResult");
}

void YijieEventHandle::clearPassPort() { QuickEventHandle::clearPassPort(); }

void YijieEventHandle::onInitSuccess() {
  IsInitDoing = false;
  IsInitSuccess = true;
}

void YijieEventHandle::onInitFailed() {
  IsInitDoing = false;
  IsInitSuccess = false;
}

void YijieEventHandle::onLoginSuccess(const YijieUser& user) { OnLoginSuccess(user); }
void YijieEventHandle::onLoginFailed() { OnLoginFailed(); }

void YijieEventHandle::onLogoutSuccess() {
  OnLoginFailed();
  BackToLoading();
}

// Takes "0" as a logout, "2" as a failure and "1" as a login still to be checked; other values
// change nothing. Text that does not parse is replaced by a default Json, so it does not stop the
// method.
void YijieEventHandle::LoginResult(std::string_view text) {
  const Json message = Json::Parse(text).value_or(Json());
  const std::string result = message["result"].AsString();
  LogDebug("------------loginResult={0}", result);
  if (result == "0") return onLogoutSuccess();
  if (result == "2") return OnLoginFailed();
  if (result != "1") return;
  // Stays empty when the message has no userinfo; LoginCheck then returns without a request and
  // leaves the flags untouched.
  std::optional<YijieUser> user;
  if (message.Contains("userinfo")) {
    const Json& info = message["userinfo"];
    const std::string id = info["id"].AsString();
    YijieUser read{.channelId = info["channelid"].AsString(),
                   .channelUserId = info["channeluserid"].AsString(),
                   .userName = info["username"].AsString(),
                   .token = info["token"].AsString(),
                   .productCode = info["productcode"].AsString()};
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), read.id);
    // The whole text must be a number that fits. "12a" parses as 12 but stops before the 'a', so
    // end falls short and the login is refused; an overflowing id is caught by error.
    if (id.empty() || error != std::errc() || end != id.data() + id.size()) {
      // The flags stay as they are, as for any login that was not checked.
      return LogError("loginResult: the user id \"{0}\" is not a number", id);
    }
    // The token is kept out of this line.
    LogDebug("## id:{0} channelId:{1} ChannelUserId:{2} UserName:{3} ProductCode:{4}", read.id,
             read.channelId, read.channelUserId, read.userName, read.productCode);
    user = std::move(read);
  }
  LoginCheck(user);
}

// With "0" the kit has handled the exit itself, and the game quits only if data is "true". With
// "1" the game's own confirmation is shown, or hidden if it is already open.
void YijieEventHandle::ExitResult(std::string_view text) {
  LogDebug("------------ExitResult={0}", text);
  const Json message = Json::Parse(text).value_or(Json());
  const std::string result = message["result"].AsString();
  if (result == "0") {
    if (message["data"].AsString() == "true") Inst<GameSystem>().Quit();
  } else if (result == "1") {
    IsQuitConfirm() ? HideQuitConfirm() : CheckShowQuitConfirm();
  }
}

void YijieEventHandle::PayResult(std::string_view text) {
  LogDebug("------------PayResult={0}", text);
}

// Escapes every byte but ASCII letters and digits, even '-' and '.', which URLs allow. '-' is 45,
// so 45 >> 4 = 2 and 45 & 15 = 13 give "%2d". Characters of several bytes become several escapes.
std::string YijieEventHandle::ToUrlEncode(std::string_view text) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string encoded;
  for (const char c : text) {
    // A plain char may be negative, and its shifted value would then index outside digits.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9')) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += digits[byte >> 4];
      encoded += digits[byte & 15];
    }
  }
  return encoded;
}

// Spaces are dropped before pairing, and an odd number of digits gives none. "4F 6b" becomes 4 *
// 16 + 15 = 79 and 6 * 16 + 11 = 107, which is "Ok".
std::optional<std::string> YijieEventHandle::HexToStr(std::string_view mHex) {
  std::string hex;
  for (const char c : mHex) {
    if (c != ' ') hex += c;
  }
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
    // A pair with a bad digit becomes a zero byte instead of ending the conversion, so the result
    // always has half as many bytes as there were digits.
    bytes += static_cast<char>(high < 0 || low < 0 ? 0 : high * 16 + low);
  }
  return bytes;
}

// The reverse of HexToStr, in capitals and without spaces: "Ok" gives "4F6B".
std::string YijieEventHandle::StrToHex(std::string_view mStr) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (const char c : mStr) {
    const auto byte = static_cast<unsigned char>(c);
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

// Each value is encoded on its own, so an '&' or '=' inside a token cannot split the query: "a&b"
// is sent as "a%26b".
std::optional<std::string> YijieEventHandle::createLoginURL(const std::optional<YijieUser>& user) {
  if (!user) return std::nullopt;
  return CP_LOGIN_CHECK_URL + "?app=" + ToUrlEncode(user->productCode) +
         "&sdk=" + ToUrlEncode(user->channelId) + "&uin=" + ToUrlEncode(user->channelUserId) +
         "&sess=" + ToUrlEncode(user->token);
}

// Runs the blocking fetch on the calling thread, so the game waits for the server's reply.
void YijieEventHandle::LoginCheck(const std::optional<YijieUser>& user) {
  const auto url = createLoginURL(user);
  if (!url) return;
  // A check that got no answer at all counts as a refusal.
  const std::string reply = executeHttpGet(*url).value_or("");
  LogDebug("LoginCheck result:{0}", reply);
  // Only the exact text "SUCCESS" is accepted; even a trailing line break makes it a refusal.
  // Reading *user is valid because a URL exists only when there is a user.
  reply == "SUCCESS" ? OnLoginSuccess(*user) : OnLoginFailed();
}

void YijieEventHandle::OnLoginSuccess(const YijieUser& user) {
  LogDebug("OnLoginSuccess");
  nowUserInfo = user;
  const std::string remembered = engine::Prefs::GetString(quickUidKey);
  // The channel is part of the remembered identity, so the same user id under another channel id
  // is normally a different user: channel "a1" with user "77" is kept as "a177".
  const std::string now = user.channelId + user.channelUserId;
  engine::Prefs::SetString(quickUidKey, now);
  // The first login on a device counts as another user's.
  if (remembered != now) BackToLoading();
  // The flags change last, after the user is stored and any return to loading is requested, so a
  // waiter does not resume halfway through.
  IsLoginDoing = false;
  IsLoginSuccess = true;
}

// Serves a failure reported by the kit, a refusal by the check and a logout alike; in each case no
// user remains.
void YijieEventHandle::OnLoginFailed() {
  LogDebug("OnLoginFailed");
  IsLoginDoing = false;
  IsLoginSuccess = false;
  nowUserInfo.reset();
}

}  // namespace torvane::loading
