// The glue of the phone maker's services (platform/phone_services.h): its account signs the player
// in or is bound to the player's account, its purchases become the game's purchase verification,
// and its push token reaches the game server.
//
//   Inst<loading::HmsService>().LoginSend({this, [](bool isSuccess, int retCode,
//                                               std::string displayName, std::string playerId) {
//     ...
//   }});
//
// Each request replaces the callback of its kind; the answers run it, if one is set.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>

#include "base/callback.h"
#include "base/object.h"
#include "platform/phone_services.h"
#include "proto/account.h"

namespace torvane::config {
// A forward declaration is enough here because the header only takes the purchase by reference;
// code that reads its fields must include the table's own header.
struct Purchase;
}

namespace torvane::loading {

// Requests return nothing, so an outcome reaches the caller only through a callback or the stored
// fields. There is a single slot for each kind of callback: after two LoginSend calls in a row,
// only the second callback is left to run when an answer comes.
class HmsService : public Object {
 public:
  using LoginCallBack =
      Callback<void(bool isSuccess, int retCode, std::string displayName, std::string playerId)>;
  using GetCurrentPlayerCallBack =
      Callback<void(bool isSuccess, int retCode, std::string playerId)>;
  using CheckUpdateCallBack = Callback<void(int status, int rtnCode, std::string rtnMessage,
                                            bool isSuccess, int oldBuildCode, int newBuildCode,
                                            bool isForceUpdate, std::string newFeatures)>;
  using GetPriceCallBack = Callback<void(bool isSuccess, int statusCode, std::string priceDic)>;
  using StartIapCallBack = Callback<void(bool isSuccess, int statusCode, std::string productId)>;
  using PurchaseCallBack =
      Callback<void(bool isSuccess, int statusCode, std::string inAppPurchaseData,
                    std::string productId, std::string inAppDataSignature)>;
  using ConsumeCallBack = Callback<void(bool isSuccess, int statusCode)>;
  using TokenCallBack = Callback<void(bool isSuccess, std::string token)>;

  HmsService();

  std::optional<platform::Activity> jo;
  LoginCallBack OnLoginCallBack;
  GetCurrentPlayerCallBack OnGetCurrentPlayerCallBack;
  CheckUpdateCallBack OnCheckUpdateSendCallBack;
  GetPriceCallBack OnGetPriceCallBack;
  StartIapCallBack OnStartIapCallBack;
  // A new purchase and one already owned are reported with the same callback type, so one handler
  // can serve both slots.
  PurchaseCallBack OnIapResultCallBack;
  ConsumeCallBack OnConsumeOwnedPurchaseCallBack;
  PurchaseCallBack OnObtainOwnedPurchasesCallBack;
  TokenCallBack OnGetTokenCallBack, OnRefreshTokenCallBack;
  // The account last signed in.
  std::string displayName, playerId;
  std::string hmsPushToken;

  // Requests. Each finds the activity first if it has not been found yet.
  void Init();
  void TestSend();
  void LoginSend(LoginCallBack callback);
  void GetCurrentPlayerSend(GetCurrentPlayerCallBack callback);
  void CheckUpdateSend(CheckUpdateCallBack callback);
  // Takes no callback, unlike CheckUpdateSend, so the caller learns nothing of the outcome from
  // this call.
  void ForceUpdateSend();
  // One string carries all the product ids, and the prices come back in one string too.
  void GetPriceSend(const std::string& productIds, GetPriceCallBack callback);
  // The two callbacks mark two stages. The first tells whether the purchase was started and has
  // only the product id; the purchase data and its signature come with the second, so nothing may
  // be granted on the first.
  void StartIapSend(const std::string& productId, StartIapCallBack onStartIap,
                    PurchaseCallBack onIapResult);
  // Wants the purchase data, not the product id, so a caller must keep the inAppPurchaseData it
  // was given.
  void ConsumeOwnedPurchaseSend(const std::string& inAppPurchaseData, ConsumeCallBack callback);
  void ObtainOwnedPurchasesSend(PurchaseCallBack callback);
  void GetTokenSend(TokenCallBack onGetToken, TokenCallBack onRefreshToken);

  // Answers.
  void OntestHmsString(const std::string& text);
  // The parameters displayName and playerId hide the fields of the same names, so the body reaches
  // the stored account only through this->.
  void OnHmsLogin(bool isSuccess, int retCode, std::string displayName, std::string playerId);
  void OnHmsGetCurrentPlayer(bool isSuccess, int retCode, std::string playerId);
  void OnHmsCheckUpdate(int status, int rtnCode, std::string rtnMessage, bool isSuccess,
                        int oldBuildCode, int newBuildCode, bool isForceUpdate,
                        std::string newFeatures);
  void OnHmsGetPrice(bool isSuccess, int statusCode, std::string priceDic);
  void OnHmsStartIap(bool isSuccess, int statusCode, std::string productId);
  // A failure brings a status code alone, with no product id to tell which purchase it belongs to.
  void OnHmsStartIapFail(int statusCode);
  // This answer lacks the product id that PurchaseCallBack passes on, so the id has to be found
  // elsewhere before that callback can run.
  void OnHmsIapResult(bool isSuccess, int orderStatusCode, std::string inAppPurchaseData,
                      std::string inAppDataSignature);
  void OnHmsIapResultFail(int orderStatusCode);
  void OnHmsConsumeOwnedPurchase(bool isSuccess, int statusCode);
  void OnHmsObtainOwnedPurchase(bool isSuccess, int statusCode, std::string inAppPurchaseData,
                                std::string inAppDataSignature);
  // The signature comes before the product id here and in ProcessPurchase, but after it in
  // PurchaseCallBack. All three are strings, so swapped arguments would compile without a warning.
  void GetObtainOwnedPurchases(const std::string& inAppPurchaseData,
                               const std::string& inAppDataSignature, const std::string& productId);
  void OnHmsGetToken(bool isSuccess, std::string token);
  void OnHmsRefreshToken(bool isSuccess, std::string token);
  void AfterCheckHMSPlayer(bool, int, const std::string&) {}
  void CheckHMSPlayer() {}

  // The game's flows.
  void StartBindHms();
  void StartLoginHms();
  // Takes a reference, so a caller that holds a pointer must rule out null first.
  void StartHMSPuechase(const config::Purchase& purchaseItem);
  void ConsumeOwnedPurchase(const std::string& inAppPurchaseData);
  void AfterConsumeOwnedPurchase();
  void ProcessPurchase(const std::string& inAppPurchaseData, const std::string& inAppDataSignature,
                       const std::string& productId);
  // Being static, it cannot see the stored account or callbacks; the purchase has to come in
  // through the two strings.
  static std::string GetReceipt(const std::string& inAppPurchaseData,
                                const std::string& inAppDataSignature);
  static void ShowErrorMessage(int statusCode);
  void OnGetNewHMSPushToken(const std::string& token);
  void SendNewHmsToken(const std::string& token);

 private:
  // The method is named by a string, so the compiler does not catch a misspelt name. The default
  // empty list serves methods without arguments.
  void Send(const std::string& method, const std::vector<std::string>& arguments = {});
  // Both private handlers take the same reply type, so the compiler cannot tell if one is hooked
  // up in place of the other.
  void OnBindingAccount(const proto::GetBindingPassportResp& reply);
  void OnBindingPassport(const proto::GetBindingPassportResp& reply);
};

}  // namespace torvane::loading
