#include "data/local_cache.h"
#include "proto/chat.h"
#include "sandbox/player.h"
#include "tests/support/game/game.h"
#include "ui/widgets/main_chat.h"

namespace torvane::test {
namespace {

using ChatStrip = GameTest;

// A refill of the world's lines that the server refuses must not leave the channel deaf: the lines
// that come after it are kept and shown as ever.
TEST_F(ChatStrip, ARefusedRefillLetsTheNextLinesInAndShowsThem) {
  auto& strip = game.Find<UIMainChatCom>("chatCom");
  game.server->Refuse(MsgId::ID_GET_CHAT, RetCode::FAIL);
  strip.ResetChatData(proto::ChatChannel::WORLD);
  game.Wait(0.5f);
  EXPECT_TRUE(Inst<LocalCache>().WorldChatDatas.empty());

  ASSERT_TRUE(
      game.server->Read([](sandbox::Player& player) { return player.ActNow("Brenna", "chat"); }));
  game.Wait(0.5f);
  ASSERT_EQ(Inst<LocalCache>().WorldChatDatas.size(), 1u);
  game.See(Inst<LocalCache>().WorldChatDatas.back()->userInfo->userName + ":");
}

}  // namespace
}  // namespace torvane::test
