#include "sandbox/feature.h"

#include <stdexcept>

#include "sandbox/server/handlers.h"

namespace torvane::sandbox {
namespace {

template <class Map, class Key, class Handler>
void AddOnce(Map& map, const Key& key, Handler handler, std::string_view name) {
  if (!map.emplace(key, std::move(handler)).second) {
    throw std::logic_error("two sandbox features handle " + std::string(name));
  }
}

}  // namespace

void Feature::Seed(Step step) { handlers.seeds.push_back(std::move(step)); }
void Feature::SeedLord(Step step) { handlers.lordSeeds.push_back(std::move(step)); }
void Feature::SeedBeginner(Step step) { handlers.beginnerSeeds.push_back(std::move(step)); }
void Feature::SeedLast(Step step) { handlers.lastSeeds.push_back(std::move(step)); }
void Feature::OnLogin(Step step) { handlers.logins.push_back(std::move(step)); }

void Feature::OnLazyLogin(std::function<void(Player&, proto::LazyLoginDataResp&)> fill) {
  handlers.lazyLogins.push_back(std::move(fill));
}

void Feature::OnDeed(std::function<void(Player&, const Deed&)> listener) {
  handlers.deeds.push_back(std::move(listener));
}

void Feature::OnTimer(const std::string& name, std::function<void(Player&, int64_t)> finish) {
  AddOnce(handlers.timers, name, std::move(finish), name);
}

void Feature::OnGive(std::function<bool(Player&, const std::string&, int64_t)> give) {
  handlers.givers.push_back(std::move(give));
}

void Feature::AddRequest(MsgId id, BytesHandler handler) {
  AddOnce(handlers.requests, id, std::move(handler), EnumName(id));
}

void Feature::AddGuestRequest(MsgId id, GuestBytesHandler handler) {
  AddOnce(handlers.guestRequests, id, std::move(handler), EnumName(id));
}

void Feature::AddFollower(MsgId id, BytesHandler handler) {
  handlers.followers.emplace(id, std::move(handler));
}

void Feature::AddWatcher(std::string_view type,
                         std::function<void(Player&, const RecordChange&)> watcher) {
  handlers.watchers.emplace(type, std::move(watcher));
}

}  // namespace torvane::sandbox
