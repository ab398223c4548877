/*
 * Answers questions about the machine from one shared Facts record, which starts with fixed
 * values. Detect() replaces them with what the system reports, and the setters overwrite single
 * ones at any time. The network is the exception: once detected, it is probed afresh on each
 * question, until a setter fixes it again. The data folder is created only when it is asked for.
 */
#include "engine/device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <optional>

#include "base/files.h"
#include "base/registry.h"

namespace torvane::engine::Device {
namespace {

namespace fs = std::filesystem;

// By the start of the locale's name; the first that fits holds.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"zh_TW", "ChineseTraditional"},
    {"zh_HK", "ChineseTraditional"},
    {"zh", "ChineseSimplified"},
    {"C", "English"},
    {"POSIX", "English"},
    {"en", "English"},
    {"ar", "Arabic"},
    {"cs", "Czech"},
    {"da", "Danish"},
    {"de", "German"},
    {"el", "Greek"},
    {"es", "Spanish"},
    {"fi", "Finnish"},
    {"fr", "French"},
    {"he", "Hebrew"},
    {"hu", "Hungarian"},
    {"id", "Indonesian"},
    {"it", "Italian"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"nb", "Norwegian"},
    {"nl", "Dutch"},
    {"pl", "Polish"},
    {"pt", "Portuguese"},
    {"ro", "Romanian"},
    {"ru", "Russian"},
    {"sv", "Swedish"},
    {"th", "Thai"},
    {"tr", "Turkish"},
    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
};

struct Facts {
  // Empty means that Reachability() probes the interfaces on each call.
  std::optional<NetworkReachability> reachability = NetworkReachability::LocalNetwork;  // or ask
  std::string model = "Desktop";
  std::string language = "English";
  fs::path dataFolder;
  std::optional<TempFolder> temporaryFolder;
};

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  // A variable that is not set reads as an empty one, which spares callers the null check.
  return value ? value : "";
}

// The loopback interface counts as a local network, since the servers may be on this machine.
NetworkReachability ProbeNetwork() {
  ifaddrs* interfaces = nullptr;
  // If the interfaces cannot be listed, the game is taken to be online.
  if (getifaddrs(&interfaces) != 0) return NetworkReachability::LocalNetwork;
  bool loopback = false, mobile = false, local = false;
  for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
    // An interface may have no address, and the family check below would then read through null.
    if (!entry->ifa_addr || !(entry->ifa_flags & IFF_RUNNING)) continue;
    if (entry->ifa_addr->sa_family != AF_INET && entry->ifa_addr->sa_family != AF_INET6) continue;
    const bool isModem = std::string_view(entry->ifa_name).starts_with("ww");
    (entry->ifa_flags & IFF_LOOPBACK ? loopback : isModem ? mobile : local) = true;
  }
  freeifaddrs(interfaces);
  // Mobile data is reported only when nothing else is up: a modem next to a running Ethernet
  // interface gives LocalNetwork, while a modem and loopback give MobileData.
  if (mobile && !local) return NetworkReachability::MobileData;
  return local || loopback ? NetworkReachability::LocalNetwork : NetworkReachability::NotReachable;
}

}  // namespace

void Detect() {
  Facts& facts = Inst<Facts>();
  facts.reachability.reset();
  if (utsname system; uname(&system) == 0) {
    facts.model = std::string(system.sysname) + " " + system.machine;
  }
  for (const char* variable : {"LANG", "LC_MESSAGES", "LC_ALL"}) {  // each overrides the last
    // An empty variable counts as unset and leaves the earlier choice. With LANG=de_DE and
    // LC_ALL=fr_FR the result is French.
    if (!Environment(variable).empty()) facts.language = LanguageOfLocale(Environment(variable));
  }
  // A folder set before detection is kept.
  if (!facts.dataFolder.empty()) return;
  // A relative path is passed over. If HOME gives no absolute path either, the folder stays empty
  // and DataFolder() falls back to a temporary one.
  if (const fs::path dataHome = Environment("XDG_DATA_HOME"); dataHome.is_absolute()) {
    facts.dataFolder = dataHome / "torvane";
  } else if (const fs::path home = Environment("HOME"); home.is_absolute()) {
    facts.dataFolder = home / ".local/share/torvane";
  }
}

NetworkReachability Reachability() {
  const auto& fixed = Inst<Facts>().reachability;
  return fixed ? *fixed : ProbeNetwork();
}

std::string Model() { return Inst<Facts>().model; }
std::string SystemLanguage() { return Inst<Facts>().language; }

fs::path DataFolder() {
  Facts& facts = Inst<Facts>();
  if (facts.dataFolder.empty()) {
    // Made on the first request and then kept in the record, so later calls return the same
    // folder.
    if (!facts.temporaryFolder) facts.temporaryFolder.emplace();
    return facts.temporaryFolder->path();
  }
  // True only when a folder was newly made, so the permissions are set once, on creation.
  if (std::error_code error; fs::create_directories(facts.dataFolder, error)) {
    fs::permissions(facts.dataFolder, fs::perms::owner_all, error);
  }
  return facts.dataFolder;
}

void SetReachability(NetworkReachability value) { Inst<Facts>().reachability = value; }
void SetSystemLanguage(std::string language) { Inst<Facts>().language = std::move(language); }
void SetDataFolder(fs::path folder) { Inst<Facts>().dataFolder = std::move(folder); }

std::string LanguageOfLocale(std::string_view locale) {
  for (const auto& [code, name] : kLanguages) {
    // The code must end where the locale ends or at a separator. "zh_CN.UTF-8" fits "zh", because
    // the first separator from index 2 on is at 2, but "eng" does not fit "en", because its end is
    // at 3. The regional entries must stand before plain "zh", which would otherwise match "zh_TW"
    // too.
    const bool isWhole =
        std::min(locale.find_first_of("_.@", code.size()), locale.size()) == code.size();
    if (locale.starts_with(code) && isWhole) return std::string(name);
  }
  return "Unknown";
}

}  // namespace torvane::engine::Device
