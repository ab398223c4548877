/*
 * Splits a source into its children, pairing each with its twin by position or by key. The
 * children start with blank and fieldsRead at their defaults, so a caller that needs those must
 * set them again.
 */
#include "config/row_source.h"

#include "config/containers.h"

namespace torvane::config {

std::vector<RowSource> RowSource::Elements() const {
  std::vector<RowSource> elements;
  auto [localized, last] = twin.Items();
  for (const JsonView item : json.Items()) {
    elements.push_back({.json = item});
    // A shorter twin runs out here: with 3 rows and 2 twin entries, the third row keeps an empty
    // twin. Surplus twin entries are ignored.
    if (localized == last) continue;
    elements.back().twin = *localized;
    ++localized;
  }
  return elements;
}

std::vector<std::pair<std::string_view, RowSource>> RowSource::Members() const {
  // Indexed once, so that pairing a member takes a hash lookup and not a scan of the twin.
  Keyed<JsonView> localized;
  for (const auto [key, value] : twin.Members()) localized.Add(key) = value;

  std::vector<std::pair<std::string_view, RowSource>> members;
  for (const auto [key, value] : json.Members()) members.push_back({key, {value, localized[key]}});
  return members;
}

}  // namespace torvane::config
