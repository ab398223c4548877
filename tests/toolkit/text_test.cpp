#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "base/registry.h"
#include "base/text.h"
#include "engine/draw/canvas.h"
#include "toolkit/paint/raster_cache.h"
#include "toolkit/text/markup.h"
#include "toolkit/text/text_layout.h"

namespace torvane::toolkit {
namespace {

// "a{#f00 b}" reads: "a" in the colour #f00, bold.
std::string Describe(std::string_view markup) {
  const MarkedText marked = ParseMarkup(markup);
  std::string out;
  for (const Span& span : marked.spans) {
    std::string look = span.color;
    if (!span.bottomColor.empty()) look += ">" + span.bottomColor;
    if (span.size > 0) look += " " + std::to_string(static_cast<int>(span.size));
    if (span.bold) look += " b";
    if (span.underline) look += " u";
    if (span.link) look += " link:" + *span.link;
    out += span.picture ? "<" + span.picture->path + ">"
                        : marked.text.substr(span.begin, span.end - span.begin);
    if (!look.empty()) out += "{" + look + "}";
  }
  return out;
}

TEST(Markup, ReadsTagsAndLeavesTheRestLiteral) {
  const std::pair<const char*, const char*> cases[] = {
      {"a[color=#F00]b[/color]c", "ab{#f00}c"},
      {"[color=#fff,#000]VIP[/color]", "VIP{#fff>#000}"},
      {"[color=#111][b]a[/color]b[/b]c", "a{#111 b}b{ b}c"},
      {"[color=#111]a[color=#222]b[/color]c", "a{#111}b{#222}c{#111}"},
      {"[B]a[/B][U]b[/u]<u>c</u>", "a{ b}b{ u}c{ u}"},
      {"[size=30]a[/size][size=99999]b", "a{ 30}b{ 120}"},
      {"<a>a</a><a href='x y'>b</a>", "a{ link:}b{ link:x y}"},
      {"<img src=ui://common/icon_star width='70%'/>", "<ui://common/icon_star>"},
      {"[:01][:46][:47][:00]", "<ui://common/01><ui://common/46>[:47][:00]"},
      {"[TAG]name <b> 1<2 [size=x] [", "[TAG]name <b> 1<2 [size=x] ["},
      {"[[b]a[/b]][/b]", "[a{ b}]"},
  };
  for (const auto& [markup, expected] : cases) EXPECT_EQ(Describe(markup), expected);
}

TEST(Markup, AnEscapedTextStaysLiteralWhereverItIsPut) {
  for (const std::string hostile : {"[size=99]big", "<a href='x'>tap</a>", "[:01]", "b", "/color",
                                    "size=99]x", "<img src='../x'/>", "x[", "u>"}) {
    const std::string escaped = EscapeMarkup(hostile);
    EXPECT_EQ(EscapeMarkup(escaped), escaped);
    EXPECT_EQ(StripMarkup(escaped), hostile);
    EXPECT_EQ(StripMarkup("[" + escaped + "]"), "[" + hostile + "]");
    EXPECT_EQ(StripMarkup("<" + escaped + "b]"), "<" + hostile + "b]");
    EXPECT_NEAR(TextLayout(escaped, {}).Size().x, TextLayout(hostile, {}).Size().x, 1);
  }
  EXPECT_EQ(EscapeMarkup("Lord Bob"), "Lord Bob");
  EXPECT_EQ(EscapeMarkup("\u00C9lise"), "\u2068\u00C9lise\u2069");
}

TEST(Markup, AnEscapedTextIsIsolatedAndItsDirectionsEndWithIt) {
  // RLO, LRE, RLI and their pops: what the text leaves open is closed, innermost first, a pop it
  // never opened goes, and the whole stands in an isolate of its own.
  const std::pair<std::string, std::string> cases[] = {
      {"\u202Eab", "\u2068\u202Eab\u202C\u2069"},
      {"\u202Eab\u202C", "\u2068\u202Eab\u202C\u2069"},
      {"\u202A\u2067x", "\u2068\u202A\u2067x\u2069\u202C\u2069"},
      {"\u2067\u202Ex\u2069", "\u2067\u202Ex\u2069"},  // isolated already; its pop ends the RLO
      {"\u2067x\u202C", "\u2067x\u202C\u2069"},  // an embedding's pop does not leave an isolate
      {"\u202C\u2069plain", "\u2068\u202Cplain\u2069"},
      {"\u2068a\u2069\u2068b\u2069", "\u2068\u2068a\u2069\u2068b\u2069\u2069"},
  };
  for (const auto& [words, escaped] : cases) {
    EXPECT_EQ(EscapeMarkup(words), escaped);
    EXPECT_EQ(EscapeMarkup(escaped), escaped);
  }
  // Neither a name's override nor its own letters turn around the line it heads, in either
  // direction of the screen.
  const struct {
    const char* name;
    bool rightToLeft;
    const char* shown;
  } lines[] = {
      {"\u202Eab", false, "ba: 12 cd"},
      {"\u2069\u202Eab", false, "ba: 12 cd"},
      {"\u0639\u0628\u062F", false, "\u062F\u0628\u0639: 12 cd"},
      {"\u202Eab", true, "\u0633\u0645\u0644 :ba"},
      {"cd\u202B", true, "\u0633\u0645\u0644 :cd"},
  };
  for (const auto& [name, rightToLeft, shown] : lines) {
    const std::string words = rightToLeft ? ": \u0644\u0645\u0633" : ": 12 cd";
    const TextLayout layout(EscapeMarkup(name) + words, {.rightToLeft = rightToLeft});
    EXPECT_EQ(layout.ShownOrder(), shown) << name;
    EXPECT_EQ(layout.IsRightToLeft(), rightToLeft) << name;
  }
}

TEST(TextLayout, WrapsEveryScriptIntoLinesOfOneHeight) {
  const float lineHeight = TextLayout("", {}).Size().y;
  for (const char* words : {"The castle stands on the hill", "城堡矗立在山丘之上守望着整个王国",
                            "تقف القلعة على التل وتحرس المملكة", "ปราสาทตั้งอยู่บนเนินเขาและปกป้อง",
                            "Donaudampfschifffahrtsgesellschaft"}) {
    const TextLayout text(words, {}, {.width = 120});
    EXPECT_GT(text.LineCount(), 1) << words;
    EXPECT_LE(text.Size().x, 120) << words;
    EXPECT_EQ(text.Size().y, lineHeight * text.LineCount()) << words;
  }
  EXPECT_EQ(TextLayout("one two three four\nfive", {}, {.width = 80, .lines = 1}).LineCount(), 1);
  EXPECT_EQ(TextLayout("a\nb", {}, {.singleLine = true}).LineCount(), 1);
  EXPECT_FLOAT_EQ(TextLayout("long line\nW", {}).LastLineWidth(), GlyphAdvance(U'W', {}));
}

// A word too long for its line breaks where it must, with no hyphen of its own: a lord named
// "WWWWWWWWWWWWWWWWWWWW" holds none. A hyphen would widen its first line by some seven pixels.
TEST(TextLayout, BreaksALongWordWithoutAddingAHyphen) {
  const std::string name(20, 'W');
  for (const bool markup : {false, true}) {
    const TextLayout text(name, {.markup = markup}, {.width = 150});
    ASSERT_GT(text.LineCount(), 1) << markup;
    size_t longest = 0;
    for (const std::string& line : Split(text.ShownOrder(), '\n')) {
      EXPECT_EQ(line.find_first_not_of('W'), std::string::npos) << line;
      longest = std::max(longest, line.size());
    }
    EXPECT_NEAR(text.Size().x, static_cast<float>(longest) * GlyphAdvance(U'W', {}), 1.f) << markup;
  }
}

TEST(TextLayout, FindsLinksAndCaretPlaces) {
  const TextLayout line("see <a href='here'>this</a>", {.markup = true});
  EXPECT_EQ(line.LinkAt({line.Size().x - 5, 10}), "here");
  EXPECT_EQ(line.LinkAt({5, 10}), std::nullopt);

  const TextLayout typed("a👍🏽b\nc", {});
  EXPECT_EQ(typed.Step(1, 1), 9u);
  EXPECT_EQ(typed.Step(9, -1), 1u);
  EXPECT_EQ(typed.Step(0, -1), 0u);
  for (const size_t position : {0, 1, 9, 10, 11, 12}) {
    EXPECT_EQ(typed.PositionAt(typed.CaretAt(position).Center()), position);
  }
}

TEST(TextLayout, KeepsASignedNumberWholeAmongRightToLeftWords) {
  const std::string word = "القوة ";
  // Where each of the number's letters begins: the sign, the first digit, the last one.
  const auto places = [&](const TextLayout& text, size_t first) {
    const size_t from = word.size() + first;
    return std::array{text.CaretAt(from).x, text.CaretAt(from + 1).x, text.CaretAt(from + 2).x};
  };
  // An invisible left-to-right mark of three bytes goes before the number.
  const auto leftToRight = [](const auto& x) { return x[0] < x[1] && x[1] < x[2]; };
  // Arabic's own "12+" and "%5+" too.
  for (const char* number : {"+5%", "-12", "1~5", "12+", "%5+"}) {
    EXPECT_TRUE(leftToRight(places(TextLayout(word + number, {}), 3))) << number;
    Font asTyped;
    asTyped.isolateNumbers = false;
    EXPECT_FALSE(leftToRight(places(TextLayout(word + number, asTyped), 0))) << number;
  }
  // Alone, or among left-to-right words, a number needs no mark.
  const TextLayout english("Power +5%", {});
  EXPECT_LT(english.CaretAt(6).x, english.CaretAt(7).x);
}

TEST(TextLayout, AParagraphWithoutLettersTakesTheDirectionItIsGiven) {
  struct Case {
    std::string_view text, english, arabic;  // as shown from left to right
  };
  // The numbers keep their own order; the rest follows the words around the paragraph.
  constexpr std::array<Case, 9> kCases{{
      {"4/30 :", "4/30 :", ": 4/30"},
      {"/200", "/200", "200/"},
      {"%5+", "%5+", "%5+"},
      {"+5", "+5", "+5"},
      {"12:30", "12:30", "12:30"},
      {"1,234", "1,234", "1,234"},
      {"(3)", "(3)", "(3)"},
      {"Lv. 5", "Lv. 5", "Lv. 5"},
      {"\u00d75", "\u00d75", "\u00d75"},
  }};
  for (const auto& [text, english, arabic] : kCases) {
    EXPECT_EQ(TextLayout(text, {}).ShownOrder(), english) << text;
    EXPECT_EQ(TextLayout(text, {.rightToLeft = true}).ShownOrder(), arabic) << text;
  }
  EXPECT_NE(TextLayout("الخشب \u00d75", {}).ShownOrder().find("\u00d75"), std::string::npos);
  EXPECT_TRUE(TextLayout("4/30 :", {.rightToLeft = true}).IsRightToLeft());
  EXPECT_FALSE(TextLayout("Lv. 5", {.rightToLeft = true}).IsRightToLeft());
  // A paragraph with letters reads in the direction of its first one, whatever it is given.
  EXPECT_EQ(TextLayout("القوة: 5", {}).ShownOrder(),
            TextLayout("القوة: 5", {.rightToLeft = true}).ShownOrder());
  EXPECT_TRUE(TextLayout("القوة: 5", {}).IsRightToLeft());
}

TEST(TextLayout, APairOfArabicDurationsShowsEachAsItIsShownAlone) {
  // "30د" of "1س", as the Arabic count against its limit writes them: each in an isolate of its
  // own, the two in a left-to-right one, the limit first.
  const std::string spent = "\u206830\u2069د", limit = "\u20681\u2069س";
  const auto shown = [](const std::string& text) {
    return TextLayout(text, {.rightToLeft = true}).ShownOrder();
  };
  const std::string pair = "\u2066\u2068" + limit + "\u2069/\u2068" + spent + "\u2069\u2069";
  EXPECT_EQ(shown(pair), shown(limit) + "/" + shown(spent));
  // Without the sides' isolates the ordering pulls the limit's figure away from its letter.
  EXPECT_NE(shown("\u2066" + limit + "/" + spent + "\u2069"), shown(limit) + "/" + shown(spent));
}

TEST(TextLayout, RasterisesOnlyWhatIsSeenAndOnlyOnce) {
  std::string saga;
  for (int i = 0; i < 2000; ++i) saga += "A line of the saga \xff\n";
  const TextLayout text(saga, {});
  const auto& cache = Inst<RasterCache>();
  EXPECT_EQ(cache.RasterCount(), 0);
  Canvas canvas({400, 300});
  text.Draw(canvas, {0, 0}, {});
  TextLayout(saga, {}).Draw(canvas, {3.3f, 7}, {});
  EXPECT_EQ(cache.RasterCount(), 1);
}

}  // namespace
}  // namespace torvane::toolkit
