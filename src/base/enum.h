// Enumerations whose members have their names as text.
//
//   TORVANE_ENUM(Weather, int32_t, SUN, RAIN = 5, SNOW);
//   EnumName(Weather::SNOW)        // "SNOW"; a value without a member gives its digits
//   ParseEnum<Weather>("RAIN")     // Weather::RAIN
//
// A value is a decimal or hexadecimal literal. Generated code takes part by declaring
// `const EnumTable& EnumTableOf(E)` beside its enumeration.
//
// Threads: any.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace torvane {

class EnumTable {
 public:
  struct Member {
    std::string_view name;
    int64_t value;
  };

  // The names are not copied: both constructors take literals.
  EnumTable(std::initializer_list<Member> members);
  explicit EnumTable(std::string_view declaration);

  std::span<const Member> Members() const { return members_; }
  // Of two members with one value, the first gives the name.
  std::string NameOf(int64_t value) const;
  bool Has(int64_t value) const { return names_.contains(value); }
  std::optional<int64_t> ValueOf(std::string_view name) const;

 private:
  void Add(Member member);

  std::vector<Member> members_;
  std::unordered_map<int64_t, std::string_view> names_;
  std::unordered_map<std::string_view, int64_t> values_;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumTableOf(value); };

template <NamedEnum E>
std::string EnumName(E value) {
  return EnumTableOf(value).NameOf(static_cast<int64_t>(value));
}

template <NamedEnum E>
bool IsDeclared(E value) {
  return EnumTableOf(value).Has(static_cast<int64_t>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
  const std::optional<int64_t> value = EnumTableOf(E{}).ValueOf(name);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// Every member, in the order declared.
template <NamedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const auto& member : EnumTableOf(E{}).Members()) {
    values.push_back(static_cast<E>(member.value));
  }
  return values;
}

}  // namespace torvane

#define TORVANE_ENUM_WITH(Linkage, Name, Underlying, Text, ...) \
  enum class Name : Underlying { __VA_ARGS__ };                 \
  Linkage const ::torvane::EnumTable& EnumTableOf(Name) {       \
    static const ::torvane::EnumTable table(Text);              \
    return table;                                               \
  }                                                             \
  static_assert(true)

// At namespace scope.
#define TORVANE_ENUM(Name, Underlying, ...) \
  TORVANE_ENUM_WITH([[maybe_unused]] inline, Name, Underlying, #__VA_ARGS__, __VA_ARGS__)
