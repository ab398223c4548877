/*
 * Runs a started game through what can interrupt it: time in the background, a lost socket,
 * another network, server notices and Google account replies. Each test first arranges the sandbox
 * server's answers, then triggers the interruption, then checks scene, mask, dialogs and recorded
 * logins. The two ways back differ in the login they send: a quiet re-login behind the mask has an
 * empty kingdom, while a full reload through the loading scene names "001".
 */
#include "ui/ports/life_cycle.h"
#include "core/game_utils.h"
#include "core/pref_keys.h"
#include "core/settings.h"
#include "data/data.h"
#include "engine/device.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "loading/life_cycle/game_manager.h"
#include "loading/life_cycle/google_account.h"
#include "platform/analytics.h"
#include "proto/account.h"
#include "tests/loading/loading_fixture.h"

namespace torvane {
namespace {

class LifeCycle : public test::LoadingTest {
 protected:
  void SetUp() override {
    Inst<Settings>().ATTRIBUTION_KEY = "k4TqZ8wL2nR7vB1xC9mD3s";
    game.Start();
  }

  static bool IsMasked() { return Inst<loading::GameManager>().IsLoginMaskShown(); }

  void ExpectAFullReload() {
    // The loading scene has to be seen first, because the city from before the reload would
    // satisfy the next wait at once.
    game.WaitUntil([&] { return game.IsInScene(kLoadScene); }, "the loading scene");
    game.WaitForScene(kCityScene);
    EXPECT_FALSE(IsMasked());
    EXPECT_EQ(Logins().back().kingdom, "001");
  }
};

// Sixty seconds is the longest absence tested that sends no second login; the next test goes one
// second further and gets one.
TEST_F(LifeCycle, AMinuteAwayOnlyResumes) {
  game.Background(60s);
  game.Wait(1);
  EXPECT_EQ(Logins().size(), 1u);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(LifeCycle, LongerLogsInAgainBehindAMask) {
  // The scene's name is the same before and after, so this reference tells them apart: it turns
  // false once the old city's owner is destroyed.
  const Ref<Object> city = engine::Scenes::ActiveOwner();
  game.server->EditAtLogin(
      [](sandbox::Player& player) { player.One<proto::User>()->diamond = 77; });
  game.Background(61s);

  game.Wait(1.5f);
  EXPECT_TRUE(IsMasked());
  game.Wait(1);
  EXPECT_FALSE(IsMasked());
  EXPECT_FALSE(city);
  EXPECT_TRUE(game.IsInScene(kCityScene));
  EXPECT_EQ(Data::User()->diamond, 77);
  EXPECT_EQ(Logins().at(1).kingdom, "");
}

// Either cause is enough by itself. The second half starts from the city that the first reload
// reached, with a working connection, and changes only the network.
TEST_F(LifeCycle, ALostSocketOrAnotherNetworkReloads) {
  game.server->CloseConnections();
  game.Background(5min);
  ExpectAFullReload();
  EXPECT_FALSE(TopDialog());

  engine::Device::SetReachability(engine::NetworkReachability::MobileData);
  game.Background(5min);
  ExpectAFullReload();
}

TEST_F(LifeCycle, ARefusedReLoginShowsWhyAndReloads) {
  // The refusal is used up by the re-login, so the reload's own login succeeds.
  game.server->Refuse(MsgId::ID_LOGIN, RetCode::REQUIRE_LOGIN_AGAIN);
  game.Background(5min);
  game.WaitUntil([&] { return game.Sees("sign in again"); }, "the tip");
  ExpectAFullReload();
}

TEST_F(LifeCycle, AReLoginThatIsCutOffCanBeAnsweredOverTheMask) {
  game.server->CloseOn(MsgId::ID_LOGIN);
  game.Background(5min);
  WaitForPrompt();
  game.Tap("yesBtn");
  ExpectAFullReload();
}

TEST_F(LifeCycle, AForcedUpgradeLeadsBackToTheLoadingScene) {
  // The first refusal meets the re-login in the city, the second the login of the reload that
  // follows, which is why a prompt appears in both places.
  for (int login = 0; login < 2; ++login) {
    game.server->Refuse(MsgId::ID_LOGIN, RetCode::VERSION_UPGRADE_FORCE);
  }
  game.Background(5min);
  WaitForPrompt();
  EXPECT_TRUE(IsMasked());
  EXPECT_FALSE(game.Has("noBtn"));
  game.TapText("Update");
  game.WaitUntil([&] { return game.IsInScene(kLoadScene); }, "the loading scene");
  EXPECT_FALSE(IsMasked());
  WaitForPrompt();
  game.See("too old");
}

TEST_F(LifeCycle, NewTablesReloadAndAKickOutQuits) {
  game.server->Push(MsgId::ID_CONFIG_CHANGE_NOTIFY);
  WaitForPrompt();
  game.Tap("okBtn");
  ExpectAFullReload();

  game.server->Push(MsgId::ID_KICK_OUT_NOTIFY);
  WaitForPrompt();
  game.See("another device");
  game.Tap("closeButton");
  EXPECT_TRUE(game.HasQuit());
}

TEST_F(LifeCycle, AServerThatClosesForMaintenanceSaysSo) {
  // The end lies 600 seconds ahead. Some of that passes before the dialog is read, so the check
  // stops at the minutes, "09:".
  Web().SetNotices(
      Format(R"([{{"endTime": {0}, "content": "Back in "}}])", GameUtils::NowUTC() + 600));
  game.server->Push(MsgId::ID_SERVER_CLOSE_NOTIFY);
  WaitForPrompt();
  game.See("Back in 09:");
}

TEST_F(LifeCycle, AGoogleSignInSwitchesAccountsOrSaysWhyNot) {
  auto& google = Inst<loading::GoogleAccount>();
  // The second reply claims success but has no name, and is still reported as failed.
  for (const auto& [result, tip] :
       {std::pair{R"({"isSuccess": false, "code": 12501})", "cancelled"},
        {R"({"isSuccess": true, "id": "7"})", "failed"}}) {
    google.OnBind(result);
    game.WaitUntil([&] { return game.Sees(tip); }, tip);
  }

  game.server->AnswerWith(
      MsgId::ID_GET_BINDING_PASSPORT,
      proto::GetBindingPassportResp{.bindingPassport = "bound", .createUser = true});
  // The new passport shows up only in the login after the restart; answering the prompt just ends
  // the game.
  google.OnSignIn(R"({"isSuccess": true, "id": "7", "name": "Ann"})");
  WaitForPrompt();
  EXPECT_EQ(std::ranges::count(Inst<platform::Attribution>().Events(), "NewGame",
                               &platform::Attribution::Event::name),
            1);
  game.Tap("okBtn");
  EXPECT_TRUE(game.HasQuit());
  game.Restart();
  EXPECT_EQ(Logins().back().bindingPassport, "bound");
}

TEST_F(LifeCycle, AGoogleBindingTellsTheAccountScreenOnlyOnceItIsStored) {
  Object screen;
  int told = 0;
  Inst<AccountBindings>().onBound.Add(&screen, [&] { ++told; });
  auto& google = Inst<loading::GoogleAccount>();
  const auto bind = [&] {
    google.OnBind(R"({"isSuccess": true, "id": "7", "name": "Ann"})");
    // The reply needs time to arrive. Without this wait, a count of zero after the refusal would
    // prove nothing.
    game.Wait(0.5f);
  };

  game.server->Refuse(MsgId::ID_BINDING_ACCOUNT, RetCode::FAIL);
  bind();
  EXPECT_EQ(told, 0);

  game.server->AnswerWith(MsgId::ID_BINDING_ACCOUNT,
                          proto::GetBindingPassportResp{.bindingPassport = "bound"});
  bind();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(engine::Prefs::GetString(PlayerPrefKey::BINDING_TYPE), "GOOGLE");
}

}  // namespace
}  // namespace torvane
