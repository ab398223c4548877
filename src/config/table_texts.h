// The JSON text of each table, by the table's name. A twin's name ends in "_i18n".
//
//   auto texts = std::make_shared<config::TableTexts>();
//   texts->Set("Goods", json);
//   config::Registry tables(texts);
//
// Threads: safe from any thread.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace torvane::config {

inline constexpr std::string_view kTwinSuffix = "_i18n";

inline std::string TwinName(std::string_view table) {
  return std::string(table).append(kTwinSuffix);
}

class TableTexts {
 public:
  using Map = std::map<std::string, std::string, std::less<>>;

  void Set(std::string_view name, std::string json);
  std::optional<std::string> Get(std::string_view name) const;

  // A copy of every text.
  Map All() const;

 private:
  mutable std::mutex mutex_;
  Map texts_;
};

}  // namespace torvane::config
