/*
 * Decodes UTF-8 one character at a time, works on the code points and encodes the result again.
 * Case mapping, trimming, lengths and substrings loop over NextCodePoint, and text that is rebuilt
 * goes through AppendUtf8, so its malformed bytes come out as U+FFFD. Splitting and searching
 * compare raw bytes instead. The number parsers build on trimming, the list readers on splitting
 * and parsing, and PairLists on the list readers. Nothing here keeps state between calls.
 */
#include "base/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace torvane {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstPaired = 0x10000;  // From here on a character takes two UTF-16 units.
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kSurrogateSpan = 0x400;

bool IsSurrogate(char32_t letter) {
  return letter >= kHighSurrogate && letter < kLowSurrogate + kSurrogateSpan;
}

// Capitals from `first` to `last`, every `step`th, whose small letters lie `offset` further on.
struct CaseRange {
  char32_t first, last, step, offset;

  bool Has(char32_t capital) const {
    return capital >= first && capital <= last && (capital - first) % step == 0;
  }
};

// With step 2, capitals and small letters alternate: 0x100 maps to 0x101, which is itself no
// capital. The gaps matter: 0xD7 is the multiplication sign, and leaving out 0x3A2 means that the
// final sigma, 0x3C2, has no capital here.
constexpr CaseRange kCaseRanges[] = {
    {'A', 'Z', 1, 32},      {0xC0, 0xD6, 1, 32},   {0xD8, 0xDE, 1, 32},   {0x100, 0x12E, 2, 1},
    {0x132, 0x136, 2, 1},   {0x139, 0x147, 2, 1},  {0x14A, 0x176, 2, 1},  {0x179, 0x17D, 2, 1},
    {0x1A0, 0x1A0, 1, 1},   {0x1AF, 0x1AF, 1, 1},  {0x391, 0x3A1, 1, 32}, {0x3A3, 0x3AB, 1, 32},
    {0x400, 0x40F, 1, 80},  {0x410, 0x42F, 1, 32}, {0x460, 0x480, 2, 1},  {0x48A, 0x4BE, 2, 1},
    {0x1EA0, 0x1EFE, 2, 1},
};

char32_t Lower(char32_t letter) {
  for (const CaseRange& range : kCaseRanges) {
    if (range.Has(letter)) return letter + range.offset;
  }
  return letter;
}

char32_t Upper(char32_t letter) {
  for (const CaseRange& range : kCaseRanges) {
    // The subtraction is unsigned, so a letter smaller than the offset wraps to a huge value that
    // no range has. For 'a', 97 - 32 = 65 gives 'A'.
    if (range.Has(letter - range.offset)) return letter - range.offset;
  }
  return letter;
}

std::string MapLetters(std::string_view text, char32_t (*map)(char32_t)) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) AppendUtf8(out, map(NextCodePoint(text, at)));
  return out;
}

std::string_view WithoutLeadingSpace(std::string_view text) {
  // Each pass decodes from 0 again, since remove_prefix has moved the start of the view.
  for (size_t next = 0; !text.empty() && IsWhiteSpace(NextCodePoint(text, next)); next = 0) {
    text.remove_prefix(next);
  }
  return text;
}

std::string_view WithoutTrailingSpace(std::string_view text) {
  size_t end = 0;
  for (size_t at = 0; at < text.size();) {
    // Decoding only runs forwards, so `end` moves past each character that is not blank: for "a b
    // " it becomes 1, then 3, and stays there. A blank text leaves it at 0.
    if (!IsWhiteSpace(NextCodePoint(text, at))) end = at;
  }
  return text.substr(0, end);
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  text = TrimView(text);
  // std::from_chars takes a minus but no plus. "+5" loses its plus here, while "+-5" keeps it and
  // is refused.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if constexpr (std::floating_point<T>) {
    // std::from_chars also reads "inf" and "nan".
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

template <class T>
std::vector<T> ListOf(std::string_view text, char separator) {
  std::vector<T> list;
  // Split gives one piece even for an empty text, which would turn a blank field into a list of
  // one.
  if (IsBlank(text)) return list;
  for (const std::string& entry : Split(text, separator)) {
    if constexpr (std::same_as<T, std::string>) {
      list.push_back(Trim(entry));
    } else {
      list.push_back(ParseNumber<T>(entry).value_or(0));
    }
  }
  return list;
}

int OneEach(char32_t) { return 1; }
int Utf16Units(char32_t letter) { return letter >= kFirstPaired ? 2 : 1; }

int Length(std::string_view text, int (*widthOf)(char32_t)) {
  int length = 0;
  for (size_t at = 0; at < text.size();) length += widthOf(NextCodePoint(text, at));
  return length;
}

std::string Substring(std::string_view text, int start, int count, int (*widthOf)(char32_t)) {
  // In 64 bits, since the default count of INT32_MAX plus a start above 0 would overflow an int.
  const int64_t end = int64_t{start} + count;
  std::string out;
  int64_t index = 0;
  for (size_t at = 0; at < text.size() && index < end;) {
    const char32_t letter = NextCodePoint(text, at);
    // A character must fit whole. In UTF-16 units, a pair at index 1 ends at 3, so start 0 with
    // count 2 leaves it out at the end, and start 2 leaves it out at the beginning.
    if (index >= start && index + widthOf(letter) <= end) AppendUtf8(out, letter);
    index += widthOf(letter);
  }
  return out;
}

}  // namespace

bool IsWhiteSpace(char32_t letter) {
  if (letter < 0x80) return letter == ' ' || (letter >= '\t' && letter <= '\r');
  constexpr std::u32string_view kOthers = U"\x85\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
  return (letter >= 0x2000 && letter <= 0x200A) || kOthers.find(letter) != kOthers.npos;
}

bool IsBlank(std::string_view text) { return WithoutLeadingSpace(text).empty(); }
std::string Trim(std::string_view text) { return std::string(TrimView(text)); }
std::string TrimEnd(std::string_view text) { return std::string(WithoutTrailingSpace(text)); }

std::string_view TrimView(std::string_view text) {
  return WithoutTrailingSpace(WithoutLeadingSpace(text));
}

std::string ToLower(std::string_view text) { return MapLetters(text, Lower); }
std::string ToUpper(std::string_view text) { return MapLetters(text, Upper); }
bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` leaves the text as it is, because Split then returns it in one piece.
  return Join(Split(text, from), to);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would be found at 0 for ever, without shortening the text.
  for (size_t at; !separator.empty() && (at = text.find(separator)) != text.npos;) {
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<int64_t> ParseLong(std::string_view text) { return ParseNumber<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

std::vector<std::string> CommaList(std::string_view text, char separator) {
  return ListOf<std::string>(text, separator);
}

std::vector<int> IntList(std::string_view text, char separator) {
  return ListOf<int>(text, separator);
}

std::vector<int64_t> LongList(std::string_view text, char separator) {
  return ListOf<int64_t>(text, separator);
}

std::vector<float> FloatList(std::string_view text, char separator) {
  return ListOf<float>(text, separator);
}

template <class T>
std::vector<std::pair<std::string, T>> PairLists(std::string_view keys, std::string_view values) {
  std::vector<std::string> left = CommaList(keys);
  std::vector<T> right = ListOf<T>(values, ',');
  std::vector<std::pair<std::string, T>> pairs;
  for (size_t i = 0; i < std::min(left.size(), right.size()); ++i) {
    pairs.emplace_back(std::move(left[i]), std::move(right[i]));
  }
  return pairs;
}

template <class T>
using Pairs = std::vector<std::pair<std::string, T>>;
// The template's body is in this file, so other files can link only to the types instantiated
// here.
template Pairs<int> PairLists(std::string_view, std::string_view);
template Pairs<int64_t> PairLists(std::string_view, std::string_view);
template Pairs<float> PairLists(std::string_view, std::string_view);
template Pairs<std::string> PairLists(std::string_view, std::string_view);

char32_t NextCodePoint(std::string_view text, size_t& position) {
  const auto lead = static_cast<unsigned char>(text[position++]);
  if (lead < 0x80) return lead;
  // Continuation bytes, 0x80 to 0xBF, cannot lead and get 0, as do 0xF8 and above. The last
  // comparison itself yields the 0 or 1.
  const size_t followers = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0;
  // Every failure from here on leaves `position` just past the lead, so the bytes after it are
  // read afresh.
  if (followers == 0 || followers > text.size() - position) return kReplacement;
  // The mask drops the bits that mark the length. For E2 82 AC, 0xE2 & 0x0F is 2, and the loop
  // makes it 0x82 and then 0x20AC, the euro sign.
  char32_t letter = lead & (0x3F >> followers);
  for (const char byte : text.substr(position, followers)) {
    if ((byte & 0xC0) != 0x80) return kReplacement;
    letter = letter << 6 | (byte & 0x3F);
  }
  // The smallest value that needs so many followers. Anything below it is an overlong form, such
  // as C0 80 for 0.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, kFirstPaired};
  if (letter < kSmallest[followers] || letter > kLastCodePoint || IsSurrogate(letter)) {
    return kReplacement;
  }
  position += followers;
  return letter;
}

void AppendUtf8(std::string& out, char32_t letter) {
  if (letter > kLastCodePoint || IsSurrogate(letter)) letter = kReplacement;
  constexpr char32_t kLeadBits[] = {0, 0xC0, 0xE0, 0xF0};
  // 0x20AC passes the first two tests, so it has 2 followers and its lead byte is 0xE0 | 0x20AC >>
  // 12 = 0xE2.
  int followers = (letter >= 0x80) + (letter >= 0x800) + (letter >= kFirstPaired);
  out += static_cast<char>(kLeadBits[followers] | letter >> 6 * followers);
  while (followers-- > 0) out += static_cast<char>(0x80 | (letter >> 6 * followers & 0x3F));
}

std::u32string ToUtf32(std::string_view text) {
  std::u32string out;
  for (size_t at = 0; at < text.size();) out += NextCodePoint(text, at);
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    // A real U+FFFD takes three bytes; a malformed byte is passed over alone.
    if (NextCodePoint(text, at) == kReplacement && at == start + 1) return false;
  }
  return true;
}

std::string MakeValidUtf8(std::string_view text) {
  // Decoding and encoding again does the replacing, so the mapping itself changes nothing.
  return MapLetters(text, [](char32_t letter) { return letter; });
}

int Utf8Length(std::string_view text) { return Length(text, OneEach); }
int Utf16Length(std::string_view text) { return Length(text, Utf16Units); }

std::string Utf8Substring(std::string_view text, int start, int count) {
  return Substring(text, start, count, OneEach);
}

std::string Utf16Substring(std::string_view text, int start, int count) {
  return Substring(text, start, count, Utf16Units);
}

}  // namespace torvane
