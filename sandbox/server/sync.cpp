/*
 * Turns shelves of stored bytes, keyed by message type name, into the typed containers that
 * replies and pushes carry. Macros expanded over the store's table of kinds name the field for
 * each kind, and the overloads of Fill and FillChanges take the record type from that field. A
 * login gets full contents, a change push gets what differs between two sets of shelves, and a
 * fetch gets the lists it asks for. A shelf that is absent is passed over, which is not the same
 * as one that is empty.
 */
#include "sandbox/server/sync.h"

#include "data/data_kinds.h"
#include "net/wire_id.h"
#include "proto/all.h"

namespace torvane::sandbox {
namespace {

template <class T>
const StoredRecords* FindShelf(const Shelves& shelves) {
  const auto found = shelves.find(std::string(proto::TypeName<T>()));
  return found == shelves.end() ? nullptr : &found->second;
}

// The first record is the one that counts. An empty shelf still sets the field, while a missing
// shelf leaves it as it was.
template <class T>
void Fill(const Shelves& shelves, Ptr<T>& single) {
  const auto* records = FindShelf<T>(shelves);
  if (records) single = ProtoUtils::ParseFrom<T>(records->empty() ? "" : records->front().bytes);
}

template <class T>
void Fill(const Shelves& shelves, std::vector<Ptr<T>>& list) {
  if (const auto* records = FindShelf<T>(shelves)) {
    for (const auto& record : *records) list.push_back(ProtoUtils::ParseFrom<T>(record.bytes));
  }
}

// A shelf missing from `changed` means that nothing changed there, not that its records are gone.
// One missing from `before` is compared as empty. A change with an `after` goes out as a whole
// record; one without leaves just its id.
template <class T>
void FillChanges(const Shelves& before, const Shelves& changed, std::vector<Ptr<T>>& list,
                 std::vector<int64_t>& deletedIds) {
  const auto* now = FindShelf<T>(changed);
  if (!now) return;
  const auto* old = FindShelf<T>(before);
  const StoredRecords none;
  for (const auto& change : Compare(old ? *old : none, *now)) {
    if (change.after) {
      list.push_back(ProtoUtils::ParseFrom<T>(*change.after));
    } else {
      deletedIds.push_back(change.id);
    }
  }
}

// A container counts as empty when it encodes to no bytes; the caller then gets null and can leave
// the field unset.
template <class Container>
Ptr<Container> UnlessEmpty(Container container) {
  if (ProtoUtils::ToArray(container).empty()) return nullptr;
  return MakePtr<Container>(std::move(container));
}

// The expansions of the store's table of kinds. They name the locals of the functions below.
#define FILL_RECORD(kind, Record, field) Fill(shelves, records.field);
// The stem is pasted into several names: a stem `item` would give lists.items here, asked.item in
// a fetch and deleted.itemIds in a change.
#define FILL_LIST(kind, Records, Record, stem) Fill(shelves, lists.stem##s);
#define FILL_IF_ASKED(kind, Records, Record, stem) \
  if (asked.stem) Fill(shelves, lists.stem##s);
#define FILL_CHANGES(kind, Records, Record, stem) \
  FillChanges(before, shelves, lists.stem##s, deleted.stem##Ids);
// Swallows the rows of one half of a lists table. The login passes it second and the fetches pass
// it first, so a list goes out in full either at login or on request, while changes cover both
// halves.
#define SKIP(...)

// The three containers of one group of kinds.
template <class Singles, class Lists, class Deleted>
struct Group {
  Singles records;
  Lists lists;
  Deleted deleted;
};

// The constructors' parameters must keep the names `shelves` and `before`, which the FILL macros
// use. In the second constructor a single record is sent whole whenever its shelf is in the
// changed set, without a comparison.
#define DEFINE_GROUP(Name, Singles, Lists, Deleted, RECORDS, LISTS)                    \
  struct Name : Group<proto::Singles, proto::Lists, proto::Deleted> {                  \
    /* What the login sends. */                                                        \
    explicit Name(const Shelves& shelves){RECORDS(FILL_RECORD) LISTS(FILL_LIST, SKIP)} \
    /* What has changed. */                                                            \
    Name(const Shelves& before, const Shelves& shelves) {                              \
      RECORDS(FILL_RECORD)                                                             \
      LISTS(FILL_CHANGES, FILL_CHANGES)                                                \
    }                                                                                  \
  };

DEFINE_GROUP(UserGroup, UserData, UserListData, DeleteListData, TORVANE_USER_RECORDS,
             TORVANE_USER_LISTS)
DEFINE_GROUP(UnionGroup, UnionData, UnionListData, UnionDeleteListData, TORVANE_UNION_RECORDS,
             TORVANE_UNION_LISTS)
DEFINE_GROUP(CustomGroup, CustomData, CustomListData, CustomDeleteListData, TORVANE_CUSTOM_RECORDS,
             TORVANE_CUSTOM_LISTS)

template <class T>
Ptr<T> Share(T& value) {
  // Moves out of an lvalue, so the caller's container is spent afterwards and must not be read
  // again.
  return MakePtr<T>(std::move(value));
}

}  // namespace

Shelves EmptyRecords() {
  Shelves shelves;
#define ADD_EMPTY(kind, Record, field) \
  shelves.emplace(proto::TypeName<proto::Record>(), StoredRecords(1));
  TORVANE_ALL_RECORDS(ADD_EMPTY)
  return shelves;
}

// Gives from none to seven pushes: one for the user's data, then up to three each for union and
// custom data. Messages with an empty body are dropped.
std::vector<SocketData> ChangePushes(MsgId cause, const Shelves& before, const Shelves& changed) {
  std::vector<SocketData> pushes;
  const auto push = [&](MsgId id, const auto& message) {
    auto body = ProtoUtils::ToArray(message);
    if (!body.empty()) pushes.push_back(SocketData::BuildWithPbData(WireId(id), std::move(body)));
  };

  UserGroup user(before, changed);
  const proto::DataChange change{.msgId = cause,
                                 .userData = UnlessEmpty(std::move(user.records)),
                                 .userListData = UnlessEmpty(std::move(user.lists)),
                                 .deleteListData = UnlessEmpty(std::move(user.deleted))};
  // The cause can give the message a body by itself, so the three parts are tested rather than the
  // body's length.
  if (change.userData || change.userListData || change.deleteListData) {
    push(MsgId::ID_DATA_CHANGE, change);
  }

  const UnionGroup alliance(before, changed);
  push(MsgId::ID_UNION_DATA, alliance.records);
  push(MsgId::ID_UNION_LIST_DATA, alliance.lists);
  push(MsgId::ID_UNION_DELETE_LIST_DATA, alliance.deleted);

  const CustomGroup custom(before, changed);
  push(MsgId::ID_CUSTOM_DATA, custom.records);
  push(MsgId::ID_CUSTOM_LIST_DATA, custom.lists);
  push(MsgId::ID_CUSTOM_DELETE_LIST_DATA, custom.deleted);
  return pushes;
}

// Unlike a change push, the reply gets its containers even when they are empty.
void FillLogin(const Shelves& shelves, proto::LoginResp& reply) {
  UserGroup user(shelves);
  reply.userData = Share(user.records);
  reply.userListData = Share(user.lists);
  UnionGroup alliance(shelves);
  reply.unionData = Share(alliance.records);
  reply.unionListData = Share(alliance.lists);
  CustomGroup custom(shelves);
  reply.customData = Share(custom.records);
  reply.customListData = Share(custom.lists);
}

proto::OnDemandDataResp Fetch(const Shelves& shelves, const proto::OnDemandDataReq& request) {
  // A request that names no lists gets none. `asked` is copied because the macro reads it first
  // and Share then empties it into the reply.
  auto asked =
      request.onDemandUserListData ? *request.onDemandUserListData : proto::OnDemandUserListData{};
  proto::UserListData lists;
  TORVANE_USER_LISTS(SKIP, FILL_IF_ASKED)
  proto::OnDemandDataResp reply;
  reply.onDemandUserData = request.onDemandUserData;
  reply.OnDemandUserListData = Share(asked);
  reply.userListData = Share(lists);
  return reply;
}

proto::OnDemandUnionDataResp Fetch(const Shelves& shelves,
                                   const proto::OnDemandUnionDataReq& request) {
  auto asked = request.onDemandUnionListData ? *request.onDemandUnionListData
                                             : proto::OnDemandUnionListData{};
  proto::UnionListData lists;
  TORVANE_UNION_LISTS(SKIP, FILL_IF_ASKED)
  return {.onDemandUnionData = request.onDemandUnionData,
          .onDemandUnionListData = Share(asked),
          .unionListData = Share(lists)};
}

}  // namespace torvane::sandbox
