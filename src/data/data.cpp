/*
 * Generates the record accessors, the list accessors and the lookups by id from the tables in
 * data_kinds.h. A plain accessor just reads its slot; an on-demand one goes through HeldOrWanted,
 * which raises flags in the shared OnDemandState while the slot is not loaded. Nothing is sent
 * from here: the flags stay up until that state is reset, and further reads before then only set
 * them again.
 */
#include "data/data.h"

#include "data/data_slots.h"
#include "data/data_sync.h"

namespace torvane::Data {
namespace {

template <class T>
Ptr<T> HeldOrDefault() {
  // The default is not stored, so two calls before the record arrives give two separate objects.
  const Ptr<T>& held = Inst<RecordSlot<T>>().record;
  return held ? held : MakePtr<T>();
}

void Want(bool proto::OnDemandUserListData::* flag) {
  auto& state = OnDemandState();
  (*state.OnDemandUserListData).*flag = true;
  state.OnDemandRequest = true;
}

void Want(bool proto::OnDemandUnionListData::* flag) {
  auto& state = OnDemandState();
  (*state.OnDemandUnionListData).*flag = true;
  state.OnDemandUnionRequest = true;
}

template <class T, class Flags>
const Records<T>& HeldOrWanted(bool Flags::* flag) {
  const auto& slot = Inst<ListSlot<T>>();
  if (!slot.loaded) Want(flag);
  return slot.records;
}

}  // namespace

#define RECORD(kind, Record, field) \
  Ptr<proto::Record> Record() { return HeldOrDefault<proto::Record>(); }
#define LIST(kind, Name, Record, stem) \
  const Records<proto::Record>& Name() { return Inst<ListSlot<proto::Record>>().records; }
#define ON_DEMAND(Flags, Name, Record, stem) \
  const Records<proto::Record>& Name() { return HeldOrWanted<proto::Record>(&proto::Flags::stem); }
#define USER_ON_DEMAND(kind, ...) ON_DEMAND(OnDemandUserListData, __VA_ARGS__)
#define UNION_ON_DEMAND(kind, ...) ON_DEMAND(OnDemandUnionListData, __VA_ARGS__)
// Goes through the accessor, so looking up an id in an on-demand list asks for the list too.
#define BY_ID(kind, Name, Record, stem) \
  Ptr<proto::Record> Record##ById(int64_t id) { return FindById(Name(), id); }

TORVANE_ALL_RECORDS(RECORD)
TORVANE_USER_LISTS(LIST, USER_ON_DEMAND)
TORVANE_UNION_LISTS(LIST, UNION_ON_DEMAND)
TORVANE_CUSTOM_LISTS(LIST, LIST)
TORVANE_ALL_LISTS(BY_ID)

}  // namespace torvane::Data
