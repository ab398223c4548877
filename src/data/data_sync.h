// How the server's state gets into the store: the login fill, pushed changes and deletions, and the
// lists fetched on demand. For the network and the login; screens only need data.h.
//
//   Data::Clear();
//   Data::SetTimeOffset(reply.timeOffset);
//   Data::Init(reply);
//
// The store shares the containers' records, it never copies them. Kinds are applied and announced
// through DataNotification in ascending DataType order. Main thread only, except that the login may
// fill a store that it has just cleared on another thread: SetTimeOffset, and Init without notices,
// while nothing else reads or writes the store.
#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "proto/fwd.h"
#include "proto/msg_id.h"
#include "proto/sync.h"

namespace torvane::Data {

// Forgets every record, the wanted lists and the time offset. Observers stay and hear nothing.
void Clear();

// Empties the kingdom's and the world's marquee lists, without a notice: the main screen has queued
// their records, so each is shown once.
void EmptyMarquees();

// The server's clock minus the device's, in milliseconds.
int64_t TimeOffset();
void SetTimeOffset(int64_t timeOffset);
// For heartbeats and the quiet re-login: ignores an offset that took a second or more to arrive.
// `timestamp` is the device's time that the reply echoes, or 0.
void SetTimeOffsetIfFresh(int64_t timeOffset, int64_t timestamp);

// Filling. Lists are replaced and become loaded, except the on-demand ones, which are ignored;
// absent records keep what they held. Only `isDataChange`, on entering an alliance, sends notices.

void Init(const proto::LoginResp& reply);  // Its six containers, not its time offset.
void Init(const proto::UserData& data);
void Init(const proto::UserListData& data);
void Init(const proto::UnionData& data, bool isDataChange);
void Init(const proto::UnionListData& data, bool isDataChange);
void Init(const proto::CustomData& data);
void Init(const proto::CustomListData& data);
// On leaving an alliance: resets and announces each of its kinds.
void DeleteUnion();

// Pushes. Those for a list that is not loaded are dropped. Only the player's own data sends
// before-change notices and ends with DATA_CHANGE_END; `msgId` is the request that caused it.

void DataChange(const proto::UserData& data, MsgId msgId);
void DataChange(const proto::UserListData& data, MsgId msgId);
void DataChange(const proto::UnionData& data);
void DataChange(const proto::UnionListData& data);
void DataChange(const proto::CustomData& data);
void DataChange(const proto::CustomListData& data);

void DataDelete(const proto::DeleteListData& data);
void DataDelete(const proto::UnionDeleteListData& data);
void DataDelete(const proto::CustomDeleteListData& data);
inline void DataDelete(const proto::CustomDeleteData&) {}  // No single record is ever deleted.

// On-demand lists. Reading one that is not loaded sets its flag and its group's request flag; once
// a frame the network sends each wanted group's two flag records and resets the group.

struct OnDemandFlags {
  bool OnDemandRequest = false;
  Ptr<proto::OnDemandUserData> OnDemandUserData = MakePtr<proto::OnDemandUserData>();
  Ptr<proto::OnDemandUserListData> OnDemandUserListData = MakePtr<proto::OnDemandUserListData>();

  bool OnDemandUnionRequest = false;
  Ptr<proto::OnDemandUnionData> OnDemandUnionData = MakePtr<proto::OnDemandUnionData>();
  Ptr<proto::OnDemandUnionListData> OnDemandUnionListData = MakePtr<proto::OnDemandUnionListData>();

  bool OnDemandCustomRequest = false;
  Ptr<proto::OnDemandCustomData> OnDemandCustomData = MakePtr<proto::OnDemandCustomData>();
  Ptr<proto::OnDemandCustomListData> OnDemandCustomListData =
      MakePtr<proto::OnDemandCustomListData>();
};

OnDemandFlags& OnDemandState();
void ResetOnDemand();
void ResetOnDemandUnion();
void ResetOnDemandCustom();

// Stores and announces the lists that a reply's flags say it delivers; null flags deliver nothing.
void OnDemand(const Ptr<proto::OnDemandUserListData>& flags, const proto::UserListData& data);
void OnDemand(const Ptr<proto::OnDemandUnionListData>& flags, const proto::UnionListData& data);

// The protocol has room for these, but no single record and no custom list is fetched on demand.
inline void OnDemand(const Ptr<proto::OnDemandUserData>&, const proto::UserData&) {}
inline void OnDemand(const Ptr<proto::OnDemandUnionData>&, const proto::UnionData&) {}
inline void OnDemand(const Ptr<proto::OnDemandCustomData>&, const proto::CustomData&) {}
inline void OnDemand(const Ptr<proto::OnDemandCustomListData>&, const proto::CustomListData&) {}

}  // namespace torvane::Data
