/*
 * Drives the login glue as the channel kit would, by handing it JSON result messages, and checks
 * the flags, saved preferences, kit calls and server requests that follow. A sign-in runs from
 * OnLogin through LoginResult to an HTTP check, and for a user other than the saved one on to a
 * fresh game login. The glue and the kit are fetched through Inst, and the check address is
 * static, so it has to be set before a login that reaches the check. The last test covers the text
 * encoders and the check URL without a running game.
 */
#include "core/pref_keys.h"
#include "data/data.h"
#include "data/host_login_data.h"
#include "engine/prefs.h"
#include "loading/services/yijie_event_handle.h"
#include "proto/login.h"
#include "tests/support/game/game.h"
#include "tests/support/http/fake_web_server.h"
#include "tests/support/test_main.h"
#include "ui/scene_names.h"
#include "ui/ui_manager.h"

namespace torvane {
namespace {

using loading::YijieEventHandle;
using testing::ElementsAre;

// The ids are pasted in unescaped, so they must hold no quotes or backslashes.
std::string LoginMessage(const std::string& channelId, const std::string& channelUserId) {
  return R"({"result": "1", "customParams": "Login", "userinfo": {"id": "42", "channelid": ")" +
         channelId + R"(", "channeluserid": ")" + channelUserId +
         R"(", "username": "Ann", "token": "a b_c", "productcode": "p1"}})";
}

class SecondChannelKit : public test::GameTest {
 protected:
  YijieEventHandle& glue = Inst<YijieEventHandle>();
  // The qualifier is needed: inside the fixture the bare name means the fixture itself.
  platform::SecondChannelKit& kit = Inst<platform::SecondChannelKit>();

  // A running total, so callers compare it with a count taken earlier.
  size_t Logins() { return game.server->Received<proto::LoginReq>(MsgId::ID_LOGIN).size(); }

  // Logs in through the kit, with the check service answering `answer`; true if that took the
  // game back through the loading scene.
  bool SignIn(const std::string& channelUserId, const std::string& answer = "SUCCESS") {
    test::FakeWebServer check({.body = answer});
    // The address is static and outlives this local server, so a later login has to set its own.
    YijieEventHandle::CP_LOGIN_CHECK_URL = check.Url() + "/cp/user/paylog/checkLoginP";
    const size_t logins = Logins();
    glue.OnLogin();
    EXPECT_TRUE(glue.IsLoginDoing);
    glue.LoginResult(LoginMessage("ch7", channelUserId));
    EXPECT_FALSE(glue.IsLoginDoing);
    EXPECT_EQ(check.Requests().size(), 1u);
    game.Advance(5s);
    game.WaitForScene(kCityScene);
    return Logins() > logins;
  }
};

TEST_F(SecondChannelKit, ACheckedLoginOfANewUserStartsTheGameAfreshOnce) {
  engine::Prefs::SetString(PlayerPrefKey::BINDING_PASSPORT, "bound");
  EXPECT_TRUE(SignIn("u1"));
  EXPECT_TRUE(glue.IsLoginSuccess);
  EXPECT_EQ(glue.nowUserInfo->id, 42);
  // The saved key is the channel id followed directly by the channel user id: "ch7" and "u1" give
  // "ch7u1".
  EXPECT_EQ(engine::Prefs::GetString(YijieEventHandle::quickUidKey), "ch7u1");
  EXPECT_FALSE(engine::Prefs::HasKey(PlayerPrefKey::BINDING_PASSPORT));

  // The saved "ch7u1" matches, so no further login request goes out, while "u2" below differs and
  // brings one.
  EXPECT_FALSE(SignIn("u1"));
  EXPECT_TRUE(engine::Prefs::HasKey(HostLoginData::KEY_BORN_KINGDOM));
  EXPECT_TRUE(SignIn("u2"));
  // Each sign-in registers the listener before asking for the login, also the second one, which
  // restarts nothing.
  EXPECT_THAT(kit.calls,
              ElementsAre("setLoginListener YijieEventHandle LoginResult", "login Login",
                          "setLoginListener YijieEventHandle LoginResult", "login Login",
                          "setLoginListener YijieEventHandle LoginResult", "login Login"));
}

TEST_F(SecondChannelKit, ARefusedOrUnansweredCheckOrAFailedLoginLeavesNoOneSignedIn) {
  EXPECT_FALSE(SignIn("u1", "FAIL"));
  EXPECT_FALSE(glue.IsLoginSuccess);
  EXPECT_FALSE(glue.nowUserInfo);
  EXPECT_FALSE(engine::Prefs::HasKey(YijieEventHandle::quickUidKey));

  // Nothing should be listening on this port, so the request itself fails, unlike the FAIL answer
  // above.
  YijieEventHandle::CP_LOGIN_CHECK_URL = "http://127.0.0.1:1/cp/user/paylog/checkLoginP";
  const test::ExpectError unanswered("LoginCheck failed");
  glue.OnLogin();
  glue.LoginResult(LoginMessage("ch7", "u1"));
  EXPECT_FALSE(glue.IsLoginDoing);
  EXPECT_FALSE(glue.IsLoginSuccess);

  glue.OnLogin();
  glue.LoginResult(R"({"result": "2"})");
  EXPECT_FALSE(glue.IsLoginDoing);
  EXPECT_FALSE(glue.IsLoginSuccess);
}

// A success result whose user is absent or has an unreadable id does not end the login, whereas
// result "2" in the test above does.
TEST_F(SecondChannelKit, AnUncheckableLoginLeavesTheLoginUnderWay) {
  glue.OnLogin();
  glue.LoginResult(R"({"result": "1"})");
  EXPECT_TRUE(glue.IsLoginDoing);
  const test::ExpectError notANumber("is not a number");
  glue.LoginResult(R"({"result": "1", "userinfo": {"id": "4x2", "channelid": "c"}})");
  EXPECT_TRUE(glue.IsLoginDoing);
  EXPECT_FALSE(glue.IsLoginSuccess);
}

TEST_F(SecondChannelKit, ALogoutLoadsAgainWithNoOneSignedIn) {
  SignIn("u1");
  const size_t logins = Logins();
  glue.LoginResult(R"({"result": "0"})");
  EXPECT_FALSE(glue.IsLoginSuccess);
  EXPECT_FALSE(engine::Prefs::HasKey(HostLoginData::KEY_BORN_KINGDOM));
  // The city is still showing when the logout arrives, so waiting for it alone could end before
  // the reload has begun.
  game.WaitForScene(kLoadScene);
  game.WaitForScene(kCityScene);
  EXPECT_GT(Logins(), logins);
}

TEST_F(SecondChannelKit, TheExitResultTogglesTheGamesConfirmationOrQuits) {
  glue.onExit();
  EXPECT_THAT(kit.calls, ElementsAre("exit YijieEventHandle ExitResult"));
  glue.ExitResult(R"({"result": "1"})");
  game.Wait(game.settleSeconds);
  EXPECT_TRUE(IsQuitConfirm());
  // The same result closes the confirmation that the first one opened.
  glue.ExitResult(R"({"result": "1"})");
  game.Wait(game.settleSeconds);
  EXPECT_FALSE(IsQuitConfirm());

  // Result "0" quits only when its data is the string "true".
  glue.ExitResult(R"({"result": "0", "data": "false"})");
  EXPECT_FALSE(game.HasQuit());
  glue.ExitResult(R"({"result": "0", "data": "true"})");
  EXPECT_TRUE(game.HasQuit());
}

TEST_F(SecondChannelKit, TheRoleReportsCarryThePlayer) {
  glue.onEnterGame();
  const auto user = Data::User();
  const std::string uid = std::to_string(user->uid);
  // Asserted, since the lines below index into the calls.
  ASSERT_EQ(kit.calls.size(), 3u);
  EXPECT_EQ(kit.calls[0], "setRoleData " + uid + " " + user->name + " " +
                              std::to_string(user->level) + " " + user->kingdom + " " +
                              user->kingdom);
  // The JSON follows plain words in the recorded call, so parsing starts at the first brace.
  const Json role = Json::Parse(kit.calls[1].substr(kit.calls[1].find('{'))).value();
  EXPECT_EQ(role["roleId"].AsString(), uid);
  EXPECT_EQ(role["zoneName"].AsString(), user->kingdom);
  EXPECT_EQ(role["roleLevelMTime"].AsString(), "-1");
  EXPECT_TRUE(kit.calls[1].starts_with("setData enterServer {"));
  EXPECT_TRUE(kit.calls[2].starts_with("setData loginGameRole {"));
}

TEST(SecondChannelKitTexts, EncodeEveryByteButLettersAndDigits) {
  // The underscore is encoded too, and a two-byte UTF-8 letter becomes two escapes, in lowercase
  // hex.
  EXPECT_EQ(YijieEventHandle::ToUrlEncode("Ab9 _\n\xc3\xa9"), "Ab9%20%5f%0a%c3%a9");
  EXPECT_EQ(YijieEventHandle::StrToHex("Hi\n"), "48690A");
  EXPECT_EQ(YijieEventHandle::HexToStr("48 69 0a"), "Hi\n");
  // A pair that is not hex yields a zero byte, so the expected string needs its explicit length.
  EXPECT_EQ(YijieEventHandle::HexToStr("zz41"), std::string("\0A", 2));
  EXPECT_EQ(YijieEventHandle::HexToStr(" "), "");
  // An odd count of digits gives no value at all, while the blank text above gives an empty one.
  EXPECT_FALSE(YijieEventHandle::HexToStr("486"));
  EXPECT_FALSE(YijieEventHandle::createLoginURL(std::nullopt));
  YijieEventHandle::CP_LOGIN_CHECK_URL = "https://check.example/cp/user/paylog/checkLoginP";
  // The slash and the ampersand inside the ids come out as %2f and %26, so they cannot split the
  // query.
  EXPECT_EQ(YijieEventHandle::createLoginURL(loading::YijieUser{
                .channelId = "c/1", .channelUserId = "u&2", .token = "a b_c", .productCode = "p1"}),
            "https://check.example/cp/user/paylog/checkLoginP?app=p1&sdk=c%2f1&uin=u%262"
            "&sess=a%20b%5fc");
}

}  // namespace
}  // namespace torvane
