/*
 * Keeps the texts in a map behind one mutex and hands out copies, so that no caller holds a
 * reference which a later Set could change.
 */
#include "config/table_texts.h"

namespace torvane::config {

void TableTexts::Set(std::string_view name, std::string json) {
  const std::lock_guard lock(mutex_);
  // Replaces a text already stored under the name.
  texts_.insert_or_assign(std::string(name), std::move(json));
}

std::optional<std::string> TableTexts::Get(std::string_view name) const {
  const std::lock_guard lock(mutex_);
  // The map's transparent comparator lets this search by the view without building a string.
  const auto found = texts_.find(name);
  if (found == texts_.end()) return std::nullopt;
  return found->second;
}

TableTexts::Map TableTexts::All() const {
  const std::lock_guard lock(mutex_);
  return texts_;
}

}  // namespace torvane::config
