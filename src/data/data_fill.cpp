// Everything that replaces whole slots: clearing, the login fill, entering and leaving an alliance,
// and the lists that arrive on demand.
#include "core/game_utils.h"
#include "core/local_player.h"
#include "data/data.h"
#include "data/data_notification.h"
#include "data/data_slots.h"
#include "data/data_sync.h"
#include "proto/login.h"

namespace torvane::Data {
namespace {

// An offset that was longer on its way says more about the network than about the clocks.
constexpr int64_t kMaxOffsetAgeMs = 1000;

constexpr bool kQuietly = false;
constexpr bool kAnnounced = true;

// Asks User() on every call and keeps no copy, so it follows each replacement of the user record.
// While no user record is held, it answers from a default one.
class StoredPlayer final : public Object, public LocalPlayer {
 public:
  int64_t Uid() const override { return User()->uid; }
  std::string Kingdom() const override { return User()->kingdom; }
};

template <class T>
void Announce() {
  Inst<DataNotification>().SendDataChange(KindOf<T>::kType);
}

template <class T>
void Fill(const Ptr<T>& record, bool announce) {
  // Null means that the container did not carry the record, and the held one stays. This is why
  // RESET_RECORD passes a default record and not null.
  if (!record) return;
  Set(record);
  if (announce) Announce<T>();
}

template <class T>
void Fill(Records<T> records, bool announce) {
  // For a field of a message the parameter is a copy, so sorting leaves the message as it was. The
  // notice comes after Set, so that a listener reading at once finds the new list.
  SortById(records);
  Set(std::move(records));
  if (announce) Announce<T>();
}

}  // namespace

// Expands to nothing. The login fills pass it for the on-demand lists and OnDemand passes it for
// the login ones, so neither touches the slots of the other.
#define SKIP(...)
// Calls Set itself, because Fill would ignore the null that empties the slot.
#define EMPTY_RECORD(kind, Record, field) Set(Ptr<proto::Record>());
#define UNLOAD_LIST(kind, Name, Record, stem) Unload<proto::Record>();

void Clear() {
  TORVANE_ALL_RECORDS(EMPTY_RECORD)
  TORVANE_ALL_LISTS(UNLOAD_LIST)
  OnDemandState() = {};
  SetTimeOffset(0);
  // Here, on the main thread, because the login fills the store on another.
  Provide<LocalPlayer>(&Inst<StoredPlayer>());
}

// Clears both lists in place: no notice goes out, and the loaded marks are left alone.
void EmptyMarquees() {
  Inst<ListSlot<proto::Marquee>>().records.clear();
  Inst<ListSlot<proto::GlobalMarquee>>().records.clear();
}

int64_t TimeOffset() { return GameUtils::TimeOffset(); }

void SetTimeOffset(int64_t timeOffset) { GameUtils::SetTimeOffset(timeOffset); }

void SetTimeOffsetIfFresh(int64_t timeOffset, int64_t timestamp) {
  // A timestamp of 0 skips the age test. Otherwise the offset must be less than 1000 ms old: at a
  // local time of 50000, a timestamp of 49001 passes and 49000 does not. The clock is read without
  // the offset, so that the one in force cannot distort the age.
  if (timestamp == 0 || timestamp > GameUtils::NowLocalWithoutTimeOffset() - kMaxOffsetAgeMs) {
    SetTimeOffset(timeOffset);
  }
}

// Each part is optional, and a missing one leaves its slots as they were. Old data goes away only
// if Clear() ran before.
void Init(const proto::LoginResp& reply) {
  if (reply.userData) Init(*reply.userData);
  if (reply.userListData) Init(*reply.userListData);
  if (reply.unionData) Init(*reply.unionData, kQuietly);
  if (reply.unionListData) Init(*reply.unionListData, kQuietly);
  if (reply.customData) Init(*reply.customData);
  if (reply.customListData) Init(*reply.customListData);
}

// The bodies of these macros name `data`, and the ENTER ones also `isDataChange`, so the functions
// that expand them must keep those parameter names. The plural is pasted: the stem hero reads
// data.heros.
#define FILL_RECORD(kind, Record, field) Fill(data.field, kQuietly);
#define FILL_LIST(kind, Name, Record, stem) Fill(data.stem##s, kQuietly);

void Init(const proto::UserData& data) {
  TORVANE_USER_RECORDS(FILL_RECORD)
  // After Clear() this only reads, as the login's fill on another thread must.
  if (!Find<LocalPlayer>()) Provide<LocalPlayer>(&Inst<StoredPlayer>());
}

void Init(const proto::UserListData& data) { TORVANE_USER_LISTS(FILL_LIST, SKIP); }
void Init(const proto::CustomData& data) { TORVANE_CUSTOM_RECORDS(FILL_RECORD); }
void Init(const proto::CustomListData& data) { TORVANE_CUSTOM_LISTS(FILL_LIST, SKIP); }

#define ENTER_RECORD(kind, Record, field) Fill(data.field, isDataChange);
#define ENTER_LIST(kind, Name, Record, stem) Fill(data.stem##s, isDataChange);

void Init(const proto::UnionData& data, bool isDataChange) { TORVANE_UNION_RECORDS(ENTER_RECORD); }

void Init(const proto::UnionListData& data, bool isDataChange) {
  TORVANE_UNION_LISTS(ENTER_LIST, SKIP);
}

#define RESET_RECORD(kind, Record, field) Fill(MakePtr<proto::Record>(), kAnnounced);
#define RESET_LIST(kind, Name, Record, stem) Fill(Records<proto::Record>(), kAnnounced);
#define RESET_ON_DEMAND(kind, Name, Record, stem) \
  Unload<proto::Record>();                        \
  Announce<proto::Record>();

// Ordinary lists become empty ones, but an on-demand list is unloaded, because HeldOrWanted asks
// only for a slot that is not loaded. Each kind is announced, unlike in Clear().
void DeleteUnion(){TORVANE_UNION_RECORDS(RESET_RECORD)
                       TORVANE_UNION_LISTS(RESET_LIST, RESET_ON_DEMAND)}

OnDemandFlags& OnDemandState() {
  return Inst<OnDemandFlags>();
}

// The resets install new flag records: the old ones belong to the request that was just sent.

void ResetOnDemand() {
  auto& state = OnDemandState();
  state.OnDemandRequest = false;
  state.OnDemandUserData = MakePtr<proto::OnDemandUserData>();
  state.OnDemandUserListData = MakePtr<proto::OnDemandUserListData>();
}

void ResetOnDemandUnion() {
  auto& state = OnDemandState();
  state.OnDemandUnionRequest = false;
  state.OnDemandUnionData = MakePtr<proto::OnDemandUnionData>();
  state.OnDemandUnionListData = MakePtr<proto::OnDemandUnionListData>();
}

void ResetOnDemandCustom() {
  auto& state = OnDemandState();
  state.OnDemandCustomRequest = false;
  state.OnDemandCustomData = MakePtr<proto::OnDemandCustomData>();
  state.OnDemandCustomListData = MakePtr<proto::OnDemandCustomListData>();
}

// The flags must be those of the request being answered. A list that was not asked for is also
// empty in the reply, and without this test it would wipe the held one. A list that was asked for
// replaces the slot and is announced even when it is empty. Null flags deliver nothing.
#define DELIVER(kind, Name, Record, stem) \
  if (flags && flags->stem) Fill(data.stem##s, kAnnounced);

void OnDemand(const Ptr<proto::OnDemandUserListData>& flags, const proto::UserListData& data) {
  TORVANE_USER_LISTS(SKIP, DELIVER);
}

void OnDemand(const Ptr<proto::OnDemandUnionListData>& flags, const proto::UnionListData& data) {
  TORVANE_UNION_LISTS(SKIP, DELIVER);
}

}  // namespace torvane::Data
