// A server that pushes chat as fast as the connection takes it: the client's memory stays where a
// session's does, and once the connection is given up, it is closed and the next one reaches the
// city.
#include <fstream>
#include <sstream>

#include "base/format.h"
#include "data/local_cache.h"
#include "proto/chat.h"
#include "proto/user_info.h"
#include "tests/support/game/game.h"
#include "ui/scene_names.h"

namespace torvane {
namespace {

// The connections to `port` that are up, as the system's table of this process lists them.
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

TEST_F(Flood, AConnectionGivenUpAfterAFloodOfChatIsClosedAndTheReconnectReachesTheCity) {
  const std::string address = game.server.GameAddress();
  const auto port = static_cast<uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
  const int connections = ConnectionsTo(port);
  ASSERT_GT(connections, 0);

  // The heartbeat's reply waits behind all of them, so the heartbeat fails.
  for (int number = 0; number < 300'000; ++number) {
    game.server->Push(MsgId::ID_CHAT_NOTIFY, ChatLine(number));
  }
  game.WaitUntil([&] { return game.Has("yesBtn"); }, "the reconnect prompt", 200);
  game.See("Error:7");  // The heartbeat's.
  game.Tap("yesBtn");
  game.WaitUntil([&] { return game.IsInScene(kLoadScene); }, "the loading scene");
  game.WaitForScene(kCityScene, 60);
  EXPECT_EQ(ConnectionsTo(port), connections);
}

}  // namespace
}  // namespace torvane
