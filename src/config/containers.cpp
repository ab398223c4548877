/*
 * Finds a key's position by linear probing over slots_, which holds positions into keys_, so that
 * the keys keep their insertion order. Lookups and inserts share SlotOf, whose loop relies on
 * Insert to leave free slots.
 */
#include "config/containers.h"

#include <algorithm>
#include <functional>

namespace torvane::config {
namespace {

constexpr int kFree = -1;
constexpr std::size_t kFewestSlots = 16;

}  // namespace

std::size_t KeyIndex::SlotOf(std::string_view key) const {
  // The number of slots is a power of two, and at least half of them are free.
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = std::hash<std::string_view>()(key) & mask;
  while (slots_[slot] != kFree && keys_[slots_[slot]] != key) slot = (slot + 1) & mask;
  return slot;
}

int KeyIndex::IndexOf(std::string_view key) const {
  // SlotOf needs at least one slot: on an empty table its mask would wrap around and the read
  // would go out of range.
  return slots_.empty() ? kFree : slots_[SlotOf(key)];
}

std::size_t KeyIndex::Insert(std::string_view key) {
  // Grows before the key is placed: no slots become 16, and 16 become 64 once 8 keys are in. All
  // positions are then placed again, because the mask has changed.
  if (keys_.size() * 2 >= slots_.size()) {
    slots_.assign(std::max(kFewestSlots, slots_.size() * 4), kFree);
    for (int position = 0; position < size(); ++position)
      slots_[SlotOf(keys_[position])] = position;
  }
  int& position = slots_[SlotOf(key)];
  if (position == kFree) {
    position = size();
    keys_.emplace_back(key);
  }
  return static_cast<std::size_t>(position);
}

}  // namespace torvane::config
