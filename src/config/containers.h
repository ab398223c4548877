// The three shapes of a table. A lookup never fails, because ids come from the server:
//
//   Config::GoodsHash()[id]->Name                    // "" for an unknown id
//   Config::HeroUpgradeHashList()[hid][level - 1]    // clamped to the hero's first and last level
//   if (auto goods = Config::GoodsHash().Find(id))   // when a miss matters
//
// Everything enumerates in the order of the table's JSON text.
//
// Threads: a table never changes once built and can be read from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ptr.h"

namespace torvane::config {

// The row that a miss gives: every field at its missing value. It is shared, not made for each
// miss, so that a reference to one of its fields does not dangle. Defined in catalog.cpp.
template <class Row>
const Ptr<const Row>& DefaultRow();

// The keys of a `Keyed`, kept out of the template so that they are compiled once.
class KeyIndex {
 public:
  bool Contains(std::string_view key) const { return IndexOf(key) >= 0; }
  const std::vector<std::string>& Keys() const { return keys_; }
  int size() const { return static_cast<int>(keys_.size()); }
  bool empty() const { return keys_.empty(); }

  // The key's position, or -1.
  int IndexOf(std::string_view key) const;

 protected:
  // The key's position, at the end when it is new.
  std::size_t Insert(std::string_view key);

 private:
  // The slot that holds the key's position, or the free one where it belongs.
  std::size_t SlotOf(std::string_view key) const;

  std::vector<std::string> keys_;
  // An open-addressed hash table of positions: a node for each row would cost as much as the row.
  std::vector<int> slots_;
};

// Values by text key, in the order they were added. A range-for visits the values.
template <class Value>
class Keyed : public KeyIndex {
 public:
  // The value under the key, or an empty one: no elements, "" or null.
  const Value& operator[](std::string_view key) const {
    static const Value kEmpty{};
    const int index = IndexOf(key);
    return index < 0 ? kEmpty : values_[static_cast<std::size_t>(index)];
  }

  const std::vector<Value>& Values() const { return values_; }
  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }

  // For building: the value under the key, added empty when the key is new.
  Value& Add(std::string_view key) {
    const std::size_t index = Insert(key);
    return index < values_.size() ? values_[index] : values_.emplace_back();
  }

 private:
  std::vector<Value> values_;
};

// Rows by id.
template <class Row>
class ConfigHash : public Keyed<Ptr<const Row>> {
 public:
  // The row, or null.
  const Ptr<const Row>& Find(std::string_view id) const {
    return Keyed<Ptr<const Row>>::operator[](id);
  }

  // The row, or the default row.
  const Ptr<const Row>& operator[](std::string_view id) const {
    const auto& row = Find(id);
    return row ? row : DefaultRow<Row>();
  }
};

// Rows by position.
template <class Row>
struct ConfigList {
  // The row at the index, clamped into the list; the default row when the list is empty.
  const Ptr<const Row>& operator[](std::int64_t index) const {
    if (Array.empty()) return DefaultRow<Row>();
    if (index < 0) return Array.front();
    return index < size() ? Array[static_cast<std::size_t>(index)] : Array.back();
  }

  // The row at the index, or null.
  Ptr<const Row> Find(std::int64_t index) const {
    return index >= 0 && index < size() ? (*this)[index] : Ptr<const Row>();
  }

  // Signed, because it is mostly compared with levels.
  int size() const { return static_cast<int>(Array.size()); }
  bool empty() const { return Array.empty(); }
  auto begin() const { return Array.begin(); }
  auto end() const { return Array.end(); }

  std::vector<Ptr<const Row>> Array;
};

// Lists of rows by key. An unknown key gives an empty list.
template <class Row>
using ConfigHashList = Keyed<ConfigList<Row>>;

}  // namespace torvane::config
