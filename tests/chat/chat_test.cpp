#include <gtest/gtest.h>

#include "chat/chat_translate.h"
#include "chat/emoji_utils.h"
#include "chat/red_packets.h"
#include "engine/loop.h"
#include "proto/rank.h"
#include "proto/user_records.h"
#include "tests/support/http/fake_web_server.h"
#include "tests/support/store/store_fixture.h"
#include "toolkit/text/markup.h"

namespace torvane {
namespace {

using toolkit::StripMarkup;

TEST(PlayerText, OnlyAMentionAndTheEmojiKeepAMeaning) {
  struct Case {
    const char* typed;
    const char* shown;  // the words that a reader sees, without pictures
    size_t pictures;    // emoji drawn
    bool mentionColoured;
  };
  for (const Case& c : {
           Case{"[color=#ff0000]red[/color] [b]bold[/b]", "[color=#ff0000]red[/color] [b]bold[/b]",
                0, false},
           Case{"<a href='x'>(X:1 Y:1)</a> <img src='ui://common/02'/>",
                "<a href='x'>(X:1 Y:1)</a> <img src='ui://common/02'/>", 0, false},
           Case{"[:01][:46] [:47] [:00] [:1]", " [:47] [:00] [:1]", 2, false},
           Case{"[color=#005FFF]@Brenna [/color]hello", "@Brenna hello", 0, true},
           // A name that tries to open a tag inside the run is not a mention.
           Case{"[color=#005FFF]@[b]x [/color]", "[color=#005FFF]@[b]x [/color]", 0, false},
       }) {
    const std::string markup = EmojiUtils::PlayerText(c.typed);
    EXPECT_EQ(StripMarkup(markup), c.shown) << c.typed;
    const auto parsed = toolkit::ParseMarkup(markup);
    size_t pictures = 0;
    bool coloured = false;
    for (const auto& span : parsed.spans) {
      pictures += span.picture.has_value();
      coloured |= !span.color.empty();
      EXPECT_FALSE(span.link.has_value()) << c.typed;
      EXPECT_FALSE(span.bold) << c.typed;
    }
    EXPECT_EQ(pictures, c.pictures) << c.typed;
    EXPECT_EQ(coloured, c.mentionColoured) << c.typed;
  }
  // Without the emoji, a tag is words like any other.
  const std::string words = EmojiUtils::PlayerText("[:01] [color=#005FFF]@Brenna [/color]", false);
  EXPECT_EQ(StripMarkup(words), "[:01] @Brenna ");
  EXPECT_FALSE(toolkit::ParseMarkup(words).spans.front().picture.has_value());
}

TEST(PlayerText, AMentionIsTypedAndSentAsItsRun) {
  EXPECT_EQ(EmojiUtils::TypedMention("Ada"), "@ Ada ");
  EXPECT_EQ(EmojiUtils::SentMention("Ada"), "[color=#005FFF]@Ada [/color]");
  EXPECT_EQ(EmojiUtils::WithoutMentionRuns("[color=#005FFF]@Ada [/color]hi"), "@Ada hi");
  EXPECT_EQ(EmojiUtils::Tag(7), "[:07]");
  EXPECT_EQ(EmojiUtils::Tag(46), "[:46]");
}

struct Translation : test::StoreTest {
  void UseService(const test::FakeWebServer& server) {
    sample::Override("Constants", R"({"translateHost": ")" + server.Url() + R"(/translate"})");
    sample::Override("TranslateLanguage", R"({"German": {"translateCode": "de"}})");
    sample::Override("SystemLanguage", R"({"fr": {"translateCode": "fr"}})");
    Put(proto::User{.locale = "fr"});
  }

  // Asks and lets the answer come; "" when the request failed.
  std::string Ask(const std::string& id, const std::string& language, int* fails) {
    std::string got = "(none)";
    ChatCommon::Translate(id, "Guten Tag", language,
                          {&owner, [&](const std::string& answerId,
                                       const std::string& text) { got = answerId + ":" + text; }},
                          {&owner, [fails] { ++*fails; }});
    return got;
  }

  Object owner;
};

TEST_F(Translation, TheServicePostsItsJsonAndAnswersWithTheText) {
  const test::FakeWebServer server({.body = R"({"code": "0", "id": "world3", "text": "Hello"})"});
  UseService(server);
  int fails = 0;
  std::string got;
  ChatCommon::Translate(
      "world3", "Guten \"Tag\"", "German",
      {&owner, [&](const std::string& id, const std::string& text) { got = id + ":" + text; }},
      {&owner, [&] { ++fails; }});
  EXPECT_FALSE(ChatCommon::TranslateRequestDone());
  // Only one text at a time: the second fails at once, and the first goes on.
  Ask("world4", "German", &fails);
  EXPECT_EQ(fails, 1);
  Inst<engine::Loop>().Step();
  EXPECT_EQ(got, "world3:Hello");
  EXPECT_TRUE(ChatCommon::TranslateRequestDone());
  ASSERT_EQ(server.Requests().size(), 1u);
  const auto request = server.Requests().at(0);
  EXPECT_EQ(request.method + request.path, "POST/translate");
  EXPECT_EQ(request.body, R"({"id":"world3","text":"Guten \"Tag\"","to":"de"})");
  EXPECT_EQ(request.headers.at("Content-Type"), "application/json; charset=UTF-8");
}

// A request that did not reach the service, or that the service answered -1, fails; another code
// of the service shows its tip alone. Every one of them frees the service and ends unanswered, so
// that a screen's mark of a translation on the way goes.
TEST_F(Translation, OnlyAFailedRequestOrMinusOneCallsTheFailCallback) {
  for (const auto& [answer, failed] : {std::pair{test::WebAnswer{.status = 500}, 1},
                                       {test::WebAnswer{.body = R"({"code": -1})"}, 1},
                                       {test::WebAnswer{.body = R"({"code": 7})"}, 0},
                                       {test::WebAnswer{.body = R"({"code": "-2"})"}, 0},
                                       {test::WebAnswer{.body = "not json"}, 1}}) {
    const test::FakeWebServer server(answer);
    UseService(server);
    int fails = 0, unanswered = 0;
    std::string got = "(none)";
    ChatCommon::Translate(
        "union1", "Guten Tag", "Klingon",  // no row: the player's own language
        {&owner, [&](const std::string& id, const std::string& text) { got = id + ":" + text; }},
        {&owner, [&] { ++fails; }}, {&owner, [&] { ++unanswered; }});
    Inst<engine::Loop>().Step();
    EXPECT_EQ(fails, failed) << answer.body;
    EXPECT_EQ(unanswered, 1) << answer.body;
    EXPECT_EQ(got, "(none)") << answer.body;
    EXPECT_TRUE(ChatCommon::TranslateRequestDone()) << answer.body;
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_NE(server.Requests().at(0).body.find(R"("to":"fr")"), std::string::npos);
  }
}

}  // namespace
}  // namespace torvane

namespace torvane {
namespace {

TEST(RedPacket, TheLuckiestIsTheFirstOfTheMostOnceEveryShareIsGone) {
  proto::GetRedPacketResp reply;
  for (const int64_t point : {3, 7, 2, 7}) {
    reply.users.push_back(MakePtr(proto::RankPerson{.point = point}));
  }
  EXPECT_EQ(chat::RedPacketGetView::BestIndex(reply, 4), 1);
  EXPECT_EQ(chat::RedPacketGetView::BestIndex(reply, 5), -1);
}

}  // namespace
}  // namespace torvane
