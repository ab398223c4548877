// The base of every row. A row names each of its fields once, with the reader of its kind:
//
//   struct Land : BaseConfig {
//     using BaseConfig::BaseConfig;
//     using Table = ConfigHash<Land>;
//
//     std::string Id = ReadText("id");
//     int Priority = ReadInt("priority");
//   };
//
// Reading never fails: what is missing or malformed reads as "", 0 or no value (an optional text
// reads as "" and tells that it was missing). The readers that are not "optional" also write a
// debug line then. A row made without a source is the default row.
//
// Threads: rows never change once built and can be read from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvane::config {

struct RowSource;

// A text field that the table may leave out. It reads as its text, and as "" when the value is
// missing or null, so that most readers never ask; where a missing value means something else than
// an empty one, has_value() tells them apart.
class OptionalText : public std::string {
 public:
  OptionalText() = default;
  OptionalText(std::optional<std::string> text)
      : std::string(text ? std::move(*text) : std::string()), present_(text.has_value()) {}
  // A text that is there, so that `row ? row->Icon : "none"` reads as it would with a text.
  OptionalText(std::string text) : std::string(std::move(text)), present_(true) {}
  OptionalText(const char* text) : std::string(text), present_(true) {}

  // False when the value was missing or null; an empty text is there.
  bool has_value() const { return present_; }
  std::optional<std::string> AsOptional() const {
    return present_ ? std::optional<std::string>(*this) : std::nullopt;
  }

 private:
  bool present_ = false;
};

class BaseConfig {
 public:
  BaseConfig() = default;
  explicit BaseConfig(const RowSource& source) : source_(&source) {}

 protected:
  // Only for the initialisers of fields: the source is gone once the row is built.
  std::string ReadText(std::string_view key) const noexcept;
  OptionalText ReadOptionalText(std::string_view key) const noexcept;
  int ReadInt(std::string_view key) const noexcept;
  std::optional<int> ReadOptionalInt(std::string_view key) const noexcept;
  float ReadFloat(std::string_view key) const noexcept;
  std::optional<float> ReadOptionalFloat(std::string_view key) const noexcept;

  // Texts in the player's language, from the same row of the table's localized twin.
  std::string ReadI18n(std::string_view key) const noexcept;
  OptionalText ReadOptionalI18n(std::string_view key) const noexcept;

 private:
  const RowSource* source_ = nullptr;
};

// A row of a building's level table. The building screens pick its columns by a name that comes
// from another table, so its numbers can also be read by name.
class LevelRow : public BaseConfig {
 public:
  using BaseConfig::BaseConfig;

  // The number under a JSON key or a field's name ("wallHealth" or "WallHealth"), else 0.
  double Column(std::string_view name) const;

 protected:
  int ReadInt(std::string_view key) noexcept;
  float ReadFloat(std::string_view key) noexcept;

 private:
  std::vector<std::pair<std::string_view, double>> columns_;
};

}  // namespace torvane::config
