// The JSON that a row, or a group or a whole table of rows, is built from.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"
#include "config/catalog.h"

namespace torvane::config {

struct RowSource {
  // Each is paired with the twin's entry at the same place or under the same key, if it has one.
  // JSON of another shape has none.
  std::vector<RowSource> Elements() const;
  std::vector<std::pair<std::string_view, RowSource>> Members() const;

  JsonView json{};
  JsonView twin{};
  // The source of a default row: every field is missing, and no line is logged about it.
  bool blank = false;
  // When set, each read is noted here.
  std::vector<Field>* fieldsRead = nullptr;
};

}  // namespace torvane::config
