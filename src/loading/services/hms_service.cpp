/*
 * Links the game to the phone maker's services: requests go out as named calls on the current
 * activity, and answers come in through the OnHms methods. Each kind of request has one callback
 * slot, filled before the call, so a newer request replaces the callback of an older one. Sign-in
 * answers lead to a passport request to the game server, successful purchases become a command
 * with a receipt, and push tokens are stored and registered.
 */
#include "loading/services/hms_service.h"

#include "base/format.h"
#include "base/json.h"
#include "base/log.h"
#include "base/params.h"
#include "base/text.h"
#include "config/tables/purchases.h"
#include "core/controller_manager.h"
#include "core/game_system.h"
#include "core/locale.h"
#include "core/pref_keys.h"
#include "data/host_login_data.h"
#include "engine/prefs.h"
#include "net/network_manager.h"
#include "services/analytics_service.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/ports/life_cycle.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::loading {
namespace {

constexpr char kBindingType[] = "HUAWEI";

bool IsBlank(std::string_view text) {
  // Empty text counts as blank too, since the search finds nothing in it.
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The sign-in's own codes for a player who turned it down.
bool IsCancelled(int retCode) { return retCode == 7003 || retCode == 7004; }

std::string ProductIdOf(bool isSuccess, const std::string& inAppPurchaseData) {
  if (!isSuccess || IsBlank(inAppPurchaseData)) return "";
  // Text that does not parse is replaced by an empty Json, so the lookup still has something to
  // run on.
  return Json::Parse(inAppPurchaseData).value_or(Json())["productId"].AsString();
}

void ShowAlertTip(MessageKey key) { Tips(key, TIPSICON::ALERT); }

// Keeps the account that the server bound to the phone maker's one.
void StoreBindingPassport(const proto::GetBindingPassportResp& reply) {
  PlayerPrefKey::DeleteUid();
  // This passport is one of the three entries that ServerChoice checks for a remembered home.
  engine::Prefs::SetString(PlayerPrefKey::BINDING_PASSPORT, reply.bindingPassport);
  engine::Prefs::SetString(PlayerPrefKey::BINDING_TYPE, kBindingType);
}

}  // namespace

HmsService::HmsService() { LogDebug("not hms platform !"); }

void HmsService::Init() {
  jo = Inst<platform::PhoneServices>().CurrentActivity();
  if (!jo) LogError("Hms Aar currentActivity cant find!");
}

void HmsService::Send(const std::string& method, const std::vector<std::string>& arguments) {
  // The activity is looked up on first use, and again on later calls for as long as none has been
  // found.
  if (!jo) Init();
  Inst<platform::PhoneServices>().Call(jo, method, arguments);
}

void HmsService::TestSend() { Send("test", {"hello from the game"}); }

void HmsService::LoginSend(LoginCallBack callback) {
  // Stored before the call goes out, so that an answer that comes at once already finds its
  // callback. The other requests keep the same order.
  OnLoginCallBack = std::move(callback);
  Send("login");
}

void HmsService::GetCurrentPlayerSend(GetCurrentPlayerCallBack callback) {
  OnGetCurrentPlayerCallBack = std::move(callback);
  Send("getCurrentPlayer");
}

void HmsService::CheckUpdateSend(CheckUpdateCallBack callback) {
  OnCheckUpdateSendCallBack = std::move(callback);
  Send("checkUpdate");
}

void HmsService::ForceUpdateSend() { Send("forceUpdate"); }

void HmsService::GetPriceSend(const std::string& productIds, GetPriceCallBack callback) {
  OnGetPriceCallBack = std::move(callback);
  Send("getPrice", {productIds});
}

void HmsService::StartIapSend(const std::string& productId, StartIapCallBack onStartIap,
                              PurchaseCallBack onIapResult) {
  // One purchase can bring two answers, first for its start and then for its result, so both slots
  // are filled before the call.
  OnStartIapCallBack = std::move(onStartIap);
  OnIapResultCallBack = std::move(onIapResult);
  Send("startIap", {productId});
}

void HmsService::ConsumeOwnedPurchaseSend(const std::string& inAppPurchaseData,
                                          ConsumeCallBack callback) {
  OnConsumeOwnedPurchaseCallBack = std::move(callback);
  Send("consumeOwnedPurchase", {inAppPurchaseData});
}

void HmsService::ObtainOwnedPurchasesSend(PurchaseCallBack callback) {
  OnObtainOwnedPurchasesCallBack = std::move(callback);
  Send("obtainOwnedPurchases");
}

void HmsService::GetTokenSend(TokenCallBack onGetToken, TokenCallBack onRefreshToken) {
  OnGetTokenCallBack = std::move(onGetToken);
  OnRefreshTokenCallBack = std::move(onRefreshToken);
  Send("getToken");
}

void HmsService::OntestHmsString(const std::string& text) { PlainAlert(text); }

void HmsService::OnHmsLogin(bool isSuccess, int retCode, std::string name, std::string id) {
  // The slot is not emptied afterwards: a repeated answer reaches the same callback until another
  // sign-in replaces it.
  if (OnLoginCallBack) OnLoginCallBack(isSuccess, retCode, std::move(name), std::move(id));
}

void HmsService::OnHmsGetCurrentPlayer(bool isSuccess, int retCode, std::string id) {
  if (OnGetCurrentPlayerCallBack) OnGetCurrentPlayerCallBack(isSuccess, retCode, std::move(id));
}

void HmsService::OnHmsCheckUpdate(int status, int rtnCode, std::string rtnMessage, bool isSuccess,
                                  int oldBuildCode, int newBuildCode, bool isForceUpdate,
                                  std::string newFeatures) {
  if (!OnCheckUpdateSendCallBack) return;
  OnCheckUpdateSendCallBack(status, rtnCode, std::move(rtnMessage), isSuccess, oldBuildCode,
                            newBuildCode, isForceUpdate, std::move(newFeatures));
}

void HmsService::OnHmsGetPrice(bool isSuccess, int statusCode, std::string priceDic) {
  if (OnGetPriceCallBack) OnGetPriceCallBack(isSuccess, statusCode, std::move(priceDic));
}

void HmsService::OnHmsStartIap(bool isSuccess, int statusCode, std::string productId) {
  if (OnStartIapCallBack) OnStartIapCallBack(isSuccess, statusCode, std::move(productId));
  // Runs after the caller's callback and does not depend on it, so a purchase started with empty
  // callbacks still shows its error.
  if (!isSuccess) OnHmsStartIapFail(statusCode);
}

void HmsService::OnHmsStartIapFail(int statusCode) {
  ShowErrorMessage(statusCode);
  // A purchase that went through all the same is delivered with the owned ones.
  ObtainOwnedPurchasesSend({});
}

void HmsService::OnHmsIapResult(bool isSuccess, int orderStatusCode, std::string inAppPurchaseData,
                                std::string inAppDataSignature) {
  // Worked out once, so that the callback and the delivery get the same id; after a failure it is
  // empty.
  const std::string productId = ProductIdOf(isSuccess, inAppPurchaseData);
  if (OnIapResultCallBack) {
    // The texts are passed on without being moved, because ProcessPurchase below still needs them.
    OnIapResultCallBack(isSuccess, orderStatusCode, inAppPurchaseData, productId,
                        inAppDataSignature);
  }
  if (!isSuccess) return OnHmsIapResultFail(orderStatusCode);
  ProcessPurchase(inAppPurchaseData, inAppDataSignature, productId);
}

void HmsService::OnHmsIapResultFail(int orderStatusCode) {
  ShowErrorMessage(orderStatusCode);
  // The empty callback replaces one that may be waiting, but delivery does not rest on it:
  // OnHmsObtainOwnedPurchase calls ProcessPurchase itself.
  ObtainOwnedPurchasesSend({});
}

void HmsService::OnHmsConsumeOwnedPurchase(bool isSuccess, int statusCode) {
  if (OnConsumeOwnedPurchaseCallBack) OnConsumeOwnedPurchaseCallBack(isSuccess, statusCode);
}

void HmsService::OnHmsObtainOwnedPurchase(bool isSuccess, int statusCode,
                                          std::string inAppPurchaseData,
                                          std::string inAppDataSignature) {
  const std::string productId = ProductIdOf(isSuccess, inAppPurchaseData);
  if (OnObtainOwnedPurchasesCallBack) {
    OnObtainOwnedPurchasesCallBack(isSuccess, statusCode, inAppPurchaseData, productId,
                                   inAppDataSignature);
  }
  // A failure ends here without a message or a retry. Sending it down the path of a failed
  // purchase would ask for the owned ones again, and could go round without end.
  if (isSuccess) ProcessPurchase(inAppPurchaseData, inAppDataSignature, productId);
}

// Starts no request, whatever the name suggests: it delivers a purchase whose data the caller
// already holds.
void HmsService::GetObtainOwnedPurchases(const std::string& inAppPurchaseData,
                                         const std::string& inAppDataSignature,
                                         const std::string& productId) {
  ProcessPurchase(inAppPurchaseData, inAppDataSignature, productId);
}

void HmsService::OnHmsGetToken(bool isSuccess, std::string token) {
  // A blank token does not overwrite the stored one. A good one is stored before the callback
  // runs, so the callback already finds it in hmsPushToken.
  if (isSuccess && !IsBlank(token)) OnGetNewHMSPushToken(token);
  if (OnGetTokenCallBack) OnGetTokenCallBack(isSuccess, std::move(token));
}

void HmsService::OnHmsRefreshToken(bool isSuccess, std::string token) {
  if (isSuccess && !IsBlank(token)) OnGetNewHMSPushToken(token);
  if (OnRefreshTokenCallBack) OnRefreshTokenCallBack(isSuccess, std::move(token));
}

// Binding takes two steps: the phone maker's sign-in gives a name and an id, and the game server
// then ties that id to the current account. The stored passport changes only when OnBindingAccount
// sees success.
void HmsService::StartBindHms() {
  LoginSend({this, [this](bool isSuccess, int retCode, std::string name, std::string id) {
               if (!isSuccess) {
                 // Turning the sign-in down gets its own message and no log line; other failures
                 // are logged with their code.
                 if (IsCancelled(retCode)) return ShowAlertTip(MessageKey::AccountInfo_cancelBind);
                 ShowAlertTip(MessageKey::AccountInfo_bindFail);
                 return LogInfo("huawei status code:{0}", retCode);
               }
               displayName = std::move(name);
               playerId = std::move(id);
               proto::BindingAccountReq request;
               request.bindingType = proto::BindingType::HUAWEI;
               // Read from the members, since the parameters were moved out just above.
               request.bindingAccount = playerId;
               request.bindingAccountName = displayName;
               Inst<NetworkManager>().HandleProcessAnyCode<proto::GetBindingPassportResp>(
                   this, MsgId::ID_BINDING_ACCOUNT, request, &HmsService::OnBindingAccount);
             }});
}

void HmsService::OnBindingAccount(const proto::GetBindingPassportResp& reply) {
  // The handler is called for refusals too, so the request is ended before the code is looked at;
  // otherwise a refused binding would leave it open.
  Inst<Connection>().EndRequest();
  if (reply.code != RetCode::SUCCESS) return ReportNetError(reply.code);
  CloseCurrent();
  ReportNetSuccess(MsgId::ID_BINDING_ACCOUNT);
  StoreBindingPassport(reply);
  // Emitted last, so that listeners who read the stored passport find the new one.
  Inst<AccountBindings>().onBound.Emit();
}

// Goes through the same sign-in as StartBindHms, but asks the server for the passport that belongs
// to the id instead of tying the id to the current account.
void HmsService::StartLoginHms() {
  LoginSend({this, [this](bool isSuccess, int retCode, std::string name, std::string id) {
               if (!isSuccess) {
                 return ShowAlertTip(IsCancelled(retCode) ? MessageKey::AccountInfo_cancelLogin
                                                          : MessageKey::AccountInfo_loginFail);
               }
               displayName = std::move(name);
               playerId = std::move(id);
               proto::GetBindingPassportReq request;
               request.bindingType = proto::BindingType::HUAWEI;
               request.bindingAccountName = displayName;
               request.bindingAccount = playerId;
               Inst<NetworkManager>().HandleProcessAnyCode<proto::GetBindingPassportResp>(
                   this, MsgId::ID_GET_BINDING_PASSPORT, request, &HmsService::OnBindingPassport);
             }});
}

void HmsService::OnBindingPassport(const proto::GetBindingPassportResp& reply) {
  Inst<Connection>().EndRequest();
  // A refusal leaves here before anything is stored, so the device keeps its present account and
  // the game is not quit.
  if (reply.code != RetCode::SUCCESS) return ReportNetError(reply.code);
  StoreBindingPassport(reply);
  if (reply.createUser) Inst<AnalyticsService>().AF_setCustomerLog(AF_CUSTOMER_EVENT::NewGame);
  // Without a host in the reply, the remembered one stays.
  if (reply.bornKingdomHost) Inst<HostLoginData>().SetBornKingAndHost(*reply.bornKingdomHost);
  // The game loads with the new account once the player starts it again.
  PlainAlert(I18NText("Account_restartGameTip"), {this, [] { GameSystem::Quit(); }});
}

void HmsService::StartHMSPuechase(const config::Purchase& purchaseItem) {
  // No callbacks are needed: OnHmsIapResult shows a failure and delivers a success by itself.
  StartIapSend(purchaseItem.PurchaseKey, {}, {});
}

void HmsService::ConsumeOwnedPurchase(const std::string& inAppPurchaseData) {
  ConsumeOwnedPurchaseSend(inAppPurchaseData, {});
}

// Asks for what is still owned, so that another purchase not yet consumed can be delivered in its
// turn.
void HmsService::AfterConsumeOwnedPurchase() { ObtainOwnedPurchasesSend({}); }

// The common end of new and owned purchases: finds the table row of the product and sends
// everything the receiver needs as one command. The raw purchase data goes along beside the
// receipt, because ConsumeOwnedPurchase takes it in that form.
void HmsService::ProcessPurchase(const std::string& inAppPurchaseData,
                                 const std::string& inAppDataSignature,
                                 const std::string& productId) {
  Ptr<const config::Purchase> purchaseItem;
  for (const auto& rows : Config::PurchaseHashList()) {
    for (const auto& row : rows) {
      if (row->PurchaseKey == productId) {
        purchaseItem = row;
        // Leaves only the inner loop; the check after it ends the outer one. If several rows share
        // a key, the first counts.
        break;
      }
    }
    if (purchaseItem) break;
  }
  Params bag{{kReceipt, GetReceipt(inAppPurchaseData, inAppDataSignature)},
             {kPurchaseKey, productId},
             {kInAppPurchaseData, inAppPurchaseData}};
  // A product that the table does not list is still sent, only without this entry, so the receiver
  // can't count on it being there.
  if (purchaseItem) bag.Set(kPurchaseItem, purchaseItem);
  SendCommand(CommandType::PURCHARSE_CALLBACK, bag);
}

std::string HmsService::GetReceipt(const std::string& inAppPurchaseData,
                                   const std::string& inAppDataSignature) {
  // With either part blank the receipt is empty, and ProcessPurchase sends its command all the
  // same.
  if (IsBlank(inAppPurchaseData) || IsBlank(inAppDataSignature)) return "";
  const Json payload = Json::Object{{"json", inAppPurchaseData}, {"signature", inAppDataSignature}};
  // Payload is a text that holds JSON, not a nested object, so the purchase data is escaped twice.
  // For the data {"a":1} and the signature s, the Payload text reads
  // {"json":"{\"a\":1}","signature":"s"}.
  return Json(Json::Object{{"Store", "HuaweiStore"}, {"Payload", payload.Dump()}}).Dump();
}

// Code 0 shows nothing. A code without a case of its own gets the same text as -1 with its number
// added, so 5 ends in " 5" and can be told apart when a player reports it.
void HmsService::ShowErrorMessage(int statusCode) {
  std::string text;
  switch (statusCode) {
    case 0:
      return;
    case -1:
      text = MessageText(MessageKey::Purchase_product);
      break;
    case 60000:
      text = MessageText(MessageKey::Purchase_userCancel);
      break;
    case 60005:
      text = MessageText(MessageKey::Purchase_network);
      break;
    case 60050:
      text = MessageText(MessageKey::Purchase_signin);
      break;
    case 60051:
      text = MessageText(MessageKey::Purchase_isBusy);
      break;
    case 60054:
      text = MessageText(MessageKey::Purchase_country);
      break;
    case 60055:
      text = MessageText(MessageKey::Purchase_aggrement);
      break;
    case 60056:
      text = MessageText(MessageKey::Purchase_safe);
      break;
    default:
      text = MessageText(MessageKey::Purchase_product) + " " + std::to_string(statusCode);
  }
  // A message whose text is empty shows no tip; the default case is never empty, as it holds at
  // least the number.
  if (!text.empty()) PlainTips(text, TIPSICON::ALERT);
}

void HmsService::OnGetNewHMSPushToken(const std::string& token) {
  // Kept in memory and in the preferences before it is sent, because SendNewHmsToken gives up
  // without a login connection and the stored copy is then the one that the next login takes.
  hmsPushToken = token;
  engine::Prefs::SetString(PlayerPrefKey::DEVICE_TOKEN, token);
  SendNewHmsToken(token);
}

void HmsService::SendNewHmsToken(const std::string& token) {
  // Otherwise the next login carries the stored token.
  if (!Inst<NetworkManager>().IsLoginSocketConnected()) return;
  proto::RegisteredTokenReq request;
  request.token = token;
  Inst<NetworkManager>().HandleProcess(MsgId::ID_REGISTERED_TOKEN, request);
}

}  // namespace torvane::loading
