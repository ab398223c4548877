/*
 * Checks sign-in, account binding, purchases and push tokens through the phone's own services. The
 * bridge records the calls the game makes to the phone, and the tests play the phone's part by
 * calling the matching OnHms callbacks on the service. A request therefore comes first, then its
 * callback, and then the effect is read from the screen, the stored preferences or the requests
 * that the sandbox server received. Both the service and the bridge are shared instances, which
 * the fixture holds by reference.
 */
#include "base/json.h"
#include "config/tables/purchases.h"
#include "core/controller_manager.h"
#include "core/pref_keys.h"
#include "core/settings.h"
#include "data/host_login_data.h"
#include "engine/prefs.h"
#include "loading/sequence/channel_sign_in.h"
#include "loading/services/hms_service.h"
#include "net/network_manager.h"
#include "platform/analytics.h"
#include "sandbox/sample/sample.h"
#include "tests/support/game/game.h"
#include "tests/support/test_main.h"
#include "ui/param_keys.h"

namespace torvane {
namespace {

using loading::HmsService;
using testing::ElementsAre;

class PhoneServices : public test::GameTest {
 protected:
  // The attribution key lets the NewGame event be recorded, which the account test counts. The
  // bridge is a member and so is already bound when this body runs.
  PhoneServices() {
    Inst<Settings>().ATTRIBUTION_KEY = "k4TqZ8wL2nR7vB1xC9mD3s";
    bridge.activity = platform::Activity{1};
  }

  HmsService& hms = Inst<HmsService>();
  platform::PhoneServices& bridge = Inst<platform::PhoneServices>();

  template <class Req>
  size_t Sent(MsgId id) {
    return game.server->Received<Req>(id).size();
  }
};

TEST_F(PhoneServices, TheLoadingSignInAsksAgainAfterEachFailureAndKeepsTheAccountThatGotIn) {
  auto& signIn = RunOwner()->Make<loading::ChannelSignIn>();
  bool isDone = false;
  // The lambda takes references as parameters instead of capturing them. Captures live in the
  // lambda object, which is gone after this statement, while the suspended routine still runs;
  // parameters are kept in the routine's own frame.
  signIn.StartRoutine([](loading::ChannelSignIn& signIn, bool& isDone) -> Routine {
    co_await signIn.LoginHms();
    isDone = true;
  }(signIn, isDone));
  // In the first round one login call has been made, in the second two. The count must hold while
  // the alert is open, and the tap on its button brings the next call, so the success below
  // answers the third.
  for (int failure = 0; failure < 2; ++failure) {
    game.Wait(game.settleSeconds);
    EXPECT_EQ(bridge.calls.size(), failure + 1u);
    hms.OnHmsLogin(false, 2001, "", "");
    game.WaitUntil([&] { return game.Sees("phone account could not sign you in"); }, "the alert");
    game.Wait(1);
    EXPECT_EQ(bridge.calls.size(), failure + 1u) << "asked again only once the player has read it";
    game.Tap("okBtn");
  }
  game.Wait(game.settleSeconds);
  hms.OnHmsLogin(true, 0, "Ann", "p-3");
  game.Wait(game.settleSeconds);
  EXPECT_TRUE(isDone);
  EXPECT_THAT(bridge.calls, ElementsAre("login", "login", "login"));
  EXPECT_EQ(hms.playerId, "p-3");
  EXPECT_EQ(hms.displayName, "Ann");
}

TEST_F(PhoneServices, BindingTellsACancelFromAFailureAndStoresTheBoundAccount) {
  hms.StartBindHms();
  // Code 7004 must give the cancel tip, while 2001 below gives the general failure tip.
  hms.OnHmsLogin(false, 7004, "", "");
  game.WaitUntil([&] { return game.Sees("The sign-in was cancelled."); }, "the cancel tip");

  hms.StartBindHms();
  hms.OnHmsLogin(false, 2001, "", "");
  game.WaitUntil([&] { return game.Sees("The sign-in failed."); }, "the failure tip");
  game.Wait(game.settleSeconds);
  // Neither the cancel nor the failure may send a binding request.
  EXPECT_EQ(Sent<proto::BindingAccountReq>(MsgId::ID_BINDING_ACCOUNT), 0u);

  // The server's answer is set up before the successful callback, which sends the request.
  game.server->AnswerWith(MsgId::ID_BINDING_ACCOUNT,
                          proto::GetBindingPassportResp{.bindingPassport = "hms-9"});
  // A stored uid other than 0 makes the last check meaningful: binding must reset it to 0.
  PlayerPrefKey::SaveUid(42);
  hms.StartBindHms();
  hms.OnHmsLogin(true, 0, "Ann", "p-3");
  game.WaitUntil([&] { return game.Sees("Your account is bound."); }, "the success");
  const auto sent = game.server->Received<proto::BindingAccountReq>(MsgId::ID_BINDING_ACCOUNT);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bindingType, proto::BindingType::HUAWEI);
  EXPECT_EQ(sent[0].bindingAccount, "p-3");
  EXPECT_EQ(sent[0].bindingAccountName, "Ann");
  EXPECT_EQ(engine::Prefs::GetString(PlayerPrefKey::BINDING_PASSPORT), "hms-9");
  EXPECT_EQ(engine::Prefs::GetString(PlayerPrefKey::BINDING_TYPE), "HUAWEI");
  EXPECT_EQ(PlayerPrefKey::GetUid(), 0);
}

TEST_F(PhoneServices, SigningInWithTheAccountTakesItsPlayerAndAsksForARestart) {
  // The answer describes a newly created player, hence the NewGame event expected below. Its
  // kingdom and host are stored as one text: the kingdom, a bar, then host and port joined by a
  // colon.
  game.server->AnswerWith(
      MsgId::ID_GET_BINDING_PASSPORT,
      proto::GetBindingPassportResp{.bindingPassport = "hms-9",
                                    .createUser = true,
                                    .bornKingdomHost = MakePtr(proto::KingdomHost{
                                        .kingdom = "9", .host = "127.0.0.1", .port = 1})});
  hms.StartLoginHms();
  hms.OnHmsLogin(true, 0, "Ann", "p-3");
  game.WaitUntil([&] { return game.Sees("Please start the game again."); }, "the restart alert");
  EXPECT_EQ(engine::Prefs::GetString(PlayerPrefKey::BINDING_PASSPORT), "hms-9");
  EXPECT_EQ(engine::Prefs::GetString(HostLoginData::KEY_BORN_KINGDOM), "9|127.0.0.1:1");
  int newGames = 0;
  // Counted rather than searched for, so that an event reported twice would fail.
  for (const auto& event : Inst<platform::Attribution>().Events())
    newGames += event.name == "NewGame";
  EXPECT_EQ(newGames, 1);
  // The game must keep running until the player confirms the alert.
  EXPECT_FALSE(game.HasQuit());
  game.Tap("okBtn");
  game.Wait(game.settleSeconds);
  EXPECT_TRUE(game.HasQuit());
}

TEST_F(PhoneServices, AFailedPurchaseSaysWhyAndAnOwnedOneIsStillDelivered) {
  // Replaces the purchase table with a single item, whose purchaseKey matches the product id in
  // the purchase data below.
  sample::Override("Purchase", R"({"g1": [{"diamond": 100, "extraDiamond": 0, "price": 4.99,
                                           "purchaseKey": "com.torvane.gold"}]})");
  std::vector<Params> delivered;
  // Takes the place of the usual purchase handler, so that delivered purchases are collected here
  // to be inspected.
  Inst<ControllerManager>().ReplaceCommand(
      CommandType::PURCHARSE_CALLBACK,
      {RunOwner(), [&](const Params& params) { delivered.push_back(params); }});

  hms.StartHMSPuechase(*Config::PurchaseHashList()["g1"][0]);
  hms.OnHmsIapResult(false, 60051, "", "");
  game.WaitUntil([&] { return game.Sees("The store is busy."); }, "the error");
  // After the failed purchase the service asks the phone for purchases already owned. The failure
  // itself delivers nothing.
  EXPECT_THAT(bridge.calls, ElementsAre("startIap com.torvane.gold", "obtainOwnedPurchases"));
  EXPECT_TRUE(delivered.empty());

  const std::string data = R"({"productId":"com.torvane.gold","orderId":"o1"})";
  hms.OnHmsObtainOwnedPurchase(true, 0, data, "sig");
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].Get(kPurchaseKey), "com.torvane.gold");
  EXPECT_EQ(delivered[0].Get(kInAppPurchaseData), data);
  EXPECT_EQ(delivered[0].Get(kPurchaseItem)->Diamond, 100);
  // The receipt is JSON whose Payload is again JSON held as text, so it is parsed twice. Inside,
  // the purchase data must be the unchanged text that came with the signature.
  const Json receipt = Json::Parse(delivered[0].Get(kReceipt)).value();
  EXPECT_EQ(receipt["Store"].AsString(), "HuaweiStore");
  const Json payload = Json::Parse(receipt["Payload"].AsString()).value();
  EXPECT_EQ(payload["json"].AsString(), data);
  EXPECT_EQ(payload["signature"].AsString(), "sig");

  // A product missing from the table is still delivered, but without a purchase item.
  hms.OnHmsObtainOwnedPurchase(true, 0, R"({"productId":"com.torvane.unknown"})", "");
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[1].Get(kReceipt), "") << "no signature, no receipt";
  EXPECT_FALSE(delivered[1].Contains(kPurchaseItem));

  // This code has no message of its own, unlike 60051 above, so the general text shows the number.
  HmsService::ShowErrorMessage(60052);
  game.WaitUntil([&] { return game.Sees("The purchase could not be made. 60052"); }, "the code");
}

TEST_F(PhoneServices, APushTokenReachesTheServerWhileConnectedAndIsKeptForTheNextLogin) {
  hms.GetTokenSend({}, {});
  // A token of nothing but a space must be dropped, which leaves one request for the real one.
  hms.OnHmsGetToken(true, " ");
  hms.OnHmsGetToken(true, "tok-1");
  game.Wait(game.settleSeconds);
  const auto sent = game.server->Received<proto::RegisteredTokenReq>(MsgId::ID_REGISTERED_TOKEN);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].token, "tok-1");
  EXPECT_EQ(engine::Prefs::GetString(PlayerPrefKey::DEVICE_TOKEN), "tok-1");

  game.server.Stop();
  // The client must have noticed the lost connection before the new token arrives. The token
  // cannot be sent then, but it must replace the old one in the service and in the stored
  // preferences.
  game.WaitUntil([] { return !Inst<NetworkManager>().IsLoginSocketConnected(); }, "the cut");
  hms.OnHmsRefreshToken(true, "tok-2");
  EXPECT_EQ(hms.hmsPushToken, "tok-2");
  EXPECT_EQ(engine::Prefs::GetString(PlayerPrefKey::DEVICE_TOKEN), "tok-2");
}

}  // namespace
}  // namespace torvane
