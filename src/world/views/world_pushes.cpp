// The world's own pushes.
#include "world/views/world_pushes.h"

#include "core/locale.h"
#include "net/network_manager.h"
#include "ui/confirm.h"
#include "ui/scene_switch.h"
#include "world/scene/world_scene_logic.h"

namespace torvane::world {
namespace {

// The server has knocked the player's city to another place.
void BeatedToFly() {
  ConfirmTip(LocaleText(LocaleKey::Notify_beatFly),
             {RunOwner(),
              [] {
                if (Find<WorldSceneLogic>()) {
                  UICommon::GotoMapWhenBeatedFly();
                }
              }},
             true);
}

}  // namespace

void RegisterWorldPushes() {
  Inst<NetworkManager>().RegisterNotificationHandler(RunOwner(), MsgId::ID_CITY_TRANSFER_NOTIFY,
                                                     &BeatedToFly);
}

}  // namespace torvane::world
