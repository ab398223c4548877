/*
 * Turns five embassy commands into server requests. Register ties each command to its handler, and
 * a handler reads its params, turns back what it can judge locally and passes the rest to
 * HandleProcess with a callback for the reply. Only publishing and transporting do work in that
 * callback; the other three leave it empty. The handlers share no state of their own, so they can
 * be called in any order.
 */
#include "union/embassy/embassy_controller.h"

#include <array>

#include "base/numbers.h"
#include "data/local_data.h"
#include "proto/common.h"
#include "proto/rally.h"
#include "proto/transport.h"
#include "rules/embassy_common.h"
#include "ui/param_keys.h"
#include "union/param_keys.h"

namespace torvane::union_ {

void EmbassyController::Register() {
  using enum CommandType;
  using C = EmbassyController;
  RegisterCommand(SEND_BACK_REINFORCE_TROOPS, &C::SendBackReinforceTroopsFunc);
  RegisterCommand(SEND_BACK_ALL_REINFORCE_TROOPS, &C::SendBackAllReinforceTroopsFunc);
  RegisterCommand(PUBLISH_RESOURCE_NEED, &C::PublishResourceNeed);
  RegisterCommand(CANCEL_RESOURCE_NEED, &C::CancelResourceNeed);
  RegisterCommand(TRANSPORT, &C::Transport);
}

void EmbassyController::SendBackReinforceTroopsFunc(const Params& params) {
  const int64_t id = params.Get(kTroopsId);
  // An id of 0 or below is logged and dropped, so no request goes out for it.
  if (id < 1) return LogDebug("error");
  HandleProcess<proto::CommonResp>(MsgId::ID_SEND_BACK_REINFORCE_TROOPS,
                                   proto::SendBackReinforceTroopsReq{.troopId = id}, [] {});
}

void EmbassyController::SendBackAllReinforceTroopsFunc() {
  HandleProcess<proto::CommonResp>(MsgId::ID_SEND_BACK_ALL_REINFORCE_TROOPS,
                                   proto::SendBackAllReinforceTroopsReq{}, [] {});
}

void EmbassyController::PublishResourceNeed(const Params& params) {
  const proto::PublishResourceNeedReq request{.wood = params.Get(kWood),
                                              .rock = params.Get(kRock),
                                              .iron = params.Get(kIron),
                                              .food = params.Get(kFood),
                                              .crystal = params.Get(kCrystal)};
  // One amount above zero is enough: 500 wood with the other four at 0 passes, while five zeros
  // bring up the alert and send nothing.
  if (request.wood + request.rock + request.iron + request.food + request.crystal == 0) {
    return Tips(MessageKey::PublishDemand_inputResouces, TIPSICON::ALERT);
  }
  // The request is captured by value because the callback needs the amounts after the local
  // variable may be gone.
  HandleProcess<proto::CommonResp>(MsgId::ID_PUBLISH_RESOURCE_NEED, request, [request] {
    CloseCurrent();
    MusicUtils::PlaySound("publish_res");
    // The five amounts are stored from the reply callback, not when the request is sent. Saturate
    // narrows each to the int that the setting holds.
    LocalData::FoodNeed.Set(Saturate<int>(request.food));
    LocalData::WoodNeed.Set(Saturate<int>(request.wood));
    LocalData::RockNeed.Set(Saturate<int>(request.rock));
    LocalData::IronNeed.Set(Saturate<int>(request.iron));
    LocalData::CrystalNeed.Set(Saturate<int>(request.crystal));
    // Stored beside the five amounts, this records which player they belong to.
    LocalData::LocalUid.Set(Data::User()->uid);
  });
}

void EmbassyController::CancelResourceNeed() {
  // The request sits inside the confirmation's action, so the command alone cancels nothing.
  Confirm(MessageKey::Embassy_cancelNeed, Action{this, [this] {
                                                   HandleProcess<proto::CommonResp>(
                                                       MsgId::ID_CANCEL_RESOURCE_NEED,
                                                       proto::CancelResourceNeedReq{}, [] {});
                                                 }});
}

void EmbassyController::Transport(const Params& params) {
  const proto::TransportReq request{.targetUid = params.Get(kTargetUid),
                                    .wood = params.Get(kSentWood),
                                    .rock = params.Get(kSentRock),
                                    .iron = params.Get(kSentIron),
                                    .food = params.Get(kSentFood),
                                    .crystal = params.Get(kSentCrystal)};
  // What arrives, each resource taxed on its own: the same sum that the transport screen shows.
  const float tax = EmbassyCommon::TransportTax();
  // Summed in 64 bits, since five large int amounts could overflow an int.
  int64_t delivered = 0;
  for (const int amount :
       {request.wood, request.rock, request.iron, request.food, request.crystal}) {
    delivered += EmbassyCommon::AfterTax(amount, tax);
  }
  // When nothing would arrive, as with five zero amounts, the command ends without a message.
  if (delivered < 1) return;
  // Capacity is measured against what arrives, not what leaves: if 1,000 food is taxed down to
  // 900, then 900 counts. The request itself still carries the untaxed amounts.
  if (delivered > EmbassyCommon::TransportCapacity()) {
    return ReportNetError(RetCode::TRANSPORT_CAPACITY_FULL);
  }
  HandleProcess<proto::CommonResp>(MsgId::ID_TRANSPORT, request, [] {
    CloseAll();
    ReportNetSuccess(MsgId::ID_TRANSPORT);
  });
}

}  // namespace torvane::union_
