#include "config/row_source.h"

#include <unordered_map>

namespace torvane::config {

std::vector<RowSource> RowSource::Elements() const {
  std::vector<RowSource> elements;
  auto [localized, last] = twin.Items();
  for (const JsonView item : json.Items()) {
    elements.push_back({.json = item});
    if (localized == last) continue;
    elements.back().twin = *localized;
    ++localized;
  }
  return elements;
}

std::vector<std::pair<std::string_view, RowSource>> RowSource::Members() const {
  std::unordered_map<std::string_view, JsonView> localized;
  for (const auto [key, value] : twin.Members()) localized[key] = value;

  std::vector<std::pair<std::string_view, RowSource>> members;
  for (const auto [key, value] : json.Members()) {
    const auto found = localized.find(key);
    members.emplace_back(key,
                         RowSource{value, found == localized.end() ? JsonView() : found->second});
  }
  return members;
}

}  // namespace torvane::config
