/*
 * Fills placeholders in a text with arguments formatted by pattern. VFormat splits the text at its
 * braces, AppendPlaceholder picks the argument and pads it, and FormatArg::AppendTo chooses the
 * path by kind. Numbers become a Decimal, are rounded there and are written by AppendDecimal under
 * a NumberPattern; dates are split into calendar fields that are written as padded integers. Each
 * step appends to the same output string, and a malformed placeholder makes VFormat return its
 * text unchanged.
 */
#include "base/format.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace torvane {
namespace {

constexpr int kMaxPrecision = 99;
constexpr int kMaxWidth = 256;
constexpr int kDefaultDecimals = 2;
// Outside these powers of ten a float without a pattern is written with an exponent.
constexpr int kMinPlainExponent = -5;
// Both limits are exclusive: 0.0001 and 1e14 are written plainly, 0.00001 and 1e15 as "1E-05" and
// "1E+15".
constexpr int kMaxPlainExponent = 15;

// A number as 0.digits x 10^point, so that rounding works on the digits a reader would expect:
// 1.005f is a half, although the float nearest to it lies just below.
struct Decimal {
  // Places outside the stored digits read as zero, which supplies leading and trailing zeros
  // without storing them.
  char DigitAt(int index) const {
    return index >= 0 && index < std::ssize(digits) ? digits[index] : '0';
  }

  bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }

  // Halves go to the even neighbour.
  void RoundTo(int decimals) {
    // The number of leading digits that survive. It is negative when the number is far smaller
    // than the last decimal kept, and the result is then zero.
    const int keep = point + decimals;
    if (keep >= std::ssize(digits)) return;
    const char next = DigitAt(keep);
    // 1.005 is stored as "1005" with point 1. For two decimals keep is 3, the next digit is an
    // exact '5' and the digit before it is an even 0, so the result is 1.00; 1.0051 would go up.
    const bool beyondHalf = digits.find_first_not_of('0', keep + 1) != std::string::npos;
    const bool oddBefore = keep > 0 && (DigitAt(keep - 1) - '0') % 2 == 1;
    const bool up = next > '5' || (next == '5' && (beyondHalf || oddBefore));
    digits.resize(std::max(keep, 0));
    if (!up) return;
    while (!digits.empty() && digits.back() == '9') digits.pop_back();
    // Dropped nines read back as zeros. If all were nines, the carry makes a new leading digit:
    // 9.96 to one decimal goes from "99" to "1" with point 2, which is 10.0.
    if (digits.empty()) {
      digits = "1";
      ++point;
    } else {
      ++digits.back();
    }
  }

  bool negative = false;
  std::string digits;
  int point = 0;
};

// Zero has no digits and point 0, so whether a "0" is written depends on the pattern's minimum of
// whole digits.
Decimal FromInteger(uint64_t magnitude, bool negative) {
  std::string digits = magnitude ? std::to_string(magnitude) : "";
  const int point = static_cast<int>(digits.size());
  return {negative, std::move(digits), point};
}

template <class Real>
Decimal FromReal(Real value) {
  const Real magnitude = std::fabs(value);
  // Whole numbers below 1e15 keep their exact digits. The shortest form of the float 123456792 is
  // 1.2345679e+08, which would read as 123456790.
  if (magnitude < Real(1e15) && magnitude == std::trunc(magnitude)) {
    return FromInteger(static_cast<uint64_t>(magnitude), value < 0);
  }
  char text[48] = {};
  // Without a precision, to_chars() gives the shortest digits that read back as the same value,
  // such as "1.005e+00".
  std::to_chars(text, text + sizeof(text) - 1, magnitude, std::chars_format::scientific);
  Decimal number{value < 0, "", 0};
  const char* at = text;
  for (; *at != 'e'; ++at) {
    if (*at != '.') number.digits += *at;
  }
  // The exponent counts from after the first digit, point from before it, hence the one: 1.005e+00
  // has point 1.
  number.point = std::atoi(at + 1) + 1;
  return number;
}

// Prefix and suffix are views into the pattern text, which must outlive this object. The defaults
// write a whole number with at least one digit.
struct NumberPattern {
  std::string_view prefix;
  std::string_view suffix;
  int minWholeDigits = 1;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool grouped = false;
  bool percent = false;
};

// The whole text must be the number: empty text, spaces, a plus sign or trailing letters give
// nothing.
std::optional<int> ReadInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Needs a pattern that is not empty. A letter and an optional count: "N0" groups without decimals,
// "F" alone has two decimals, and "D5" writes 42 as "00042".
std::optional<NumberPattern> StandardPattern(std::string_view text) {
  const std::optional<int> count = ReadInt(text.substr(1));
  if (text.size() > 1 && (!count || *count < 0 || *count > kMaxPrecision)) return std::nullopt;
  NumberPattern pattern;
  switch (text[0]) {
    case 'N':
    case 'n':
      pattern.grouped = true;
      [[fallthrough]];
    case 'F':
    case 'f':
      pattern.minDecimals = pattern.maxDecimals = count.value_or(kDefaultDecimals);
      return pattern;
    case 'D':
    case 'd':
      pattern.minWholeDigits = std::max(count.value_or(1), 1);
      return pattern;
    default:
      return std::nullopt;
  }
}

std::optional<NumberPattern> CustomPattern(std::string_view text) {
  size_t begin = text.find_first_of("#0");
  if (begin == text.npos) return std::nullopt;
  // Takes a leading point into the number part, so that ".00" does not treat it as prefix text.
  if (begin > 0 && text[begin - 1] == '.') --begin;
  const size_t end = std::min(text.find_first_not_of("#0,.", begin), text.size());
  const std::string_view body = text.substr(begin, end - begin);
  const std::string_view whole = body.substr(0, body.find('.'));

  NumberPattern pattern;
  pattern.prefix = text.substr(0, begin);
  pattern.suffix = text.substr(end);
  pattern.grouped = whole.find(',') != whole.npos;
  pattern.percent = text.find('%') != text.npos;
  pattern.minWholeDigits = 0;
  for (const char mark : whole) {
    // A '#' counts only after a '0', as the digits behind a forced one are forced too: "#,##0"
    // needs one digit, "0#" two.
    if (mark == '0' || (mark == '#' && pattern.minWholeDigits > 0)) ++pattern.minWholeDigits;
  }
  for (const char mark : body.substr(whole.size())) {
    if (mark == '0' || mark == '#') ++pattern.maxDecimals;
    // The last '0' sets the minimum, including any '#' before it: "0.0#" allows one to two
    // decimals, "0.#0" always two.
    if (mark == '0') pattern.minDecimals = pattern.maxDecimals;
  }
  return pattern;
}

void AppendDecimal(std::string& out, Decimal number, const NumberPattern& pattern) {
  // Scaling comes before rounding, so 0.125 under "0.0%" becomes "12.5%". Zero is left out because
  // moving its point would write "00".
  if (pattern.percent && !number.IsZero()) number.point += 2;
  number.RoundTo(pattern.maxDecimals);
  // Tested after rounding, so that -0.001 with two decimals gives "0.00" without a sign.
  if (number.negative && !number.IsZero()) out += '-';
  out += pattern.prefix;
  // `place` counts down to 1, the units. With 7 and three required digits, the first two places
  // lie before the stored digits and read as '0', giving "007". Commas follow places 7 and 4 in
  // 1234567, giving "1,234,567".
  for (int place = std::max(number.point, pattern.minWholeDigits); place > 0; --place) {
    out += number.DigitAt(number.point - place);
    if (pattern.grouped && place > 1 && place % 3 == 1) out += ',';
  }
  int decimals = pattern.maxDecimals;
  // Drops trailing zeros down to the required minimum; 1.5 under "0.0#" stays "1.5".
  while (decimals > pattern.minDecimals && number.DigitAt(number.point + decimals - 1) == '0') {
    --decimals;
  }
  if (decimals > 0) out += '.';
  for (int place = 0; place < decimals; ++place) out += number.DigitAt(number.point + place);
  out += pattern.suffix;
}

void AppendPlain(std::string& out, Decimal number) {
  NumberPattern all;
  all.maxDecimals = kMaxPrecision;
  AppendDecimal(out, std::move(number), all);
}

void AppendNumber(std::string& out, Decimal number, std::string_view text) {
  if (text.empty()) return AppendPlain(out, std::move(number));
  // Standard patterns are tried first, because CustomPattern would take the '0' of "N0" for a
  // digit and the N for a prefix.
  std::optional<NumberPattern> pattern = StandardPattern(text);
  if (!pattern) pattern = CustomPattern(text);
  if (!pattern) return AppendPlain(out, std::move(number));
  AppendDecimal(out, std::move(number), *pattern);
}

void AppendScientific(std::string& out, Decimal number) {
  const int exponent = number.point - 1;
  // Leaves one digit before the point: "15" with point 21 becomes "1.5E+20". The exponent has at
  // least two digits.
  number.point = 1;
  AppendPlain(out, std::move(number));
  out += exponent < 0 ? "E-" : "E+";
  out += ToText(std::abs(exponent), "00");
}

// "G7": that many significant digits, without trailing zeros; an exponent when the number is
// large or tiny.
std::optional<int> GeneralPrecision(std::string_view pattern, int usual) {
  if (pattern.empty() || (pattern[0] != 'G' && pattern[0] != 'g')) return std::nullopt;
  if (pattern.size() == 1) return usual;
  const std::optional<int> count = ReadInt(pattern.substr(1));
  if (!count || *count < 0 || *count > kMaxPrecision) return std::nullopt;
  return *count == 0 ? usual : *count;
}

void AppendGeneral(std::string& out, Decimal number, int precision) {
  if (number.IsZero()) {
    out += '0';
    return;
  }
  // RoundTo counts decimals, so taking the point away makes it keep `precision` digits in total.
  number.RoundTo(precision - number.point);
  // Read after rounding, because a carry can raise it: 999.96 under "G3" becomes 1000, whose
  // exponent 3 reaches the precision, so the result is "1E+03".
  const int exponent = number.point - 1;
  if (exponent > kMinPlainExponent && exponent < precision) return AppendPlain(out, number);
  AppendScientific(out, std::move(number));
}

template <class Real>
void AppendReal(std::string& out, Real value, std::string_view pattern) {
  if (!std::isfinite(value)) {
    out += std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    return;
  }
  Decimal number = FromReal(value);
  // G patterns must be handled before AppendNumber, which knows no such letter. The usual
  // precision is 7 digits for float and 15 for double.
  if (const auto precision = GeneralPrecision(pattern, std::is_same_v<Real, float> ? 7 : 15)) {
    return AppendGeneral(out, std::move(number), *precision);
  }
  const int exponent = number.point - 1;
  if (!pattern.empty() || (exponent > kMinPlainExponent && exponent < kMaxPlainExponent)) {
    return AppendNumber(out, std::move(number), pattern);
  }
  AppendScientific(out, std::move(number));
}

// Takes the pattern one run of equal letters at a time. The run length is the least number of
// digits, so month 3 is "3" for "M" and "03" for "MM"; case matters, as M is the month and m the
// minute. Other characters are copied.
void AppendDate(std::string& out, const DateTime& date, std::string_view pattern) {
  if (pattern.empty()) pattern = "MM/dd/yyyy HH:mm:ss";
  while (!pattern.empty()) {
    const char letter = pattern[0];
    const size_t run = std::min(pattern.find_first_not_of(letter), pattern.size());
    // The order must match the letters in "yMdHms" below. One or two y's give the year within its
    // century.
    const int fields[] = {run <= 2 ? date.year % 100 : date.year,
                          date.month,
                          date.day,
                          date.hour,
                          date.minute,
                          date.second};
    if (const size_t field = std::string_view("yMdHms").find(letter); field != pattern.npos) {
      FormatArg(fields[field]).AppendTo(out, std::string(run, '0'));
    } else {
      out.append(run, letter);
    }
    pattern.remove_prefix(run);
  }
}

// Fills "index[,width][:pattern]". False when it is malformed or names no argument.
bool AppendPlaceholder(std::string& out, std::string_view body, FormatArgs args) {
  // The colon is found first, so that a comma in the pattern, as in "{0:#,##0}", is not taken for
  // a width.
  const size_t colon = body.find(':');
  const std::string_view head = body.substr(0, colon);
  const size_t comma = head.find(',');
  const std::optional<int> index = ReadInt(head.substr(0, comma));
  const std::optional<int> width = comma == head.npos ? 0 : ReadInt(head.substr(comma + 1));
  if (!index || *index < 0 || *index >= std::ssize(args)) return false;
  if (!width || *width < -kMaxWidth || *width > kMaxWidth) return false;

  const size_t start = out.size();
  args[*index].AppendTo(out, colon == body.npos ? "" : body.substr(colon + 1));
  const int64_t padding = std::abs(*width) - static_cast<int64_t>(out.size() - start);
  // A positive width puts the spaces in front, a negative one behind: 7 under "{0,3}" is "  7".
  // Width counts bytes, and longer text is not cut.
  if (padding > 0) out.insert(*width > 0 ? start : out.size(), padding, ' ');
  return true;
}

// The month must be 1 to 12. A day past the end of the month runs on into the next: 30 February
// 2023 counts as 2 March.
std::chrono::sys_days DayOf(const DateTime& date) {
  return std::chrono::year(date.year) / date.month / date.day;
}

}  // namespace

DateTime DateTime::FromUnix(int64_t seconds) {
  constexpr int64_t kYearOne = -62'135'596'800;
  constexpr int64_t kEndOfYear9999 = 253'402'300'799;
  const std::chrono::sys_seconds moment{
      std::chrono::seconds(std::clamp(seconds, kYearOne, kEndOfYear9999))};
  // floor() rounds down before 1970 too, so the time of day is never negative: -1 gives 31
  // December 1969, 23:59:59.
  const auto midnight = std::chrono::floor<std::chrono::days>(moment);
  const std::chrono::year_month_day date(midnight);
  const std::chrono::hh_mm_ss clock(moment - midnight);
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(clock.hours().count()),
          static_cast<int>(clock.minutes().count()),
          static_cast<int>(clock.seconds().count())};
}

// Takes the fields as UTC, which makes it the inverse of FromUnix within the range that is kept
// there.
int64_t DateTime::ToUnix() const {
  using namespace std::chrono;
  const sys_seconds moment = DayOf(*this) + hours(hour) + minutes(minute) + seconds(second);
  return moment.time_since_epoch().count();
}

int DateTime::Weekday() const {
  // ISO numbers run from Monday 1 to Sunday 7, so the result runs from Monday 0 to Sunday 6.
  return static_cast<int>(std::chrono::weekday(DayOf(*this)).iso_encoding()) - 1;
}

void FormatArg::AppendTo(std::string& out, std::string_view pattern) const {
  const auto bits = static_cast<uint64_t>(integer_);
  switch (kind_) {
    case Kind::Text:
      out += text_;
      return;
    case Kind::Signed:
      if (!pattern.empty()) {
        // Negating the unsigned bits gives the right magnitude even for the lowest int64_t, whose
        // negation would overflow as a signed number.
        return AppendNumber(out, FromInteger(integer_ < 0 ? -bits : bits, integer_ < 0), pattern);
      }
      out += std::to_string(integer_);
      return;
    case Kind::Unsigned:
      return AppendNumber(out, FromInteger(bits, false), pattern);
    case Kind::Float:
      // The shortest digits must be sought as a float: 0.1f gives "0.1", but widened to double it
      // would give 0.10000000149011612.
      return AppendReal(out, static_cast<float>(real_), pattern);
    case Kind::Double:
      return AppendReal(out, real_, pattern);
    case Kind::Date:
      return AppendDate(out, DateTime::FromUnix(integer_), pattern);
  }
}

std::string VFormat(std::string_view text, FormatArgs args) {
  std::string out;
  std::string_view rest = text;
  for (size_t brace; (brace = rest.find_first_of("{}")) != rest.npos;) {
    out += rest.substr(0, brace);
    rest.remove_prefix(brace);
    // Doubled braces are checked before placeholders, so "{{0}}" gives "{0}".
    if (rest.size() > 1 && rest[1] == rest[0]) {
      out += rest[0];
      rest.remove_prefix(2);
      continue;
    }
    const size_t close = rest.find('}');
    // A close of 0 means a lone '}'. On any failure the partly filled output is dropped and the
    // caller gets the original text.
    if (close == 0 || close == rest.npos ||
        !AppendPlaceholder(out, rest.substr(1, close - 1), args)) {
      return std::string(text);
    }
    rest.remove_prefix(close + 1);
  }
  out += rest;
  return out;
}

std::string ToText(const FormatArg& value, std::string_view pattern) {
  std::string out;
  value.AppendTo(out, pattern);
  return out;
}

}  // namespace torvane
