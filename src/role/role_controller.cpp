#include "role/role_controller.h"

#include "data/local_data.h"
#include "proto/common.h"
#include "proto/lord.h"
#include "ui/param_keys.h"

namespace torvane {

void RoleController::Register() {
  RegisterCommand(CommandType::CHANGE_USER_NAME, &RoleController::ChangeUserNameFunc);
}

void RoleController::ChangeUserNameFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(MsgId::ID_CHANGE_USER_NAME,
                                   proto::ChangeUserNameReq{.userName = params.Get(kName)}, [] {
                                     CloseCurrent();
                                     LocalData::SetRoleRenamed();
                                   });
}

}  // namespace torvane
