#include <algorithm>
#include <cctype>
#include <ctime>
#include <limits>

#include "base/numbers.h"
#include "base/text.h"
#include "core/game_utils.h"
#include "core/locale.h"

namespace torvane::GameUtils {
namespace {

constexpr int kThousand = 1'000;
constexpr int kMillion = 1'000'000;
constexpr int kBillion = 1'000'000'000;
constexpr int kFirstShortened = 10'000;
constexpr int kJustNowSeconds = 180;

// The count of units, cut after one decimal, in whole numbers, so that the largest counts keep
// their digits; a loss is shortened as a gain is.
std::string InUnits(int64_t number, int64_t unit, char mark) {
  const uint64_t magnitude = number < 0 ? 0 - static_cast<uint64_t>(number) : number;
  const uint64_t tenths = magnitude / static_cast<uint64_t>(unit / 10);
  std::string text = number < 0 ? "-" : "";
  text += ToText(static_cast<int64_t>(tenths / 10), "###,##0");
  if (tenths % 10 != 0) text += '.' + std::to_string(tenths % 10);
  return text += mark;
}

// Whether a count, either side of zero, is below the limit.
bool Under(int64_t number, int64_t limit) { return number > -limit && number < limit; }

struct Span {
  explicit Span(int total)
      : days(total / kSecondsPerDay),
        hours(total % kSecondsPerDay / kSecondsPerHour),
        minutes(total % kSecondsPerHour / kSecondsPerMinute),
        seconds(total % kSecondsPerMinute) {}

  int days, hours, minutes, seconds;
};

std::tm DeviceTime(std::time_t moment) {
  std::tm fields{};
  localtime_r(&moment, &fields);
  return fields;
}

// Uses the offset that the zone had in 1970, so that daylight saving never moves a shown date.
DateTime LocalDateTime(int moment) { return DateTime::FromUnix(DeviceTime(0).tm_gmtoff + moment); }

}  // namespace

std::string FormatNumber(int number) {
  if (Under(number, kFirstShortened)) return FormatThousandNumber(number);
  return Under(number, kMillion) ? InUnits(number, kThousand, 'K') : InUnits(number, kMillion, 'M');
}

std::string FormatNumber(int64_t number) {
  return Under(number, kBillion) ? FormatNumber(static_cast<int>(number))
                                 : InUnits(number, kBillion, 'B');
}

std::string FormatNumber(float number) { return FormatNumber(TruncToLong(number)); }
std::string FormatThousandNumber(int number) { return ToText(number, "###,##0"); }
std::string FormatThousandNumber(int64_t number) { return ToText(number, "###,##0"); }
std::string FormatThousandNumber(float number) { return ToText(number, "###,##0.#"); }
std::string FormatPriceNumber(float number) { return ToText(number, "N"); }

std::string FormatPair(std::string_view amount, std::string_view limit) {
  if (!IsZhongdong()) return Format("{0}/{1}", amount, limit);
  // Figures alone read as one number among right-to-left words, the limit on the left; a side
  // with anything else, as an unknown "??" or "10K", would be moved apart by the ordering, so
  // the pair is then kept left to right as a whole.
  std::string pair = Format("{0}/{1}", limit, amount);
  bool figures = true, inTag = false;  // a colour's markup around a side is no part of it
  for (const char c : pair) {
    if (c == '[' || c == ']') {
      inTag = c == '[';
    } else if (!inTag && !std::isdigit(static_cast<unsigned char>(c)) && c != ',' && c != '.' &&
               c != '/') {
      figures = false;
    }
  }
  if (figures) return pair;
  // A side in the language's own letters, as a duration "30د", keeps the order it has on its own
  // inside an isolate of its own; else the pair's left-to-right order would pull its figures and
  // letters apart.
  const auto ownLetters = [](std::string_view side) {
    return std::ranges::any_of(side, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  };
  if (ownLetters(amount) || ownLetters(limit)) {
    pair = Format("\u2068{0}\u2069/\u2068{1}\u2069", limit, amount);
  }
  return "\u2066" + pair + "\u2069";
}

std::string FormatDiscount(float number) {
  if (Inst<LocaleManager>().IsChinese()) return Format("{0:N1}", number / 10);
  return FormatPercent(Format("{0:N0}", 100 - number));
}

std::string FormatPlus(std::string_view number) {
  // A loss already carries its sign: "-4" (in Arabic "4-"), never "+-4".
  if (number.starts_with('-')) return FormatMinus(number.substr(1));
  return IsZhongdong() ? Format("{0}+", number) : Format("+{0}", number);
}

std::string FormatMinus(std::string_view number) {
  return IsZhongdong() ? Format("{0}-", number) : Format("-{0}", number);
}

std::string FormatLoss(std::string_view number) { return Format("-{0}", number); }

std::string FormatPercent(std::string_view number) {
  return IsZhongdong() ? Format("%{0}", number) : Format("{0}%", number);
}

std::string FormatChange(int64_t change) {
  // The magnitude of the smallest number does not fit its type.
  const std::string magnitude = change == std::numeric_limits<int64_t>::min()
                                    ? FormatThousandNumber(change).substr(1)
                                    : FormatThousandNumber(change < 0 ? -change : change);
  return change < 0 ? FormatMinus(magnitude) : FormatPlus(magnitude);
}

std::string FormatLevel(int64_t level) { return LocaleText(LocaleKey::Common_level, level); }
std::string FormatLevel(std::string_view level) {
  return LocaleText(LocaleKey::Common_level, level);
}

std::string FormatIconLabel(std::string_view label) {
  if (Language() == kEnglish || label.empty()) return std::string(label);
  const size_t digits = label.find_first_not_of("0123456789");
  if (digits != 0 && digits != std::string_view::npos && digits + 1 == label.size()) {
    // The count stays in the label's own unit, as the English shows it: "24h" is 24 hours, not a
    // day, so that a badge says the same in every language.
    constexpr std::pair<char, LocaleKey> kUnits[] = {{'s', LocaleKey::Common_seconds},
                                                     {'m', LocaleKey::Common_minute},
                                                     {'h', LocaleKey::Common_hour},
                                                     {'d', LocaleKey::Common_day}};
    const int count = ParseInt(label.substr(0, digits)).value_or(0);
    for (const auto& [mark, unit] : kUnits) {
      if (label[digits] == mark && count > 0) return LocaleText(unit, count);
    }
  }
  if (label.size() > 1 && label.back() == '%') {
    const bool gain = label.front() == '+';
    const std::string_view number = label.substr(gain ? 1 : 0, label.size() - (gain ? 2 : 1));
    const bool isNumber = !number.empty() && std::isdigit(static_cast<unsigned char>(number[0])) &&
                          number.find_first_not_of("0123456789.") == std::string_view::npos;
    if (isNumber) return gain ? FormatPlus(FormatPercent(number)) : FormatPercent(number);
  }
  return std::string(label);
}

std::string FormatLeftTime(int seconds) {
  const Span left(seconds);
  if (left.days >= 1) return FormatLeftTimePlace(seconds);
  if (left.hours >= 1) return Format("{0}:{1:00}:{2:00}", left.hours, left.minutes, left.seconds);
  if (left.minutes >= 1) return Format("{0:00}:{1:00}", left.minutes, left.seconds);
  return Format("00:{0:00}", left.seconds);
}

std::string FormatLeftTimePlace(int seconds) {
  const Span left(seconds);
  const std::string clock = Format("{0:00}:{1:00}:{2:00}", left.hours, left.minutes, left.seconds);
  return left.days >= 1 ? LocaleText(LocaleKey::Common_day, left.days) + " " + clock : clock;
}

std::string ShortFormatLeftTime(int seconds) {
  const Span left(seconds);
  return left.days >= 1 ? LocaleText(LocaleKey::Common_day, left.days) + " "
                        : FormatLeftTime(seconds);
}

std::string FormatTimeStr(int seconds) {
  using enum LocaleKey;
  const Span span(seconds);
  std::string text;
  if (span.days > 0) text += LocaleText(Common_day, span.days) + " ";
  if (span.hours > 0) text += LocaleText(Common_hour, span.hours);
  if (span.minutes > 0) text += LocaleText(Common_minute, span.minutes);
  if (span.seconds > 0) text += LocaleText(Common_seconds, span.seconds);
  return text.empty() ? LocaleText(Common_seconds, 0) : text;
}

std::string FormatTimeInCityBuff(int seconds) {
  const Span span(seconds);
  std::string text;
  if (span.days > 0) text += LocaleText(LocaleKey::Common_day, span.days);
  if (span.hours > 0) text += LocaleText(LocaleKey::Common_hour, span.hours);
  if (span.minutes > 0) text += LocaleText(LocaleKey::Common_minute, span.minutes);
  if (span.seconds > 0) text += LocaleText(LocaleKey::Common_seconds, span.seconds);
  return text;
}

std::string FormatPastTime(int pastTime) {
  using enum LocaleKey;
  const int passed = Saturate<int>(int64_t{NowUTC()} - pastTime);
  if (passed < kJustNowSeconds) return LocaleText(Common_timeNow);
  const Span ago(passed);
  if (ago.days > 0) return CountText(Common_timeDay, Common_timeDays, ago.days);
  if (ago.hours > 0) return CountText(Common_timeHour, Common_timeHours, ago.hours);
  return CountText(Common_timeMin, Common_timeMins, ago.minutes);
}

std::string FormatTimeInChat(int time) { return FormatPastTime(time); }

std::string FormatDateTimeLocal(int pastTime) {
  const DateTime date = LocalDateTime(pastTime);
  const int thisYear = 1900 + DeviceTime(NowLocalWithoutTimeOffset() / 1000).tm_year;
  return ToText(date, date.year == thisYear ? "MM/dd HH:mm:ss" : "MM/dd/yy HH:mm:ss");
}

std::string FormatDateTimeCh(int pastTime) {
  return ToText(LocalDateTime(pastTime),
                Inst<LocaleManager>().IsChinese() ? "yyyy年MM月dd日" : "yyyy/dd/MM");
}

std::string FormatTimeLocalDate(int pastTime) {
  return ToText(LocalDateTime(pastTime), "MM/dd/yyyy");
}

}  // namespace torvane::GameUtils
