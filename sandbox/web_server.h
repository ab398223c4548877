// The sandbox's HTTP services on one loopback port: gateway, resource list, archives (with byte
// ranges), notices, terms and check-points.
//
//   web.PublishResources(7, zipBytes);
//   web.PublishBundle("prefab/castleappearance/46000001", 2, zipBytes);
//   web.Fail("/gatewayCall.php", 500);
//
// Threads: any.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace torvane::sandbox {

class WebServer {
 public:
  static constexpr const char* kGatewayPath = "/gatewayCall.php";
  static constexpr const char* kResourceListPath = "/flistCall.php";
  static constexpr const char* kCheckPointPath = "/checkpoint.php";
  static constexpr const char* kDebugLogPath = "/doMark.php";
  static constexpr const char* kArchivesPath = "/torvane";
  static constexpr const char* kBundleListPath = "/torvane-prefab-Android.flist";

  using Headers = std::map<std::string, std::string>;

  // Port 0 picks a free one. Throws when the port is taken. The home kingdom's server listens on
  // `gamePort`, the others' on `otherKingdoms`, by kingdom.
  WebServer(uint16_t port, uint16_t gamePort, std::map<std::string, uint16_t> otherKingdoms = {});
  ~WebServer();

  uint16_t Port() const;
  // "http://127.0.0.1:<port>", the base of every endpoint.
  std::string BaseUrl() const;

  // Until this is called, the list names an empty archive and clients download nothing.
  void PublishResources(int version, std::string zip);
  // An archive that brings `fromVersion` up to the published one.
  void PublishDifference(int fromVersion, std::string zip);
  // A model bundle for clients to fetch on demand, as an archive that holds `directory`.torvane;
  // it replaces the one of that directory. The bundles of sandbox/bundles/ are published at first.
  void PublishBundle(const std::string& directory, int version, std::string zip);

  // The JSON array of notices, for every language.
  void SetNotices(std::string json);

  // Answers `path` with this body or status in place of the usual, until Restore.
  void Serve(const std::string& path, std::string body);
  void Fail(const std::string& path, int status);
  // The usual answer, but the connection breaks halfway through it.
  void Interrupt(const std::string& path);
  void Restore(const std::string& path);

  // The headers of each request for `path`, oldest first, out of the last thousand.
  std::vector<Headers> Received(const std::string& path) const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace torvane::sandbox
