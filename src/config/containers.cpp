#include "config/containers.h"

namespace torvane::config {

KeyIndex::KeyIndex() = default;
KeyIndex::KeyIndex(const KeyIndex&) = default;
KeyIndex& KeyIndex::operator=(const KeyIndex&) = default;
KeyIndex::~KeyIndex() = default;

int KeyIndex::IndexOf(std::string_view key) const {
  const auto found = positions_.find(key);
  return found == positions_.end() ? -1 : found->second;
}

std::size_t KeyIndex::Insert(std::string_view key) {
  const auto [entry, added] = positions_.try_emplace(std::string(key), size());
  if (added) keys_.emplace_back(key);
  return static_cast<std::size_t>(entry->second);
}

}  // namespace torvane::config
