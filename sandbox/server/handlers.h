// What the features have registered, and the call that makes them do so.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/wire_id.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {

struct Handlers {
  std::vector<Feature::Step> seeds, lordSeeds, beginnerSeeds, lastSeeds, logins;
  std::vector<std::function<void(Player&, proto::LazyLoginDataResp&)>> lazyLogins;
  std::map<MsgId, Feature::BytesHandler> requests;
  std::map<MsgId, Feature::GuestBytesHandler> guestRequests;
  std::multimap<MsgId, Feature::BytesHandler> followers;
  std::multimap<std::string, std::function<void(Player&, const RecordChange&)>> watchers;
  std::vector<std::function<void(Player&, const Deed&)>> deeds;
  std::map<std::string, std::function<void(Player&, int64_t)>> timers;
  std::vector<std::function<bool(Player&, const std::string&, int64_t)>> givers;
  std::vector<std::function<bool(Player&, const std::string&, int)>> users;
  std::map<std::string, std::function<bool(Player&, int64_t resident)>> acts;
};

// Calls the `Register...` of every file in sandbox/features/. The build writes its definition.
void RegisterFeatures(Feature& feature);

}  // namespace torvane::sandbox
