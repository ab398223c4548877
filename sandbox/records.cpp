/*
 * Works out what changed between two encoded states of a shelf, and names a shelf and looks up its
 * stored encoding.
 */
#include "sandbox/records.h"

namespace torvane::sandbox {

// Records are matched by `id`, so a new order alone is no change. The pointers in the result lead
// into `before` and `after`, which must outlive it.
std::vector<RecordChange> Compare(const StoredRecords& before, const StoredRecords& after) {
  std::map<int64_t, const std::string*> unmatched;
  for (const auto& record : before) unmatched.emplace(record.id, &record.bytes);

  std::vector<RecordChange> changes;
  for (const auto& record : after) {
    const auto old = unmatched.extract(record.id);
    if (!old) {
      changes.push_back({record.id, nullptr, &record.bytes});
    } else if (*old.mapped() != record.bytes) {
      changes.push_back({record.id, old.mapped(), &record.bytes});
    }
  }
  // Whatever no record of `after` has extracted was removed.
  for (const auto& [id, bytes] : unmatched) changes.push_back({id, bytes, nullptr});
  return changes;
}

std::string Records::ShelfKey(std::string_view type, std::string_view name) {
  std::string key(type);
  if (!name.empty()) key.append("/").append(name);
  return key;
}

const StoredRecords& Records::Stored(const std::string& key) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const StoredRecords kNone;
  const auto found = stored_.find(key);
  return found == stored_.end() ? kNone : found->second;
}

}  // namespace torvane::sandbox
