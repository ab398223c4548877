// Searching and filtering the lists of the store and the tables.
//
//   const auto forging = FirstWhere(Data::Armors(), [](const auto& armor) { return ...; });
//
// Plain functions: safe on any thread that owns the list.
#pragma once

#include <algorithm>
#include <iterator>
#include <ranges>
#include <vector>

namespace torvane {

// The items that pass the test, in order, as a list of the caller's own.
template <class Range, class Test>
auto Where(const Range& items, const Test& test) {
  std::vector<std::ranges::range_value_t<Range>> kept;
  std::copy_if(items.begin(), items.end(), std::back_inserter(kept), test);
  return kept;
}

// The first item that passes the test, or an empty one: null for records and rows.
template <class Range, class Test>
std::ranges::range_value_t<Range> FirstWhere(const Range& items, const Test& test) {
  const auto found = std::find_if(items.begin(), items.end(), test);
  return found == items.end() ? std::ranges::range_value_t<Range>{} : *found;
}

template <class Range, class Value>
bool HasItem(const Range& items, const Value& value) {
  return std::find(std::begin(items), std::end(items), value) != std::end(items);
}

// -1 when it is not there.
template <class Range, class Value>
int IndexOf(const Range& items, const Value& value) {
  const auto found = std::find(std::begin(items), std::end(items), value);
  return found == std::end(items) ? -1 : static_cast<int>(found - std::begin(items));
}

}  // namespace torvane
