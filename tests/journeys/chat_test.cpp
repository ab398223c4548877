#include <algorithm>

#include "base/format.h"
#include "chat/chat_view.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/chat.h"
#include "proto/union.h"
#include "sandbox/kingdom.h"
#include "tests/support/game/game.h"
#include "toolkit/root.h"
#include "toolkit/text.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane {
namespace {

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
struct Chat : test::GameTest, testing::WithParamInterface<const char*> {
  explicit Chat(sandbox::GameOptions server = {})
      : GameTest({.language = GetParam(), .server = std::move(server)}) {}
  bool English() const { return std::string_view(GetParam()) == "en"; }

  void OpenChat() {
    game.Tap("chatCom/chatBg");
    game.Wait(0.5f);
    ASSERT_TRUE(game.IsOpen(ViewId::ChatView));
  }

  // The world's lines whose words are these.
  static int WorldLines(const std::string& words) {
    const auto& lines = Inst<LocalCache>().WorldChatDatas;
    return static_cast<int>(
        std::ranges::count_if(lines, [&](const auto& line) { return line->msg == words; }));
  }

  chat::UIMessageItem& NewestRow(const std::string& list) {
    auto& rows = game.Find<toolkit::List>(list);
    const int child = rows.ItemIndexToChildIndex(rows.NumItems() - 1);
    return rows.GetChildAt(child).As<chat::UIChatItem>().messageItem;
  }

  // The text that the newest world row shows.
  std::string NewestRowText() { return NewestRow("worldChatList").messageLabel.GetText(); }

  // A line of the world's channel, as the server pushes it.
  void PushWorldLine(proto::ChatMessage line) {
    game.server->Push(MsgId::ID_CHAT_NOTIFY,
                      proto::ChatNotify{.chatChannel = proto::ChatChannel::WORLD,
                                        .chatMessage = MakePtr(std::move(line))});
  }
};

TEST_P(Chat, TheEnterKeySendsTheLineAsTheButtonDoes) {
  OpenChat();
  game.Fill("messageInput", "Torches at the gate");
  game.Find<toolkit::Input>("messageInput").onSubmit.Emit();
  game.Wait(0.5f);
  EXPECT_EQ(WorldLines("Torches at the gate"), 1);
  EXPECT_EQ(game.Find<toolkit::Input>("messageInput").GetText(), "");
}

TEST_P(Chat, ALineSentIsShownOnceAndTheNextWaitsForTheCoolDown) {
  OpenChat();
  game.Fill("messageInput", "Hold the bridge at dusk");
  game.Tap("sendButton");
  game.Wait(0.5f);
  // The echo gave way to the server's copy: one line, marked as sent.
  EXPECT_EQ(WorldLines("Hold the bridge at dusk"), 1);
  if (English()) game.See("Hold the bridge at dusk");
  EXPECT_EQ(game.Find<toolkit::Input>("messageInput").GetText(), "");

  game.Fill("messageInput", "And bring torches");
  game.Tap("sendButton");
  game.Wait(0.3f);
  if (English()) game.See("You are sending messages too quickly.");
  EXPECT_EQ(WorldLines("And bring torches"), 0);

  // An emoji is not held back by the pause.
  game.Tap("emojiButton");
  game.Wait(0.3f);
  game.Tap("emojiList1/2");
  game.Wait(0.5f);
  EXPECT_EQ(WorldLines("[:03]"), 1);
  EXPECT_EQ(game.server->Received<proto::SendChatMsgReq>(MsgId::ID_SEND_CHAT).size(), 2u);
}

TEST_P(Chat, ARepeatIsRefusedWithoutAnEcho) {
  OpenChat();
  game.Fill("messageInput", "Shields up");
  game.Tap("sendButton");
  game.Advance(std::chrono::seconds(6));
  game.Fill("messageInput", "Shields up");
  game.Tap("sendButton");
  game.Wait(0.3f);
  if (English()) game.See("You have just sent that message.");
  EXPECT_EQ(WorldLines("Shields up"), 1);
  EXPECT_EQ(game.server->Received<proto::SendChatMsgReq>(MsgId::ID_SEND_CHAT).size(), 1u);
}

TEST_P(Chat, ARefusedLineTakesItsEchoBack) {
  game.server->Refuse(MsgId::ID_SEND_CHAT, RetCode::FORBID_CHAT);
  OpenChat();
  const size_t before = Inst<LocalCache>().WorldChatDatas.size();
  game.Fill("messageInput", "Nobody hears this");
  game.Tap("sendButton");
  game.Wait(0.5f);
  EXPECT_EQ(WorldLines("Nobody hears this"), 0);
  EXPECT_EQ(Inst<LocalCache>().WorldChatDatas.size(), before);
  // The open list loses the echo's row too.
  EXPECT_EQ(game.Find<toolkit::List>("worldChatList").NumItems(), static_cast<int>(before));
}

TEST_P(Chat, AMentionOfAResidentIsSentAsItsRun) {
  OpenChat();
  auto& list = game.Find<toolkit::List>("worldChatList");
  // The newest line is one of the kingdom's lords'; holding the picture mentions them.
  const int child = list.ItemIndexToChildIndex(list.NumItems() - 1);
  const std::string name = Inst<LocalCache>().WorldChatDatas.back()->userInfo->userName;
  game.Hold("worldChatList/" + std::to_string(child) + "/messageItem/playerIcon", 0.5f);
  EXPECT_EQ(game.Find<toolkit::Input>("messageInput").GetText(), "@ " + name + " ");
  game.Fill("messageInput", "@ " + name + " well met");
  game.Tap("sendButton");
  game.Wait(0.5f);
  const std::string sent = "[color=#005FFF]@" + name + " [/color]well met";
  EXPECT_EQ(WorldLines(sent), 1);
  // The run is drawn as a mention, and nothing else of it is markup.
  EXPECT_EQ(toolkit::StripMarkup(NewestRowText()), "@" + name + " well met");
}

// Only an emoticon, which the picker sends, is a picture: an emoji's tag typed in words shows as
// typed, to the writer and to every reader.
TEST_P(Chat, OnlyAnEmoticonIsDrawnAsItsPicture) {
  const auto pictures = [](const std::string& markup) {
    return std::ranges::count_if(toolkit::ParseMarkup(markup).spans,
                                 [](const auto& span) { return span.picture.has_value(); });
  };
  OpenChat();
  game.Fill("messageInput", "look [:05]");
  game.Tap("sendButton");
  game.Wait(0.5f);
  ASSERT_EQ(WorldLines("look [:05]"), 1);
  EXPECT_EQ(toolkit::StripMarkup(NewestRowText()), "look [:05]");
  EXPECT_EQ(pictures(NewestRowText()), 0);
  game.Advance(std::chrono::seconds(6));
  game.Tap("emojiButton");
  game.Wait(0.3f);
  game.Tap("emojiList1/4");
  game.Wait(0.5f);
  ASSERT_EQ(WorldLines("[:05]"), 1);
  EXPECT_EQ(pictures(NewestRowText()), 1);
}

TEST_P(Chat, AResidentsTagsAreShownAsTheyWereTyped) {
  OpenChat();
  ASSERT_TRUE(game.server->Read(
      [](sandbox::Player& player) { return player.ActNow("Brenna", "tagged-chat"); }));
  game.Wait(0.5f);
  const std::string typed = Inst<LocalCache>().WorldChatDatas.back()->msg;
  EXPECT_EQ(toolkit::StripMarkup(NewestRowText()), typed);
}

TEST_P(Chat, ALineIsTranslatedAndTurnedBack) {
  OpenChat();
  auto& list = game.Find<toolkit::List>("worldChatList");
  const int child = list.ItemIndexToChildIndex(list.NumItems() - 1);
  auto& row = list.GetChildAt(child).As<chat::UIChatItem>().messageItem;
  const std::string words = Inst<LocalCache>().WorldChatDatas.back()->msg;
  game.Tap(row.tranlateLoader);
  game.Wait(0.5f);
  EXPECT_NE(toolkit::StripMarkup(NewestRowText()).find(words), std::string::npos);
  EXPECT_NE(toolkit::StripMarkup(NewestRowText()), words);
  EXPECT_TRUE(row.translated.Is("true"));
  game.Tap(row.tranlateLoader);
  game.Wait(0.3f);
  EXPECT_EQ(toolkit::StripMarkup(NewestRowText()), words);
  EXPECT_EQ(game.server->Received<proto::TranslateReq>(MsgId::ID_TRANSLATE).size(), 1u);

  // A reload of the channel puts other lines under the rows' places: no translation follows them.
  game.Tap(row.tranlateLoader);
  game.Wait(0.5f);
  ASSERT_TRUE(row.translated.Is("true"));
  Records<proto::ChatMessage> reloaded;
  for (const auto& line : Inst<LocalCache>().WorldChatDatas) {
    reloaded.push_back(MakePtr(proto::ChatMessage{*line}));
  }
  reloaded.back()->msg = "A new line in the old place";
  Inst<LocalCache>().InitChannelChats(proto::ChatChannel::WORLD, reloaded);
  GetOpenedView<chat::ChatView>()->SetChatDatas(false);
  game.Wait(0.3f);
  EXPECT_TRUE(row.translated.Is("false"));
  EXPECT_EQ(toolkit::StripMarkup(NewestRowText()), "A new line in the old place");
}

TEST_P(Chat, ARedPacketIsPostedAndOpenedForAShare) {
  game.server->EditAtLogin([](sandbox::Player& player) { player.Give("30900001", 1); });
  OpenChat();
  const auto diamonds = Data::User()->diamond;
  game.Tap("RedPacketButton");
  game.Wait(0.3f);
  game.Tap("redPacketList/0");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::RedPacketSendView));
  // The choice puts the list of packets away.
  EXPECT_FALSE(toolkit::GetRoot().HasAnyPopup());
  game.Tap("shareButton");
  game.Wait(1);
  const auto& lines = Inst<LocalCache>().WorldChatDatas;
  ASSERT_FALSE(lines.empty());
  ASSERT_EQ(lines.back()->chatType, proto::ChatType::RED_PACKET);
  // The packet's own words, without the prompt's colour.
  EXPECT_EQ(lines.back()->msg.find("[color"), std::string::npos);
  auto& list = game.Find<toolkit::List>("worldChatList");
  const std::string check = Format("worldChatList/{0}/checkButton", list.NumItems() - 1);
  EXPECT_EQ(game.Find<toolkit::Button>(check).GetText(), English() ? "Open" : "فتح");
  game.Tap(check);
  game.Wait(1);
  ASSERT_TRUE(game.IsOpen(ViewId::RedPacketGetView));
  // One share of five taken, the five first in Arabic.
  game.See(English() ? "(1/5)" : "(5/1)");
  EXPECT_EQ(Data::User()->diamond, diamonds + 100);
  // Once opened, the row offers to look again, which gives nothing more.
  game.Tap("closeButton");
  game.Wait(0.5f);
  EXPECT_EQ(game.Find<toolkit::Button>(check).GetText(), English() ? "View" : "عرض");
  game.Tap(check);
  game.Wait(1);
  ASSERT_TRUE(game.IsOpen(ViewId::RedPacketGetView));
  EXPECT_EQ(Data::User()->diamond, diamonds + 100);
}

TEST_P(Chat, AnAlliancesCallForMembersShowsItsCardAndOpensIt) {
  OpenChat();
  ASSERT_TRUE(game.server->Read(
      [](sandbox::Player& player) { return player.ActNow("Maelis", "recruit"); }));
  game.Wait(0.5f);
  auto& list = game.Find<toolkit::List>("worldChatList");
  const std::string row = Format("worldChatList/{0}", list.NumItems() - 1);
  if (English()) game.See("Strong lords wanted!");
  game.Tap(row + "/checkButton");
  game.Wait(1);
  EXPECT_EQ(game.server->Received<proto::LoadUnionInfoReq>(MsgId::ID_LOAD_UNION_INFO).size(), 1u);
  EXPECT_TRUE(game.IsOpen(ViewId::UnionInfoView));
}

TEST_P(Chat, AFinishedRallysLineSaysSo) {
  PushWorldLine(proto::ChatMessage{
      .chatType = proto::ChatType::RALLY,
      .msg = "",
      .rally = MakePtr(proto::RallyMessage{
          .rallyId = 404,
          .Location = MakePtr(proto::LocationMessage{.xy = 1001, .kingdom = "001"})})});
  OpenChat();
  auto& list = game.Find<toolkit::List>("worldChatList");
  game.Tap(Format("worldChatList/{0}/messageLabel", list.NumItems() - 1));
  game.Wait(0.3f);
  if (English()) game.See("That rally has already set out or ended.");
  EXPECT_FALSE(game.IsOpen(ViewId::RallyDetailView));
}

// Osric is on the blacklist: a server sends nothing of him, neither the lines he said before the
// login nor those he says now, on the main screen's strip or in the world's channel.
TEST_P(Chat, ABlockedLordsLinesNeverShow) {
  const auto saidByOsric = [] {
    const auto& lines = Inst<LocalCache>().WorldChatDatas;
    return std::ranges::count_if(lines, [](const auto& line) {
      return line->userInfo && line->userInfo->userName == "Osric";
    });
  };
  ASSERT_FALSE(Inst<LocalCache>().WorldChatDatas.empty());
  EXPECT_EQ(saidByOsric(), 0);
  EXPECT_FALSE(game.Sees("Osric"));
  ASSERT_TRUE(
      game.server->Read([](sandbox::Player& player) { return player.ActNow("Osric", "chat"); }));
  ASSERT_TRUE(game.server->Read(
      [](sandbox::Player& player) { return player.ActNow("Osric", "tagged-chat"); }));
  game.Wait(0.5f);
  EXPECT_EQ(saidByOsric(), 0);
  OpenChat();
  EXPECT_FALSE(game.Sees("Osric"));
  // Another lord is heard as ever.
  ASSERT_TRUE(
      game.server->Read([](sandbox::Player& player) { return player.ActNow("Maelis", "chat"); }));
  game.Wait(0.5f);
  game.See("Maelis");
}

// A lord whose tag and name take more room than the row has: the name is cut before the time, and
// stays clear of the translate button under it.
TEST_P(Chat, ALongSendersNameIsCutBeforeTheTime) {
  PushWorldLine(proto::ChatMessage{
      .chatType = proto::ChatType::MESSAGE,
      .userInfo = MakePtr(proto::UserInfo{
          .uid = 9002,
          .userName =
              "Wulfric Wyndham Wolverhampton of the Westward Watchtowers " + std::string(40, 'W'),
          .unionTag = "WWWW",
          .vipLevel = 12,
          .vassalTitleIds = {"66000002"}}),
      .msg = "Who goes there?",
      .time = GameUtils::NowUTC()});
  OpenChat();
  auto& row = NewestRow("worldChatList");
  ASSERT_EQ(row.messageLabel.GetText(), "Who goes there?");
  const auto area = [](const toolkit::Widget& widget) {
    const Vector2 from = widget.LocalToRoot({0, 0}), to = widget.LocalToRoot(widget.ActualSize());
    return std::pair{glm::min(from, to), glm::max(from, to)};
  };
  const auto apart = [&](const toolkit::Widget& a, const toolkit::Widget& b) {
    const auto [aLow, aHigh] = area(a);
    const auto [bLow, bHigh] = area(b);
    return aHigh.x <= bLow.x || bHigh.x <= aLow.x || aHigh.y <= bLow.y || bHigh.y <= aLow.y;
  };
  const auto [nameLow, nameHigh] = area(row.userName);
  const auto [timeLow, timeHigh] = area(row.timeLabel);
  const auto [buttonLow, buttonHigh] = area(row.tranlateLoader);
  EXPECT_TRUE(apart(row.userName, row.timeLabel));
  EXPECT_TRUE(apart(row.userName, row.vipGp));
  // The name stays on the near side of the time and the button's column.
  if (English()) {
    EXPECT_LE(nameHigh.x, std::min(timeLow.x, buttonLow.x));
  } else {
    EXPECT_GE(nameLow.x, std::max(timeHigh.x, buttonHigh.x));
  }
  EXPECT_TRUE(row.userName.GetText().find("[WWWW]") != std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Languages, Chat, testing::Values("en", "ar"));

// The sandbox keeps the player in a folder, as the game's own does in its data folder.
struct ChatOnASavedPlayer : Chat {
  ChatOnASavedPlayer() : Chat({.saveFolder = test::TempDir() / "sandbox"}) {}
};

// The lines that stood in the world's channel at the first login were said then: a later login,
// after the game and its sandbox start again, neither makes them new nor puts them after what the
// residents have said since.
TEST_P(ChatOnASavedPlayer, TheFirstLinesKeepTheirTimesAndTheirPlaceAfterARestart) {
  constexpr std::string_view kMaelis = "Sun Wardens are recruiting! Castle 10+ welcome.";
  const auto timeOf = [&] {
    const auto& lines = Inst<LocalCache>().WorldChatDatas;
    const auto line =
        std::ranges::find_if(lines, [&](const auto& it) { return it->msg == kMaelis; });
    return line == lines.end() ? int64_t{-1} : int64_t{(*line)->time};
  };
  const int64_t said = timeOf();
  ASSERT_GT(said, 0);
  for (const char* lord : {"Brenna", "Maelis"}) {
    ASSERT_TRUE(
        game.server->Read([&](sandbox::Player& player) { return player.ActNow(lord, "chat"); }));
  }
  game.Advance(std::chrono::minutes(2));
  game.Quit();
  game.server.Stop();
  game.server.Start();
  game.Start();

  EXPECT_EQ(timeOf(), said);
  const auto& lines = Inst<LocalCache>().WorldChatDatas;
  ASSERT_EQ(lines.size(), 4u) << "the first lines but the blocked Osric's, and the two since";
  EXPECT_TRUE(std::ranges::is_sorted(lines, {}, [](const auto& line) { return line->time; }));
  // Its row no longer says that it was just said.
  OpenChat();
  auto& list = game.Find<toolkit::List>("worldChatList");
  bool shown = false;
  for (int child = 0; child < list.NumChildren(); ++child) {
    const auto& row = list.GetChildAt(child).As<chat::UIChatItem>().messageItem;
    if (!row.messageLabel.GetText().starts_with("Sun Wardens")) continue;
    shown = true;
    EXPECT_NE(row.timeLabel.GetText(), LocaleText(LocaleKey::Common_timeNow));
  }
  EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(Languages, ChatOnASavedPlayer, testing::Values("en", "ar"));

// A member of the alliance of the lords around the player's city.
struct AllianceChat : Chat {
  AllianceChat() {
    game.server->EditAtLogin([](sandbox::Player& player) {
      const auto ours = sandbox::Kingdom(player).PlayersUnion();
      const auto user = player.One<proto::User>();
      user->unionId = ours->unionId;
      user->unionPos = proto::User::UnionPos::UNION_POS_R4;
      *player.One<proto::Union>() =
          proto::Union{.unionId = ours->unionId, .name = ours->name, .tag = ours->tag};
    });
  }
};

// In the alliance a member's line carries their rank; in the world the name takes its place. A
// lord's title shows in both, and a row reused for an untitled lord shows none.
TEST_P(AllianceChat, ARankShowsOnlyInTheAllianceAndATitleOnlyWithItsLord) {
  OpenChat();
  game.Tap("n3");
  game.Wait(0.5f);
  ASSERT_TRUE(game.server->Read(
      [](sandbox::Player& player) { return player.ActNow("Brenna", "alliance-chat"); }));
  game.Wait(0.5f);
  EXPECT_TRUE(NewestRow("unionChatList").unionPosIcon.IsVisible());
  game.Tap("n2");
  game.Wait(0.5f);
  PushWorldLine(proto::ChatMessage{
      .chatType = proto::ChatType::MESSAGE,
      .userInfo = MakePtr(
          proto::UserInfo{.uid = 9001, .userName = "Queen Ysolde", .vassalTitleIds = {"66000002"}}),
      .msg = "Bow, all of you."});
  game.Wait(0.5f);
  EXPECT_TRUE(NewestRow("worldChatList").otherVassalIcon.IsVisible());
  ASSERT_TRUE(
      game.server->Read([](sandbox::Player& player) { return player.ActNow("Brenna", "chat"); }));
  game.Wait(0.5f);
  auto& row = NewestRow("worldChatList");
  EXPECT_FALSE(row.unionPosIcon.IsVisible());
  EXPECT_FALSE(row.otherVassalIcon.IsVisible());
}

// The player's own line in the alliance carries his rank as the alliance knows it now.
TEST_P(AllianceChat, ThePlayersOwnLineCarriesHisRank) {
  OpenChat();
  game.Tap("n3");
  game.Wait(0.5f);
  game.Fill("messageInput", "Hold the line at the camp");
  game.Tap("sendButton");
  game.Wait(0.5f);
  auto& row = NewestRow("unionChatList");
  ASSERT_EQ(row.messageLabel.GetText(), "Hold the line at the camp");
  EXPECT_TRUE(row.myUnionPosIcon.IsVisible());
  EXPECT_EQ(row.myUnionPosIcon.posState.SelectedPage(), "r4");
}

INSTANTIATE_TEST_SUITE_P(Languages, AllianceChat, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane

namespace torvane {
namespace {

TEST(ChatForABeginner, TheCastleBelowItsLevelShowsWhenChatOpensInPlaceOfTheSendRow) {
  test::Game game({.newPlayer = true});
  game.Start();
  game.Open(ViewId::ChatView, {{kChannelIndex, 0}});
  game.Wait(0.5f);
  game.See("Chat opens when your castle reaches level 2.");
  EXPECT_FALSE(game.Has("sendButton"));
}

}  // namespace
}  // namespace torvane
