// The developer panel's game-master requests that change nothing the sandbox keeps: events and
// the temple come from the tables. Each is acknowledged.
#include "proto/developer.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {

void RegisterDeveloper(Feature& feature) {
  feature.On(MsgId::ID_CREATE_EVENT, [](Player&, const proto::CreateEventReq&) {});
  feature.On(MsgId::ID_INIT_TEMPLE, [](Player&, const proto::InitTempleReq&) {});
  feature.On(MsgId::ID_SEND_SYSTEM_MAIL, [](Player&, const proto::SendSystemMailReq&) {});
}

}  // namespace torvane::sandbox
