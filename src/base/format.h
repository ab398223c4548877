// Composite formats: texts with numbered placeholders, as translators and the server write them.
//
//   Format("{0} Lv.{1}", name, level)              "Farm Lv.3"
//   Format("{0:00}:{1:00}", 5, 7)                  "05:07"
//   Format("{0:MM/dd}", DateTime::FromUnix(0))     "01/01"
//   ToText(12.34f, "###,##0.#K")                   "12.3K"
//   ToText(1 / 3.f, "G")                           "0.3333333"; without a pattern "0.33333334"
//
// Number patterns: "N", "F" and "D" with an optional count of digits ("N0", "F2", "D3"), "G" with
// a count of significant digits (a float's 7 at first, a double's 15), or a run of '#', '0', ','
// and '.' with literal text around it ("###,##0.##", "0.00", "##0.#%"). A shown decimal rounds
// halves to the even neighbour, and a float's halves are those of its shortest decimal: 0.125f
// gives "0.12" and 1.015f "1.02". Date patterns: yyyy, yy, MM, dd, HH, mm and ss. Separators
// are always the comma and the point. "{{" and "}}" stand for braces.
//
// Formatting never fails: a malformed text, or one that asks for a missing argument, comes back
// unchanged. Safe on any thread.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace torvane {

// A calendar date and clock time, in no particular zone.
struct DateTime {
  static DateTime FromUnix(int64_t seconds);
  int64_t ToUnix() const;
  // 0 for Monday to 6 for Sunday.
  int Weekday() const;
  bool operator==(const DateTime&) const = default;

  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// One argument of a format. It borrows texts, so it must not outlive the call it is made for.
class FormatArg {
 public:
  FormatArg() = default;
  FormatArg(std::string_view text) : text_(text) {}
  FormatArg(const std::string& text) : text_(text) {}
  FormatArg(const char* text) : text_(text ? text : "") {}
  FormatArg(const char& letter) : text_(&letter, 1) {}
  FormatArg(float value) : kind_(Kind::Float), real_(value) {}
  FormatArg(double value) : kind_(Kind::Double), real_(value) {}
  FormatArg(const DateTime& date) : kind_(Kind::Date), integer_(date.ToUnix()) {}

  // A template, so that a pointer does not pass for a truth value.
  template <std::same_as<bool> T>
  FormatArg(T value) : text_(value ? "True" : "False") {}

  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  FormatArg(T value)
      : kind_(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned),
        integer_(static_cast<int64_t>(value)) {}

  // An enumeration is written as its member's name (base/enum.h), or else as its number.
  template <class T>
    requires std::is_enum_v<T>
  FormatArg(T value) : kind_(Kind::Signed), integer_(static_cast<int64_t>(value)) {
    if constexpr (requires { EnumTableOf(value); }) {
      for (const auto& member : EnumTableOf(value).Members()) {
        if (member.value != integer_) continue;
        *this = FormatArg(member.name);
        return;
      }
    }
  }

  // An absent value is written as nothing.
  template <class T>
  FormatArg(const std::optional<T>& value) {
    if (value) *this = FormatArg(*value);
  }

  void AppendTo(std::string& out, std::string_view pattern) const;

 private:
  enum class Kind : uint8_t { Text, Signed, Unsigned, Float, Double, Date };

  Kind kind_ = Kind::Text;
  int64_t integer_ = 0;
  double real_ = 0;
  std::string_view text_;
};

using FormatArgs = std::span<const FormatArg>;

// The core of Format, for arguments gathered at run time.
std::string VFormat(std::string_view text, FormatArgs args);

template <class... Args>
std::string Format(std::string_view text, const Args&... args) {
  // The spare element keeps the array legal when there are no arguments.
  const FormatArg list[] = {FormatArg(args)..., FormatArg()};
  return VFormat(text, FormatArgs(list, sizeof...(Args)));
}

// One value as text. Without a pattern a float gets the shortest text that reads back as itself.
std::string ToText(const FormatArg& value, std::string_view pattern = {});

}  // namespace torvane
