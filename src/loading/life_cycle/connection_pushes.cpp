/*
 * Ends the session when the server says so. Registration ties two server pushes to their handlers;
 * each handler closes the pending request and raises an alert whose callback quits the game or
 * loads it again.
 */
#include "loading/life_cycle/connection_pushes.h"

#include "core/game_system.h"
#include "engine/scene.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/ports/guide.h"
#include "ui/scene_names.h"
#include "ui/scene_switch.h"

namespace torvane::loading {

void ConnectionPushes::RegisterNotifiaction() {
  auto& net = Inst<NetworkManager>();
  net.RegisterNotificationHandler(this, MsgId::ID_KICK_OUT_NOTIFY, &ConnectionPushes::KickedOut);
  net.RegisterNotificationHandler(this, MsgId::ID_CONFIG_CHANGE_NOTIFY,
                                  &ConnectionPushes::KickedOutSinceGameConfigChange);
}

void ConnectionPushes::KickedOut() {
  auto& connection = Inst<Connection>();
  // std::exchange sets the flag and returns its old value, so a second push stops here. While
  // loading or teleporting, the short circuit returns before the flag is touched, so a later push
  // can still raise the alert.
  if (connection.IsLoadingingOrTeleporting || std::exchange(kickAlert_, true)) return;
  if (const auto guide = Find<GuidePort>()) guide->CloseGuide();
  connection.EndRequest();
  Inst<NetworkManager>().BornSocketReset();
  Alert(MessageKey::Common_kickOut, {this, &GameSystem::Quit});
  connection.DisAbleHeart();
}

void ConnectionPushes::KickedOutSinceGameConfigChange() {
  Inst<Connection>().EndRequest();
  Alert(MessageKey::Common_gameUpdate, {this, [] {
                                          // Looked up when the callback runs, not when the push
                                          // arrives, because the scene may have changed meanwhile.
                                          const bool loading =
                                              engine::Scenes::ActiveName() == kLoadScene;
                                          loading ? LoadScene(kLoadScene) : UICommon::GotoLoading();
                                        }});
}

}  // namespace torvane::loading
