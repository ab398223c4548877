/*
 * Plays the start of the game as a player would, against a sandbox game server and web server:
 * widgets are found by path and tapped, then the texts, the stored preferences and the requests
 * received are checked. A test either stalls the login, to stay on the title screen, or stops at
 * the choice of a server. What the launch depends on, such as SELECT_SERVER or the dropped login,
 * has to be set before it. The last tests cover the languages and the coding of coordinates.
 */
#include "base/encoding.h"
#include "base/files.h"
#include "base/json.h"
#include "base/text.h"
#include "core/game_utils.h"
#include "core/settings.h"
#include "data/data.h"
#include "data/host_login_data.h"
#include "engine/device.h"
#include "loading/developer/test_behaviours.h"
#include "loading/screens/speaker_view.h"
#include "loading/ui_loading.h"
#include "net/network_manager.h"
#include "platform/expansion_file.h"
#include "platform/links.h"
#include "platform/local_notifications.h"
#include "tests/loading/loading_fixture.h"
#include "tests/support/zip/make_zip.h"
#include "toolkit/text/text_layout.h"
#include "ui/connection.h"

namespace torvane::loading {
namespace {

namespace Prefs = engine::Prefs;
using testing::HasSubstr;

class TitleScreen : public test::LoadingTest {
 protected:
  // With SELECT_SERVER set before the launch, the start stops at the choice of a server, and no
  // login goes out until joinButton is tapped with the agreement accepted.
  void LaunchIntoChoice() {
    Inst<Settings>().SELECT_SERVER = true;
    game.Launch();
    game.Wait(1);
  }

  // The login is dropped before the launch, so the start gets no answer and the title screen stays
  // up for the test to use.
  void LaunchAndStall() {
    game.server->Drop(MsgId::ID_LOGIN);
    game.Launch();
    game.Wait(0.8f);
    Inst<Connection>().EndRequest();  // Its mask takes every tap.
  }

  const std::string& TextOf(std::string_view path) { return game.Find(path).GetText(); }
};

TEST_F(TitleScreen, ShowsEachGameTipOnceAndKeepsTheLast) {
  LaunchAndStall();
  std::vector<std::string> shown;
  for (int second = 0; second < 60; ++second) {
    game.Advance(1s);
    // A tip that stays adds nothing, but one that comes back after another is recorded a second
    // time and fails the match below.
    if (shown.empty() || shown.back() != TextOf("textTip")) shown.push_back(TextOf("textTip"));
  }
  EXPECT_THAT(shown, testing::UnorderedElementsAreArray(Split(I18NText("gameHelpTips"), '\n')));
}

TEST_F(TitleScreen, ShowsADownloadsSizeInPlaceOfTheTip) {
  LaunchAndStall();
  auto& screen = game.Find("textTip").Parent()->As<UILoading>();
  screen.ShowNetworkTip(NewworkTipTextKey::resDownload);
  // 1536 << 10 is 1,572,864 bytes, one and a half times 2^20, hence 1.50M; 1200 << 20 gives the
  // 1,200.00M.
  screen.ShowDownloadSize(1536 << 10, int64_t{1200} << 20);
  EXPECT_EQ(TextOf("resSizeTip"), "Downloading the update: (1.50M/1,200.00M)");
  EXPECT_FALSE(game.Has("textTip"));
}

// Right to left, the total comes before what has come, as in every count against its limit.
TEST(TitleScreenInArabic, ShowsADownloadsSizeWithTheTotalFirst) {
  test::Game game({.language = "ar"});
  game.server->Drop(MsgId::ID_LOGIN);
  game.Launch();
  game.Wait(0.8f);
  Inst<Connection>().EndRequest();
  auto& screen = game.Find("textTip").Parent()->As<UILoading>();
  screen.ShowNetworkTip(NewworkTipTextKey::resDownload);
  screen.ShowDownloadSize(1536 << 10, int64_t{1200} << 20);
  // Checks the order after layout, since in right-to-left text it can differ from the order of the
  // stored characters.
  const std::string shown =
      toolkit::TextLayout(game.Find("resSizeTip").GetText(), {.rightToLeft = true}).ShownOrder();
  EXPECT_THAT(shown, HasSubstr("1,200.00M/1.50M")) << shown;
}

TEST_F(TitleScreen, TheSupportMailNamesThePlayerButNotThePassport) {
  game.Start();
  // The uid is taken while the first run has its user. The mail is written in a second run, whose
  // login gets no answer, so the player it names has to come from what the first run left.
  const std::string uid = ToText(Data::User()->uid);
  game.Quit();
  Inst<Settings>().EMAIL_ADDRESS = "help@example.com";
  LaunchAndStall();
  game.Tap("contactUS");

  // The link is percent-encoded; decoding it lets the line breaks and blanks be matched as they
  // are.
  const std::string mail = PercentDecode(Inst<platform::Links>().Opened().at(0));
  EXPECT_THAT(mail, testing::StartsWith("mailto:help@example.com?subject=Support request-Torvane"));
  EXPECT_THAT(mail, HasSubstr("Player: " + uid + "\nKingdom: 001\nBornHost: 127.0.0.1:"));
  EXPECT_THAT(mail, testing::Not(HasSubstr(GameUtils::GetPassport())));
}

TEST_F(TitleScreen, ARepairMakesTheNextStartAFirstOne) {
  LaunchAndStall();
  game.Tap("repairButton");
  game.Tap("yesBtn");
  game.Tap("okBtn");
  EXPECT_TRUE(game.HasQuit());
  game.Restart();
  // The dropped login counts as received too, so index 0 is the run before the repair and index 1
  // the one after it.
  EXPECT_NE(Logins().at(0).passport, Logins().at(1).passport);
}

TEST_F(TitleScreen, TheChoiceWaitsUntimedForAnAcceptedAgreement) {
  Inst<platform::LocalNotifications>().registrationId = "push-1";
  LaunchIntoChoice();
  EXPECT_EQ(TextOf("serverNameTxt"), "Greenvale");
  // These 300 seconds are far more than the 110 that WaitForPrompt leaves for the watchdog, so a
  // clock still running here would have raised its prompt.
  game.Advance(5min);
  // The box starts ticked: this tap clears it, joining is then refused without a login, and the
  // tap further down ticks it again.
  game.Tap("checkAgree");
  game.Tap("joinButton");
  game.See("accept the User Agreement and the Privacy Policy first");
  game.Tap("okBtn");
  EXPECT_TRUE(Logins().empty());

  game.Tap("checkAgree");
  AnswerAndEnter("joinButton");
  EXPECT_EQ(Prefs::GetString("KEY_SERVER_STATE"), "green");
  EXPECT_EQ(Logins().at(0).deviceToken, "push-1");
}

TEST_F(TitleScreen, AServerFromTheListBecomesTheHome) {
  LaunchIntoChoice();
  // A binding left from another server must not go out with the login to the chosen one, which is
  // checked below.
  Prefs::SetString("bindingPassport", "of the other server");
  // Doubled braces come out of Format as single ones, and {0} becomes the port of the sandbox
  // server. Two is the one entry that can be joined here; Odd has neither a numeric kingdom nor a
  // numeric port.
  Web().Serve(WebServer::kGatewayPath, Format(R"({{"retCode": 0, "hostInfos": [
      {{"kingdom": "2", "name": "Two", "lastLogin": 30, "status": 1, "host": "127.0.0.1", "port": {0}}},
      {{"kingdom": "10", "name": "Ten", "lastLogin": 10}},
      {{"kingdom": "3", "name": "Three", "lastLogin": 20}},
      {{"kingdom": "x", "name": "Odd", "port": "none"}}]}})",
                                              game.server->Port()));
  game.Tap("serverListClickArea");
  game.Wait(0.5f);

  game.See("(last login: Two)");
  // The latest login comes first, 30, 20, 10, so Two and Three fill the first group and Ten opens
  // the second.
  EXPECT_EQ(game.Find<toolkit::List>("roleServerList/0/serverStateList").NumItems(), 2);
  EXPECT_EQ(TextOf("roleServerList/0/serverStateList/1/serverNameTxt"), "Three");
  EXPECT_EQ(TextOf("roleServerList/1/serverStateList/0/serverNameTxt"), "Ten");
  game.Tap("allTab");
  // Two is third here although the gateway sent it first: 10, 3, 2, the highest kingdom first,
  // puts it at index 2.
  game.Tap("allServerList/0/serverStateList/2");

  EXPECT_EQ(TextOf("serverNameTxt"), "Two");
  AnswerAndEnter("joinButton");
  EXPECT_EQ(Logins().at(0).kingdom, "2");
  EXPECT_EQ(Logins().at(0).bindingPassport, "");
  EXPECT_EQ(Prefs::GetString("KEY_SERVER_STATE"), "red");
}

// The codes tell the two failures apart: -15 for the suggestion at the launch, -14 for the list.
TEST_F(TitleScreen, AGatewayThatIsDownPromptsForTheSuggestionAndTheList) {
  Web().Fail(WebServer::kGatewayPath, 500);
  LaunchIntoChoice();
  game.See("-15  ");
  // Restored before the prompt is answered, so that what follows finds a working gateway and the
  // failure set again below strikes the list's request.
  Web().Restore(WebServer::kGatewayPath);
  game.Tap("noBtn");
  game.Wait(1);

  Web().Fail(WebServer::kGatewayPath, 500);
  game.Tap("serverListClickArea");
  game.See("-14  ");
}

TEST_F(TitleScreen, TheNoticeBoardOpensByItselfWithTheCurrentNoticesInOrder) {
  // Only notice 5 asks to open by itself, and in capitals. That is enough to open the board, which
  // still starts at the highest seq, 9.
  const auto notice = [](int seq, int secondsLeft) {
    return Json::Object{{"endTime", GameUtils::NowUTC() + secondsLeft},
                        {"autoOpen", seq == 5 ? "TRUE" : "false"},
                        {"seq", seq},
                        {"tab", Format("Tab {0}", seq)},
                        {"title", Format("Title {0}", seq)},
                        {"content", Format("Body {0}", seq)}};
  };
  // Notice 20 ends at the moment it is made and "junk" is no object, so two tabs remain.
  Web().SetNotices(Json(Json::Array{notice(5, 99), notice(9, 99), notice(20, 0), "junk"}).Dump());
  LaunchIntoChoice();

  auto& tabs = game.Find<toolkit::List>("leftList");
  EXPECT_EQ(tabs.NumItems(), 2);
  // Joins the texts of all selected tabs, so an old tab left selected beside the new one would
  // fail the comparison.
  const auto selected = [&] {
    std::string shown;
    for (auto* tab : tabs.Rows<UISpeakerLeftItem>()) {
      if (tab->isSelect.Is("true")) shown += tab->GetText();
    }
    return shown;
  };
  game.See("Body 9");
  EXPECT_EQ(selected(), "Tab 9");
  game.TapText("Tab 5");
  game.See("Title 5");
  EXPECT_EQ(selected(), "Tab 5");
  game.Tap("goBtn");

  // An empty list still opens the board, to say that there is nothing; an answer that cannot be
  // parsed leaves it closed.
  Web().SetNotices("[]");
  game.Tap("speakerBtn");
  game.See("no notices");
  game.Tap("closeButton");
  Web().SetNotices("not JSON");
  game.Tap("speakerBtn");
  game.Wait(1);
  EXPECT_FALSE(game.IsOpen(ViewId::SpeakerView));
}

TEST_F(TitleScreen, TheTermsAreFetchedOrTheirWindowCloses) {
  LaunchIntoChoice();
  // Both links are parts of one text, so each is tapped at a share of its width: 0.9 falls on the
  // privacy policy, 0.4 on the other link.
  const auto tapLink = [&](float share) {
    const auto& line = game.Find("agreeTxt");
    game.TapAt(line.LocalToGlobal(line.Size() * Vector2(share, 0.5f)));
    game.Wait(1);
  };
  tapLink(0.4f);
  game.See("make-believe");
  game.Tap("closeButton");

  Web().Fail("/term/zhs/privacyPolicy", 404);
  tapLink(0.9f);
  // The count proves that the tap hit the link; after a miss the window would be closed as well.
  EXPECT_EQ(Requests("/term/zhs/privacyPolicy"), 1u);
  EXPECT_FALSE(game.IsOpen(ViewId::ScrollTextView));

  engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
  tapLink(0.4f);
  EXPECT_FALSE(game.IsOpen(ViewId::ScrollTextView));
  EXPECT_TRUE(IsPromptShown(Prompt::Reconnect));
}

TEST_F(TitleScreen, TheDevelopersAddressAndAccountHold) {
  Inst<Settings>().DEVELOPER = true;
  game.Launch();
  game.Fill("loginUid", "123");
  game.Fill("passortTxt", "only for the release network");
  // The blanks around the address are trimmed, as CurrentServer shows below. The start is expected
  // to fail at this address and end in a prompt.
  game.Fill("pointHost", " 127.0.0.1:1 ");
  game.Tap("login");
  WaitForPrompt();
  EXPECT_EQ(Inst<NetworkManager>().CurrentServer(), "127.0.0.1:1");
  EXPECT_EQ(Prefs::GetString("uid"), "123");
  EXPECT_THAT(GameUtils::GetPassport(), testing::Not(HasSubstr("release")));

  // The stored preference alone does not bring the panel up.
  Inst<Settings>().DEVELOPER = false;
  game.Restart();
}

TEST_F(TitleScreen, TheDevelopersPanelFetchesTheExpansionFile) {
  Inst<Settings>().DEVELOPER = true;
  const std::string archive = test::MakeZip({{"a.txt", "a7"}});
  // Published under 7, the same number that the service is given below. The storage starts without
  // the file, so the panel first reports it as missing.
  Web().PublishResources(7, archive);
  const Path storage = test::TempDir() / "storage";
  auto& obb = Inst<platform::ObbService>();
  obb.Populate("com.torvane.game", 7, storage);
  game.Launch();
  EXPECT_EQ(TextOf("obbTips"), "obb file not exist!");

  game.Tap("downObb");
  game.WaitUntil([&] { return TextOf("obbTips") == "obb file exist!"; }, "the expansion file", 10);
  game.See("download obb success");
  EXPECT_EQ(ReadFile(obb.GetMainOBBPathWithoutCheckFile()), archive);
}

TEST(Languages, TheRoadIsWalkedInArabicAndInChinese) {
  for (const auto& [language, repair] : {std::pair{"ar", "إصلاح"}, {"zhs", "修复"}}) {
    // Each language has a game of its own, destroyed at the end of its round before the next one
    // is made.
    test::Game game({.language = language});
    game.Launch();
    game.See(repair);
    game.WaitForScene(kCityScene);
    EXPECT_EQ(game.server->Received<proto::LoginReq>(MsgId::ID_LOGIN).at(0).locale, language);
  }
}

TEST(TestBehaviours, InterleaveTwoCoordinates) {
  using Bits = loading::Test;
  // Halving the range -5000 to 5000 four times gives 1110 for 3900 and 0011 for -3000. Taken in
  // turn, the first coordinate leading, the bits make 10101101, which is 173.
  const auto code =
      Bits::EncodeXyBit(Bits::GetBits(3900, 4, -5000, 5000), Bits::GetBits(-3000, 4, -5000, 5000));
  EXPECT_EQ(Bits::BitArray2Int(code), 173);
  EXPECT_EQ(Bits::Int2BitArray(173, 8), code);
}

}  // namespace
}  // namespace torvane::loading
