// A server on the loopback that sends as fast as the client lets it: what the client has read but
// not yet handled must stay bounded, whatever the server sends.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/format.h"
#include "base/heap.h"
#include "engine/loop.h"
#include "net/frame.h"
#include "net/network_manager.h"
#include "net/socket_client.h"
#include "net/tcp.h"
#include "net/wire_id.h"
#include "proto/chat.h"
#include "proto/proto_utils.h"
#include "tests/net/fakes.h"

namespace torvane {
namespace {

using namespace std::chrono_literals;

// Accepts one client and sends it `rounds` times the same bytes, with blocking sends: when the
// client reads no more, the system's buffers fill and the sender waits. Closing ends it.
class FloodServer {
 public:
  FloodServer(std::string round, int rounds) {
    sockaddr_in address{.sin_family = AF_INET};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    listen(listener_, 1);
    thread_ = std::thread([this, round = std::move(round), rounds] {
      peer_ = accept(listener_, nullptr, nullptr);
      for (int done = 0; done < rounds && peer_ >= 0; ++done) {
        if (send(peer_, round.data(), round.size(), MSG_NOSIGNAL) != std::ssize(round)) {
          cutOff_ = true;
          return;
        }
      }
      finished_ = true;
    });
  }
  ~FloodServer() {
    shutdown(peer_, SHUT_RDWR);  // A send that waits returns.
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(peer_);
    close(listener_);
  }

  std::string Host() const { return Format("127.0.0.1:{0}", port_); }
  bool Finished() const { return finished_; }
  // The client closed the connection while the server was still sending.
  bool CutOff() const { return cutOff_; }

 private:
  int listener_ = socket(AF_INET, SOCK_STREAM, 0);
  std::atomic<int> peer_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> finished_ = false;
  std::atomic<bool> cutOff_ = false;
  std::thread thread_;
};

std::string Frame(int16_t id, std::string body) {
  return SocketData::BuildWithPbData(id, std::move(body)).byteArray();
}

// 1,000,000 frames of an id that is no message's and 300,000 chat lines, ten to three.
TEST(Flood, WhatWaitsToBeHandledStaysBoundedAndTheSenderWaits) {
  constexpr int kRounds = 100'000;
  constexpr size_t kBound = size_t{32} << 20;

  std::string round;
  for (int i = 0; i < 10; ++i) round += Frame(70, "");
  proto::ChatNotify chat{.chatMessage = MakePtr<proto::ChatMessage>()};
  chat.chatMessage->msg = "A line of chat, as long as most are, or a little longer.";
  for (int i = 0; i < 3; ++i) {
    round += Frame(WireId(MsgId::ID_CHAT_NOTIFY), ProtoUtils::ToArray(chat));
  }

  test::FakeConnectionUi ui;
  Inst<GameSystem>().AddManager<NetworkManager>();
  auto& net = Inst<NetworkManager>();
  net.SetPrecessMsgPerFrame(100);
  Object owner;
  int lines = 0;
  net.RegisterNotificationHandler(&owner, MsgId::ID_CHAT_NOTIFY, [&] { ++lines; });

  const size_t before = HeapInUse();
  size_t most = 0;
  bool waited = false;
  const FloodServer server(round, kRounds);
  net.ConnectLoginSocket(server.Host());
  const auto giveUp = std::chrono::steady_clock::now() + 5min;
  while (lines < 3 * kRounds && std::chrono::steady_clock::now() < giveUp) {
    Inst<engine::Loop>().Step();
    most = std::max(most, HeapInUse() - std::min(before, HeapInUse()));
    // Each frame takes 100 lines, and by then the server has long been made to wait.
    if (!waited && lines >= 3'000) waited = !server.Finished();
  }
  EXPECT_TRUE(waited);
  EXPECT_EQ(lines, 3 * kRounds);
  EXPECT_LT(most, kBound) << "MB: " << (most >> 20);
  EXPECT_TRUE(ui.losses.empty());
}

// A client that waits for its queue to empty reads no more, and the connection still ends when it
// is given up: the server is not left sending to a socket that nobody reads.
TEST(Flood, AConnectionGivenUpWhileItsReadingWaitsIsClosed) {
  proto::ChatNotify chat{.chatMessage = MakePtr<proto::ChatMessage>()};
  chat.chatMessage->msg = "A line of chat, as long as most are, or a little longer.";
  const std::string round = Frame(WireId(MsgId::ID_CHAT_NOTIFY), ProtoUtils::ToArray(chat));
  const FloodServer server(round, 10'000'000);

  test::FakeConnectionUi ui;
  SocketClient client;
  client.SetMyServer(server.Host());
  client.TryConnect();
  const auto giveUp = std::chrono::steady_clock::now() + 2min;
  while (!client.socketQueue.IsFull() && std::chrono::steady_clock::now() < giveUp) {
    client.Poll();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(client.socketQueue.IsFull());
  // The link fills behind the queue, and stops reading.
  const auto readingWaits = [] {
    const auto ends = IoThread::WhatIsUnsettled({&Inst<IoThread>()});
    return ends.size() == 1 && ends[0].readWaits;
  };
  const auto filled = std::chrono::steady_clock::now() + 1min;
  while (!readingWaits() && std::chrono::steady_clock::now() < filled) {
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(readingWaits());
  ASSERT_FALSE(server.Finished());

  client.Close();
  const auto bound = std::chrono::steady_clock::now() + 1min;
  while (!server.CutOff() && std::chrono::steady_clock::now() < bound) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(server.CutOff());
  EXPECT_TRUE(ui.losses.empty());
}

}  // namespace
}  // namespace torvane
