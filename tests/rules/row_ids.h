#pragma once

#include <string>

namespace torvane::test {

// The ids of a list of table rows, joined by blanks.
template <class Rows>
std::string RowIds(const Rows& rows) {
  std::string ids;
  for (const auto& row : rows) ids += (ids.empty() ? "" : " ") + row->Id;
  return ids;
}

}  // namespace torvane::test
