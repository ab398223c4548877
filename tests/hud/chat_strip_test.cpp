#include <string>
#include <vector>

#include "base/log.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "proto/chat.h"
#include "sandbox/player.h"
#include "tests/support/game/game.h"
#include "ui/scene_names.h"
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

// Away from the main screens a line is kept for the strip, which on its return points out the
// channel that it does not show first.
TEST_F(ChatStrip, ALineHeardAwayFromTheMainScreensIsPointedOutOnTheWayBack) {
  LocalData::LocalUid.Set(Data::User()->uid);
  LocalData::ChatChannelIdx.Set(0);  // the world's lines first
  game.Tap("challengeBtn");
  game.WaitForScene(kChallengeScene);
  std::vector<std::string> debug;
  {
    const LogListener listener([&](LogLevel level, std::string_view line) {
      if (level == LogLevel::Debug) debug.emplace_back(line);
    });
    game.server->Edit([](sandbox::Player& player) {
      player.Push(MsgId::ID_CHAT_NOTIFY,
                  proto::ChatNotify{
                      .chatChannel = proto::ChatChannel::UNION,
                      .chatMessage = MakePtr(proto::ChatMessage{
                          .chatType = proto::ChatType::MESSAGE,
                          .userInfo = MakePtr(proto::UserInfo{.uid = 900012, .userName = "Oda"}),
                          .msg = "far away",
                          .time = player.Now()})});
    });
    game.Wait(0.5f);
  }
  EXPECT_THAT(debug, testing::Contains("------------chat in otherSceneUI"));
  const auto& cache = Inst<LocalCache>();
  EXPECT_FALSE(cache.CheckUnionChat);
  ASSERT_FALSE(cache.UnionChatDatas.empty());
  EXPECT_EQ(cache.UnionChatDatas.back()->msg, "far away");

  game.Back();
  game.WaitForScene(kCityScene);
  game.Wait(0.5f);
  game.Tap("chatCom/chatBg");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::ChatView));
  EXPECT_FALSE(game.Has("n2/redDotPos"));
  EXPECT_TRUE(game.Has("n3/redDotPos"));  // the alliance's tab
}

}  // namespace
}  // namespace torvane::test
