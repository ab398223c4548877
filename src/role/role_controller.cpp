#include "role/role_controller.h"

#include "config/tables/items.h"
#include "core/game_notification.h"
#include "core/music_utils.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/local_data.h"
#include "proto/city_records.h"
#include "proto/common.h"
#include "proto/lord.h"
#include "proto/march.h"
#include "rules/bag_common.h"
#include "ui/cost_confirm.h"
#include "ui/param_keys.h"
#include "ui/ports/world_scene.h"
#include "ui/scene_switch.h"

namespace torvane {

void RoleController::Register() {
  RegisterCommand(CommandType::CHANGE_USER_NAME, &RoleController::ChangeUserNameFunc);
  RegisterCommand(CommandType::TRANSFER, &RoleController::TransferFunc);
}

void RoleController::TransferFunc(const Params& params) {
  const proto::TransferReq request{.gid = params.Get(kGid),
                                   .kingdom = params.Get(kKingdom),
                                   .targetXy = params.Get(kTargetXy),
                                   .buyAndUse = params.Get(kBuyAndUse)};
  const auto send = [this, request] {
    HandleProcess<proto::CommonResp>(MsgId::ID_TRANSFER, request, [request] {
      if (request.gid == Config::GoodsIds().RandomTeleportId) {
        return UICommon::GotoMap(Data::City()->kingdom, kOwnCityXy, /*transferDone=*/true);
      }
      if (const auto world = Find<WorldScene>()) world->ExitPlaceMode();
      MusicUtils::PlaySound("deploy");
      SendNotifiaction(NotificationType::SET_CENTER_POS);
      // TODO(kingdom): the kingdom war alert when the new kingdom is a clash enemy in the fight,
      // and the world chat fetched anew, after a change of kingdom.
    });
  };
  if (!request.buyAndUse) return send();
  const auto shop = BagCommon::GetAnyShopItemByGid(request.gid);
  UICommon::ConfirmPayment(CostConfirmType::BUY, shop ? shop->Price : 0, {this, send});
}

void RoleController::ChangeUserNameFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(MsgId::ID_CHANGE_USER_NAME,
                                   proto::ChangeUserNameReq{.userName = params.Get(kName)}, [] {
                                     CloseCurrent();
                                     LocalData::SetRoleRenamed();
                                   });
}

}  // namespace torvane
