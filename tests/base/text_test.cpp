/*
 * Checks text helpers that must work on whole characters, not bytes, and parsers that accept a
 * text only as a whole. Lists are more lenient: a bad entry keeps its place.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Texts = std::vector<std::string>;

TEST(Text, TrimsAndChangesCaseBeyondAscii) {
  // The ideographic space and the no-break space are trimmed like plain ones, but the space
  // between the letters stays.
  EXPECT_EQ(Trim("\u3000 a b\t\u00A0\n"), "a b");
  EXPECT_TRUE(IsBlank(" \r\n"));
  EXPECT_EQ(ToLower("ÀB Ωя Ж 王"), "àb ωя ж 王");
  EXPECT_EQ(ToUpper("àb ż ё!"), "ÀB Ż Ё!");
}

TEST(Text, SplitsAndJoins) {
  EXPECT_EQ(Split("", ','), Texts{""});
  EXPECT_EQ(Split("a,,b,", ','), (Texts{"a", "", "b", ""}));
  EXPECT_EQ(Join(std::vector{1, 2}, ", "), "1, 2");
  EXPECT_EQ(ReplaceAll("aXXbXX", "XX", "X"), "aXbX");
  // An empty search text matches nothing, so there is no endless replacing.
  EXPECT_EQ(ReplaceAll("ab", "", "X"), "ab");
}

TEST(Text, ParsesOnlyWholeNumbersThatFit) {
  EXPECT_EQ(ParseInt(" +12 "), 12);
  EXPECT_EQ(ParseLong("-3000000000"), -3000000000);
  EXPECT_EQ(ParseFloat("1e2"), 100.0f);
  for (const char* text : {"", "12a", "1.5", "+-1", "3000000000"}) EXPECT_FALSE(ParseInt(text));
  for (const char* text : {"nan", "inf", "1e99", "1,5"}) EXPECT_FALSE(ParseFloat(text));
}

TEST(Text, ListsKeepTheirPlaces) {
  EXPECT_TRUE(CommaList(" ").empty());
  // Entries that are no numbers become 0, so the later ones keep their index.
  EXPECT_EQ(IntList("1, x,,4"), (std::vector{1, 0, 0, 4}));
  using Pairs = std::vector<std::pair<std::string, int>>;
  // "c" has no partner in the second list and is dropped.
  EXPECT_EQ(PairLists("a, b,c", "1,2"), (Pairs{{"a", 1}, {"b", 2}}));
}

TEST(Text, CountsAndCutsWholeCharacters) {
  const std::string text = "a王😀b";
  EXPECT_EQ(Utf8Length(text), 4);
  EXPECT_EQ(Utf16Length(text), 5);
  // The emoji takes units 2 and 3, so a cut after three units would halve it; it is left out
  // whole.
  EXPECT_EQ(Utf16Substring(text, 0, 3), "a王");
  EXPECT_EQ(Utf8Substring(text, 2), "😀b");
  EXPECT_EQ(Utf8Substring(text, 9, 2), "");
}

TEST(Text, ReplacesMalformedBytes) {
  // In turn: a continuation byte alone, a slash in too many bytes, a character cut short, half of
  // a surrogate pair, and a value past U+10FFFF.
  for (const char* bad : {"\x80", "\xC0\xAF", "\xE7\x8E", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    EXPECT_FALSE(IsValidUtf8(bad));
    EXPECT_TRUE(IsValidUtf8(MakeValidUtf8(bad)));
  }
  EXPECT_EQ(MakeValidUtf8("a\xE7z"), "a\uFFFDz");
}

}  // namespace
}  // namespace torvane
