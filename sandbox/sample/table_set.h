// Turns tables as people write them (docs/configuration.md) into tables as a server sends them.
// Whatever is malformed throws a TableError that names the place.
#pragma once

#include <map>
#include <string_view>

#include "base/json.h"
#include "config/catalog.h"
#include "sandbox/sample/sample.h"

namespace torvane::sample {

class TableSet {
 public:
  // A file is an object of tables by name.
  void AddFile(std::string_view fileName, std::string_view text);

  // Lists and groups grow by the new rows; a keyed row or a single value may only be given once.
  void Add(std::string_view name, const Json& written);

  // Writes each table, with its localized fields moved into its twin.
  void WriteTo(config::TableTexts& texts) const;

 private:
  std::map<const config::TableType*, Json> tables_;
};

Json ParseOrThrow(std::string_view what, std::string_view text);

// The row, with each member of `defaults` that it lacks.
Json WithDefaults(Json row, const Json& defaults);

}  // namespace torvane::sample
