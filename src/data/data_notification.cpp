/*
 * Calls the handlers registered for a kind of data, within the call that sends the notice. Three
 * maps, one for each handler signature, hold the handler lists by kind, and the public methods
 * pass their map to the shared Add, Remove and Send. A kind is in a map only while its list has
 * entries, and HasBeforeChangeObservers relies on that.
 */
#include "data/data_notification.h"

#include <algorithm>

#include "base/guard.h"

namespace torvane {
namespace {

template <class Handler>
using Channel = std::map<DataType, std::vector<Handler>>;

// Sweeps only the lists of the given kinds. Without the sweep they would grow with each screen
// that came and went without removing its handler.
template <class Handler>
void Add(Channel<Handler>& channel, const DataNotification::Kinds& kinds, const Handler& handler) {
  for (const DataType kind : kinds) {
    std::vector<Handler>& handlers = channel[kind];
    std::erase_if(handlers, [](const Handler& other) { return !other; });  // Their owners are dead.
    handlers.push_back(handler);
  }
}

// Erases the first match in each kind, so a handler added twice for one kind is still called once.
template <class Handler>
void Remove(Channel<Handler>& channel, const Handler& handler) {
  for (auto& [kind, handlers] : channel) {
    const auto found = std::find(handlers.begin(), handlers.end(), handler);
    if (found != handlers.end()) handlers.erase(found);
  }
  std::erase_if(channel, [](const auto& entry) { return entry.second.empty(); });
}

template <class Handler, class... Args>
void Send(const Channel<Handler>& channel, DataType kind, const Args&... args) {
  const auto found = channel.find(kind);
  if (found == channel.end()) return;
  // Without the copy, a handler that adds another could make the vector reallocate under the loop.
  const std::vector<Handler> handlers = found->second;  // They may add and remove handlers.
  for (const Handler& handler : handlers) Guarded([&] { handler(kind, args...); });
}

}  // namespace

void DataNotification::AddObservers(const Kinds& kinds, const ChangeHandler& handler) {
  Add(notifyMap_, kinds, handler);
}

void DataNotification::AddBeforeChangeObservers(const Kinds& kinds,
                                                const BeforeChangeHandler& handler) {
  Add(beforeChangeMap_, kinds, handler);
}

void DataNotification::AddDeleteNotObservers(const Kinds& kinds, const DeleteHandler& handler) {
  Add(deleteNotMap_, kinds, handler);
}

void DataNotification::RemoveObserver(const ChangeHandler& handler) { Remove(notifyMap_, handler); }

void DataNotification::RemoveBeforeChangeObserver(const BeforeChangeHandler& handler) {
  Remove(beforeChangeMap_, handler);
}

void DataNotification::RemoveDeleteObserver(const DeleteHandler& handler) {
  Remove(deleteNotMap_, handler);
}

void DataNotification::SendDataChange(DataType kind) { Send(notifyMap_, kind); }

void DataNotification::SendBeforeDataChange(DataType kind, const Params& params) {
  Send(beforeChangeMap_, kind, params);
}

void DataNotification::SendDataDelete(DataType kind, int64_t id) { Send(deleteNotMap_, kind, id); }

}  // namespace torvane
