// Everyday work on UTF-8 texts: trimming, case, lists, numbers and characters.
//
//   for (const auto& [id, count] : PairLists(row.GoodsIds, row.GoodsCounts)) ...
//   const int level = ParseInt(field).value_or(1);
//   if (Utf16Length(name) > kMaxNameLength) ...
//
// Nothing here fails on any input; a malformed UTF-8 byte counts as one U+FFFD. Safe on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/format.h"

namespace torvane {

// White space is Unicode's, the no-break and ideographic spaces included.
bool IsWhiteSpace(char32_t letter);
bool IsBlank(std::string_view text);
std::string Trim(std::string_view text);
std::string TrimEnd(std::string_view text);
// Like Trim, without a copy: the result points into `text`.
std::string_view TrimView(std::string_view text);

// Case is known for the Latin, Greek and Cyrillic letters, whatever the device's locale.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

bool Contains(std::string_view text, std::string_view part);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Every piece, the empty ones too: "" gives one piece and "a,,b" three.
std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> Split(std::string_view text, std::string_view separator);

// Joins texts or numbers.
template <class Range>
std::string Join(const Range& items, std::string_view separator) {
  std::string out;
  bool first = true;
  for (const auto& item : items) {
    if (!std::exchange(first, false)) out += separator;
    FormatArg(item).AppendTo(out, {});
  }
  return out;
}

// The whole text as a number; blanks around it and a sign are allowed. Nothing when it is not a
// finite number or does not fit.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// The lists that tables keep in one field. A blank text is an empty list. Entries are trimmed and
// keep their places: one that is not a number reads as 0.
std::vector<std::string> CommaList(std::string_view text, char separator = ',');
std::vector<int> IntList(std::string_view text, char separator = ',');
std::vector<int64_t> LongList(std::string_view text, char separator = ',');
std::vector<float> FloatList(std::string_view text, char separator = ',');

// Two comma lists side by side, as far as the shorter one goes: "a,b" and "1,2,3" give (a, 1) and
// (b, 2). T is int, int64_t, float or std::string.
template <class T = int>
std::vector<std::pair<std::string, T>> PairLists(std::string_view keys, std::string_view values);

// Reads the character at `position`, which must lie inside the text, and moves past it.
char32_t NextCodePoint(std::string_view text, size_t& position);
void AppendUtf8(std::string& out, char32_t letter);
std::u32string ToUtf32(std::string_view text);
bool IsValidUtf8(std::string_view text);
// The text with each malformed byte replaced by U+FFFD.
std::string MakeValidUtf8(std::string_view text);

// The number of code points.
int Utf8Length(std::string_view text);
// The number of UTF-16 units, which is how the server counts a text's length.
int Utf16Length(std::string_view text);
// Parts of a text, counted in code points or in UTF-16 units. They stop at the text's ends and
// never cut a character in two.
std::string Utf8Substring(std::string_view text, int start, int count = INT32_MAX);
std::string Utf16Substring(std::string_view text, int start, int count = INT32_MAX);

}  // namespace torvane
