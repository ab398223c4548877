// A map that keeps its entries in the order in which their keys were first added, for maps that
// decide the order on screen.
//
//   OrderedMap<std::string, int> rewards;
//   rewards["wood"] += 100;
//   if (const int* count = rewards.Find("wood")) ...
//   for (const auto& [id, count] : rewards) ...
//
// Looking up and adding take constant time, erasing takes linear time. As with a vector, adding or
// erasing invalidates references and iterators. A key must not be changed through an iterator.
// Not synchronised.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace torvane {

// Lets a map with text keys be searched with a view or a literal, without a copy.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

template <class Key, class Value>
class OrderedMap {
  static constexpr bool kTextKeys = std::is_same_v<Key, std::string>;
  using KeyView = std::conditional_t<kTextKeys, std::string_view, const Key&>;
  using Index = std::conditional_t<kTextKeys, TextMap<size_t>, std::unordered_map<Key, size_t>>;

 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<Key, Value>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& [key, value] : entries) insert_or_assign(key, value);
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  bool contains(KeyView key) const { return index_.contains(key); }
  iterator find(KeyView key) { return begin() + PositionOf(key); }
  const_iterator find(KeyView key) const { return begin() + PositionOf(key); }
  // Both throw std::out_of_range for a missing key.
  Value& at(KeyView key) { return entries_.at(PositionOf(key)).second; }
  const Value& at(KeyView key) const { return entries_.at(PositionOf(key)).second; }

  // Null for a missing key.
  Value* Find(KeyView key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
  const Value* Find(KeyView key) const {
    const auto entry = find(key);
    return entry == end() ? nullptr : &entry->second;
  }

  Value Get(KeyView key, Value fallback = {}) const {
    const Value* value = Find(key);
    return value ? *value : fallback;
  }

  Value& operator[](KeyView key) { return try_emplace(key).first->second; }

  // Adds the entry unless the key is there, and tells whether it did.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(KeyView key, Args&&... args) {
    if (const auto entry = find(key); entry != end()) return {entry, false};
    entries_.emplace_back(Key(key), Value(std::forward<Args>(args)...));
    index_.emplace(entries_.back().first, size() - 1);
    return {end() - 1, true};
  }

  // A key that is already there keeps its place.
  void insert_or_assign(KeyView key, Value value) {
    if (Value* old = Find(key)) {
      *old = std::move(value);
    } else {
      try_emplace(key, std::move(value));
    }
  }

  bool erase(KeyView key) {
    const auto entry = find(key);
    if (entry == end()) return false;
    erase(entry);
    return true;
  }

  iterator erase(const_iterator entry) {
    const size_t position = entry - entries_.cbegin();
    index_.erase(entry->first);
    for (auto& [key, place] : index_) {
      if (place > position) --place;
    }
    return entries_.erase(entry);
  }

  void clear() {
    entries_.clear();
    index_.clear();
  }

  void reserve(size_t count) {
    entries_.reserve(count);
    index_.reserve(count);
  }

  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
  }

  std::vector<Value> Values() const {
    std::vector<Value> values;
    for (const auto& entry : entries_) values.push_back(entry.second);
    return values;
  }

  bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

 private:
  // size() for a missing key.
  size_t PositionOf(KeyView key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? size() : found->second;
  }

  std::vector<value_type> entries_;
  Index index_;
};

}  // namespace torvane
