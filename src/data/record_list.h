// Lists of shared records kept in ascending `id` order, searched by halving.
//
//   SortById(marches);
//   PutById(marches, pushed);
//   if (const auto march = FindById(marches, id)) ...
//
// Plain functions: safe on any thread that owns the list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/ptr.h"

namespace torvane {

template <class T>
using Records = std::vector<Ptr<T>>;

// The positions of `ids` in ascending order of id; equal ids keep their order.
std::vector<size_t> OrderOfIds(const std::vector<int64_t>& ids);

// Sorts through OrderOfIds so that some eighty kinds of record share one compiled sort.
template <class T>
void SortById(Records<T>& records) {
  std::vector<int64_t> ids;
  ids.reserve(records.size());
  for (const Ptr<T>& record : records) ids.push_back(record->id);

  Records<T> sorted;
  sorted.reserve(records.size());
  for (const size_t position : OrderOfIds(ids)) sorted.push_back(std::move(records[position]));
  records = std::move(sorted);
}

// Where the record of this id is, or where it belongs.
template <class T>
auto PlaceOfId(const Records<T>& records, int64_t id) {
  return std::partition_point(records.begin(), records.end(),
                              [id](const Ptr<T>& record) { return record->id < id; });
}

template <class T>
Ptr<T> FindById(const Records<T>& records, int64_t id) {
  const auto place = PlaceOfId(records, id);
  return place != records.end() && (*place)->id == id ? *place : nullptr;
}

// Replaces the record of the same id, or inserts in order.
template <class T>
void PutById(Records<T>& records, const Ptr<T>& record) {
  const auto place = PlaceOfId(records, record->id);
  if (place != records.end() && (*place)->id == record->id) {
    records[place - records.cbegin()] = record;
  } else {
    records.insert(place, record);
  }
}

// False when there was no such record.
template <class T>
bool EraseById(Records<T>& records, int64_t id) {
  const auto place = PlaceOfId(records, id);
  if (place == records.end() || (*place)->id != id) return false;
  records.erase(place);
  return true;
}

}  // namespace torvane
