/*
 * Keeps reminders in the order they were created, at most one per id, because Create cancels the
 * earlier one before it appends.
 */
#include "platform/local_notifications.h"

#include <algorithm>

namespace torvane::platform {

void LocalNotifications::Create(std::string id, int seconds, std::string content) {
  // Must come before the move below, which empties id.
  Cancel(id);
  scheduled_.push_back({std::move(id), seconds, std::move(content)});
}

void LocalNotifications::Cancel(std::string_view id) {
  std::erase_if(scheduled_, [id](const Reminder& reminder) { return reminder.id == id; });
}

void LocalNotifications::ClearAll() { scheduled_.clear(); }

}  // namespace torvane::platform
