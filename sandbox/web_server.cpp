/*
 * Runs a small HTTP server on its own thread that gives the client its host list, resource lists,
 * archives, notices and legal texts. The owner's calls change the published state under a mutex,
 * and Respond takes the same mutex for each request. A request is first noted, then answered from
 * an override for its path if there is one, or else by Route. The port is bound before the thread
 * starts, so the port and base URL are known as soon as construction ends.
 */
#include "sandbox/web_server.h"

#include <httplib.h>
#include <zip.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "base/encoding.h"
#include "base/format.h"
#include "base/json.h"
#include "sandbox/player.h"

namespace torvane::sandbox {
namespace {

constexpr size_t kWorkers = 3;
constexpr size_t kRequestsRemembered = 1000;
constexpr int kOk = 200;
constexpr int kNotFound = 404;
constexpr int kHostOpen = 1;

// How the server list names the other kingdoms' servers.
std::string ServerName(const std::string& kingdom) {
  // A kingdom without a name of its own is shown by its id.
  if (kingdom == kNeighbourKingdom) return "Ashmark";
  if (kingdom == kFarKingdom) return "Frostfen";
  return kingdom;
}
constexpr const char* kContentType = "application/octet-stream";

// A notice that has not ended also means maintenance, so the sandbox starts with none.
constexpr const char* kNoNotices = "[]";

constexpr const char* kUserAgreement =
    "You are playing in the sandbox, a stand-in for the game's servers that runs on this computer."
    "\n\nIts kingdom and its other lords are make-believe. Nothing here costs money, and nothing "
    "gained here counts on any other server.";
constexpr const char* kPrivacyPolicy =
    "The sandbox listens only on this computer and sends nothing anywhere else.\n\nIt keeps your "
    "progress in its save folder. Delete that folder to remove everything that it knows.";

// The name is also the last part of the download path, so what the lists announce and what Route
// looks for must be this same string. For a difference, the version is the one that it starts
// from. The defaults stand until PublishResources is called, with an empty zip.
struct Archive {
  int version = 1;
  std::string name = "full-1.zip";
  std::string zip = {};
};

// The directory identifies the bundle; publishing it again replaces the earlier one.
struct Bundle {
  std::string directory;
  Archive archive;
};

// An archive that holds each text under its name, as the client unpacks it.
std::string Zipped(const std::map<std::string, std::string>& entries) {
  zip_source_t* const memory = zip_source_buffer_create(nullptr, 0, 0, nullptr);
  // Closing the archive gives up its hold on the source. This extra reference keeps the buffer
  // alive so that the finished bytes can be read back, and zip_source_free below releases it.
  zip_source_keep(memory);
  zip_t* const archive = zip_open_from_source(memory, ZIP_TRUNCATE, nullptr);
  for (const auto& [name, text] : entries) {
    // The 0 leaves the text with its owner, and libzip does not copy it. It is read when the
    // archive is closed, so `entries` must live until then.
    zip_file_add(archive, name.c_str(), zip_source_buffer(archive, text.data(), text.size(), 0), 0);
  }
  // The archive is written into the memory source at this point, so the reading has to come after
  // it.
  zip_close(archive);
  std::string bytes;
  // If the source cannot be opened, the result is an empty string.
  if (zip_source_open(memory) == 0) {
    zip_source_seek(memory, 0, SEEK_END);
    // The position after seeking to the end is the size.
    bytes.resize(static_cast<size_t>(zip_source_tell(memory)));
    zip_source_seek(memory, 0, SEEK_SET);
    zip_source_read(memory, bytes.data(), bytes.size());
    zip_source_close(memory);
  }
  zip_source_free(memory);
  return bytes;
}

// The version goes out as text here, while Describe below gives it as a number. The update list is
// empty, so a bundle is offered whole. Size and checksum are worked out from the very bytes that
// Route sends.
Json DescribeBundle(const Bundle& bundle) {
  const Archive& archive = bundle.archive;
  const Json item = Json::Object{{"version", Format("{0}", archive.version)},
                                 {"name", archive.name},
                                 {"size", static_cast<int64_t>(archive.zip.size())},
                                 {"md5", Md5Hex(archive.zip)}};
  return Json::Object{
      {"bundlename", bundle.directory},
      {"versionList", Json::Object{{"fullzip", item}, {"updateList", Json::Array{}}}}};
}

Json Describe(const Archive& archive) {
  return Json::Object{{"buildcode", archive.version},
                      {"name", archive.name},
                      {"size", static_cast<int64_t>(archive.zip.size())},
                      {"md5", Md5Hex(archive.zip)}};
}

}  // namespace

const std::map<std::string, std::string>& BundleFiles();

// The port and base URL are set before the thread starts and then only read. The fields after the
// mutex are shared with the server's workers, so hold the mutex to touch them.
class WebServer::Impl {
 public:
  struct Reply {
    int status = kOk;
    std::string body = {};
  };

  // The order matters: options and the handler are set first, then the port is bound, and the
  // thread starts last.
  Impl(uint16_t wantedPort, uint16_t gamePort, std::map<std::string, uint16_t> otherKingdoms)
      : gamePort_(gamePort), otherKingdoms_(std::move(otherKingdoms)) {
    // The library takes ownership of the pool and deletes it.
    server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // An idle connection would hold a worker, and the shutdown with it.
    server_.set_keep_alive_max_count(1);
    server_.set_tcp_nodelay(true);
    // The library's default lets a second server share a port that is in use.
    server_.set_socket_options([](socket_t socket) {
      // SO_REUSEADDR alone allows a restart on a port whose old connections are still closing,
      // while a port that another server is listening on is refused.
      const int yes = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server_.Get(".*", [this](const auto& request, auto& response) { Respond(request, response); });

    // A wanted port of 0 takes any free one. Failure gives -1, which is why the field is an int
    // and not a uint16_t.
    port = wantedPort == 0                           ? server_.bind_to_any_port(kHost)
           : server_.bind_to_port(kHost, wantedPort) ? wantedPort
                                                     : -1;
    // Thrown before the thread exists, so there is nothing to join.
    if (port < 0) throw std::runtime_error(Format("cannot listen on port {0}", wantedPort));
    baseUrl = Format("http://{0}:{1}", kHost, port);
    thread_ = std::thread([this] {
      server_.listen_after_bind();
      // Lets the destructor's wait end even when listening stopped before it was seen running.
      ended_ = true;
    });
  }

  ~Impl() {
    // A stop that comes before the server runs is lost.
    while (!server_.is_running() && !ended_) std::this_thread::yield();
    // Makes listen_after_bind return, so that the join can finish. The thread uses this object and
    // must be gone before the members are.
    server_.stop();
    thread_.join();
  }

  int port = 0;
  std::string baseUrl;

  std::mutex mutex;
  Archive full;
  std::vector<Archive> differences;
  std::vector<Bundle> bundles;
  std::string notices = kNoNotices;
  std::map<std::string, Reply> overrides;
  std::set<std::string> interrupted;
  std::deque<std::pair<std::string, Headers>> received;

 private:
  void Respond(const httplib::Request& request, httplib::Response& response) {
    // Held through Route, which reads the published state without locking, so replies are prepared
    // one at a time even with several workers.
    const std::lock_guard lock(mutex);
    // At 1000 requests the oldest makes room. The request is noted before it is answered, so
    // planned failures and interrupted replies are remembered too.
    if (received.size() == kRequestsRemembered) received.pop_front();
    received.emplace_back(request.path, Headers(request.headers.begin(), request.headers.end()));

    const auto planned = overrides.find(request.path);
    const Reply reply = planned != overrides.end() ? planned->second : Route(request);
    // Left alone, the status becomes 200, or 206 with the range that was asked for.
    if (reply.status != kOk) response.status = reply.status;
    if (!interrupted.contains(request.path)) return response.set_content(reply.body, kContentType);
    // Announces the full size, sends half and then breaks off: of a body of 1000 bytes the client
    // gets 500. The body is copied into the lambda because it runs after this method has returned.
    response.set_content_provider(reply.body.size(), kContentType,
                                  [body = reply.body](size_t, size_t, httplib::DataSink& sink) {
                                    sink.write(body.data(), body.size() / 2);
                                    return false;
                                  });
  }

  Reply Route(const httplib::Request& request) const {
    const std::string& path = request.path;
    if (path == kGatewayPath) return {kOk, Gateway(request).Dump()};
    if (path == kResourceListPath) {
      // The client joins this address to an archive's name, which gives the path that `isAt` tests
      // below.
      const Json reply =
          Json::Object{{"retCode", 0}, {"cdn", baseUrl + kArchivesPath}, {"flist", ResourceList()}};
      return {kOk, reply.Dump()};
    }
    if (path == kBundleListPath) {
      Json::Array list;
      for (const Bundle& bundle : bundles) list.push_back(DescribeBundle(bundle));
      return {kOk, Json(Json::Object{{"bundlelist", std::move(list)}}).Dump()};
    }
    if (path.ends_with(".flist")) return {kOk, ResourceList().Dump()};
    if (path == kCheckPointPath || path == kDebugLogPath) return {kOk, "ok"};
    if (path.find("/maintain.torvane.") != std::string::npos) return {kOk, notices};
    if (path.ends_with("/userAgreement")) return {kOk, kUserAgreement};
    if (path.ends_with("/privacyPolicy")) return {kOk, kPrivacyPolicy};

    // An archive is found only by its exact name, so one that has been replaced under another name
    // is answered with 404.
    const auto isAt = [&](const Archive& archive) {
      return path == Format("{0}/{1}", kArchivesPath, archive.name);
    };
    if (isAt(full)) return {kOk, full.zip};
    const auto difference = std::ranges::find_if(differences, isAt);
    if (difference != differences.end()) return {kOk, difference->zip};
    const auto bundle =
        std::ranges::find_if(bundles, [&](const Bundle& each) { return isAt(each.archive); });
    return bundle == bundles.end() ? Reply{kNotFound} : Reply{kOk, bundle->archive.zip};
  }

  // The home kingdom's server first, the one recommended to a newcomer.
  Json::Array Hosts() const {
    Json::Array hosts{Json::Object{{"kingdom", kKingdom},
                                   {"name", "Greenvale"},
                                   {"host", kHost},
                                   {"port", int{gamePort_}},
                                   {"status", kHostOpen},
                                   {"recommend", 1}}};
    for (const auto& [kingdom, port] : otherKingdoms_) {
      hosts.push_back(Json::Object{{"kingdom", kingdom},
                                   {"name", ServerName(kingdom)},
                                   {"host", kHost},
                                   {"port", int{port}},
                                   {"status", kHostOpen},
                                   {"recommend", 0}});
    }
    return hosts;
  }

  Json Gateway(const httplib::Request& request) const {
    // The home server is always in the list, so taking the front below is valid.
    const Json::Array hosts = Hosts();
    // The command comes in a request header, not in the path or query.
    const std::string command = request.get_header_value("command");
    if (command == "GET_QUICK_HOST_LIST") {
      return Json::Object{{"retCode", 0}, {"hostInfos", hosts}};
    }
    // A kingdom that is not in the list falls through to the next test, which names this command
    // again and answers with the home server.
    if (command == "GET_HOST_BY_KINGDOM") {
      const std::string kingdom = request.get_header_value("bornking");
      for (const auto& host : hosts) {
        if (host["kingdom"].AsString() == kingdom) {
          return Json::Object{{"retCode", 0}, {"hostInfo", host}};
        }
      }
    }
    if (command == "GET_KINGHOST" || command == "GET_QUICK_KINGHOST" ||
        command == "GET_HOST_BY_KINGDOM") {
      return Json::Object{{"retCode", 0}, {"hostInfo", hosts.front()}};
    }
    // An unknown command is refused in the JSON; the HTTP status remains 200.
    return Json::Object{{"retCode", -1}};
  }

  // Differences are listed in the order in which they were published.
  Json ResourceList() const {
    Json::Array updates;
    for (const auto& difference : differences) updates.push_back(Describe(difference));
    return Json::Object{{"fullzip", Describe(full)}, {"updateList", std::move(updates)}};
  }

  const uint16_t gamePort_;
  const std::map<std::string, uint16_t> otherKingdoms_;
  httplib::Server server_;
  std::atomic<bool> ended_ = false;
  std::thread thread_;
};

WebServer::WebServer(uint16_t port, uint16_t gamePort,
                     std::map<std::string, uint16_t> otherKingdoms)
    : impl_(std::make_unique<Impl>(port, gamePort, std::move(otherKingdoms))) {
  // The server is already running by now, and PublishBundle takes the mutex for each bundle. A
  // directory `ui/shop` would hold its text in the entry `ui/shop.torvane`.
  for (const auto& [directory, text] : BundleFiles()) {
    PublishBundle(directory, 1, Zipped({{directory + ".torvane", text}}));
  }
}
WebServer::~WebServer() = default;

// The cast loses nothing, since a negative port has already ended the construction with an
// exception.
uint16_t WebServer::Port() const { return static_cast<uint16_t>(impl_->port); }
std::string WebServer::BaseUrl() const { return impl_->baseUrl; }

// Replaces the full archive; version 7 is then served as full-7.zip.
void WebServer::PublishResources(int version, std::string zip) {
  const std::lock_guard lock(impl_->mutex);
  impl_->full = {version, Format("full-{0}.zip", version), std::move(zip)};
}

// Adds to the differences already published instead of replacing them.
void WebServer::PublishDifference(int fromVersion, std::string zip) {
  const std::lock_guard lock(impl_->mutex);
  impl_->differences.push_back({fromVersion, Format("from-{0}.zip", fromVersion), std::move(zip)});
}

void WebServer::PublishBundle(const std::string& directory, int version, std::string zip) {
  const std::lock_guard lock(impl_->mutex);
  std::string name = directory;
  // Slashes become dashes so that the name is a single path part: `ui/shop` at version 2 gives
  // bundle-ui-shop-2.zip.
  std::ranges::replace(name, '/', '-');
  Bundle bundle{directory, {version, Format("bundle-{0}-{1}.zip", name, version), std::move(zip)}};
  // Keeps one bundle per directory, whatever its version was.
  std::erase_if(impl_->bundles, [&](const Bundle& each) { return each.directory == directory; });
  impl_->bundles.push_back(std::move(bundle));
}

void WebServer::SetNotices(std::string json) {
  const std::lock_guard lock(impl_->mutex);
  impl_->notices = std::move(json);
}

void WebServer::Serve(const std::string& path, std::string body) {
  const std::lock_guard lock(impl_->mutex);
  impl_->overrides[path] = {kOk, std::move(body)};
}

// The body is left empty. Serve and Fail share one slot per path, so the later call wins.
void WebServer::Fail(const std::string& path, int status) {
  const std::lock_guard lock(impl_->mutex);
  impl_->overrides[path] = {status};
}

// Separate from Serve and Fail: whatever reply the path would get is cut short, until Restore is
// called.
void WebServer::Interrupt(const std::string& path) {
  const std::lock_guard lock(impl_->mutex);
  impl_->interrupted.insert(path);
}

// Lifts both the planned reply and the interruption, so the path goes back to Route.
void WebServer::Restore(const std::string& path) {
  const std::lock_guard lock(impl_->mutex);
  impl_->overrides.erase(path);
  impl_->interrupted.erase(path);
}

// Gives copies of the headers, oldest first. The limit on remembered requests is shared by all
// paths, so heavy traffic elsewhere can push out the ones asked for.
std::vector<WebServer::Headers> WebServer::Received(const std::string& path) const {
  const std::lock_guard lock(impl_->mutex);
  std::vector<Headers> requests;
  for (const auto& [requestPath, headers] : impl_->received) {
    if (requestPath == path) requests.push_back(headers);
  }
  return requests;
}

}  // namespace torvane::sandbox
