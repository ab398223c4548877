/*
 * Checks how chat messages become text and how a message stands in the chat lists until the
 * server's copy arrives. Two tests hand places and messages straight to the formatters. The last
 * goes through the store: AddTempChatMessage adds an echo to the LocalCache lists, and
 * ChangeLastChat then takes the server's copy.
 */
#include "rules/chat_common.h"

#include "data/local_cache.h"
#include "data/local_data.h"
#include "tests/support/store/store_fixture.h"
#include "toolkit/text/markup.h"

namespace torvane {
namespace {

using namespace ChatCommon;
using enum proto::ChatType;
using Chat = test::StoreTest;
using toolkit::EscapeMarkup;

TEST_F(Chat, APlaceIsNamedByItsKind) {
  sample::Override("MapTypeName", R"({"3": {"name": "Camp"}, "6": {"name": "Fort"}})");
  sample::Override("Monster", R"({"m": {"name": "Ogre"}})");
  sample::Override("Temple", R"({"t": {"name": "Keep", "x": 2, "y": 1}})");
  // The xy of 1000 reads as X:2 Y:1, the same cell as the Temple row, and type 7 takes its name
  // Keep from there.
  const auto place = MakePtr(proto::LocationMessage{.xy = 1000,
                                                    .kingdom = "7",
                                                    .level = 3,
                                                    .targetName = "Ada",
                                                    .targetTag = "b",
                                                    .configId = "m"});
  // The kind decides which name is used: 0 takes the target's own, 2 the Monster row of configId,
  // 3 and 6 a MapTypeName row. The tag's brackets look like markup, so the expected name is
  // escaped.
  for (const auto& [type, name] : {std::pair{0, "[b]Ada "},
                                   {2, "Ogre Lv.3 "},
                                   {3, "Camp Lv.3 "},
                                   {6, "[b]Fort Lv.3 "},
                                   {7, "[b]Keep "},
                                   {10, ""}}) {
    place->mapType = static_cast<proto::MapType>(type);
    EXPECT_EQ(FormatLocation(place, false, false), EscapeMarkup(name) + "(K:7 X:2 Y:1)");
  }
  // The loop leaves mapType at 10, a kind without a name, so the link holds the coordinates alone.
  EXPECT_EQ(FormatLocation(place, true, true), "<a>(K:7 X:2 Y:1)</a>");
}

TEST_F(Chat, EveryTypeHasATextAndSurvivesMissingParts) {
  const auto place = MakePtr<proto::LocationMessage>();
  proto::ChatMessage full{.userInfo = MakePtr(proto::UserInfo{.userName = "[b]"}),
                          .msg = "hi",
                          .rally = MakePtr(proto::RallyMessage{.Location = place}),
                          .location = place,
                          .report = MakePtr<proto::ReportMessage>(),
                          .redPacket = MakePtr<proto::RedPacketMessage>()};
  for (const int type :
       {0, 1, 2, 3, 4, 5, 6, 7, 100, 101, 102, 103, 120, 121, 122, 123, 124, 125}) {
    full.chatType = static_cast<proto::ChatType>(type);
    const std::string text = FormatMsg(full, true);
    EXPECT_NE(text, "") << type;
    EXPECT_EQ(text.find("[b]"), std::string::npos) << type;
    EXPECT_NO_THROW(FormatMsg({.chatType = full.chatType}, true)) << type;
    EXPECT_EQ(IsSystemSend(full.chatType), type >= 100);
  }
  // A report line needs its report: the location alone gives an empty text. A red packet without
  // its redPacket still shows msg, with the colour tags taken out.
  EXPECT_EQ(FormatMsg({.chatType = REPORT, .location = place}), "");
  EXPECT_EQ(FormatMsg({.chatType = RED_PACKET, .msg = "[color=#c8c8b6]Luck [/color]!"}), "Luck !");
}

TEST_F(Chat, AnEchoStandsUntilTheServersCopyComes) {
  auto& cache = Inst<LocalCache>();
  Put(proto::User{.uid = 7, .vipLevel = 3, .unionId = 4});
  Data::Union()->tag = "SUN";
  AddTempChatMessage(proto::ChatChannel::WORLD, UNION_SHARE, {{kMsg, "Join"}});
  // With the setting at 1 an echo carries vip level 0. The world echo was made before this line
  // and keeps 3, so the order of these calls matters.
  LocalData::ShowVipInChat.Set(1);
  const auto place = MakePtr<proto::LocationMessage>();
  AddTempChatMessage(proto::ChatChannel::UNION, LOCATION, {{kLocationMessage, place}});

  const auto shared = cache.WorldChatDatas.at(0);
  EXPECT_EQ(FormatMsg(*shared), "Join");
  EXPECT_EQ(shared->union_->tag, "SUN");
  EXPECT_EQ(shared->userInfo->vipLevel, 3);
  EXPECT_EQ(cache.UnionChatDatas.at(0)->userInfo->vipLevel, 0);
  EXPECT_EQ(cache.UnionChatDatas.at(0)->location, place);

  cache.ChangeLastChat(proto::ChatChannel::WORLD, MakePtr(*shared));
  // The key is the channel and the position in its list; the union echo got no copy and still
  // waits.
  EXPECT_TRUE(cache.MsgSendFlag("world0"));
  EXPECT_FALSE(cache.MsgSendFlag("union0"));
}

}  // namespace
}  // namespace torvane
