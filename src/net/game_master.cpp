/*
 * Turns the developer panel's parameters into server requests. RegisterGameMasterCommands, which
 * NetworkManager's constructor calls, binds each command type to one method of the controller.
 * That method fills in a request and passes it to the shared Send, which goes through the network
 * manager, so the guard against repeated requests applies to these commands too.
 */
#include "net/game_master.h"

#include "base/log.h"
#include "base/text.h"
#include "core/controller_manager.h"
#include "core/param_keys.h"
#include "net/network_manager.h"
#include "proto/account.h"
#include "proto/common.h"
#include "proto/developer.h"

namespace torvane {
namespace {

class GameMasterController : public Object {
 public:
  void GiveThing(const Params& params) {
    const auto thingId = params.Get(kGmThingId);
    // A number that does not parse becomes 0, which the check below turns down together with
    // negative ones.
    const int number = ParseInt(params.Get(kGmNumber)).value_or(0);
    LogDebug("thingId:{0}", thingId.value_or(""));
    LogDebug("number:{0}", number);
    if (!thingId || number <= 0) return LogDebug("error");
    Send(MsgId::ID_TEST_GIVETHING, proto::GiveThingReq{.thingId = *thingId, .number = number});
  }

  void CreateEventsFunc(const Params& params) {
    Send(MsgId::ID_CREATE_EVENT, proto::CreateEventReq{.eid = params.Get(kEid),
                                                       .kingdom = params.Get(kKingdom),
                                                       .startTime = params.Get(kStartTime)});
  }

  void InitTempleFunc(const Params& params) {
    Send(MsgId::ID_INIT_TEMPLE,
         proto::InitTempleReq{.kingdom = params.Get(kKingdom), .openTime = params.Get(kOpenTime)});
  }

  void CatchUserRoleFunc(const Params& params) {
    const int64_t prisonerUid = params.Get(kPrisonerUid);
    if (prisonerUid <= 0) return;
    Send(MsgId::ID_CATCH_USER_ROLE, proto::CatchUserRoleReq{.prisonerUid = prisonerUid});
  }

 private:
  template <class Req>
  void Send(MsgId msgId, const Req& request) {
    // This overload runs the handler on SUCCESS alone, so the logged code is that one. Other codes
    // go to the player through ReportNetError, and the panel's log stays silent about them.
    Inst<NetworkManager>().HandleProcess<proto::CommonResp>(
        this, msgId, request,
        [](const auto& reply) { LogDebug("retcode: {0}", EnumName(reply.code)); });
  }
};

}  // namespace

void RegisterGameMasterCommands() {
  RegisterCommand(CommandType::GIVE_THING, &GameMasterController::GiveThing);
  RegisterCommand(CommandType::CREATE_EVENT, &GameMasterController::CreateEventsFunc);
  RegisterCommand(CommandType::INIT_TEMPLE, &GameMasterController::InitTempleFunc);
  RegisterCommand(CommandType::CATCH_USER_ROLE, &GameMasterController::CatchUserRoleFunc);
}

}  // namespace torvane
