/*
 * Queues check-points and free texts, then sends them over HTTP from Update, at most one of each
 * per call. The public methods decide whether a point is still wanted, using flags kept in the
 * preferences, and DebugPoint does the queueing for all check-points. A point's headers are built
 * only when it leaves the queue.
 */
#include "core/log_manager.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "core/constants.h"
#include "core/local_player.h"
#include "core/pref_keys.h"
#include "core/settings.h"
#include "engine/prefs.h"
#include "platform/http.h"

namespace torvane {
namespace {

namespace Prefs = engine::Prefs;
using Headers = OrderedMap<std::string, std::string>;

constexpr char kMarkedPointsKey[] = "torvane_markpoints";

void Report(const std::string& address, std::string_view path, Headers headers) {
  // With no host set, the entry taken from the queue is dropped, so the queues still drain.
  if (address.empty()) return;
  platform::HttpClient request(address + std::string(path));
  request.Headers = std::move(headers);
  request.ConnectTimeout = request.ReadWriteTimeout = Constants::WWW_TIMEOUT;
  request.OnHttpClient();
}

}  // namespace

void LogManager::CheckLoginPoint(int ctype) {
  if (!Constants::LOG_CHECK_POINT || Prefs::GetInt(PlayerPrefKey::CHECK_POINT_DISABLE) == 1) return;
  DebugPoint(ctype, "");
  // Set after queueing, so the city point itself is still reported and later login points are not.
  if (ctype == CPTYPE_FIRST_ENTER_CITY_SCENE) Prefs::SetInt(PlayerPrefKey::CHECK_POINT_DISABLE, 1);
}

void LogManager::MarkPoint(int ctype) {
  std::vector<std::string> marked = CommaList(Prefs::GetString(kMarkedPointsKey));
  if (std::ranges::count(marked, ToText(ctype)) > 0) return;
  DebugPoint(ctype, "");
  marked.push_back(ToText(ctype));
  const std::string joined = Join(marked, ",");
  LogDebug("+++++++++++++++++++++++ save marked porint = {0}", joined);
  // The point is recorded when queued, not when delivered, so a failed request is not repeated.
  Prefs::SetString(kMarkedPointsKey, joined);
}

void LogManager::DebugPoint(int ctype, std::string message) {
  const Ref<LocalPlayer> player = Find<LocalPlayer>();
  // The uid is read now and not at sending, so a point made before login keeps 0 even if it leaves
  // after.
  logRequestQueue_.Enqueue({player ? player->Uid() : 0, ctype, std::move(message)});
}

void LogManager::SendCannotLoginLog(std::string text) {
  debuglogRequestQueue_.Enqueue(std::move(text));
}

void LogManager::Update() {
  const Settings& settings = Inst<Settings>();
  if (logRequestQueue_.Count() > 0) {
    const CheckData point = logRequestQueue_.Dequeue();
    Headers headers{{"torvaneuid", ToText(point.uid)},
                    {"checkpoint", ToText(point.ctype)},
                    {"gameversion", Constants::GAME_VERSION}};
    // The header is present only for points with a message.
    if (!point.message.empty()) headers["gameMessage"] = point.message;
    Report(settings.LOG_HOST, "", std::move(headers));
  }
  if (debuglogRequestQueue_.Count() > 0) {
    Report(settings.FLIST_HOST, "/doMark.php", {{"debuglog", debuglogRequestQueue_.Dequeue()}});
  }
}

}  // namespace torvane
