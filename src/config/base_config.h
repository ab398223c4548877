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
// Reading never fails: what is missing or malformed reads as "", 0 or no value. The readers that
// are not "optional" also write a debug line then. A row made without a source is the default row.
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

class BaseConfig {
 public:
  BaseConfig() = default;
  explicit BaseConfig(const RowSource& source) : source_(&source) {}

 protected:
  // Only for the initialisers of fields: the source is gone once the row is built.
  std::string ReadText(std::string_view key) const noexcept;
  std::string ReadOptionalText(std::string_view key) const noexcept;
  int ReadInt(std::string_view key) const noexcept;
  std::optional<int> ReadOptionalInt(std::string_view key) const noexcept;
  float ReadFloat(std::string_view key) const noexcept;
  std::optional<float> ReadOptionalFloat(std::string_view key) const noexcept;

  // Texts in the player's language, from the same row of the table's localized twin.
  std::string ReadI18n(std::string_view key) const noexcept;
  std::string ReadOptionalI18n(std::string_view key) const noexcept;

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
