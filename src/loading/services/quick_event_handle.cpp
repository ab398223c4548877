/*
 * Passes the game's requests on to the channel kit and turns the kit's answers into flags, a
 * current user and, where needed, a return to the loading scene. A login raises IsLoginDoing, and
 * the answer lowers it after setting the user, which is what a waiting coroutine watches for. The
 * uid kept in the preferences decides whether a login belongs to another user, whose arrival drops
 * the session. QKGame keeps the same kind of state under the same preference key, but makes no
 * calls to the kit.
 */
#include "loading/services/quick_event_handle.h"

#include "base/format.h"
#include "base/log.h"
#include "config/tables/purchases.h"
#include "core/game_system.h"
#include "core/pref_keys.h"
#include "data/data.h"
#include "data/host_login_data.h"
#include "data/local_cache.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "rules/shop_util.h"
#include "rules/titles.h"
#include "ui/connection.h"
#include "ui/scene_switch.h"
#include "ui/ui_manager.h"
#include "ui/views.h"

namespace torvane::loading {
namespace {

using platform::ChannelFunction;
using platform::ChannelUser;
using RoleReport = platform::ChannelKit::RoleReport;

// The token is a credential, and stays out of the log.
std::string Describe(const ChannelUser& user) {
  return Format("uid: {0} ,username: {1}, msg: {2}", user.uid, user.userName, user.errMsg);
}

std::string Describe(const platform::ChannelPayResult& result) {
  return Format("orderId: {0}, cpOrderId: {1} ,extraParam{2}", result.orderId, result.cpOrderId,
                result.extraParam);
}

// What a new channel user, an account switch or a logout leads to.
void BackToLoading() {
  // The old session is taken down before the scene changes: windows, heartbeat, cached data and
  // stored account go first, so that the new loading does not start from the previous user's
  // state.
  CloseAll();
  Inst<Connection>().DisAbleHeart();
  Inst<LocalCache>().ResetBeforeReLogin();
  QuickEventHandle::clearPassPort();
  UICommon::GotoLoading();
}

// The store group of a pack, which names it to the kit.
Ptr<const config::PurchaseGroup> GroupOf(const config::Purchase* purchaseItem) {
  // Null stands for both a missing pack and a pack whose group is not in the table, so callers
  // need only one test.
  if (!purchaseItem) return nullptr;
  return Config::PurchaseGroupHash().Find(ShopUtil::PurchaseGroupId(*purchaseItem));
}

}  // namespace

platform::ChannelKit& QuickEventHandle::Kit() { return Inst<platform::ChannelKit>(); }

// The constructor calls this, so creating the object is what registers it for the kit's answers.
void QuickEventHandle::SetListener() {
  LogDebug("SetListener");
  Kit().SetListener(this);
}

void QuickEventHandle::OnLogin() {
  LogDebug("OnLogin");
  // The flags are set before the kit is asked; an answer that came during the call would otherwise
  // be overwritten and leave the waiter waiting.
  IsLoginDoing = true;
  IsLoginSuccess = false;
  onLogin();
}

// Leaves the flags alone, so code that waits on IsLoginDoing must start from OnLogin instead.
void QuickEventHandle::onLogin() {
  LogDebug("onLogin");
  Kit().Login();
}

// Only asks for the logout. The user and the flags are reset when onLogoutSuccess arrives.
void QuickEventHandle::onLogout() {
  LogDebug("onLogout");
  Kit().Logout();
}

void QuickEventHandle::DirectQuit() {
  LogDebug("DirectQuit");
  Kit().Exit();
}

void QuickEventHandle::onPay(const config::Purchase* purchaseItem) {
  const auto group = GroupOf(purchaseItem);
  // A group also proves that purchaseItem is not null, which the lines below rely on.
  if (!group) return;
  LogDebug("onPay");
  const auto user = Data::User();
  // Price and amount are equal because the count is fixed at 1. The player's uid travels in
  // extrasParams, which stays empty while no user data is loaded.
  Kit().Pay({.goodsID = purchaseItem->PurchaseKey,
             .goodsName = group->Title,
             .goodsDesc = group->Description,
             .quantifier = "份",
             .cpOrderID = purchaseItem->PurchaseKey,
             .extrasParams = user ? std::to_string(user->uid) : "",
             .price = purchaseItem->Price,
             .amount = purchaseItem->Price,
             .count = 1},
            GetGameRoleInfo());
}

// Works before the player's data is loaded too: the fields then keep their defaults. The union id
// fills three fields, so union 42 gives "42" as partyName, partyId and partyRoleId.
platform::ChannelRole QuickEventHandle::GetGameRoleInfo() const {
  platform::ChannelRole role;
  if (const auto user = Data::User()) {
    const std::string unionId = std::to_string(user->unionId);
    role.gameRoleBalance = std::to_string(user->diamond);
    role.gameRoleID = std::to_string(user->uid);
    role.gameRoleLevel = std::to_string(user->level);
    role.gameRoleName = user->name;
    role.partyName = unionId;
    role.serverID = role.serverName = user->kingdom;
    role.vipLevel = std::to_string(user->vipLevel);
    role.roleCreateTime = std::to_string(user->regTime);
    role.partyId = role.partyRoleId = unionId;
    role.partyRoleName = UICommon::UnionOfficerStr(user->unionOfficer);
  }
  // Power lives in a record of its own, so it can be present or absent independently of the user.
  if (const auto power = Data::UserPower()) role.gameRolePower = std::to_string(power->power);
  return role;
}

// The name serves the log alone; the kit is told the event by the report value.
void QuickEventHandle::ReportRole(RoleReport report, std::string_view name) {
  LogDebug("{0}", name);
  Kit().ReportRole(report, GetGameRoleInfo());
}

void QuickEventHandle::onCreatRole() { ReportRole(RoleReport::Create, "onCreatRole"); }
void QuickEventHandle::onEnterGame() { ReportRole(RoleReport::EnterGame, "onEnterGame"); }
void QuickEventHandle::onUpdateRoleInfo() { ReportRole(RoleReport::Update, "onUpdateRoleInfo"); }

void QuickEventHandle::onExit() {
  LogDebug("onExit");
  if (Kit().hasExitDialog) return Kit().Exit();
  IsQuitConfirm() ? HideQuitConfirm() : CheckShowQuitConfirm();
}

void QuickEventHandle::onExitCancel() {
  if (IsQuitConfirm()) HideQuitConfirm();
}

// Exits even if no confirmation is open; the check only avoids hiding a dialog that is not there.
void QuickEventHandle::onExitConfirm() {
  if (IsQuitConfirm()) HideQuitConfirm();
  Kit().Exit();
}

// quickUidKey is left out on purpose of the list: the next login still has to be compared with the
// remembered user. QKGame and YijieEventHandle clear their accounts through this method as well,
// so a key added here affects all three.
void QuickEventHandle::clearPassPort() {
  for (const char* key : {PlayerPrefKey::BINDING_PASSPORT, PlayerPrefKey::BINDING_TYPE,
                          HostLoginData::KEY_BORN_KINGDOM, HostLoginData::GET_KINGHOST,
                          HostLoginData::GET_HOST_BY_KINGDOM, HostLoginData::GET_QUICK_KINGHOST,
                          HostLoginData::GET_QUICK_HOST_LIST}) {
    engine::Prefs::DeleteKey(key);
  }
}

void QuickEventHandle::showLog(std::string_view title, std::string_view message) {
  LogDebug(">>>>>>>>>>>>>>> title: {0}, message: {1}", title, message);
}

void QuickEventHandle::onShowToolbar() { Kit().ShowToolbar(true); }
void QuickEventHandle::onHideToolbar() { Kit().ShowToolbar(false); }
void QuickEventHandle::onEnterUserCenter() { Kit().CallFunction(ChannelFunction::UserCenter); }
void QuickEventHandle::onEnterBBS() { Kit().CallFunction(ChannelFunction::Forum); }
void QuickEventHandle::onEnterCustomer() { Kit().CallFunction(ChannelFunction::Customer); }

void QuickEventHandle::onGetGoodsInfos() {
  LogDebug("onGetGoodsInfos");
  Kit().CallFunction(ChannelFunction::GoodsInfos);
}

// Stops the game's clock, which stays at 0 until onResumeGame sets it to 1, whatever the scale was
// before the pause.
void QuickEventHandle::onPauseGame() {
  engine::Time::SetTimeScale(0);
  Kit().CallFunction(ChannelFunction::PauseGame);
}

void QuickEventHandle::onResumeGame() { engine::Time::SetTimeScale(1); }
void QuickEventHandle::onUserId() { showLog("userId", Kit().UserId()); }

int QuickEventHandle::GetChannelType() {
  showLog("channelType", std::to_string(Kit().channelType));
  return Kit().channelType;
}

std::string QuickEventHandle::GetChannelName() {
  showLog("channelName", Kit().channelName);
  return Kit().channelName;
}

// The answer goes to the log only; the caller gets nothing back.
void QuickEventHandle::onFuctionSupport(ChannelFunction type) {
  showLog("fuctionSupport", Kit().IsFunctionSupported(type) ? "yes" : "no");
}

void QuickEventHandle::onGetConfigValue(const std::string& key) {
  showLog("onGetConfigValue", key + ": " + Kit().ConfigValue(key));
}

void QuickEventHandle::onOk() {
  if (messageBox) messageBox->SetVisible(false);
}

// Either answer ends IsInitDoing, so a waiter must read IsInitSuccess afterwards to learn which
// one came.
void QuickEventHandle::onInitSuccess() {
  showLog("onInitSuccess", "");
  IsInitDoing = false;
  IsInitSuccess = true;
}

void QuickEventHandle::onInitFailed(const std::string& errMsg) {
  showLog("onInitFailed", "msg: " + errMsg);
  IsInitDoing = false;
  IsInitSuccess = false;
}

void QuickEventHandle::onLoginSuccess(const ChannelUser& user) {
  showLog("onLoginSuccess", Describe(user));
  // The result can be ignored, because a changed user has already been sent back to loading inside
  // the call.
  OnLoginSuccess(user);
}

void QuickEventHandle::onSwitchAccountSuccess(const ChannelUser& user) {
  showLog("onLoginSuccess", Describe(user));
  clearPassPort();
  // A switch goes back to loading exactly once. With "7" remembered, a switch to "8" returns there
  // inside OnLoginSuccess, which gives true; a switch to "7" again gives false, and the return is
  // made here.
  if (!OnLoginSuccess(user)) BackToLoading();
}

void QuickEventHandle::onLoginFailed(const std::string& errMsg) {
  showLog("onLoginFailed", "msg: " + errMsg);
  OnLoginFailed();
}

// Shares the reset of a failed login, then leaves the scene. The remembered uid survives, so the
// same user signing in next does not count as another one.
void QuickEventHandle::onLogoutSuccess() {
  showLog("onLogoutSuccess", "");
  OnLoginFailed();
  BackToLoading();
}

// The three payment answers are only logged; no goods are granted from here.
void QuickEventHandle::onPaySuccess(const platform::ChannelPayResult& result) {
  showLog("onPaySuccess", Describe(result));
}

void QuickEventHandle::onPayCancel(const platform::ChannelPayResult& result) {
  showLog("onPayCancel", Describe(result));
}

void QuickEventHandle::onPayFailed(const platform::ChannelPayResult& result) {
  showLog("onPayFailed", Describe(result));
}

void QuickEventHandle::onExitSuccess() {
  showLog("onExitSuccess", "");
  Kit().Exit();
}

void QuickEventHandle::onSucceed(const std::string& infos) { showLog("onSucceed", infos); }
void QuickEventHandle::onFailed(const std::string& message) {
  showLog("onFailed", "msg: " + message);
}

bool QuickEventHandle::OnLoginSuccess(const ChannelUser& user) {
  LogDebug("OnLoginSuccess");
  nowUserInfo = user;
  // The old uid must be read before the next line replaces it. With nothing stored, uid "7" counts
  // as another user; a second login of "7" does not.
  const std::string remembered = engine::Prefs::GetString(quickUidKey);
  engine::Prefs::SetString(quickUidKey, user.uid);
  // The first login on a device counts as another user's.
  const bool isAnotherUser = remembered != user.uid;
  if (isAnotherUser) BackToLoading();
  // Lowered only after the user is stored and any return to loading is requested, so a waiter that
  // resumes sees the finished state.
  IsLoginDoing = false;
  IsLoginSuccess = true;
  return isAnotherUser;
}

// Also used for a logout: in both cases nobody is signed in and the current user is emptied.
void QuickEventHandle::OnLoginFailed() {
  LogDebug("OnLoginFailed");
  IsLoginDoing = false;
  IsLoginSuccess = false;
  nowUserInfo = {};
}

// onLogin only logs in this class, so IsLoginDoing stays raised until onLoginSuccess,
// onLoginFailed or onLogoutSuccess is called.
void QKGame::OnLogin() {
  LogDebug("OnLogin");
  IsLoginDoing = true;
  IsLoginSuccess = false;
  onLogin();
}

void QKGame::onInit() { LogDebug("onInit"); }
void QKGame::onLogin() { LogDebug("onLogin"); }
void QKGame::onLogout() { LogDebug("onLogout"); }

void QKGame::onInitSuccess() {
  IsInitDoing = false;
  IsInitSuccess = true;
}

void QKGame::onInitFailed() {
  IsInitDoing = false;
  IsInitSuccess = false;
}

void QKGame::onLoginSuccess(std::string quickIosUid, std::string quickIosName,
                            std::string quickIosToken) {
  OnLoginSuccess(std::move(quickIosUid), std::move(quickIosName), std::move(quickIosToken));
}

void QKGame::onLoginFailed() { OnLoginFailed(); }

void QKGame::onLogoutSuccess() {
  OnLoginFailed();
  BackToLoading();
}

// Quits through the game itself, where QuickEventHandle leaves the exit to the kit.
void QKGame::DirectQuit() {
  LogDebug("DirectQuit");
  Inst<GameSystem>().Quit();
}

// Starts no payment; a pack with a known group leaves a line in the log.
void QKGame::onPay(const config::Purchase* purchaseItem) {
  if (GroupOf(purchaseItem)) LogDebug("onPay");
}

void QKGame::ReportRole(std::string_view name) { LogDebug("{0}", name); }

void QKGame::OnLoginSuccess(std::string quickIosUid, std::string quickIosName,
                            std::string quickIosToken) {
  LogDebug("OnLoginSuccess");
  nowQuickIosUid = std::move(quickIosUid);
  nowQuickIosName = std::move(quickIosName);
  nowQuickIosToken = std::move(quickIosToken);
  const std::string remembered = engine::Prefs::GetString(quickUidKey);
  engine::Prefs::SetString(quickUidKey, nowQuickIosUid);
  // An empty memory is not a change here: nothing stored and then "7" stays in the scene, while
  // "7" followed by "8" goes back to loading.
  if (!remembered.empty() && remembered != nowQuickIosUid) BackToLoading();
  IsLoginDoing = false;
  IsLoginSuccess = true;
}

void QKGame::OnLoginFailed() {
  LogDebug("OnLoginFailed");
  IsLoginDoing = false;
  IsLoginSuccess = false;
  nowQuickIosUid.clear();
}

}  // namespace torvane::loading
