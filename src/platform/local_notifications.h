// The device's local reminders, and the events of its push messaging service.
//
//   Inst<platform::LocalNotifications>().Create("Train_1024", 300, "Your Militia are trained.");
//
// A desktop shows no reminder: it keeps what is scheduled, so that the game can be watched doing
// it. A reminder replaces the one of the same id. There is no push service on a desktop; whatever
// delivers its events calls onToken and onMessage.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"

namespace torvane::platform {

class LocalNotifications {
 public:
  struct Reminder {
    std::string id;
    int seconds = 0;
    std::string content;
    bool operator==(const Reminder&) const = default;
  };

  void Create(std::string id, int seconds, std::string content);
  void Cancel(std::string_view id);
  void ClearAll();

  // Oldest first.
  const std::vector<Reminder>& Scheduled() const { return scheduled_; }

  // The push service's id of this device, which the game server sends its pushes to. None on a
  // desktop.
  std::string registrationId;

  // A new push token, and the sender of a push message.
  Callback<void(const std::string& token)> onToken;
  Callback<void(const std::string& sender)> onMessage;

 private:
  std::vector<Reminder> scheduled_;
};

}  // namespace torvane::platform
