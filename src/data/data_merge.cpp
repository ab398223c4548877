// Pushed changes and deletions.
#include <optional>

#include "base/params.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/data_notification.h"
#include "data/data_slots.h"
#include "data/data_sync.h"

namespace torvane::Data {
namespace {

// The request behind a push of the player's own data; only those send before-change notices.
using Cause = std::optional<MsgId>;

// Each use looks the hub up through Inst, so this code keeps no pointer to it.
DataNotification& Hub() { return Inst<DataNotification>(); }

// A list's new record has no "original"; a single record always has one, possibly null.
template <class T>
void AnnounceBefore(MsgId msgId, const Ptr<T>& original, const Ptr<T>& current) {
  Params params{{kMsgId, static_cast<int16_t>(msgId)}};
  if (original || SingleKind<T>) params.Add(kOriginal, original);
  params.Add(kCurrent, current);
  Hub().SendBeforeDataChange(KindOf<T>::kType, params);
}

// The slot keeps the old record until the before-change notice is over, so that the notice can
// carry both, and the change notice follows Set, so that its handlers read the new one. Null means
// that the push has no record of this kind: the slot stays as it was and nothing is sent.
template <class T>
void Merge(const Ptr<T>& pushed, Cause cause) {
  if (!pushed) return;
  if (cause) AnnounceBefore(*cause, Inst<RecordSlot<T>>().record, pushed);
  Set(pushed);
  Hub().SendDataChange(KindOf<T>::kType);
}

// Puts the pushed records into the held list by id; held records that the push does not name stay.
// Three pushed records give up to three before-change notices, one ahead of each write, but a
// single change notice at the end.
template <class T>
void Merge(const Records<T>& pushed, Cause cause) {
  if (pushed.empty() || !IsLoaded<T>()) return;
  Records<T>& held = Inst<ListSlot<T>>().records;
  for (const Ptr<T>& record : pushed) {
    // No position is kept across the notice: an observer may have changed the list.
    if (cause && Hub().HasBeforeChangeObservers(KindOf<T>::kType)) {
      AnnounceBefore(*cause, FindById(held, record->id), record);
    }
    PutById(held, record);
  }
  Hub().SendDataChange(KindOf<T>::kType);
}

// An id that the list does not hold gets no delete notice, but the change notice still follows.
// With ids 5 and 9 and only 5 held, handlers hear of 5's deletion and then of one change.
template <class T>
void Remove(const std::vector<int64_t>& ids) {
  if (ids.empty() || !IsLoaded<T>()) return;
  for (const int64_t id : ids) {
    if (EraseById(Inst<ListSlot<T>>().records, id)) Hub().SendDataDelete(KindOf<T>::kType, id);
  }
  Hub().SendDataChange(KindOf<T>::kType);
}

}  // namespace

// The field's type picks the Merge overload and, through KindOf, the slot, so the kind's name goes
// unused here.
#define OWN_RECORD(kind, Record, field) Merge(data.field, msgId);
#define OWN_LIST(kind, Name, Record, stem) Merge(data.stem##s, msgId);

void DataChange(const proto::UserData& data, MsgId msgId) {
  TORVANE_USER_RECORDS(OWN_RECORD)
  Hub().SendDataChange(DataType::DATA_CHANGE_END);
}

void DataChange(const proto::UserListData& data, MsgId msgId) {
  TORVANE_USER_LISTS(OWN_LIST, OWN_LIST)
  Hub().SendDataChange(DataType::DATA_CHANGE_END);
}

#define RECORD(kind, Record, field) Merge(data.field, std::nullopt);
#define LIST(kind, Name, Record, stem) Merge(data.stem##s, std::nullopt);

void DataChange(const proto::UnionData& data) { TORVANE_UNION_RECORDS(RECORD); }
void DataChange(const proto::UnionListData& data) { TORVANE_UNION_LISTS(LIST, LIST); }
void DataChange(const proto::CustomData& data) { TORVANE_CUSTOM_RECORDS(RECORD); }
void DataChange(const proto::CustomListData& data) { TORVANE_CUSTOM_LISTS(LIST, LIST); }

// A vector of ids does not tell its record type, so Remove has to be given it by name.
#define REMOVE(kind, Name, Record, stem) Remove<proto::Record>(data.stem##Ids);

void DataDelete(const proto::DeleteListData& data) { TORVANE_USER_LISTS(REMOVE, REMOVE); }
void DataDelete(const proto::UnionDeleteListData& data) { TORVANE_UNION_LISTS(REMOVE, REMOVE); }
void DataDelete(const proto::CustomDeleteListData& data) { TORVANE_CUSTOM_LISTS(REMOVE, REMOVE); }

}  // namespace torvane::Data
