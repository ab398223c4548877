/*
 * Plays a channel's logins, logouts, orders and exits in a running game, with the test giving the
 * answers that the channel would. The glue passes its requests to the kit, which records them in
 * requests and orders. The test answers through the kit's listener, then reads the glue's flags,
 * the stored preferences and the login requests that reached the server. A login has to be asked
 * for before it is answered, because OnLogin raises the flag that the answer clears.
 */
#include "config/tables/purchases.h"
#include "core/pref_keys.h"
#include "data/data.h"
#include "data/host_login_data.h"
#include "engine/prefs.h"
#include "loading/services/quick_event_handle.h"
#include "proto/login.h"
#include "sandbox/sample/sample.h"
#include "tests/support/game/game.h"
#include "ui/scene_names.h"
#include "ui/ui_manager.h"

namespace torvane {
namespace {

using loading::QuickEventHandle;
using testing::ElementsAre;

class ChannelKit : public test::GameTest {
 protected:
  QuickEventHandle& glue = Inst<QuickEventHandle>();
  platform::ChannelKit& kit = Inst<platform::ChannelKit>();

  // Signs in through the kit as `uid`; true if that took the game back through the loading scene.
  bool SignIn(const std::string& uid, bool switching = false) {
    // The game has a login history by now, so only growth past this count shows that the answer
    // led to another login.
    const size_t logins = game.server->Received<proto::LoginReq>(MsgId::ID_LOGIN).size();
    glue.OnLogin();
    EXPECT_TRUE(glue.IsLoginDoing);
    const platform::ChannelUser user{uid, "Ann", "secret-token", ""};
    switching ? kit.Listener()->onSwitchAccountSuccess(user) : kit.Listener()->onLoginSuccess(user);
    EXPECT_FALSE(glue.IsLoginDoing);
    // Time moves on before the wait, since the city may still be the current scene right after the
    // answer and would end the wait before a reload began.
    game.Advance(5s);
    game.WaitForScene(kCityScene);
    return game.server->Received<proto::LoginReq>(MsgId::ID_LOGIN).size() > logins;
  }
};

// The glue compares the uid with the one stored under quickUidKey. The first "u1" finds no match
// and reloads, which also drops the old passport; the second "u1" matches and stays. "u2" differs
// and reloads, and reloads again with the same uid because a switch skips the comparison.
TEST_F(ChannelKit, TheFirstUserOnADeviceAndEverySwitchStartTheGameAfresh) {
  engine::Prefs::SetString(PlayerPrefKey::BINDING_PASSPORT, "bound");
  EXPECT_TRUE(SignIn("u1"));
  EXPECT_EQ(engine::Prefs::GetString(QuickEventHandle::quickUidKey), "u1");
  EXPECT_FALSE(engine::Prefs::HasKey(PlayerPrefKey::BINDING_PASSPORT));
  EXPECT_TRUE(glue.IsLoginSuccess);
  EXPECT_EQ(glue.nowUserInfo.uid, "u1");

  EXPECT_FALSE(SignIn("u1"));
  EXPECT_TRUE(engine::Prefs::HasKey(HostLoginData::KEY_BORN_KINGDOM));
  EXPECT_TRUE(SignIn("u2"));
  EXPECT_TRUE(SignIn("u2", /*switching=*/true));
  EXPECT_THAT(kit.requests, ElementsAre("login", "login", "login", "login"));
}

// Unlike the glue above, a first user is kept without a reload here. The count is taken once,
// before all three sign-ins, so the results are running totals: 0, 0, then 1 for "u2".
TEST_F(ChannelKit, TheOtherPlatformsBuildKeepsTheFirstUserAndReloadsOnlyForAnother) {
  auto& ios = Inst<loading::QKGame>();
  const size_t logins = game.server->Received<proto::LoginReq>(MsgId::ID_LOGIN).size();
  const auto signIn = [&](std::string uid) {
    ios.OnLogin();
    EXPECT_TRUE(ios.IsLoginDoing);
    ios.onLoginSuccess(std::move(uid), "Ann", "secret-token");
    EXPECT_TRUE(ios.IsLoginSuccess);
    game.Advance(5s);
    game.WaitForScene(kCityScene);
    return game.server->Received<proto::LoginReq>(MsgId::ID_LOGIN).size() - logins;
  };
  EXPECT_EQ(signIn("u1"), 0u);
  EXPECT_EQ(signIn("u1"), 0u);
  EXPECT_EQ(signIn("u2"), 1u);
  EXPECT_EQ(ios.nowQuickIosUid, "u2");
  // A failed login also forgets the user who was signed in before it.
  ios.onLoginFailed();
  EXPECT_TRUE(ios.nowQuickIosUid.empty());
  EXPECT_FALSE(ios.IsLoginSuccess);
}

TEST_F(ChannelKit, ALogoutLoadsAgainWithNoOneSignedIn) {
  SignIn("u1");
  kit.Listener()->onLogoutSuccess();
  EXPECT_FALSE(glue.IsLoginSuccess);
  EXPECT_TRUE(glue.nowUserInfo.uid.empty());
  EXPECT_FALSE(engine::Prefs::HasKey(HostLoginData::KEY_BORN_KINGDOM));
  // The loading scene is awaited first; a wait for the city alone could be met by the one being
  // left.
  game.WaitForScene(kLoadScene);
  game.WaitForScene(kCityScene);
}

TEST_F(ChannelKit, AnOrderNamesTheStoreProductAndThePlayer) {
  // Only g1 has a row in PurchaseGroup, where an order gets its name and description. The g2
  // purchase has no group, so it is dropped without an order, just as a null one is.
  sample::Override("PurchaseGroup", R"({"g1": {"category": "pack", "orderNum": 1, "isNoEnd": 0,
                                               "title": "Gold Pack", "description": "Much gold"}})");
  sample::Override("Purchase", R"({"g1": [{"diamond": 100, "extraDiamond": 0, "price": 4.99,
                                           "purchaseKey": "com.torvane.gold"}],
                                   "g2": [{"diamond": 5, "extraDiamond": 0, "price": 0.99,
                                           "purchaseKey": "com.torvane.stray"}]})");
  const auto row = Config::PurchaseHashList()["g1"][0];
  glue.onPay(nullptr);
  glue.onPay(Config::PurchaseHashList()["g2"][0].get());
  EXPECT_TRUE(kit.orders.empty());

  glue.onPay(row.get());
  ASSERT_EQ(kit.orders.size(), 1u);
  const auto& [order, role] = kit.orders[0];
  EXPECT_EQ(order.goodsID, "com.torvane.gold");
  EXPECT_EQ(order.cpOrderID, "com.torvane.gold");
  EXPECT_EQ(order.goodsName, "Gold Pack");
  EXPECT_EQ(order.goodsDesc, "Much gold");
  EXPECT_EQ(order.count, 1);
  EXPECT_EQ(order.extrasParams, std::to_string(Data::User()->uid));
  EXPECT_EQ(role.gameRoleID, order.extrasParams);
  EXPECT_EQ(role.gameRoleName, Data::User()->name);
  EXPECT_EQ(role.serverID, Data::User()->kingdom);
  EXPECT_FALSE(role.gameRolePower.empty());
}

// Without a channel dialog each onExit flips the game's own confirmation, and the kit hears
// nothing. With one, the request goes to the kit and the confirmation stays shut.
TEST_F(ChannelKit, ExitShowsAndHidesTheGamesConfirmationUnlessTheChannelHasItsOwn) {
  glue.onExit();
  game.Wait(game.settleSeconds);
  EXPECT_TRUE(IsQuitConfirm());
  glue.onExit();
  game.Wait(game.settleSeconds);
  EXPECT_FALSE(IsQuitConfirm());
  EXPECT_TRUE(kit.requests.empty());

  kit.hasExitDialog = true;
  glue.onExit();
  EXPECT_THAT(kit.requests, ElementsAre("exit"));
  EXPECT_FALSE(IsQuitConfirm());
}

}  // namespace
}  // namespace torvane
