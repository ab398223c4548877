// The addresses of the operator's services (docs/settings.md). All are empty until `main` sets
// them, from `--settings FILE` or for the sandbox, and nothing is sent to an empty one.
//
//   Inst<Settings>() = Settings::Load(file);
//   for (const std::string& url : Inst<Settings>().GATEWAY_SERVER) ...
//
// Threads: main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

struct Settings {
  // Both throw std::runtime_error, with a line for the user, on anything they do not understand.
  static Settings Load(const std::filesystem::path& file);
  static Settings Parse(std::string_view json);
  // Every service at its usual path under one address such as "http://127.0.0.1:1024".
  static Settings ForHost(std::string_view baseUrl);

  // Tried in turn to find the home kingdom's server.
  std::vector<std::string> GATEWAY_SERVER;
  // The "sign" header of the gateway and resource list requests. Never log it.
  std::string GATEWAY_SIGN;
  // The resource list service, and the two bases of the version lists.
  std::vector<std::string> FLIST_PHP_URL;
  std::string FLIST_HOST;
  std::string FLIST_HOST2;
  // The base of resource downloads.
  std::string CDN_HOST;
  // The maintenance notice, once the language code is appended.
  std::string MAITAIN_URL;
  // Receives the check-points.
  std::string LOG_HOST;

  // Support: for everybody, for VIP players, and for those who play in Arabic.
  std::string EMAIL_ADDRESS;
  std::string VIP_EMAIL_ADDRESS;
  std::string ZHONGDONG_EMAIL_ADDRESS;
  // The game's page on a social network.
  std::string FACEBOOK_APK_URL;
  // The base of the user agreement and the privacy policy.
  std::string TERMS_HOST;

  // The store's name of this edition of the app, and the key that it reports to the attribution
  // service with. Without a key nothing is reported there.
  std::string APPLICATION_ID;
  std::string ATTRIBUTION_KEY;

  // The loading screen offers a choice of servers, and waits for the player to enter one.
  bool SELECT_SERVER = false;
  // Switches the developer panels on, and gives them a gateway and a resource list for tests.
  bool DEVELOPER = false;
  std::string GATEWAY_SERVER_TEST;
  std::string FLIST_PHP_URL_TEST;
  // The host that the developer panel's raw test connection reaches.
  std::string DEVELOPER_TEST_SERVER;
};

}  // namespace torvane
