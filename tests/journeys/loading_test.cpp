/*
 * Drives the loading sequence from launch to city against a sandbox game server and a local web
 * server that plays the gateway. The order under test is gateway question, connection, login for
 * connect, tables, login, then the slow steps that unpack and store data. Tests queue a faulty
 * answer, launch, and either expect the city or answer the prompt that appears. What one start
 * leaves in preferences and the device folder shapes the next, so the order of Quit, edits and
 * Launch matters.
 */
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "base/files.h"
#include "base/log.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "core/settings.h"
#include "data/data.h"
#include "data/host_login_data.h"
#include "engine/loop.h"
#include "loading/sequence/stage_worker.h"
#include "net/login_requests.h"
#include "net/network_manager.h"
#include "platform/advertising.h"
#include "platform/links.h"
#include "proto/account.h"
#include "proto/config_data.h"
#include "tests/loading/loading_fixture.h"
#include "toolkit/range.h"

namespace torvane {
namespace {

namespace Prefs = engine::Prefs;
using testing::ElementsAre;
using Loading = test::LoadingTest;

TEST_F(Loading, AFirstStartWalksTheWholeRoadAndReportsEachStage) {
  game.server.SetClockAhead(60'000);
  game.Start();

  EXPECT_EQ(Data::User()->name, "Aldric");
  // The server's clock runs 60,000 ms ahead. The margin of 100 leaves room for the time the
  // exchange itself takes.
  EXPECT_NEAR(GameUtils::TimeOffset(), 60'000, 100);
  EXPECT_EQ(Inst<HostLoginData>().BornKing(), "001|" + game.server.GameAddress());
  EXPECT_EQ(Logins().at(0).kingdom, "001");
  auto question = Web().Received(WebServer::kGatewayPath).at(0);
  EXPECT_EQ(question["command"], "GET_KINGHOST");
  EXPECT_EQ(question["passport"], Logins().at(0).passport);

  std::vector<std::string> points;
  for (auto headers : Web().Received(WebServer::kCheckPointPath))
    points.push_back(headers["checkpoint"]);
  EXPECT_THAT(points, testing::IsSupersetOf({"0", "1", "2", "7"}));
  // The connection, the tables' unpacking and the login are stages the funnel does not report.
  for (const char* unsent : {"6", "8", "9"})
    EXPECT_THAT(points, testing::Not(testing::Contains(unsent)));
}

TEST_F(Loading, ASecondStartAsksNoGatewayAndKeepsItsTables) {
  game.Start();
  const int64_t uid = Data::User()->uid;
  std::vector<std::string> debug;
  {
    // The listener lives only inside this block, so the collected lines come from the second start
    // and not from the first.
    const LogListener listener([&](LogLevel level, std::string_view line) {
      if (level == LogLevel::Debug) debug.emplace_back(line);
    });
    game.Restart();
  }

  EXPECT_EQ(Data::User()->uid, uid);
  EXPECT_EQ(Requests(WebServer::kGatewayPath), 1u);
  const auto requests = game.server->Received<proto::ConfigReq>(MsgId::ID_CONFIG);
  // An empty version is what a device without tables sends. The second start names the version it
  // stored, and the log line checked below must repeat that same value.
  EXPECT_EQ(requests.at(0).version, "");
  EXPECT_NE(requests.at(1).version, "");
  EXPECT_THAT(debug,
              testing::Contains("+++++++++++++++++++++++ configVersion=" + requests.at(1).version));
  EXPECT_FALSE(Config::GoodsHash().Keys().empty());
}

TEST_F(Loading, TheAdvertisingIdentifierIsSentOnceInTheCity) {
  struct Phone : Object, platform::Advertising {
    void RequestAdvertisingIdentifier(Callback<void(const std::string&)> answer) override {
      answer("ad-1");
    }
  };
  Provide<platform::Advertising>(&RunOwner()->Make<Phone>());
  game.Start();
  EXPECT_THAT(game.server->Received<proto::SaveAdidReq>(MsgId::ID_SAVE_ADID),
              ElementsAre(testing::Field(&proto::SaveAdidReq::adid, "ad-1")));
}

TEST_F(Loading, AnIncompleteGatewayAnswerMovesOnToTheNextEndpoint) {
  auto& endpoints = Inst<Settings>().GATEWAY_SERVER;
  // The new list is built in full before it replaces the old one, so reading the original endpoint
  // inside the braces is fine. The first answer has no port, so the game moves on to the original
  // endpoint, and the third is not needed.
  endpoints = {Web().BaseUrl() + "/first", endpoints.at(0), Web().BaseUrl() + "/third"};
  Web().Serve("/first", R"({"retCode": 0, "hostInfo": {"kingdom": "001", "host": "127.0.0.1"}})");
  game.Start();
  EXPECT_EQ(Requests(WebServer::kGatewayPath), 1u);
  EXPECT_EQ(Requests("/third"), 0u);
}

TEST_F(Loading, AHomeServerThatMovedIsFoundAgainByItsKingdom) {
  game.Start();
  // Only the address is spoilt; the kingdom stays right. That is what lets the game ask for the
  // host by kingdom, without a passport, instead of starting over as a new player.
  Inst<HostLoginData>().SetBornKingAndHost("001", "127.0.0.1:1");
  game.Restart();
  auto question = Web().Received(WebServer::kGatewayPath).at(1);
  EXPECT_EQ(question["command"], "GET_HOST_BY_KINGDOM");
  EXPECT_EQ(question["bornking"], "001");
  EXPECT_EQ(question["passport"], "");
}

// What a remembered address that something else took over does: it takes the call and hangs up.
TEST_F(Loading, AHomeServerThatHangsUpIsAskedForOnceMoreByItsKingdom) {
  game.server->CloseOn(MsgId::ID_LOGIN_FOR_CONNECT);
  game.Launch();
  game.WaitForScene(kCityScene);
  EXPECT_FALSE(TopDialog());
  EXPECT_EQ(Web().Received(WebServer::kGatewayPath).at(1)["command"], "GET_HOST_BY_KINGDOM");
  game.Quit();

  // Two hang-ups use up the single extra attempt, so this time a prompt appears instead of the
  // city.
  game.server->CloseOn(MsgId::ID_LOGIN_FOR_CONNECT);
  game.server->CloseOn(MsgId::ID_LOGIN_FOR_CONNECT);
  game.Launch();
  // Gives the dialog up to 100 waits of 0.1, about ten seconds. The loop itself does not fail when
  // they run out; the check after it does.
  for (int frame = 0; !TopDialog() && frame < 100; ++frame) game.Wait(0.1f);
  game.See("-13  ");
  AnswerAndEnter("yesBtn");
}

// A test's later game has a sandbox of its own, and forgets the home server that an earlier game
// of the test left in the data folder: by now another program may listen on that port, take the
// call and answer nothing.
TEST(ALaterGameOfATest, TalksOnlyToItsOwnSandbox) {
  // Declared before both games, so it keeps its port until they are gone and would notice a call
  // from either.
  const test::Stranger stranger;
  {
    test::Game first;
    first.Start();
    EXPECT_EQ(Inst<HostLoginData>().BornHost(), first.server.GameAddress());
    // Its server is gone with it, and its port has gone to the stranger.
    Inst<HostLoginData>().SetBornKingAndHost("001",
                                             Format("{0}:{1}", sandbox::kHost, stranger.Port()));
    first.Quit();
  }
  test::Game second;
  second.Start();
  EXPECT_FALSE(stranger.WasCalled());
  EXPECT_EQ(Inst<HostLoginData>().BornHost(), second.server.GameAddress());
}

TEST_F(Loading, AKingdomMismatchForgetsTheHomeAndTheBinding) {
  game.Start();
  // Stored after the first login, so only the restart could send it. The mismatch must clear it
  // before the next login goes out.
  Prefs::SetString("bindingPassport", "stale");
  game.server->Refuse(MsgId::ID_LOGIN_FOR_CONNECT, RetCode::PROCESS_KINGDOM_MISMATCH);
  game.Restart();
  EXPECT_EQ(Requests(WebServer::kGatewayPath), 2u);
  EXPECT_EQ(Logins().back().bindingPassport, "");
}

TEST_F(Loading, ACityAbroadIsLoggedInToOnItsOwnServer) {
  // Port 1 is not the sandbox's, so the login abroad fails. The test needs only the current
  // server's address to see that the game switched to the city's host.
  const proto::KingdomHost abroad{.kingdom = "007", .host = "127.0.0.1", .port = 1};
  game.server->AnswerWith(MsgId::ID_LOGIN_FOR_CONNECT,
                          proto::LoginForConnectResp{.cityKingdomHost = MakePtr(abroad)});
  game.Launch();
  WaitForPrompt();
  EXPECT_EQ(Inst<NetworkManager>().CurrentServer(), "127.0.0.1:1");
  game.See("Error:4");
  AnswerAndEnter("yesBtn");
}

TEST_F(Loading, WithEverythingDownNoTriesAgainAndYesQuits) {
  game.server.Stop();
  game.Launch();
  WaitForPrompt();
  // In this prompt "no" tries again and "yes" quits. Other prompts in these tests use "yes" to try
  // again, so check the text before reusing a button name.
  game.Tap("noBtn");
  WaitForPrompt();
  game.Tap("yesBtn");
  EXPECT_TRUE(game.HasQuit());

  game.Quit();
  game.Launch();
  WaitForPrompt();
  // The server comes back while the prompt is open, so the retry behind "no" finds it.
  game.server.Start();
  AnswerAndEnter("noBtn");
}

TEST_F(Loading, AGatewayThatIsDownOrRefusesLeadsToAPrompt) {
  Web().Fail(WebServer::kGatewayPath, 500);
  game.Launch();
  WaitForPrompt();
  game.See("-12  ");

  Web().Serve(WebServer::kGatewayPath, R"({"retCode": 1})");
  game.Tap("yesBtn");
  WaitForPrompt();
  // Restored before the tap, because the tap starts the next attempt.
  Web().Restore(WebServer::kGatewayPath);
  AnswerAndEnter("yesBtn");
}

TEST_F(Loading, AGameServerThatIsDownLeadsToAPrompt) {
  // The answer is complete, unlike the one without a port above, so the gateway stage passes and
  // the failure belongs to the connection: "-13" instead of "-12".
  Web().Serve(
      WebServer::kGatewayPath,
      R"({"retCode": 0, "hostInfo": {"kingdom": "001", "host": "127.0.0.1", "port": "1"}})");
  game.Launch();
  WaitForPrompt();
  game.See("-13  ");
  Web().Restore(WebServer::kGatewayPath);
  AnswerAndEnter("noBtn");
}

TEST_F(Loading, AConnectionCutOrSilentAtAnyRequestLeadsToAPrompt) {
  for (const MsgId id : {MsgId::ID_LOGIN_FOR_CONNECT, MsgId::ID_CONFIG, MsgId::ID_LOGIN}) {
    // Three requests times two faults, less the skipped pair, makes five runs. Each fault hits one
    // request, so the retry after the prompt gets through to the city.
    for (const auto spoil : {&sandbox::GameServer::CloseOn, &sandbox::GameServer::Drop}) {
      // A home server that hangs up is looked for again first (above).
      if (id == MsgId::ID_LOGIN_FOR_CONNECT && spoil == &sandbox::GameServer::CloseOn) continue;
      SCOPED_TRACE(EnumName(id));
      std::invoke(spoil, game.server.operator->(), id);
      game.Launch();
      WaitForPrompt();
      AnswerAndEnter("yesBtn");
      game.Quit();
    }
  }
}

TEST_F(Loading, ServersThatVanishInAnyFrameLeadToAPrompt) {
  // Each pass lets one more frame go by before the servers stop: none in the first, one in the
  // second, and so on. The loop has no limit of its own and ends once a login arrives within the
  // allowed frames.
  for (int frames = 0;; ++frames) {
    SCOPED_TRACE(frames);
    game.Quit();
    // Makes every pass a first start. With a remembered home server the game would skip the
    // gateway, and its frames would go untested. The game must have quit before its folder is
    // removed.
    std::filesystem::remove_all(test::TempDir() / "device");
    const size_t earlierLogins = Logins().size();
    game.Launch();
    for (int frame = 0; frame < frames; ++frame) Inst<engine::Loop>().Step();
    game.server.Settle();
    if (Logins().size() > earlierLogins) break;

    game.server.Stop();
    WaitForPrompt();
    game.server.Start();
    // Which button retries depends on the stage that was cut off, so the prompt's own text
    // decides.
    AnswerAndEnter(game.Sees("Cancel to try again") ? "noBtn" : "yesBtn");
  }
}

TEST_F(Loading, AFailingServerEndsTheGameAtAnyRequest) {
  for (const MsgId id : {MsgId::ID_LOGIN_FOR_CONNECT, MsgId::ID_CONFIG, MsgId::ID_LOGIN}) {
    // Each refusal answers one request, so a later pass gets beyond the request refused before it
    // and fails at its own.
    game.server->Refuse(id, RetCode::SERVER_FAIL);
    game.Launch();
    WaitForPrompt();
    game.See("unavailable");
    game.Tap("okBtn");
    EXPECT_TRUE(game.HasQuit());
    game.Quit();
  }
}

TEST_F(Loading, ARefusedLoginForgetsTheAccountAndWaitsForTheWatchdog) {
  game.Start();
  // Written while the game runs, after its login, so that the next start finds a binding to
  // forget. The "bornkingdom" key is not set here; it comes from the start itself.
  Prefs::SetString("bindingPassport", "revoked");
  Prefs::SetString("bindingType", "GOOGLE");
  game.Quit();
  game.server->Refuse(MsgId::ID_LOGIN, RetCode::REQUIRE_LOGIN_AGAIN);
  game.Launch();
  game.WaitUntil([&] { return game.Sees("sign in again"); }, "the tip");
  for (const char* key : {"bindingPassport", "bindingType", "bornkingdom"}) {
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
  }

  // After the tip nothing asks the player anything for at least 95 seconds; the dialog with
  // "Error:8" comes only later.
  game.Advance(95s);
  EXPECT_FALSE(TopDialog());
  WaitForPrompt();
  game.See("Error:8");
  AnswerAndEnter("yesBtn");
}

TEST_F(Loading, DamagedPreferencesKeepTheLordOrSaySoBeforeMakingANewOne) {
  const Path file = test::TempDir() / "device/preferences";
  const auto cutBeforeThePassport = [&] {
    const std::string bytes = ReadFile(file).value();
    // Leaves a file that breaks off just before the passport's key. If that key were missing, find
    // would give npos and substr would keep the whole file, so the test depends on the key being
    // written in quotes.
    WriteFileAtomic(file, bytes.substr(0, bytes.find("\"passport\"")));
  };
  game.Start();
  const int64_t uid = Data::User()->uid;
  game.Quit();

  // The backup beside the file is still there this time, and the same uid must come back without a
  // question.
  cutBeforeThePassport();
  game.Start();
  EXPECT_EQ(Data::User()->uid, uid);
  game.Quit();

  // A file of an older version has no copy beside it. No request goes out before the player says.
  std::filesystem::remove(file.string() + ".backup");
  cutBeforeThePassport();
  const size_t logins = Logins().size();
  const auto asked = [&] {
    game.WaitUntil([&] { return game.Sees("your lord cannot be found"); }, "the question");
  };
  game.Launch();
  asked();
  game.Tap("noBtn");
  EXPECT_TRUE(game.HasQuit());
  game.Quit();
  game.Launch();
  asked();
  // The one gateway request is from the very first start. Neither of the two launches that asked
  // the question has sent another.
  EXPECT_EQ(Requests(WebServer::kGatewayPath), 1u);
  AnswerAndEnter("yesBtn");
  EXPECT_EQ(Logins().size(), logins + 1);
  const int64_t newLord = Data::User()->uid;
  EXPECT_NE(newLord, uid);
  game.Restart();
  EXPECT_EQ(Data::User()->uid, newLord);
}

TEST_F(Loading, AForcedUpgradeOpensOnlyAWebAddressAndNeverEnters) {
  // The replies are queued and used one per login. The first tap must open nothing, the second
  // opens the store, and the prompt of the third stays unanswered, so exactly one address is
  // recorded.
  for (const char* url : {"file:///bin/sh", "https://store.example/torvane", ""}) {
    game.server->AnswerWith(
        MsgId::ID_LOGIN, proto::LoginResp{.code = RetCode::VERSION_UPGRADE_FORCE, .apkUrl = url});
  }
  game.Launch();
  for (int answered = 0; answered < 2; ++answered) {
    WaitForPrompt();
    game.See("too old");
    EXPECT_FALSE(game.Has("noBtn"));
    game.Tap("yesBtn");
  }
  WaitForPrompt();
  EXPECT_TRUE(game.IsInScene(kLoadScene));
  EXPECT_THAT(Inst<platform::Links>().Opened(), ElementsAre("https://store.example/torvane"));
}

TEST_F(Loading, AnOfferedUpgradeWaitsUntilItIsDeclined) {
  game.Start();
  proto::LoginResp reply;
  // Borrows a genuine reply from the running server, since the altered one must still hold the
  // user data that the city needs. The wait makes sure it has arrived before the game quits.
  Inst<NetworkManager>().HandleProcess<proto::LoginResp>(
      RunOwner(), MsgId::ID_LOGIN, MakeLoginReq(true), [&](const auto& real) { reply = real; });
  game.WaitUntil([&] { return static_cast<bool>(reply.userData); }, "a real reply");
  game.Quit();

  reply.code = RetCode::VERSION_UPGRADE_NOTICE;
  reply.apkUrl = "https://store.example";
  reply.passport = "issued";
  reply.changeLog = "More dragons";
  game.server->AnswerWith(MsgId::ID_LOGIN, reply);
  game.Launch();
  WaitForPrompt();
  game.Tap("yesBtn");
  game.See("More dragons");
  // Opening the link does not close the offer. The new passport is already stored, but the user's
  // data stays empty until the offer is declined.
  EXPECT_EQ(Inst<platform::Links>().Opened().size(), 1u);
  EXPECT_EQ(GameUtils::GetPassport(), "issued");

  game.Advance(5s);
  EXPECT_EQ(Data::User()->name, "");
  game.Tap("noBtn");
  game.WaitForScene(kCityScene);
  EXPECT_EQ(Data::User()->name, "Aldric");
}

// The steps run on real threads, and the stepped loop waits for each to reach the gate and, once
// let through, to end: the frames that pass are the same however busy the machine is.
void WaitForStep(test::Game& game, const loading::StageWorkerGate& gate, int step) {
  game.WaitUntil([&] { return gate.Reached() == step; }, "the slow step", 30);
}

// Reading the stored tables, indexing them and filling the store each run on a thread of their own.
TEST_F(Loading, TheScreenKeepsMovingWhileEachSlowStepRuns) {
  game.Launch();
  const auto gate = loading::HoldStageWorkers();
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE(step);
    WaitForStep(game, *gate, step);
    const int64_t frame = engine::Time::FrameCount();
    const double bar = game.Find<toolkit::ProgressBar>("loading").Value();
    // The step is held for this whole second, so the frames and the bar can only advance if the
    // loop does not wait for the worker. The unchanged step number afterwards confirms that it was
    // still the same one.
    game.Wait(1);
    EXPECT_GT(engine::Time::FrameCount(), frame + 10);
    EXPECT_GT(game.Find<toolkit::ProgressBar>("loading").Value(), bar);
    EXPECT_EQ(gate->Reached(), step);
    gate->LetThrough();
  }
  game.WaitForScene(kCityScene);
  EXPECT_EQ(Data::User()->name, "Aldric");
}

TEST_F(Loading, AReloadWhileASlowStepRunsLeavesNothingOfIt) {
  for (int held = 1; held <= 3; ++held) {
    SCOPED_TRACE(held);
    game.Launch();
    const auto gate = loading::HoldStageWorkers();
    // Lets the earlier steps pass so that the wanted one is held: none for the first round, two
    // for the third.
    gate->LetThrough(held - 1);
    WaitForStep(game, *gate, held);
    // The held step keeps loading from finishing, until a prompt offers the reload.
    WaitForPrompt();

    const std::string name = "Lord " + std::to_string(held);
    // The name differs in each round, so data left by the old run would be noticed. It is captured
    // by value because the edit runs later, at the login.
    game.server->EditAtLogin(
        [name](sandbox::Player& player) { player.One<proto::User>()->name = name; });
    const size_t configs = game.server->Received<proto::ConfigReq>(MsgId::ID_CONFIG).size();
    const size_t logins = Logins().size();
    // Only once the old run has let go of its step does the new one begin. The gate lets the
    // step go only when the reload waits for it, so that the step still runs when the reload
    // comes, however slow the machine is to make the tap.
    auto awaited = std::make_shared<std::atomic<bool>>(false);
    // This needs its own thread, because the call that answers the prompt keeps the test busy
    // until the city is reached. After 60 seconds without a waiting reload the gate opens anyway,
    // so the test fails instead of hanging.
    std::jthread opener([gate, awaited] {
      *awaited = gate->WaitUntilAwaited(1, 60s);
      gate->Open();
    });
    AnswerAndEnter("yesBtn");
    // Joined before the flag is read, so its value is final.
    opener.join();
    EXPECT_TRUE(*awaited) << "the reload went on while the slow step ran";
    EXPECT_EQ(Data::User()->name, name);
    // One more table request and one more login: the reload runs once, and the abandoned run sends
    // nothing further.
    EXPECT_EQ(game.server->Received<proto::ConfigReq>(MsgId::ID_CONFIG).size(), configs + 1);
    EXPECT_EQ(Logins().size(), logins + 1);
    game.Quit();
  }
}

}  // namespace
}  // namespace torvane
