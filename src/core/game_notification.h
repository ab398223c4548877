// Announcements between parts of the client that do not know each other.
//
//   Inst<GameNotification>().AddObserver(NotificationType::ALERT_CHANGE, {this, &View::Refresh});
//   SendNotifiaction(NotificationType::SET_CENTER_POS, {{"xy", centre}});
//
// An observer ends with its owner. A notification without a bag arrives with an empty one.
//
// Threads: main thread only; the sockets post theirs to it.
#pragma once

#include <map>
#include <vector>

#include "base/enum.h"
#include "base/params.h"
#include "base/registry.h"

namespace torvane {

// The bag's keys are in quotes.
// clang-format off
TORVANE_ENUM(NotificationType, int32_t,
  REFRESH_STATIC_SHADOW,
  CONNECTED,                    // The login connection is up.
  RECONNECT,                    // Start again through the loading scene.
  LONG_TIME_IDLE,
  MAIN_BACKGROUND,              // "backgroundOption"
  PAN_GESTURE_DONE,             // The camera stopped, or a new pan took it.
  SET_CENTER_POS,               // "xy", or no bag after a castle move
  SCALE_GESTURE_DONE,
  ALERT_CHANGE,                 // The troops that march at the player changed.
  LAZY_LOGIN_COMPLETE,          // "response", or no bag when only a count changed
  CHECK_FORCE_GUIDE,            // "view", "msgId" or "sceneName"
  CHECK_TRIGGER_GUIDE,          // "view", "responseMsgId", or "guideId" "trigImmediately" "setView"
  UNION_ENTER_OR_EXIST,         // Alliance membership changed.
  WEAK_SOCKET_CONNECTED,        // "socketType"
  WEAK_SOCKET_CANNOT_CONNECT,   // "socketType"
  WEAK_SOCKET_CLOSE_BY_SERVER,
  TRANSFER_OHTERKINGHOST,       // "teleportStatus": "success" with "diffKingdom", or "fail"
  MY_BATTLE_RESULT,             // "unreadMail"
  REFRESH_WHEEL_LOTTERY_NOTIFY,
  UNION_MEMBERS_CHANGED,        // A member's place in the alliance changed, or a member left it.
  UNION_APPLIED,                // "unionId": an application waits for that alliance's answer.
  TEMPLE_CHANGED,               // The temple's holder or queen changed: its screen asks again.
  TEMPLE_TROOPS_CHANGED,        // "tempId" "reply": a temple garrison as the server now has it.
  UNION_CASTLE_CHANGED,         // "unionId" "castle": an alliance castle as the server now has it.
  ARENA_CHANGED,                // The arena's defence or opponents changed: its screen asks again.
  CASTLE_LOOK_FETCHED);         // "appearance": that look's own model has arrived.
// clang-format on

class GameNotification {
 public:
  using Observer = Callback<void(const Params&)>;

  // Does nothing if that method of that owner already observes the kind.
  void AddObserver(NotificationType notificationType, Observer action);
  // From every kind.
  void RemoveObserver(const Observer& action);
  void ClearObservers(NotificationType notificationType);

  // Calls, in the order they were added, those who observed the kind when the call began. An
  // exception reaches the sender, and the observers after it are not called.
  void SendNotifiaction(NotificationType notificationType, const Params& params = {});

 private:
  std::map<NotificationType, std::vector<Observer>> notifyMap_;
};

void SendNotifiaction(NotificationType notificationType, const Params& params = {});

}  // namespace torvane
