/*
 * Keeps a list of observers for each kind of notification and calls them synchronously, inside the
 * sender's own call. The free SendNotifiaction forwards to the shared instance.
 */
#include "core/game_notification.h"

#include <algorithm>

namespace torvane {

void GameNotification::AddObserver(NotificationType notificationType, Observer action) {
  std::vector<Observer>& observers = notifyMap_[notificationType];
  // Observers that have become empty are swept out only here and when one is removed, so the list
  // for a kind does not keep growing.
  std::erase_if(observers, [](const Observer& observer) { return !observer; });
  if (std::ranges::count(observers, action) == 0) observers.push_back(std::move(action));
}

void GameNotification::RemoveObserver(const Observer& action) {
  for (auto& [kind, observers] : notifyMap_) std::erase(observers, action);
  std::erase_if(notifyMap_, [](const auto& entry) { return entry.second.empty(); });
}

void GameNotification::ClearObservers(NotificationType notificationType) {
  notifyMap_.erase(notificationType);
}

void GameNotification::SendNotifiaction(NotificationType notificationType, const Params& params) {
  const auto entry = notifyMap_.find(notificationType);
  if (entry == notifyMap_.end()) return;
  // An observer may add or remove observers while it runs, which would invalidate a loop over the
  // live list.
  const std::vector<Observer> snapshot = entry->second;
  for (const Observer& observer : snapshot) observer(params);
}

void SendNotifiaction(NotificationType notificationType, const Params& params) {
  Inst<GameNotification>().SendNotifiaction(notificationType, params);
}

}  // namespace torvane
