// A player's records on the sandbox. Change them as the plain structs they are; when the handler
// returns, what differs is pushed to the client and saved, and when it refuses, all is undone.
//
//   player.One<proto::City>()->wood += 100;
//   auto farm = player.Add(proto::Building{.bid = farmId, .land = req.land});  // gets an id
//   player.Get<proto::Building>(req.buildingId)->level++;   // refuses when there is none
//   player.Ensure(&proto::Goods::gid, gid)->number = 3;     // finds it or adds it
//
// Any message type can be kept. Those of the client's store are synchronised; the rest, and every
// named shelf, stay on the server. A record is attached only for the handler that fetched it.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ptr.h"
#include "proto/proto_utils.h"
#include "sandbox/refusal.h"

namespace torvane::sandbox {

template <class T>
concept HasId = std::same_as<decltype(T::id), int64_t>;

// A record between handlers: its `id` (its position if it has none) and its encoding.
struct StoredRecord {
  bool operator==(const StoredRecord&) const = default;

  int64_t id = 0;
  std::string bytes;
};
using StoredRecords = std::vector<StoredRecord>;

// One record's change, as encodings: no `before` when it was added, no `after` when removed.
struct RecordChange {
  int64_t id;
  const std::string* before;
  const std::string* after;
};
std::vector<RecordChange> Compare(const StoredRecords& before, const StoredRecords& after);

class ShelfBase {
 public:
  virtual ~ShelfBase() = default;
  virtual StoredRecords Encode() const = 0;
};

// The records of one type, in the order in which they were added.
template <class T>
class Shelf final : public ShelfBase {
 public:
  Shelf(const StoredRecords& stored, int64_t& lastId) : lastId_(lastId) {
    for (const auto& record : stored) records_.push_back(ProtoUtils::ParseFrom<T>(record.bytes));
  }

  // A copy of the list, so that a loop over it may add and remove.
  std::vector<Ptr<T>> All() const { return records_; }

  // The only record, made when there is none.
  Ptr<T> One() {
    if (records_.empty()) records_.push_back(MakePtr<T>());
    return records_.front();
  }

  // The first record whose `field` equals `value`, or null.
  template <class Field, class Value>
  Ptr<T> Find(Field T::* field, const Value& value) const {
    for (const auto& record : records_) {
      if ((*record).*field == value) return record;
    }
    return nullptr;
  }
  Ptr<T> Find(int64_t id) const { return Find(&T::id, id); }

  // As Find, but refuses the request when there is none.
  template <class... Key>
  Ptr<T> Get(const Key&... key) const {
    auto record = Find(key...);
    Require(record != nullptr, RetCode::FAIL);
    return record;
  }

  // As Find, but adds a record with that value when there is none.
  template <class Field, class Value>
  Ptr<T> Ensure(Field T::* field, const Value& value) {
    if (auto record = Find(field, value)) return record;
    T fresh{};
    fresh.*field = value;
    return Add(std::move(fresh));
  }

  // A record whose `id` is 0 is given a fresh one.
  Ptr<T> Add(T record) {
    if constexpr (HasId<T>) {
      if (record.id == 0) record.id = ++lastId_;
    }
    return records_.emplace_back(MakePtr<T>(std::move(record)));
  }

  void Remove(Ptr<T> record) { std::erase(records_, record); }
  void Clear() { records_.clear(); }

  StoredRecords Encode() const override {
    StoredRecords stored;
    for (const auto& record : records_) {
      auto id = static_cast<int64_t>(stored.size());
      if constexpr (HasId<T>) id = record->id;
      stored.push_back({id, ProtoUtils::ToArray(*record)});
    }
    return stored;
  }

 private:
  std::vector<Ptr<T>> records_;
  int64_t& lastId_;
};

class Records {
 public:
  // The shelf of a type; these are the shorthands for its methods.
  template <class T>
  Ptr<T> One() {
    return Kept<T>().One();
  }
  template <class T>
  std::vector<Ptr<T>> All() {
    return Kept<T>().All();
  }
  template <class T>
  Ptr<T> Find(int64_t id) {
    return Kept<T>().Find(id);
  }
  template <class T, class Field, class Value>
  Ptr<T> Find(Field T::* field, const Value& value) {
    return Kept<T>().Find(field, value);
  }
  template <class T>
  Ptr<T> Get(int64_t id) {
    return Kept<T>().Get(id);
  }
  template <class T, class Field, class Value>
  Ptr<T> Get(Field T::* field, const Value& value) {
    return Kept<T>().Get(field, value);
  }
  template <class T, class Field, class Value>
  Ptr<T> Ensure(Field T::* field, const Value& value) {
    return Kept<T>().Ensure(field, value);
  }
  template <class T>
  Ptr<T> Add(T record) {
    return Kept<T>().Add(std::move(record));
  }
  template <class T>
  void Remove(const Ptr<T>& record) {
    Kept<T>().Remove(record);
  }
  // Also turns a single record back into an empty one.
  template <class T>
  void Clear() {
    Kept<T>().Clear();
  }

  // With a name, a shelf of its own that the client never sees: Kept<proto::Union>("rivals").
  template <class T>
  Shelf<T>& Kept(std::string_view name = {}) {
    const std::string key = ShelfKey(proto::TypeName<T>(), name);
    auto& shelf = open_[key];
    if (!shelf) shelf = std::make_unique<Shelf<T>>(Stored(key), notes_.lastId);
    return static_cast<Shelf<T>&>(*shelf);
  }

  // A number or a text that only the server knows; 0 or "" at first.
  int64_t& Counter(const std::string& name) { return notes_.counters[name]; }
  std::string& Note(const std::string& name) { return notes_.texts[name]; }

  // An id that nothing of this player has had.
  int64_t NewId() { return ++notes_.lastId; }

 protected:
  // Everything that is not a record.
  struct Notes {
    bool operator==(const Notes&) const = default;

    int64_t lastId = 1000;  // Smaller ids are free for hand-written records.
    std::map<std::string, int64_t> counters;
    std::map<std::string, std::string> texts;
    std::map<std::pair<std::string, int64_t>, int32_t> timers;  // (name, subject) -> when
  };

  static std::string ShelfKey(std::string_view type, std::string_view name);
  const StoredRecords& Stored(const std::string& key) const;

  Notes notes_;
  std::map<std::string, StoredRecords> stored_;             // As of the last finished handler.
  std::map<std::string, std::unique_ptr<ShelfBase>> open_;  // Fetched by the running one.
};

}  // namespace torvane::sandbox
