// The three socket clients against a bare socket that misbehaves on demand.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "base/log.h"
#include "base/random.h"
#include "core/log_manager.h"
#include "core/param_keys.h"
#include "core/settings.h"
#include "data/data_sync.h"
#include "engine/loop.h"
#include "net/message_socket.h"
#include "net/socket_client.h"
#include "net/weak_socket_client.h"
#include "net/wire_id.h"
#include "proto/user_records.h"
#include "tests/net/fakes.h"
#include "tests/support/http/fake_web_server.h"
#include "tests/support/sandbox/stepped_sandbox.h"

namespace torvane {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// Bound from the start, so that its port stays its own, and refusing until it listens.
class BareServer {
 public:
  // The port in `address_` starts as 0, which lets the system choose a free one in `bind`.
  // `getsockname` then writes the chosen port back, and `Port` and `Host` depend on that.
  BareServer() {
    socklen_t size = sizeof address_;
    address_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(listener_, Address(), size), 0);
    getsockname(listener_, Address(), &size);
  }
  ~BareServer() {
    // Closing -1, for a socket that was not opened, merely fails with an error that is ignored
    // here.
    for (const int socket : {listener_, peer_, filler_}) close(socket);
  }

  int Port() const { return ntohs(address_.sin_port); }
  std::string Host() const { return Format("127.0.0.1:{0}", Port()); }

  // The system completes a connection while it waits in the backlog, so a client can be connected
  // before `Accept` is called.
  void Listen() { listen(listener_, 1); }
  // With its backlog full, the system lets further attempts hang.
  void GoSilent() {
    listen(listener_, 0);
    filler_ = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(connect(filler_, Address(), sizeof address_), 0);
  }
  void Accept() { peer_ = accept(listener_, nullptr, nullptr); }

  // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE and
  // end the whole test process.
  void Send(std::string_view bytes) { send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // Fewer bytes once the client has closed.
  std::string Receive(size_t count) {
    std::string bytes(count, '\0');
    // MSG_WAITALL blocks until `count` bytes are there or the connection ends. An error returns
    // -1, which is raised to 0 so that `resize` does not get a huge unsigned size.
    bytes.resize(std::max<ssize_t>(0, recv(peer_, bytes.data(), count, MSG_WAITALL)));
    return bytes;
  }
  // The member is set to -1 so that the destructor does not close the same number again, which the
  // system may have given to another socket by then.
  void Close() { close(std::exchange(peer_, -1)); }
  void Reset() {
    // Lingering for zero seconds makes `close` send a reset in place of the orderly end of stream,
    // so the client meets a read error and not a plain close.
    const linger abruptly{1, 0};
    setsockopt(peer_, SOL_SOCKET, SO_LINGER, &abruptly, sizeof abruptly);
    Close();
  }

 private:
  sockaddr* Address() { return reinterpret_cast<sockaddr*>(&address_); }

  sockaddr_in address_{.sin_family = AF_INET};
  int listener_ = socket(AF_INET, SOCK_STREAM, 0);
  int peer_ = -1;
  int filler_ = -1;
};

SocketData Message(MsgId id, std::string body = {}) {
  return SocketData::BuildWithPbData(WireId(id), std::move(body));
}

// More than the system buffers for a peer that does not read, and not compressed.
SocketData Flood() {
  // Constructed directly because `BuildWithPbData` compresses bodies from 1024 bytes, and 32 MiB
  // of one letter would shrink to something the buffers could hold.
  return {SocketData::kPlain, WireId(MsgId::ID_SEND_CHAT), std::string(32 << 20, 'x')};
}

// Tests the condition before looking at the clock, so one that already holds succeeds at once. It
// gives up after 30 seconds and returns false, which callers turn into a failure instead of
// hanging.
template <class Condition>
bool Eventually(Condition condition) {
  const auto giveUp = std::chrono::steady_clock::now() + 30s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::yield();
  }
  return true;
}

class LoginSocket : public testing::Test {
 protected:
  template <class Condition>
  bool PollUntil(Condition condition) {
    // The comma runs `Poll` before each look at the condition. Connecting and reading go on in the
    // background, but the client passes on what happened when it is polled.
    return Eventually([&] { return client.Poll(), condition(); });
  }
  bool PollUntilReported() {
    return PollUntil([&] { return !ui.losses.empty(); });
  }
  void Start(std::string host) {
    client.SetMyServer(std::move(host));
    client.TryConnect();
  }
  // Accepts after the client has connected, so `accept` finds a connection waiting and does not
  // block. A failing ASSERT in here leaves this helper and not the test that called it.
  void Connect() {
    server.Listen();
    Start(server.Host());
    ASSERT_TRUE(PollUntil([&] { return client.Connected(); }));
    server.Accept();
  }

  BareServer server;
  test::FakeConnectionUi ui;
  test::Heard connected{NotificationType::CONNECTED};
  SocketClient client;
};

TEST_F(LoginSocket, SendsWhatWasWrittenWhileConnectingAndQueuesWhatComesByteByByte) {
  server.Listen();
  Start(server.Host() + ":ignored");
  const auto first = Message(MsgId::ID_CONFIG, "a"), second = Message(MsgId::ID_LOGIN, "b");
  client.Write(first);
  ASSERT_TRUE(PollUntil([&] { return client.Connected(); }));
  client.Write(second);
  server.Accept();
  // Two frames of 7 header bytes and 1 body byte make 16. The one written before the connection
  // stood must come first, and the third part of the address, ":ignored", must not get in the way.
  EXPECT_EQ(server.Receive(16), first.byteArray() + second.byteArray());
  EXPECT_EQ(connected.bags.size(), 1);

  const std::string large(5000, 'q');
  for (const char byte : Message(MsgId::ID_LOGIN, large).byteArray()) server.Send({&byte, 1});
  ASSERT_TRUE(PollUntil([&] { return !client.socketQueue.empty(); }));
  EXPECT_EQ(client.socketQueue.front().pbByteDatas, large);
  EXPECT_THAT(ui.losses, IsEmpty());
}

TEST_F(LoginSocket, GivesUpAfterThreeTriesAndThenHasThreeMore) {
  int tries = 0;
  // Counts attempts by their log line. The four addresses are a port that refuses, a missing port,
  // a port above 65535 and an empty address; each start gets its own three tries, so an earlier
  // failure does not use up later ones.
  const LogListener count(
      [&](LogLevel, std::string_view line) { tries += line.starts_with("start connect to "); });
  for (const auto& host : {server.Host(), "no-port"s, "127.0.0.1:99999"s, ""s}) {
    SCOPED_TRACE(host);
    tries = 0;
    ui.losses.clear();
    Start(host);
    ASSERT_TRUE(PollUntilReported());
    EXPECT_THAT(ui.losses, ElementsAre("ConnectTimesLimit"));
    EXPECT_EQ(tries, 3);
  }
}

TEST_F(LoginSocket, ConnectsOnALaterTry) {
  Start(server.Host());
  client.Write(Message(MsgId::ID_CONFIG));
  // Waits without polling, so that the first try has failed but the remaining ones are not spent
  // before the server listens.
  ASSERT_TRUE(Eventually([] { return IoThread::Settled({&Inst<IoThread>()}); }));  // Refused.
  server.Listen();
  ASSERT_TRUE(PollUntil([&] { return client.Connected(); }));
  server.Accept();
  EXPECT_EQ(server.Receive(7), Message(MsgId::ID_CONFIG).byteArray());
  EXPECT_THAT(ui.losses, IsEmpty());
}

TEST_F(LoginSocket, ASilentServerTimesOutWithoutHoldingTheCaller) {
  Inst<SocketSettings>().tcp.connectTimeout = 20ms;
  server.GoSilent();
  Start(server.Host());
  // Checked before the first poll: `Start` has returned with the attempt still open, so the wait
  // for the silent server is not spent in the caller.
  EXPECT_THAT(ui.losses, IsEmpty());
  ASSERT_TRUE(PollUntilReported());
  EXPECT_THAT(ui.losses, ElementsAre("ConnectTimesLimit"));
}

TEST_F(LoginSocket, AServerThatClosesIsReportedAndItsLastWordsAreKept) {
  Connect();
  server.Send(Message(MsgId::ID_KICK_OUT_NOTIFY).byteArray());
  server.Close();
  // The message arrives ahead of the end of the stream, so it has to be in the queue even though
  // the connection is already reported lost.
  ASSERT_TRUE(PollUntilReported());
  EXPECT_THAT(ui.losses, ElementsAre("CloseByServer"));
  EXPECT_EQ(client.socketQueue.size(), 1);
  EXPECT_FALSE(client.Connected());
}

TEST_F(LoginSocket, AReadErrorIsQuietUntilTheNextWriteButReachesTheOperatorsLog) {
  test::FakeWebServer logServer;
  Inst<Settings>() = Settings::ForHost(logServer.Url());
  Inst<GameSystem>().AddManager<LogManager>();
  Connect();
  server.Reset();
  ASSERT_TRUE(Eventually([&] { return !client.Connected(); }));
  // A read error shows in `Connected` but is not told to the ui by a poll. The next write reports
  // it and names the message that could not be sent, directly in the call.
  client.Poll();
  EXPECT_THAT(ui.losses, IsEmpty());
  client.Write(Message(MsgId::ID_HEART_BEAT));
  EXPECT_THAT(ui.losses, ElementsAre("OnWriteException ID_HEART_BEAT"));

  // A step waits for the request of the step before.
  for (int step = 0; step < 2; ++step) Inst<engine::Loop>().Step();
  ASSERT_EQ(logServer.Requests().size(), 1);
  EXPECT_EQ(logServer.Requests()[0].headers["checkpoint"], "1000");
  EXPECT_EQ(logServer.Requests()[0].headers["gameMessage"], "Connection reset by peer");
}

TEST_F(LoginSocket, ARequestWrittenBeforeAReadErrorIsSeenIsNotLostInSilence) {
  Connect();
  server.Reset();
  ASSERT_TRUE(Eventually([&] { return !client.Connected(); }));
  // Unlike the test above, no poll has come between the reset and this write, so the client may
  // still be unaware of the error. The loss must be reported once all the same, under the name of
  // the request.
  client.Write(Message(MsgId::ID_LOGIN));
  client.Poll();
  EXPECT_THAT(ui.losses, ElementsAre("OnWriteException ID_LOGIN"));
}

TEST_F(LoginSocket, AWriteThatStallsLosesTheConnection) {
  Inst<SocketSettings>().tcp.sendTimeout = 50ms;
  Connect();
  // The server has accepted but does not read, so the buffers fill up and the rest of the message
  // waits until the 50 ms send timeout ends it.
  client.Write(Flood());
  ASSERT_TRUE(PollUntilReported());
  EXPECT_THAT(ui.losses, ElementsAre("OnWriteException ID_SEND_CHAT"));
  EXPECT_FALSE(client.Connected());
}

TEST_F(LoginSocket, ABadFrameClosesTheConnectionAndNothingBehindItIsRead) {
  // In turn: an unknown type 3, a plain frame announcing 0x7fffffff bytes, and a gzip frame whose
  // two-byte body "no" is not gzip. The login message behind them must not reach the queue, and
  // the empty `Receive` shows that the client hung up itself.
  for (const auto& bad : {"\x03"s, "\0\0\4\x7f\xff\xff\xff"s, "\x08\0\4\0\0\0\2no"s}) {
    ui.losses.clear();
    Connect();
    server.Send(bad + Message(MsgId::ID_LOGIN).byteArray());
    ASSERT_TRUE(PollUntilReported());
    EXPECT_THAT(ui.losses, ElementsAre("SocketBuffHandleException"));
    EXPECT_THAT(client.socketQueue, IsEmpty());
    EXPECT_EQ(server.Receive(1), "");
    server.Close();
  }
}

TEST_F(LoginSocket, DeveloperSwitchesStopWritesAndFixTheAddress) {
  Inst<SocketSettings>().stopNet = true;
  // With `stopNet` set the write is swallowed, so even a client that has not connected reports no
  // loss.
  client.Write(Message(MsgId::ID_HEART_BEAT));
  EXPECT_THAT(ui.losses, IsEmpty());

  client.SetDebugIps(server.Host());
  Start("127.0.0.1:1");
  EXPECT_EQ(client.currentServer(), server.Host());
}

class BornSocket : public testing::Test {
 protected:
  template <class Condition>
  bool PollUntil(Condition condition) {
    return Eventually([&] { return client.Poll(), condition(); });
  }
  void Connect() {
    server.Listen();
    client.ConnectServer(server.Host());
    ASSERT_TRUE(PollUntil([&] { return client.Connected(); }));
    server.Accept();
  }
  // Runs after each test of this fixture: whatever goes wrong with this socket is told through
  // notifications and must not appear among the losses of the login connection.
  void TearDown() override { EXPECT_THAT(ui.losses, IsEmpty()); }

  BareServer server;
  test::FakeConnectionUi ui;
  test::Heard connected{NotificationType::WEAK_SOCKET_CONNECTED};
  test::Heard failed{NotificationType::WEAK_SOCKET_CANNOT_CONNECT};
  test::Heard closed{NotificationType::WEAK_SOCKET_CLOSE_BY_SERVER};
  std::vector<int> delivered;
  WeakSocketClient client{WeakSocketClient::BORN_SOCKET,
                          {&ui, [this](SocketData data) { delivered.push_back(data.msgId); }}};
};

TEST_F(BornSocket, DropsAllButItsOwnRepliesUntilThePlayerIsKnown) {
  Connect();
  EXPECT_EQ(connected.bags.at(0).Get(kSocketType), "bornSocket");
  const std::string three = Message(MsgId::ID_HEART_BEAT).byteArray() +
                            Message(MsgId::ID_GET_BINDING_PASSPORT).byteArray() +
                            Message(MsgId::ID_LOGIN_FOR_CONNECT).byteArray();
  server.Send(three);
  ASSERT_TRUE(PollUntil([&] { return delivered.size() == 2; }));
  // The player becomes known after the first batch has been delivered, so the first heartbeat is
  // judged without one and dropped. The same three messages then pass complete, giving 2 + 3 = 5.
  Data::Init(proto::UserData{.user = MakePtr(proto::User{.uid = 1})});
  server.Send(three);
  ASSERT_TRUE(PollUntil([&] { return delivered.size() == 5; }));
  EXPECT_THAT(delivered, ElementsAre(262, 263, 4, 262, 263));
}

TEST_F(BornSocket, TriesOnce) {
  int tries = 0;
  const LogListener count([&](LogLevel, std::string_view line) {
    tries += line.starts_with("WeakSocket start connect to ");
  });
  client.ConnectServer(server.Host());
  ASSERT_TRUE(PollUntil([&] { return !failed.bags.empty(); }));
  EXPECT_EQ(failed.bags.at(0).Get(kSocketType), "bornSocket");
  // The failure is told before the I/O thread has let go of the attempt.
  test::WaitUntilSettled({&Inst<IoThread>()});
  // This poll would be the chance for a second try or a repeated notification; both counts must
  // still be 1 after it.
  client.Poll();
  EXPECT_EQ(failed.bags.size(), 1);
  EXPECT_EQ(tries, 1);
}

TEST_F(BornSocket, TellsOfACloseAResetAndAFailedWrite) {
  Inst<SocketSettings>().tcp.sendTimeout = 50ms;
  std::string noise(16 << 20, '\0');
  // Random bytes hardly compress, so 16 MiB stay too large for the system's buffers and the write
  // stalls until its timeout. The fixed seed keeps the bytes the same in each run.
  std::ranges::generate(noise, [random = Random(1)]() mutable { return random.Next(); });
  const std::function<void()> losses[] = {[&] { server.Close(); }, [&] { server.Reset(); },
                                          [&] { client.WriteMsg(MsgId::ID_TEST, noise); }};
  for (const auto& lose : losses) {
    closed.bags.clear();
    Connect();
    lose();
    ASSERT_TRUE(PollUntil([&] { return closed.bags.size() == 1; }));
    EXPECT_FALSE(client.Connected());
  }
}

TEST_F(BornSocket, ABadFrameAndALaterWriteTellNobody) {
  Connect();
  server.Send("\x03");
  ASSERT_TRUE(Eventually([&] { return !client.Connected(); }));
  client.Poll();
  // The connection is already gone, yet this write raises no notification, whereas the login
  // socket reports a write after a loss.
  client.WriteMsg(MsgId::ID_HEART_BEAT, "");
  client.Poll();
  EXPECT_THAT(closed.bags, IsEmpty());
  EXPECT_THAT(failed.bags, IsEmpty());
}

TEST(DeveloperSocket, TellsHowAConnectEndedAndReadsOnBehindABadByte) {
  Inst<SocketSettings>().tcp.connectTimeout = 20ms;
  MessageSocket socket;
  const auto stepUntil = [](auto condition) {
    return Eventually([&] { return Inst<engine::Loop>().Step(), condition(); });
  };
  const auto connectTo = [&](const BareServer& server) {
    std::string outcome;
    socket.Connect("127.0.0.1", server.Port(),
                   {&socket, [&](ConnectStatus, const std::string& name) { outcome = name; }});
    stepUntil([&] { return !outcome.empty(); });
    return outcome;
  };

  BareServer silent, server;
  silent.GoSilent();
  EXPECT_EQ(connectTo(silent), "TIMEOUT");
  // Puts the default timeouts back, so that the attempts below are not cut off after 20 ms and a
  // refusal is not mistaken for a timeout.
  Inst<SocketSettings>().tcp = {};
  EXPECT_EQ(connectTo(server), "CANNT_CONNECTED");
  server.Listen();
  EXPECT_EQ(connectTo(server), "CONNECTED");

  server.Accept();
  // The stray byte is no valid type. This socket skips it, stays open and delivers the frame
  // behind it, where the login socket would close.
  server.Send("\x05" + Message(MsgId::ID_CONFIG, "tables").byteArray());
  ASSERT_TRUE(stepUntil([&] { return !socket.socketQueue.empty(); }));
  EXPECT_EQ(socket.socketQueue.front().pbByteDatas, "tables");
}

}  // namespace
}  // namespace torvane
