/*
 * Everything a feature registers ends up in the shared Handlers that its Feature refers to, and
 * nothing is run here. Seeds, logins, lazy logins, deed listeners, givers and users are appended
 * to lists, so they stay in the order of registration. Timers, acts, requests and guest requests
 * are keyed and go through AddOnce, which refuses a second handler for a key. Followers and
 * watchers are keyed too but skip that check.
 */
#include "sandbox/feature.h"

#include <stdexcept>

#include "sandbox/server/handlers.h"

namespace torvane::sandbox {
namespace {

// `emplace` leaves an entry that is already there untouched and reports false, so a clash throws
// during registration instead of one feature quietly taking another's place. `name` serves the
// message alone.
template <class Map, class Key, class Handler>
void AddOnce(Map& map, const Key& key, Handler handler, std::string_view name) {
  if (!map.emplace(key, std::move(handler)).second) {
    throw std::logic_error("two sandbox features handle " + std::string(name));
  }
}

}  // namespace

void Feature::Seed(Step step) { handlers_.seeds.push_back(std::move(step)); }
void Feature::SeedLord(Step step) { handlers_.lordSeeds.push_back(std::move(step)); }
void Feature::SeedBeginner(Step step) { handlers_.beginnerSeeds.push_back(std::move(step)); }
void Feature::SeedLast(Step step) { handlers_.lastSeeds.push_back(std::move(step)); }
void Feature::OnLogin(Step step) { handlers_.logins.push_back(std::move(step)); }

void Feature::OnLazyLogin(std::function<void(Player&, proto::LazyLoginDataResp&)> fill) {
  handlers_.lazyLogins.push_back(std::move(fill));
}

void Feature::OnDeed(std::function<void(Player&, const Deed&)> listener) {
  handlers_.deeds.push_back(std::move(listener));
}

void Feature::OnTimer(const std::string& name, std::function<void(Player&, int64_t)> finish) {
  AddOnce(handlers_.timers, name, std::move(finish), name);
}

void Feature::OnUse(std::function<bool(Player&, const std::string&, int)> use) {
  handlers_.users.push_back(std::move(use));
}

void Feature::OnGive(std::function<bool(Player&, const std::string&, int64_t)> give) {
  handlers_.givers.push_back(std::move(give));
}

void Feature::OnAct(const std::string& name, std::function<bool(Player&, int64_t)> act) {
  AddOnce(handlers_.acts, name, std::move(act), "the act " + name);
}

void Feature::AddRequest(MsgId id, BytesHandler handler) {
  AddOnce(handlers_.requests, id, std::move(handler), EnumName(id));
}

void Feature::AddGuestRequest(MsgId id, GuestBytesHandler handler) {
  AddOnce(handlers_.guestRequests, id, std::move(handler), EnumName(id));
}

// A second follower of the same id raises no error, unlike a second handler in AddRequest.
void Feature::AddFollower(MsgId id, BytesHandler handler) {
  handlers_.followers.emplace(id, std::move(handler));
}

void Feature::AddWatcher(std::string_view type,
                         std::function<void(Player&, const RecordChange&)> watcher) {
  handlers_.watchers.emplace(type, std::move(watcher));
}

}  // namespace torvane::sandbox
