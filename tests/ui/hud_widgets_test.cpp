/*
 * Checks three small parts of the main screen: the chat strip, the running notices and the mark
 * for new goods in the bag. Chat messages are turned into markup and then parsed, stripped or laid
 * out, so that the tests compare what a player would see. Notices go from the store's lists into a
 * queue and are asked for one by one while the server's clock is moved on. The bag's marks live in
 * LocalCache between calls, so the steps of that test build on one another.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "base/text.h"
#include "core/locale.h"
#include "data/data_sync.h"
#include "data/local_cache.h"
#include "tests/support/store/store_fixture.h"
#include "toolkit/text/markup.h"
#include "toolkit/text/text_layout.h"
#include "ui/widgets/hud_marks.h"
#include "ui/widgets/main_chat.h"
#include "ui/widgets/scroll_notice.h"

namespace torvane {
namespace {

using proto::ChatType;

using ChatStrip = test::StoreTest;

Ptr<proto::UserInfo> Card(std::string name, std::string tag = "") {
  return MakePtr(
      proto::UserInfo{.uid = 9, .userName = std::move(name), .unionTag = std::move(tag)});
}

// Colour and bold count too, so true means that some part of the text was read as markup. That
// includes a colour the client set itself, so it suits texts that should come out entirely plain.
bool HasLinkOrPicture(const std::string& markup) {
  const auto parsed = toolkit::ParseMarkup(markup);
  return std::ranges::any_of(parsed.spans, [](const auto& span) {
    return span.link || span.picture || !span.color.empty() || span.bold;
  });
}

TEST_F(ChatStrip, OtherPlayersCannotWriteMarkupIntoTheStrip) {
  const std::string forged =
      "[color=#ff0000]System[/color] <a href='x'>free gems</a> <img src='icons/x'/> [b]!";
  const proto::ChatMessage message{
      .chatType = ChatType::MESSAGE, .userInfo = Card("Eve"), .msg = forged};
  const auto text = UIMainChatCom::DisplayText(message);
  EXPECT_FALSE(HasLinkOrPicture(text));
  // It shows as it was typed, to the last closing tag.
  EXPECT_EQ(toolkit::StripMarkup(text), forged);

  // A red packet's words are the sender's too.
  const proto::ChatMessage packet{.chatType = ChatType::RED_PACKET,
                                  .userInfo = Card("Eve"),
                                  .msg = "[color=#c8c8b6]" + forged + " [/color]"};
  EXPECT_FALSE(HasLinkOrPicture(UIMainChatCom::DisplayText(packet)));
  // The colour run around the words is taken off, but the space before its closing tag stays. The
  // forged words hold a closing tag of their own, so the run has to end at the last one, not at
  // the first.
  EXPECT_EQ(toolkit::StripMarkup(UIMainChatCom::DisplayText(packet)), forged + " ");

  const proto::ChatMessage named{
      .chatType = ChatType::MESSAGE, .userInfo = Card("[b]Mod", "<a>"), .msg = "hi"};
  EXPECT_FALSE(HasLinkOrPicture(UIMainChatCom::SenderText(named, 0)));
  // The tag's own brackets and the colon are added around the player's text, so a tag of <a> and a
  // name of [b]Mod read as typed between them.
  EXPECT_EQ(toolkit::StripMarkup(UIMainChatCom::SenderText(named, 0)), "[<a>][b]Mod:");
}

TEST_F(ChatStrip, AMentionShowsPlainAndAnEmoticonKeepsItsOnePicture) {
  const proto::ChatMessage mention{.chatType = ChatType::MESSAGE,
                                   .userInfo = Card("Bob"),
                                   .msg = "[color=#005FFF]@Ann [/color]meet at the gate"};
  EXPECT_EQ(toolkit::StripMarkup(UIMainChatCom::DisplayText(mention)), "@Ann meet at the gate");
  // Only the client's own run is a mention: one that a player forged around brackets is words.
  const proto::ChatMessage forged{.chatType = ChatType::MESSAGE,
                                  .userInfo = Card("Bob"),
                                  .msg = "[color=#005FFF]@[b]x [/color] [/color]"};
  // Equal to the whole message, tags included: nothing was taken off, because the brackets inside
  // keep the run from passing as a mention.
  EXPECT_EQ(toolkit::StripMarkup(UIMainChatCom::DisplayText(forged)), forged.msg);

  // The tag is the picture alone, with no bracket of it left over.
  const proto::ChatMessage emoticon{
      .chatType = ChatType::EMOTICON, .userInfo = Card("Bob"), .msg = "[:05]"};
  const auto parsed = toolkit::ParseMarkup(UIMainChatCom::DisplayText(emoticon));
  // Exactly one picture and, below, no text: a bracket left beside the picture would show up in
  // the stripped string.
  EXPECT_EQ(std::ranges::count_if(parsed.spans,
                                  [](const auto& span) { return span.picture.has_value(); }),
            1);
  EXPECT_EQ(toolkit::StripMarkup(UIMainChatCom::DisplayText(emoticon)), "");

  // Typed words show an emoji's tag as typed, however narrow the strip: only an emoticon is a
  // picture.
  const proto::ChatMessage typed{
      .chatType = ChatType::MESSAGE, .userInfo = Card("Bob"), .msg = "hi [:07]"};
  EXPECT_FALSE(HasLinkOrPicture(UIMainChatCom::DisplayText(typed)));
  EXPECT_EQ(toolkit::StripMarkup(UIMainChatCom::DisplayText(typed)), "hi [:07]");
  const proto::ChatMessage longer{
      .chatType = ChatType::MESSAGE, .userInfo = Card("Bob"), .msg = "Hello there [:07] friend"};
  // Tries widths from 0 to 399 in steps of 3, so that the cut falls at many places in the line,
  // the tag's surroundings among them. No cut may leave a piece that parses as a picture.
  for (int room = 0; room < 400; room += 3) {
    const auto line = UIMainChatCom::LineText(longer, static_cast<float>(room), toolkit::Font{});
    EXPECT_FALSE(HasLinkOrPicture(line)) << room;
  }

  // Being an emoticon message is not enough, and words that name no picture fall back to text. The
  // first has the right shape and is still refused, so the number is judged as well as the form;
  // the others lack the brackets or a digit.
  for (const char* words : {"[:47]", ":05", "[:5]"}) {
    const proto::ChatMessage outside{
        .chatType = ChatType::EMOTICON, .userInfo = Card("Bob"), .msg = words};
    EXPECT_FALSE(HasLinkOrPicture(UIMainChatCom::DisplayText(outside))) << words;
    EXPECT_EQ(toolkit::StripMarkup(UIMainChatCom::DisplayText(outside)), words);
  }
}

// The second argument is the page: 0 is the world's, where the alliance tag is shown, and 1 leaves
// the tag out. An event such as JOIN_UNION has no sender even when a user is attached, and a
// player's message with no user gives an empty text instead of failing.
TEST_F(ChatStrip, TheSenderIsTheSystemAnAllianceEventOrThePlayerWithATagOnTheWorldPage) {
  EXPECT_EQ(UIMainChatCom::SenderText({.chatType = ChatType::SYSTEM_MSG}, 0), "System:");
  EXPECT_EQ(UIMainChatCom::SenderText({.chatType = ChatType::JOIN_UNION, .userInfo = Card("A")}, 1),
            "");
  const proto::ChatMessage tagged{.chatType = ChatType::MESSAGE, .userInfo = Card("Ann", "SUN")};
  EXPECT_EQ(toolkit::StripMarkup(UIMainChatCom::SenderText(tagged, 0)), "[SUN]Ann:");
  EXPECT_EQ(toolkit::StripMarkup(UIMainChatCom::SenderText(tagged, 1)), "Ann:");
  EXPECT_EQ(UIMainChatCom::SenderText({.chatType = ChatType::MESSAGE}, 0), "");
}

// A name too long for its room ends in dots before its colon, never in a bare cut or a blank.
TEST_F(ChatStrip, ALongSendersNameIsCutWithDotsAndAShortOneIsWhole) {
  // Both names contain spaces, so a cut may fall right after a word, where a blank before the dots
  // would have to be trimmed.
  const struct {
    const char* name;
    const char* tag;
  } cases[] = {{"Nessa Stormborn", "OWL"}, {"Lisbet of the Vale", "OWL"}};
  for (const auto& [name, tag] : cases) {
    const proto::ChatMessage said{.chatType = ChatType::MESSAGE, .userInfo = Card(name, tag)};
    const std::string whole = Format("[{0}]{1}:", tag, name);
    // The word joiners are invisible but take three bytes each in UTF-8. Left in, they would upset
    // the comparisons of length and beginning below.
    const std::string shown =
        ReplaceAll(toolkit::StripMarkup(UIMainChatCom::SenderText(said, 0)), "\u2060", "");
    EXPECT_LT(shown.size(), whole.size()) << name;
    EXPECT_TRUE(shown.ends_with("...:")) << shown;
    EXPECT_FALSE(shown.ends_with(" ...:")) << shown;
    // The 4 is the length of the dots and the colon. Were the text "[OWL]Nessa St...:", 17 bytes
    // long, its first 13 would have to match the whole name's first 13, which shows that letters
    // were dropped from the end alone.
    EXPECT_EQ(whole.substr(0, shown.size() - 4), shown.substr(0, shown.size() - 4)) << shown;
  }
  const proto::ChatMessage shortName{.chatType = ChatType::MESSAGE, .userInfo = Card("Ann", "OWL")};
  EXPECT_EQ(toolkit::StripMarkup(UIMainChatCom::SenderText(shortName, 0)), "[OWL]Ann:");
}

// The colon stands after the whole name on the side where the screen's language reads on, whatever
// the letters of the name, or an override that it leaves open.
TEST_F(ChatStrip, TheSendersColonFollowsTheNameInTheScreensDirection) {
  // The expected strings are in the order seen on screen, from left to right, so in Arabic the
  // colon that follows the name comes first. The first and last names open a direction control,
  // U+202E or U+202B, and never close it. The third is written in Arabic letters, which appear
  // reversed in this order under both languages.
  const struct {
    const char* name;
    const char* tag;
    const char* english;
    const char* arabic;
  } cases[] = {
      {"\u202EEvilName", "", "emaNlivE:", ":emaNlivE"},
      {"Ann", "SUN", "[SUN]Ann:", ":[SUN]Ann"},
      {"\u0639\u0628\u062F", "", "\u062F\u0628\u0639:", ":\u062F\u0628\u0639"},
      {"\u202BAnn", "", "Ann:", ":Ann"},
  };
  for (const auto& [name, tag, english, arabic] : cases) {
    for (const bool rightToLeft : {false, true}) {
      // Has to precede SenderText, which builds its text for the current language. The layout is
      // then given the same direction.
      Inst<LocaleManager>().SetLanguage(rightToLeft ? "ar" : "en");
      const proto::ChatMessage said{.chatType = ChatType::MESSAGE, .userInfo = Card(name, tag)};
      const toolkit::TextLayout line(UIMainChatCom::SenderText(said, 0),
                                     {.markup = true, .rightToLeft = rightToLeft});
      // Less the joiners that keep a bracket from opening a tag.
      EXPECT_EQ(ReplaceAll(line.ShownOrder(), "\u2060", ""), rightToLeft ? arabic : english)
          << name;
      // The line's direction comes from the language, and a name's letters or controls must not
      // turn it.
      EXPECT_EQ(line.IsRightToLeft(), rightToLeft) << name;
    }
  }
}

class Marquee : public test::StoreTest {
 protected:
  Marquee() {
    // Replaces the table for these tests. A record's mid picks the row and its params fill {0};
    // two rounds and an interval of 60 seconds are what the steps of 61 seconds further down rely
    // on.
    sample::Override("Marquee", R"({"temporary": {"round": 1, "interval": 60, "text": "{0}"},
                                    "news": {"round": 2, "interval": 60, "text": "News: {0}"}})");
  }

  // Moves the server's clock on.
  static void Later(int seconds) { Data::SetTimeOffset(Data::TimeOffset() + seconds * 1000); }

  // Asking counts as showing: a returned notice has used one of its rounds and starts its
  // interval. Calls therefore cannot be added or reordered without changing what later ones
  // return.
  static std::string NextText() {
    const auto notice = GameNotices::AGameNotice(0);
    return notice ? toolkit::StripMarkup(notice->text) : "none";
  }
};

TEST_F(Marquee, GlobalNewsComesFirstAndEachRecordIsQueuedOnce) {
  // The kingdom's record is stored first on purpose, so that the order in the queue cannot come
  // from the order of arrival. The one whose mid has no row in the table is dropped without a
  // trace.
  Put(proto::Marquee{.mid = "news", .params = "kingdom", .endTime = Now() + 1000});
  Put(proto::GlobalMarquee{.mid = "news", .params = "global", .endTime = Now() + 1000});
  Put(proto::GlobalMarquee{.mid = "missing", .params = "dropped", .endTime = Now() + 1000});
  GameNotices::ConstructGameNotice();
  EXPECT_TRUE(Data::Marquees().empty()) << "the store's lists are emptied once queued";
  EXPECT_TRUE(Data::GlobalMarquees().empty());
  // Run again with the lists already empty, this must add nothing, which the size of 2 confirms.
  GameNotices::ConstructGameNotice();
  const auto& queue = Inst<GameNotices>().noticeList;
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(toolkit::StripMarkup(queue[0].text), "News: global");
  EXPECT_EQ(toolkit::StripMarkup(queue[1].text), "News: kingdom");

  // The same announcement pushed again is news again.
  Put(proto::Marquee{.mid = "news", .params = "kingdom", .endTime = Now() + 1000});
  GameNotices::ConstructGameNotice();
  // The queue is held by reference, so the new entry is seen here without fetching the list again.
  EXPECT_EQ(queue.size(), 3u);
}

TEST_F(Marquee, ANoticeShowsItsRoundsNeverTwiceWithinItsIntervalAndNotAfterItsEnd) {
  Put(proto::GlobalMarquee{.mid = "news", .params = "a", .endTime = Now() + 1000});
  // A round given in the record wins over the table's, so b shows once, while a has none of its
  // own and takes the table's 2.
  Put(proto::GlobalMarquee{.mid = "news", .params = "b", .endTime = Now() + 1000, .round = 1});
  GameNotices::ConstructGameNotice();
  // Both show at once, the newer first; then neither again within the minute.
  EXPECT_EQ(NextText(), "News: b");
  EXPECT_EQ(NextText(), "News: a");
  EXPECT_EQ(NextText(), "none");
  Later(61);
  EXPECT_EQ(NextText(), "News: a");  // b had one round only
  Later(61);
  // Just 122 of the 1000 seconds have passed, so it is the spent rounds and not the end time that
  // emptied the list.
  EXPECT_EQ(NextText(), "none");
  EXPECT_TRUE(Inst<GameNotices>().noticeList.empty());
}

}  // namespace
}  // namespace torvane

namespace torvane {
namespace {

class NewGoods : public test::StoreTest {
 protected:
  NewGoods() { sample::Override("Goods", R"({"g1": {"addedTip": 1}, "g2": {"addedTip": 0}})"); }

  // Sets the total held under this id, not an amount to add: 3 after 2 is a gain of one, and 1
  // after 3 means that two were used.
  static void Own(const char* gid, int number, int64_t id) {
    Put(proto::Goods{.id = id, .gid = gid, .number = number});
  }
  static const std::vector<std::string>& Marked() { return Inst<LocalCache>().NewGoodsTipList; }
};

TEST_F(NewGoods, GainedGoodsAreMarkedUntilSomeAreUsedOrAllAreGone) {
  Own("g1", 2, 1);
  Own("g2", 5, 2);
  // The call does more than answer. It compares what is held with what it last saw and updates the
  // marks, so it has to follow each change for that change to be noticed. Goods g2 are new as
  // well, but their addedTip of 0 keeps them out.
  EXPECT_TRUE(RoleCommon::RedDot4BagNewGoodsTip());
  EXPECT_THAT(Marked(), testing::ElementsAre("g1"));

  Own("g1", 3, 1);  // more of it: still marked once
  RoleCommon::RedDot4BagNewGoodsTip();
  EXPECT_THAT(Marked(), testing::ElementsAre("g1"));

  Own("g1", 1, 1);  // some used
  RoleCommon::RedDot4BagNewGoodsTip();
  // One is still held, yet the mark is gone: using some is enough to clear it.
  EXPECT_THAT(Marked(), testing::IsEmpty());

  Own("g1", 4, 1);  // more again
  // Asked about one id, the call returns false here although g1 has just been marked, so the list
  // is what tells whether a mark was set.
  EXPECT_FALSE(RoleCommon::RedDot4BagNewGoodsTip("g1"));
  EXPECT_THAT(Marked(), testing::ElementsAre("g1"));
  Own("g1", 0, 1);
  RoleCommon::RedDot4BagNewGoodsTip("g1");
  EXPECT_THAT(Marked(), testing::IsEmpty());
}

}  // namespace
}  // namespace torvane
