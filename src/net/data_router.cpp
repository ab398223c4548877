/*
 * Decodes pushed and requested data by message id and hands it to the store, and sends the store's
 * pending on-demand requests. User, union and custom data each have their own messages, request
 * and pending flags. A user push is first compared with the stored user for analytics, then
 * applied. On-demand replies carry the request's flags beside the data, and both go to the store
 * together.
 */
#include "net/data_router.h"

#include "base/log.h"
#include "base/registry.h"
#include "data/data.h"
#include "data/data_sync.h"
#include "net/network_manager.h"

namespace torvane {
namespace {

using ProtoUtils::ParseFrom;

// Compares the stored user with the pushed one, so it is meaningful only before the push is
// applied. Diamond use going from 0 to 50 reports 50 as a first spending; from 50 to 80 it reports
// 80, the new total and not the difference. Without registered analytics nothing is reported.
void ReportAccountChange(const proto::User& stored, const proto::User& pushed) {
  const auto analytics = Find<PushAnalytics>();
  if (!analytics) return;
  const bool firstSpending = stored.useDiamond == 0 && pushed.useDiamond != 0;
  if (firstSpending || stored.useDiamond < pushed.useDiamond) {
    analytics->Tq_spendCredit(pushed.useDiamond, firstSpending);
  }
  if (pushed.payDollar > 0) analytics->Tq_payDollar(pushed.payDollar);
  if (stored.vipLevel < pushed.vipLevel) analytics->Tq_vip_upto_level(pushed.vipLevel);
}

void Apply(const proto::DataChange& push) {
  if (push.userData) {
    // This must precede the store's update: afterwards the old totals and level would be gone, and
    // no rise could be seen.
    if (push.userData->user) ReportAccountChange(*Data::User(), *push.userData->user);
    Data::DataChange(*push.userData, push.msgId);
  }
  if (push.userListData) Data::DataChange(*push.userListData, push.msgId);
  // Deletions come last, after the updates carried by the same push.
  if (push.deleteListData) Data::DataDelete(*push.deleteListData);
}

// Each part is optional and is applied only if present, with the flags that say which lists were
// asked for.
void Apply(const proto::OnDemandDataResp& reply) {
  if (reply.userData) Data::OnDemand(reply.onDemandUserData, *reply.userData);
  if (reply.userListData) Data::OnDemand(reply.OnDemandUserListData, *reply.userListData);
}

void Apply(const proto::OnDemandUnionDataResp& reply) {
  if (reply.unionData) Data::OnDemand(reply.onDemandUnionData, *reply.unionData);
  if (reply.unionListData) Data::OnDemand(reply.onDemandUnionListData, *reply.unionListData);
}

void Apply(const proto::OnDemandCustomDataResp& reply) {
  if (reply.customData) Data::OnDemand(reply.onDemandCustomData, *reply.customData);
  if (reply.customListData) Data::OnDemand(reply.onDemandCustomListData, *reply.customListData);
}

}  // namespace

// Each body is decoded in full before the store is touched, which is why a decoding error leaves
// no partial change. The decoded message is a temporary that lives until the end of its statement.
bool HandleDataChange(MsgId msgId, std::string_view body) {
  switch (msgId) {
    case MsgId::ID_DATA_CHANGE:
      Apply(*ParseFrom<proto::DataChange>(body));
      return true;
    case MsgId::ID_ON_DEMAND_DATA:
      Apply(*ParseFrom<proto::OnDemandDataResp>(body));
      return true;
    case MsgId::ID_UNION_DATA:
      // Union and custom pushes go straight to the store, with neither a message id nor an
      // analytics check.
      Data::DataChange(*ParseFrom<proto::UnionData>(body));
      return true;
    case MsgId::ID_UNION_LIST_DATA:
      Data::DataChange(*ParseFrom<proto::UnionListData>(body));
      return true;
    case MsgId::ID_UNION_DELETE_LIST_DATA:
      Data::DataDelete(*ParseFrom<proto::UnionDeleteListData>(body));
      return true;
    case MsgId::ID_ON_DEMAND_UNION_DATA:
      Apply(*ParseFrom<proto::OnDemandUnionDataResp>(body));
      return true;
    case MsgId::ID_CUSTOM_DATA:
      Data::DataChange(*ParseFrom<proto::CustomData>(body));
      return true;
    case MsgId::ID_CUSTOM_LIST_DATA:
      Data::DataChange(*ParseFrom<proto::CustomListData>(body));
      return true;
    case MsgId::ID_CUSTOM_DELETE_DATA:
      Data::DataDelete(*ParseFrom<proto::CustomDeleteData>(body));
      return true;
    case MsgId::ID_CUSTOM_DELETE_LIST_DATA:
      Data::DataDelete(*ParseFrom<proto::CustomDeleteListData>(body));
      return true;
    case MsgId::ID_ON_DEMAND_CUSTOM_DATA:
      Apply(*ParseFrom<proto::OnDemandCustomDataResp>(body));
      return true;
    // Returning false lets the caller tell that the message was no data push and still needs
    // handling.
    default:
      return false;
  }
}

// The three groups are independent, so one call sends from none to three requests.
void SendOnDemandRequests(NetworkManager& network) {
  const Data::OnDemandFlags& wanted = Data::OnDemandState();
  if (wanted.OnDemandRequest) {
    LogDebug("get ondemand data");
    network.HandleProcess(
        MsgId::ID_ON_DEMAND_DATA,
        proto::OnDemandDataReq{wanted.OnDemandUserData, wanted.OnDemandUserListData});
    // The flags are cleared once the request has been handed over, not when its reply comes, so a
    // further call before the reply does not ask again. They must not be cleared earlier, as the
    // request is built from them.
    Data::ResetOnDemand();
  }
  if (wanted.OnDemandUnionRequest) {
    LogDebug("get ondemand union data");
    network.HandleProcess(
        MsgId::ID_ON_DEMAND_UNION_DATA,
        proto::OnDemandUnionDataReq{wanted.OnDemandUnionData, wanted.OnDemandUnionListData});
    Data::ResetOnDemandUnion();
  }
  if (wanted.OnDemandCustomRequest) {
    LogDebug("get ondemand custom data");
    network.HandleProcess(
        MsgId::ID_ON_DEMAND_CUSTOM_DATA,
        proto::OnDemandCustomDataReq{wanted.OnDemandCustomData, wanted.OnDemandCustomListData});
    Data::ResetOnDemandCustom();
  }
}

// Drops what is pending in all three groups without sending it.
void ResetOnDemandRequests() {
  Data::ResetOnDemand();
  Data::ResetOnDemandUnion();
  Data::ResetOnDemandCustom();
}

}  // namespace torvane
