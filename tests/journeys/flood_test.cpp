// A server that pushes chat faster than the client handles it, until the heartbeat fails: the
// connection that is given up is closed, the next one reaches the city, and the client's memory is
// back where it was.

#include <fstream>
#include <sstream>

#include "base/format.h"
#include "base/heap.h"
#include "proto/chat.h"
#include "proto/user_info.h"
#include "tests/support/game/game.h"
#include "ui/scene_names.h"

namespace torvane {
namespace {

// The connections to `port` that are up, as the system lists them.
int ConnectionsTo(uint16_t port) {
  int count = 0;
  for (const char* table : {"/proc/self/net/tcp", "/proc/self/net/tcp6"}) {
    std::ifstream file(table);
    std::string line;
    std::getline(file, line);  // The heading.
    while (std::getline(file, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      const unsigned remotePort = std::stoul(remote.substr(remote.rfind(':') + 1), nullptr, 16);
      if (state == "01" && remotePort == port) ++count;
    }
  }
  return count;
}

// What the heap holds, in megabytes.
double HeapMegabytes() { return static_cast<double>(HeapInUse()) / 1e6; }

proto::ChatNotify ChatLine(int number) {
  proto::ChatNotify chat{.chatMessage = MakePtr<proto::ChatMessage>()};
  chat.chatMessage->msg = Format("A line of chat, as long as most are, number {0}", number);
  chat.chatMessage->time = 1'000 + number;
  chat.chatMessage->userInfo = MakePtr<proto::UserInfo>();
  chat.chatMessage->userInfo->uid = 5'000 + number % 50;
  chat.chatMessage->userInfo->userName = Format("Osric {0}", number % 50);
  return chat;
}

using Flood = test::GameTest;

// The pushes come a little faster than they are handled, so that the server holds few of them and
// what the heap gains is the client's. The heartbeat's reply waits behind them, and the heartbeat
// fails.
TEST_F(Flood, AfterAFloodOfChatTheReconnectReachesTheCityAndMemoryIsWhereItWas) {
  const std::string address = game.server.GameAddress();
  const auto port = static_cast<uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
  const int connections = ConnectionsTo(port);
  ASSERT_GT(connections, 0);
  game.Wait(1);
  const double before = HeapMegabytes();
  double most = 0;
  for (int number = 0; number < 300'000;) {
    for (const int last = number + 100; number < last; ++number) {
      game.server->Push(MsgId::ID_CHAT_NOTIFY, ChatLine(number));
    }
    game.Wait(1.f / 30);
    most = std::max(most, HeapMegabytes() - before);
  }
  game.WaitUntil([&] { return game.Has("yesBtn"); }, "the reconnect prompt", 200);
  game.See("Error:7");  // The heartbeat's.

  game.Tap("yesBtn");
  game.WaitUntil([&] { return game.IsInScene(kLoadScene); }, "the loading scene");
  game.WaitForScene(kCityScene, 60);
  EXPECT_EQ(ConnectionsTo(port), connections);
  game.Wait(1);
  const double after = HeapMegabytes() - before;
  EXPECT_LT(after, 20) << "MB gained; at most " << most << " during the flood";
}

}  // namespace
}  // namespace torvane
