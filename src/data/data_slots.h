// Where the store keeps each kind, and writing to it directly. Game code reads through data.h and
// leaves the writing to the server's pushes; this is for the store itself, tests and the few places
// that consume a list.
//
//   Data::Set(Records<proto::Marquee>{});
//
// Nothing here sends a notice. Main thread only.
#pragma once

#include <utility>

#include "base/registry.h"
#include "data/data_kinds.h"
#include "data/data_type.h"
#include "data/record_list.h"
#include "proto/fwd.h"

namespace torvane::Data {

// A type of record belongs to exactly one kind, so the type alone finds its slot.
template <class T>
struct KindOf;

#define TORVANE_KIND(kind, Record, isList)            \
  template <>                                         \
  struct KindOf<proto::Record> {                      \
    static constexpr DataType kType = DataType::kind; \
    static constexpr bool kIsList = isList;           \
  };
#define TORVANE_RECORD(kind, Record, field) TORVANE_KIND(kind, Record, false)
#define TORVANE_LIST(kind, Name, Record, stem) TORVANE_KIND(kind, Record, true)
TORVANE_ALL_RECORDS(TORVANE_RECORD)
TORVANE_ALL_LISTS(TORVANE_LIST)
#undef TORVANE_LIST
#undef TORVANE_RECORD
#undef TORVANE_KIND

template <class T>
concept SingleKind = !KindOf<T>::kIsList;
template <class T>
concept ListKind = KindOf<T>::kIsList;

template <SingleKind T>
struct RecordSlot {
  Ptr<T> record;
};

template <ListKind T>
struct ListSlot {
  bool loaded = false;  // Pushes to a list that is not loaded are dropped.
  Records<T> records;
};

// Null empties the slot.
template <SingleKind T>
void Set(Ptr<T> record) {
  Inst<RecordSlot<T>>().record = std::move(record);
}

// Makes the kind loaded. The records must be in ascending id order.
template <ListKind T>
void Set(Records<T> records) {
  Inst<ListSlot<T>>() = {.loaded = true, .records = std::move(records)};
}

template <ListKind T>
void Unload() {
  Inst<ListSlot<T>>() = {};
}

// Unlike reading the list, this does not ask the server for it.
template <ListKind T>
bool IsLoaded() {
  return Inst<ListSlot<T>>().loaded;
}

}  // namespace torvane::Data
