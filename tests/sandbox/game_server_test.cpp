/*
 * Runs a sandbox server and the game's client together and checks the ground that features stand
 * on: logins, tables, gifts, pushes of changed records, undoing of refused requests, timers,
 * restarts, saves and faulty connections. A toy feature supplies a request, a timer, a follow-up
 * and a deed counter, so these rules are tested without a real feature. Tests change the player's
 * records through Edit, let the client catch up with Step or Skip, then look at the client's Data
 * or at what Read returns from the server. Other fixtures start the server with a new player,
 * limited offers or a probe of its ports.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>

#include "base/files.h"
#include "base/format.h"
#include "base/json.h"
#include "base/log.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "data/data.h"
#include "engine/loop.h"
#include "net/frame.h"
#include "net/tcp.h"
#include "net/wire_id.h"
#include "proto/all.h"
#include "sandbox/sample/sample.h"
#include "tests/support/sandbox/online_fixture.h"
#include "tests/support/test_main.h"

namespace torvane::sandbox {
namespace {

using namespace std::chrono_literals;
using enum MsgId;
using proto::Prisoner;
using testing::ElementsAre;

// Requests that the client never sends, so that no real feature takes them.
constexpr MsgId kSchedule = ID_INIT_MONSTER;
constexpr MsgId kNobodysRequest = ID_INIT_MINE;

// A toy feature: for 100 wood a seconds-long job on a bookmark's `xy`, which real features leave
// alone. When it ends the player gets a diamond, and it runs again if its title says so.
void RegisterToy(Feature& feature) {
  // The payment comes last, after the record, the counter and the push. When the wood falls short,
  // all three are already made, and ARefusalUndoesEverything can see whether they are taken back.
  feature.On(kSchedule, [](Player& player, const proto::GiveThingReq& request) {
    player.Add(proto::Bookmark{.title = request.thingId, .xy = player.Now() + request.number});
    player.Counter("toy/jobs")++;
    player.Push(ID_TROOPS_RETURN_NOTIFY);
    player.Pay(player.Table<config::ResourceIds>().WoodId, 100);
  });
  // xy is the time when the job is due. Moving it forward inside the handler schedules the next
  // run; a job that leaves it alone fires once.
  feature.WhenDue("toy", &proto::Bookmark::xy, [](Player& player, proto::Bookmark& job) {
    player.Give(player.Table<config::ResourceIds>().DiamondId, 1);
    if (job.title == "hourly") job.xy = player.Now() + kHour;
    // The throw follows the gift, so a timer that fails has already changed the player's diamonds
    // by then.
    if (job.title == "broken") throw std::runtime_error("a broken toy");
  });
  // Runs after a job was accepted; a refused one leaves this counter alone, as the test of
  // refusals checks.
  feature.After(kSchedule, [](Player& player) { player.Counter("toy/followed")++; });
  // Paying is a deed of the kind "pay", so a job's 100 wood adds 100 to "toy/pay".
  feature.OnDeed(
      [](Player& player, const Deed& deed) { player.Counter("toy/" + deed.kind) += deed.amount; });
}

class Game : public test::OnlineTest {
 protected:
  // The save folder is a known one, since tests look for the players' files in it and damage them.
  Game() : OnlineTest({.game = {.saveFolder = test::TempDir(), .extraFeature = RegisterToy}}) {}

  RetCode Schedule(std::string name, int seconds) {
    return Ask(kSchedule, proto::GiveThingReq{std::move(name), seconds}).code;
  }
  int64_t Counter(const std::string& name) {
    return server->Read([&](Player& player) { return player.Counter(name); });
  }
  // Works on the last bookmark, which is the job scheduled just before, then steps so that the
  // client hears of the change.
  void EditJob(const std::function<void(Player&, Ptr<proto::Bookmark>)>& edit) {
    server->Edit([&](Player& player) { edit(player, player.All<proto::Bookmark>().back()); });
    Step();
  }
};

TEST_F(Game, APassportFindsItsOwnPlayerAndAUidFindsNobody) {
  LogIn({.passport = "first"});
  const int64_t first = Data::User()->uid;
  EXPECT_GT(Data::User()->level, 10);
  EXPECT_GT(Data::UserPower()->power, 0);

  // The uid sent along does not choose the player: an unknown passport gets a new one even when it
  // names the first's uid.
  LogIn({.uid = first, .passport = "second"});
  EXPECT_NE(Data::User()->uid, first);
  LogIn({.passport = "first"});
  EXPECT_EQ(Data::User()->uid, first);
  EXPECT_EQ(LogIn({.uid = first}).code, RetCode::REQUIRE_LOGIN_AGAIN);

  server->Edit([](Player& player) { player.Bind("bound"); });
  // The passport "second" has a player of its own, yet the binding wins.
  EXPECT_EQ(LogIn({.passport = "second", .bindingPassport = "bound"}).loginType,
            proto::LoginResp::LoginType::BINDING_PASSPORT);
  EXPECT_EQ(Data::User()->uid, first);
}

TEST_F(Game, ALoginFromElsewhereKicksThePlayerOut) {
  LogIn({.passport = "shared"});
  bool kicked = false;
  net.RegisterNotificationHandler(&server, ID_KICK_OUT_NOTIFY, [&] { kicked = true; });
  // A second, raw connection plays the other device; the game's own client keeps its socket and
  // can hear the kick.
  const auto other = Inst<IoThread>().Connect(kHost, server->Port(), {}, [](TcpEvent) {});
  other->Write(SocketData::BuildWithPbData(
      WireId(ID_LOGIN), ProtoUtils::ToArray(proto::LoginReq{.passport = "shared"})));
  Step();
  EXPECT_TRUE(kicked);
  EXPECT_EQ(Schedule("job", 5), RetCode::REQUIRE_LOGIN_AGAIN);
}

TEST_F(Game, SendsEveryTableWithItsTwinUnlessTheClientHasThem) {
  Connect();
  const auto data = Ask<proto::ConfigResp>(ID_CONFIG, proto::ConfigReq{.locale = "de"}).configDatas;
  config::TableTexts::Map received;
  for (const auto& table : data->configs) received[table->keyName] = table->jsonString;
  // A twin arrives under its table's own name; the suffix gives it the key it has among the
  // sample's texts.
  for (const auto& twin : data->i18nConfigs) received[twin->keyName + "_i18n"] = twin->jsonString;
  auto expected = sample::Texts()->All();
  // Days such as the events calendar's are written from the server's clock.
  for (auto& [key, text] : expected)
    text = sample::ExpandDates(text, engine::Time::WallClockMs() / 1000);
  EXPECT_TRUE(received == expected);
  EXPECT_FALSE(data->i18nConfigs.empty());
  EXPECT_EQ(data->locale, "de");

  // Sending back the version just received says that the client's tables are current, so the
  // answer is that nothing changed.
  EXPECT_EQ(Ask(ID_CONFIG, proto::ConfigReq{.version = data->version}).code,
            RetCode::CONFIG_NO_CHANGE);
}

TEST(SampleTables, APeriodAroundThePresentIsCountedFromTodaysMidnight) {
  // Thursday 1 January 2026, 13:00 UTC.
  constexpr int64_t kNow = 1'767'272'400, kMidnight = 1'767'225'600, kDay = 86'400;
  const auto at = [](int64_t seconds) { return std::to_string(seconds); };
  // The token is replaced together with its quotes, so the time becomes a JSON number. Nine days
  // before this midnight is 1767225600 - 9 * 86400 = 1766448000.
  EXPECT_EQ(
      sample::ExpandTimes(R"({"startTime": "{midnight-9}", "endTime": "{midnight+21}"})", kNow),
      R"({"startTime": )" + at(kMidnight - 9 * kDay) + R"(, "endTime": )" +
          at(kMidnight + 21 * kDay) + "}");
  // Days are left to each reply; a bare token is no period.
  EXPECT_EQ(sample::ExpandTimes(R"(["{midnight}", "{today}", "at {midnight}"])", kNow),
            "[" + at(kMidnight) + R"(, "{today}", "at {midnight}"])");
  // ExpandDates takes both kinds: a day stays a quoted date, while a midnight becomes a number,
  // here 1767312000.
  EXPECT_EQ(sample::ExpandDates(R"(["{today+1}", "{midnight+1}"])", kNow),
            R"(["20260102", )" + at(kMidnight + kDay) + "]");
}

TEST_F(Game, AnswersEveryRequest) {
  LogIn();
  EXPECT_EQ(Ask(ID_LAZY_LOGIN_DATA, proto::LazyLoginDataReq{}).code, RetCode::SUCCESS);
  EXPECT_EQ(Ask(kNobodysRequest, proto::InitMineReq{}).code, RetCode::FAIL);
  // A request without a handler gets FAIL and is also remembered by its id.
  EXPECT_THAT(server->Unhandled(), ElementsAre(kNobodysRequest));

  // These bytes make the request fail with an error; the client still gets a plain FAIL rather
  // than silence.
  const test::ExpectError error("ID_TEST_GIVETHING failed");
  EXPECT_EQ(AskBytes(ID_TEST_GIVETHING, "\x0a\x7f"),
            ProtoUtils::ToArray(proto::CommonResp{RetCode::FAIL}));
}

TEST_F(Game, GivesEveryResourceAndGoods) {
  LogIn();
  // Stamina is held only up to its limit, which a new lord's bar is at.
  server->Edit([](Player& player) {
    const auto resource = player.One<proto::UserResource>();
    resource->stamina = 0;
    resource->staminaRecoverTime = player.Now();
  });
  // Read from the table itself, so a resource added there is covered without a change here. One
  // goods id stands for all goods.
  const auto resources = Json::Parse(sample::Texts()->Get("ResourceIds").value()).value();
  std::vector<std::string> ids{Config::GoodsHash().Keys().at(0)};
  for (const auto& [name, id] : resources.Members()) ids.push_back(id.AsString());
  for (const auto& id : ids) {
    const auto owned = [&] { return server->Read([&](Player& p) { return p.Owned(id); }); };
    const int64_t before = owned();
    EXPECT_EQ(Ask(ID_TEST_GIVETHING, proto::GiveThingReq{id, 1}).code, RetCode::SUCCESS) << id;
    EXPECT_EQ(owned(), before + 1) << id;
  }
  EXPECT_EQ(Ask(ID_TEST_GIVETHING, proto::GiveThingReq{"no thing", 1}).code, RetCode::FAIL);

  // The lord already has diamonds, so INT32_MAX more would overflow; the count stops at INT32_MAX.
  Ask(ID_TEST_GIVETHING, proto::GiveThingReq{Config::ResourceIds().DiamondId, INT32_MAX});
  EXPECT_EQ(Data::User()->diamond, INT32_MAX);

  // What a gift brings beyond the most a count holds is lost, and never turns the count over.
  const std::string food = Config::ResourceIds().FoodId;
  const int64_t most = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(server->Read([&](Player& player) {
    player.Give(food, most);
    return player.Owned(food);
  }),
            most);
}

// Each armour piece is a record of its own: a gift of any count is made at once, up to the most
// pieces a lord holds, and what is beyond is lost.
TEST_F(Game, GivesArmourPiecesUpToTheMostALordHolds) {
  LogIn();
  const auto pieces = [&] {
    return server->Read([](Player& player) { return player.All<proto::Armor>().size(); });
  };
  const std::string aid = "36000001";
  const size_t before = pieces();
  EXPECT_EQ(Ask(ID_TEST_GIVETHING, proto::GiveThingReq{aid, 2}).code, RetCode::SUCCESS);
  EXPECT_EQ(pieces(), before + 2);
  EXPECT_EQ(Ask(ID_TEST_GIVETHING, proto::GiveThingReq{aid, 1200}).code, RetCode::SUCCESS);
  // The 1202 pieces given so far pass the limit, so 1000 remain, and the request succeeds although
  // the rest is lost.
  EXPECT_EQ(pieces(), 1000u);
  EXPECT_EQ(Ask(ID_TEST_GIVETHING, proto::GiveThingReq{aid, INT32_MAX}).code, RetCode::SUCCESS);
  EXPECT_EQ(pieces(), 1000u);
}

TEST_F(Game, PushesAdditionsChangesAndRemovalsOfEveryGroupAndNothingElse) {
  LogIn();
  // Kept to compare with later: a record that was looked at but not changed must stay the same
  // object at the client, not be replaced by an equal one.
  const auto untouched = Data::City();
  server->Edit([](Player& player) {
    player.One<proto::City>();
    player.Add(Prisoner{.id = 1});
    player.Add(Prisoner{.id = 2});
    player.Add(proto::UnionApply{.id = 3});
    player.Add(proto::KingdomBuff{.id = 4});
    player.One<proto::UnionCastle>()->xy = 5;
    // Records kept under a name stay on the server: the client must not get this one, though it
    // receives others of the same type.
    player.Kept<Prisoner>("hidden").Add({.id = 6});
  });
  Step();
  EXPECT_TRUE(Data::PrisonerById(1) && Data::UnionApplyById(3) && Data::KingdomBuffById(4));
  EXPECT_EQ(Data::UnionCastle()->xy, 5);
  EXPECT_FALSE(Data::PrisonerById(6));
  EXPECT_EQ(Data::City(), untouched);

  server->Edit([](Player& player) {
    player.Remove(player.Get<Prisoner>(1));
    player.Get<Prisoner>(2)->ransom = 9;
    player.Clear<proto::UnionApply>();
    player.Clear<proto::KingdomBuff>();
    player.Clear<proto::UnionCastle>();
  });
  Step();
  EXPECT_FALSE(Data::PrisonerById(1) || Data::UnionApplyById(3) || Data::KingdomBuffById(4));
  EXPECT_EQ(Data::PrisonerById(2)->ransom, 9);
  // A single record that was cleared still reads as one with default values, where a listed one is
  // gone.
  EXPECT_EQ(Data::UnionCastle()->xy, 0);
}

// As a real server does: the changed records, then the handler's own pushes, then the reply; also
// for a reply that comes late.
TEST_F(Game, ChangedRecordsComeFirstThenTheHandlersPushesThenTheReply) {
  LogIn();
  std::vector<std::string> heard;
  int64_t wood = Data::City()->wood;
  // Looks at the client's own City at the moment the push arrives: wood already 100 lower means
  // that the changed records came first.
  net.RegisterNotificationHandler(&server, ID_TROOPS_RETURN_NOTIFY, [&] {
    heard.push_back(Data::City()->wood == wood - 100 ? "push after the records" : "push first");
  });
  const auto send = [&] {
    net.HandleProcess<proto::CommonResp>(&server, kSchedule, proto::GiveThingReq{"job", kDay},
                                         [&] { heard.push_back("reply"); });
  };
  send();
  Skip(1);
  Step(3);
  EXPECT_THAT(heard, ElementsAre("push after the records", "reply"));

  heard.clear();
  // The first job has cost 100, so the balance is taken afresh before the second.
  wood = Data::City()->wood;
  server->Delay(kSchedule, 2s);
  send();
  Skip(3);
  Step(3);
  EXPECT_THAT(heard, ElementsAre("push after the records", "reply"));
}

TEST_F(Game, ARefusalUndoesEverything) {
  // 150 wood pays for one job at 100 and leaves 50, too little for the next. Bookmarks are cleared
  // so that the count below is of jobs alone.
  server->EditAtLogin([](Player& player) {
    player.One<proto::City>()->wood = 150;
    player.Clear<proto::Bookmark>();
  });
  LogIn();
  int pushes = 0;
  net.RegisterNotificationHandler(&server, ID_TROOPS_RETURN_NOTIFY, [&] { ++pushes; });
  EXPECT_EQ(Schedule("paid", 5), RetCode::SUCCESS);
  EXPECT_EQ(Schedule("unpaid", 5), RetCode::WOOD_SHORTAGE);

  EXPECT_EQ(Data::City()->wood, 50);
  EXPECT_EQ(pushes, 1);
  EXPECT_EQ(server->Read([](Player& p) { return p.All<proto::Bookmark>().size(); }), 1);
  EXPECT_EQ(Counter("toy/jobs"), 1);
  // The refused request left no follow-up and no deed either: this counter and the next show the
  // one job that was paid.
  EXPECT_EQ(Counter("toy/followed"), 1);
  EXPECT_EQ(Counter("toy/pay"), 100);
}

TEST_F(Game, ATimerFiresOnceAndFollowsItsRecord) {
  LogIn();
  const int start = Data::User()->diamond;
  const auto earned = [&] { return Data::User()->diamond - start; };

  Schedule("plain", 60);
  // 58 seconds are short of the 60; 3 more make 61 and cross it once.
  Skip(58);
  EXPECT_EQ(earned(), 0);
  Skip(3);
  EXPECT_EQ(earned(), 1);

  // Due the moment it is made, so the timer runs within the same request and its diamond is in by
  // the time Schedule returns.
  Schedule("instant", 0);
  EXPECT_EQ(earned(), 2) << "before the reply";

  Schedule("sped up", 60);
  // Pulling xy to now makes the job due without waiting out the 60 seconds.
  EditJob([](Player& player, auto job) { job->xy = player.Now(); });
  EXPECT_EQ(earned(), 3);

  Schedule("cancelled", 60);
  EditJob([](Player& player, auto job) { player.Remove(job); });
  // Twice the job's time passes, so a timer left behind by the removed record would have fired.
  Skip(120);
  EXPECT_EQ(earned(), 3);
}

TEST_F(Game, ABrokenTimerIsDroppedAndTheRestRun) {
  LogIn();
  const int start = Data::User()->diamond;
  Schedule("plain", 10);
  Schedule("broken", 10);
  Schedule("plain", 20);
  const test::ExpectError error("a broken toy");
  Skip(30);
  // The two plain jobs pay one diamond each. The broken one gave its diamond before it threw, and
  // that gift is undone.
  EXPECT_EQ(Data::User()->diamond, start + 2);
}

TEST_F(Game, StateAndTimersSurviveARestartAndCatchUp) {
  LogIn({.passport = "secret passport"});
  const auto before = Data::User();
  Schedule("hourly", kHour);
  const int64_t wood = Data::City()->wood;

  server.Stop();
  // The hourly job falls due at 1, 2 and 3 hours while the server is down, and next at 4: three
  // diamonds. During the catch-up Now has to be the time at which each run was due; counted from
  // the restart, there would be a single run.
  Skip(3.5f * kHour);
  server.Start();
  LogIn({.passport = "secret passport"});

  EXPECT_EQ(Data::User()->uid, before->uid);
  EXPECT_EQ(Data::User()->diamond, before->diamond + 3);
  EXPECT_EQ(Data::City()->wood, wood);
  // The repeats are runs of the same record, so neither the wood nor the job counter moves again.
  EXPECT_EQ(Counter("toy/jobs"), 1);
  const auto save = ListFiles(test::TempDir() / "lords").at(0);
  EXPECT_THAT(*ReadFile(save), testing::Not(testing::HasSubstr("secret passport")));
}

// Whether another socket could bind the loopback's port, or connect to it.
bool TryPort(uint16_t port, bool listen) {
  // bind or connect alone answers the question: nothing listens on this socket, and closing it
  // gives the port back before the caller goes on.
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const auto* at = reinterpret_cast<const sockaddr*>(&address);
  const bool done =
      listen ? bind(socket, at, sizeof address) == 0 : connect(socket, at, sizeof address) == 0;
  close(socket);
  return done;
}

// Another test run beside this one must not be able to take a stopped server's port, or the start
// that follows fails; a connection meanwhile is refused, as by a server that is down.
// The other kingdoms' servers' too: a client that knows one of them calls it again after a restart.
std::vector<uint16_t> AllPorts(test::SteppedSandbox& server) {
  std::vector<uint16_t> ports = {server->Port(), server.Web().Port()};
  for (const auto& [kingdom, port] : server->OtherKingdomPorts()) ports.push_back(port);
  return ports;
}

TEST_F(Game, AStoppedServersPortsRefuseConnectionsAndAreTakenByNoOtherSocket) {
  // Read while the server runs, so that the ports tried below are those it must have again after
  // the start.
  const std::vector<uint16_t> ports = AllPorts(server);
  server.Stop();
  for (const uint16_t port : ports) {
    SCOPED_TRACE(port);
    EXPECT_FALSE(TryPort(port, true)) << "another socket took the port";
    EXPECT_FALSE(TryPort(port, false)) << "a connection was taken";
  }
  server.Start();
  EXPECT_EQ(AllPorts(server), ports);
  EXPECT_EQ(LogIn({.passport = "after"}).code, RetCode::SUCCESS);
}

// The ports that a starting game server tries to take while it sets up its features, before it
// listens and before the web server does; and those it could take.
std::vector<uint16_t> portsToTry;
std::vector<uint16_t> portsTaken;

class Restart : public test::OnlineTest {
 protected:
  // The callback runs while a server starts. At the fixture's first start portsToTry is empty and
  // nothing is tried; the test fills the list and then restarts.
  Restart()
      : OnlineTest({.game = {.extraFeature = [](Feature&) {
                      for (const uint16_t port : portsToTry) {
                        if (TryPort(port, true)) portsTaken.push_back(port);
                      }
                    }}}) {}
  // Emptied for the next test in the process, whose first start must try no ports.
  ~Restart() override { portsToTry.clear(), portsTaken.clear(); }
};

// Midway through a start too: the game server comes up before the web server, and what it loads
// can take a while on a busy machine.
TEST_F(Restart, NoOtherSocketTakesThePortsWhileTheServersComeBack) {
  portsToTry = AllPorts(server);
  server.Stop();
  server.Start();
  EXPECT_THAT(portsTaken, testing::IsEmpty());
  EXPECT_EQ(AllPorts(server), portsToTry);
  EXPECT_EQ(LogIn().code, RetCode::SUCCESS);
}

// A client that has got through to somebody outside the sandbox never settles. Giving up ends the
// frame and the test, naming the socket and whoever has its other end, and every later frame ends
// at once, without waiting again.
TEST_F(Game, SocketsThatNeverSettleEndTheStepNamingEachAndItsOtherEnd) {
  const test::Stranger stranger;
  // The client's own IoThread holds this connection, so the step has to wait for it, while the
  // stranger at the other end sends nothing back.
  const auto connection = Inst<IoThread>().Connect(kHost, stranger.Port(), {}, [](TcpEvent) {});
  connection->Write(SocketData::BuildWithPbData(WireId(kNobodysRequest), ""));
  server.SetSettlePatience(200ms);
  auto& loop = Inst<engine::Loop>();
  const int64_t frames = engine::Time::FrameCount();
  try {
    loop.Step();
    ADD_FAILURE() << "the step did not end";
  } catch (const std::runtime_error& error) {
    // The [0-9]+ parts stand for what differs between runs, and the closing $ makes this socket
    // the last thing named.
    EXPECT_THAT(error.what(),
                testing::ContainsRegex(
                    Format("never came to rest in 200 ms:\n  the client's socket "
                           "127.0.0.1:[0-9]+ to 127.0.0.1:{0}, [0-9]+ bytes written, 0 read; "
                           "its other end is in none of these threads: process {1} [(]"
                           "sandbox-tests, this test's own[)] listens on port {0}$",
                           stranger.Port(), getpid())));
  }
  // With an hour's patience a step that waited again would hang the test, so a quick throw shows
  // that the failure is remembered.
  server.SetSettlePatience(1h);
  EXPECT_THROW(loop.Step(), std::runtime_error);
  EXPECT_EQ(engine::Time::FrameCount(), frames) << "a frame ran";
}

TEST_F(Game, ADamagedSaveKeepsItsUidAndIsLeftAloneAndReported) {
  namespace fs = std::filesystem;
  // Each case breaks the save in another way: text that does not parse, a path that cannot be
  // opened, and a path that is not a file.
  const struct {
    const char* damage;
    std::function<void(const Path&)> make;
  } cases[] = {
      {"cut short", [](const Path& save) { WriteFileAtomic(save, "{\"uid\": 1"); }},
      {"a symlink loop",
       [](const Path& save) { fs::remove(save), fs::create_symlink(save, save); }},
      {"a folder", [](const Path& save) { fs::remove(save), fs::create_directory(save); }},
  };
  for (const auto& [damage, make] : cases) {
    SCOPED_TRACE(damage);
    server.Stop();
    // Each case starts without players from the one before, so the passport "damaged" gets a new
    // player and a fresh save.
    for (const Path& folder : {test::TempDir() / "lords", test::TempDir() / "beginners"}) {
      fs::remove_all(folder);
    }
    server.Start();
    LogIn({.passport = "damaged"});
    const int64_t uid = Data::User()->uid;
    server.Stop();
    const Path save = test::TempDir() / "lords" / Format("{0}.json", uid);
    make(save);
    // symlink_status looks at the link itself; following the loop would end in an error.
    const fs::file_status before = fs::symlink_status(save);
    const std::optional<std::string> bytes = ReadFile(save);
    std::vector<std::string> warnings;
    // Listening begins before the start, so a warning given while the saves are loaded is caught.
    const LogListener listener([&](LogLevel level, std::string_view line) {
      if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    Step();
    server.Start();
    EXPECT_EQ(LogIn({.passport = "damaged"}).code, RetCode::SUCCESS);
    // The new player takes a later uid: the damaged file still holds its own, and a player with
    // the same uid would share its path.
    EXPECT_GT(Data::User()->uid, uid);
    EXPECT_EQ(fs::symlink_status(save).type(), before.type());
    EXPECT_EQ(ReadFile(save), bytes);
    EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr(save.string())));
  }
}

TEST_F(Game, RepliesCanBeDelayedOrDroppedAndTheSocketClosed) {
  LogIn();
  int replies = 0;
  const auto send = [&] {
    net.HandleProcess<proto::CommonResp>(&server, kSchedule, proto::GiveThingReq{"job", kDay},
                                         [&] { ++replies; });
    Skip(2);
  };
  // The three orders are used up in turn, one by each send: the first reply is late, the second is
  // lost, and the third request closes the socket.
  server->Delay(kSchedule, 3s);
  server->Drop(kSchedule);
  server->CloseOn(kSchedule);

  send();
  EXPECT_EQ(replies, 0);
  Skip(2);
  EXPECT_EQ(replies, 1);

  send();
  EXPECT_EQ(replies, 1);
  // The second request was carried out though its reply was dropped.
  EXPECT_EQ(Counter("toy/jobs"), 2);

  send();
  EXPECT_FALSE(net.IsLoginSocketConnected());
  // The request that closed the socket was not carried out.
  EXPECT_EQ(Counter("toy/jobs"), 2);
}

// On the stepped clock a reply waits for the tick before the next frame: however quick the
// threads are, it never reaches the client within the frame that asked, so that runs repeat.
TEST_F(Game, OnTheSteppedClockARequestIsAnsweredAtTheNextTickAndNotBefore) {
  // The test drives a connection of its own and calls Tick itself, so it can look between the
  // request's arrival and its answer.
  IoThread io;
  std::atomic<int> messages = 0;
  const auto connection = io.Connect(kHost, server->Port(), {}, [&](const TcpEvent& event) {
    if (event.kind == TcpEvent::Kind::Message) ++messages;
  });
  connection->Write(SocketData::BuildWithPbData(WireId(kNobodysRequest), ""));
  test::WaitUntilSettled({&io, &server->Io()});
  // The request has reached the server, so the missing reply is not just a request still under
  // way.
  EXPECT_EQ(server->ReceivedBytes(kNobodysRequest).size(), 1u);
  EXPECT_EQ(messages, 0);

  server->Tick();
  test::WaitUntilSettled({&io, &server->Io()});
  EXPECT_EQ(messages, 1);
}

TEST_F(Game, AHostileServerSpoilsRequestsAlikeForTheSameSeedAndEmptiesTables) {
  constexpr int kRequests = 300;
  Connect();
  // The callback fills replies on the network thread while the test reads them, so both take this
  // lock.
  std::mutex mutex;
  std::vector<std::string> replies;
  const auto raw = Inst<IoThread>().Connect(kHost, server->Port(), {}, [&](TcpEvent event) {
    const std::lock_guard lock(mutex);
    if (event.kind == TcpEvent::Kind::Message) replies.push_back(event.message.pbByteDatas);
  });
  const auto answered = [&] {
    const std::lock_guard lock(mutex);
    return replies.size();
  };
  const auto play = [&] {
    // Setting the seed again starts the same run of faults over, which lets the second play be
    // compared with the first.
    server->SetHostile(7);
    for (int i = 0; i < kRequests; ++i) {
      raw->Write(
          SocketData::BuildWithPbData(WireId(ID_TEST), ProtoUtils::ToArray(proto::UnBindReq{})));
    }
    Step(5);
    const size_t atOnce = answered();
    // Leaves time for the delayed replies; those still missing afterwards count as dropped.
    Skip(9);
    Step(5);
    server->SetHostile(std::nullopt);
    const std::lock_guard lock(mutex);
    // exchange hands over the replies and leaves the list empty for the next play.
    return std::pair(atOnce, std::exchange(replies, {}));
  };

  const auto [atOnce, first] = play();
  const auto refused =
      std::ranges::count(first, ProtoUtils::ToArray(proto::CommonResp{RetCode::FAIL}));
  EXPECT_GT(refused, 0);
  EXPECT_LT(atOnce, first.size());     // some came late
  EXPECT_LT(first.size(), kRequests);  // and some never
  // More than 225 of the 300 must be neither refused nor lost, so the faults stay the smaller
  // part.
  EXPECT_GT(first.size() - refused, kRequests * 3 / 4);
  EXPECT_EQ(play().second, first);

  const std::string sound =
      Ask<proto::ConfigResp>(ID_CONFIG, proto::ConfigReq{}).configDatas->version;
  server->SetHostile(3);
  bool emptied = false;
  // Which replies are spoiled depends on the seed, so up to 20 requests are made until one brings
  // an emptied table; refused and dropped ones are passed over.
  for (int attempt = 0; attempt < 20 && !emptied; ++attempt) {
    try {
      const auto data = Ask<proto::ConfigResp>(ID_CONFIG, proto::ConfigReq{}).configDatas;
      if (!data) continue;
      for (const auto& table : data->configs) emptied |= table->jsonString == "[]";
      // Spoiled tables carry a version other than the sound one, so the two cannot be mistaken for
      // each other by version.
      if (emptied) EXPECT_NE(data->version, sound);
    } catch (const std::runtime_error&) {
      // Its reply was dropped.
    }
  }
  EXPECT_TRUE(emptied);
}

class Beginner : public test::OnlineTest {
 protected:
  Beginner() : OnlineTest({.game = {.newPlayer = true}}) {}
};

TEST_F(Beginner, IsNewOnlyOnce) {
  using LoginType = proto::LoginResp::LoginType;
  EXPECT_EQ(LogIn().loginType, LoginType::NEW_USER);
  EXPECT_EQ(Data::User()->level, 1);
  EXPECT_EQ(LogIn().loginType, LoginType::PASSPORT);
}

TEST_F(Beginner, RisesALevelForEachTotalOfExperienceHeReaches) {
  LogIn();
  const std::string exp = Config::ResourceIds().ExpId;
  // The list runs by level from 1, so index 1 holds the total needed for level 2.
  const int second = Config::UserUpgradeList()[1]->Exp;
  const int third = Config::UserUpgradeList()[2]->Exp;
  // One point short of the total for level 2 changes nothing; the next gift of 1 reaches it
  // exactly.
  Ask(ID_TEST_GIVETHING, proto::GiveThingReq{exp, second - 1});
  EXPECT_EQ(Data::User()->level, 1);
  Ask(ID_TEST_GIVETHING, proto::GiveThingReq{exp, 1});
  EXPECT_EQ(Data::User()->level, 2);
  // One gift may pass several totals at once.
  Ask(ID_TEST_GIVETHING, proto::GiveThingReq{exp, third * 10});
  EXPECT_GT(Data::User()->level, 3);
  // The gifts add up to (second - 1) + 1 + third * 10: rising a level spends none of it.
  EXPECT_EQ(Data::UserResource()->exp, second + third * 10);
}

// Offers of food, one with a daily limit alone and one with a total limit as well.
std::shared_ptr<const config::TableTexts> LimitedOffers() {
  // Starts from a copy of all the sample's tables, so the server has everything else it loads, and
  // then overrides the Shop.
  auto texts = std::make_shared<config::TableTexts>();
  for (auto& [name, json] : sample::Texts()->All()) texts->Set(name, std::move(json));
  sample::Override(*texts, "Shop",
                   R"({"daily": {"goodsId": "30010002", "price": 1, "dailyLimit": 3},
                                      "both": {"goodsId": "30010002", "price": 1, "limit": 4,
                                               "dailyLimit": 3}})");
  return texts;
}

class Limits : public test::OnlineTest {
 protected:
  Limits() : OnlineTest({.game = {.tables = LimitedOffers()}}) {}
  RetCode Buy(std::string sid, int number) {
    return Ask(ID_BUY_GOODS, proto::BuyGoodsReq{std::move(sid), number}).code;
  }
};

TEST_F(Limits, EveryLimitedOfferKeepsToItsTotalAndItsDay) {
  LogIn();
  EXPECT_NE(Buy("daily", 1), RetCode::SUCCESS);
  // For "both", 4 is over the day's 3, 3 fits, and 1 more would be the day's fourth. A day later
  // the daily count starts again, but 2 would make 5 against the total of 4, while 1 makes exactly
  // 4.
  EXPECT_NE(Buy("both", 4), RetCode::SUCCESS);
  EXPECT_EQ(Buy("both", 3), RetCode::SUCCESS);
  EXPECT_NE(Buy("both", 1), RetCode::SUCCESS);
  Skip(24 * 3600);
  EXPECT_NE(Buy("both", 2), RetCode::SUCCESS);
  EXPECT_EQ(Buy("both", 1), RetCode::SUCCESS);
}

}  // namespace
}  // namespace torvane::sandbox
