/*
 * Runs the channel's part of the loading sequence by hand: first the wait for the kit and the
 * repeated login, then the lookup that trades a channel account for the server's own. The login
 * half is a routine that stays suspended until the test answers through the kit's listener. The
 * lookup half needs a connection to the home kingdom first, and leaves its result in the stored
 * preferences, which later logins depend on.
 */
#include "loading/sequence/channel_sign_in.h"
#include "core/pref_keys.h"
#include "core/settings.h"
#include "data/host_login_data.h"
#include "engine/prefs.h"
#include "loading/services/quick_event_handle.h"
#include "net/network_manager.h"
#include "platform/analytics.h"
#include "tests/support/game/game.h"

namespace torvane {
namespace {

using loading::ChannelSignIn;
using loading::QuickEventHandle;

class ChannelSignInTest : public test::GameTest {
 protected:
  // Member initialisers run before this body, so signIn is already made when the key is set; the
  // key is there for the test bodies.
  ChannelSignInTest() { Inst<Settings>().ATTRIBUTION_KEY = "k4TqZ8wL2nR7vB1xC9mD3s"; }

  ChannelSignIn& signIn = RunOwner()->Make<ChannelSignIn>();
  QuickEventHandle& glue = Inst<QuickEventHandle>();
  platform::ChannelKit& kit = Inst<platform::ChannelKit>();

  // As a channel edition's loading does before it looks the account up.
  void ConnectToHomeKingdom() {
    auto& net = Inst<NetworkManager>();
    // The reset comes first so that the wait below is for the new connection and not an earlier
    // one.
    net.BornSocketReset();
    net.ConnectBornSocket(Inst<HostLoginData>().BornHost());
    game.WaitUntil([&] { return net.IsBornSocketConnected(); }, "the connection");
  }
};

TEST_F(ChannelSignInTest, TheKitIsAskedAgainAfterEachFailureUntilThePlayerIsIn) {
  glue.IsLoginSuccess = true;  // a channel login of an earlier run is no help
  bool isDone = false;
  // The routine takes its references as parameters because the lambda is a temporary: captures
  // would die with it at the end of this statement, while the suspended routine lives on.
  signIn.StartRoutine([](ChannelSignIn& signIn, bool& isDone) -> Routine {
    co_await signIn.InitQuick();
    co_await signIn.LoginQuick();
    isDone = true;
  }(signIn, isDone));
  game.Wait(1);
  EXPECT_TRUE(kit.requests.empty()) << "the kit has not started yet";
  // A failed start ends the wait in InitQuick too, and the first login request follows.
  kit.Listener()->onInitFailed("no network");

  // Each pass sees one more request, 1 and then 2. Closing the alert sets off the next, so the
  // success below answers the third.
  for (int failure = 0; failure < 2; ++failure) {
    game.Wait(game.settleSeconds);
    EXPECT_EQ(kit.requests.size(), failure + 1u);
    kit.Listener()->onLoginFailed("cancelled");
    game.WaitUntil([&] { return game.Sees("could not sign you in"); }, "the alert");
    game.Wait(1);
    EXPECT_EQ(kit.requests.size(), failure + 1u) << "asked again only once the player has read it";
    game.Tap("okBtn");
  }
  game.Wait(game.settleSeconds);
  kit.Listener()->onLoginSuccess({.uid = "u7", .userName = "Ann"});
  game.Wait(game.settleSeconds);
  EXPECT_TRUE(isDone);
  EXPECT_EQ(kit.requests.size(), 3u);
}

TEST_F(ChannelSignInTest, TheServersAccountForTheChannelOnesReplacesThePlayersOwn) {
  game.server->AnswerWith(
      MsgId::ID_GET_BINDING_PASSPORT,
      proto::GetBindingPassportResp{.bindingPassport = "channel-7",
                                    .createUser = true,
                                    .bornKingdomHost = MakePtr(proto::KingdomHost{
                                        .kingdom = "9", .host = "127.0.0.1", .port = 1})});
  // A saved uid makes the later 0 proof that the lookup cleared it.
  PlayerPrefKey::SaveUid(42);
  ConnectToHomeKingdom();
  signIn.OnQuickBindingPassport({.bindingType = proto::BindingType::QUICK, .bindingAccount = "u7"});
  game.WaitUntil([&] { return !signIn.isQuickBindingPassportDoing; }, "the lookup");
  EXPECT_EQ(engine::Prefs::GetString(PlayerPrefKey::BINDING_PASSPORT), "channel-7");
  EXPECT_EQ(PlayerPrefKey::GetUid(), 0);
  EXPECT_EQ(engine::Prefs::GetString(HostLoginData::KEY_BORN_KINGDOM), "9|127.0.0.1:1");
  EXPECT_TRUE(signIn.isNewUserNeedReport);
  int newGames = 0;
  // Counted by name, as other events may be recorded too; a new user must be reported exactly
  // once.
  for (const auto& event : Inst<platform::Attribution>().Events())
    newGames += event.name == "NewGame";
  EXPECT_EQ(newGames, 1);
}

TEST_F(ChannelSignInTest, ARefusedLookupSaysWhyAndKeepsThePlayersAccount) {
  game.server->AnswerWith(MsgId::ID_GET_BINDING_PASSPORT,
                          proto::GetBindingPassportResp{.code = RetCode::FAIL});
  PlayerPrefKey::SaveUid(42);
  ConnectToHomeKingdom();
  signIn.OnQuickBindingPassport({.bindingType = proto::BindingType::QUICK, .bindingAccount = "u7"});
  // The wait is for the text, because after a refusal the lookup's flag stays set and waiting on
  // it would not end.
  game.WaitUntil([&] { return game.Sees("did not work"); }, "the code's text");
  EXPECT_TRUE(signIn.isQuickBindingPassportDoing);
  EXPECT_EQ(PlayerPrefKey::GetUid(), 42);
  EXPECT_FALSE(engine::Prefs::HasKey(PlayerPrefKey::BINDING_PASSPORT));
}

}  // namespace
}  // namespace torvane
