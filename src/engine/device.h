// What the game knows of the machine it runs on. There is no device identifier.
//
//   if (Device::Reachability() == NetworkReachability::NotReachable) ShowOffline();
//   Device::SetSystemLanguage("German");  // in a test
//
// Until `Detect` is called, which only the real program does, every answer is a fixed one, so that
// tests do not depend on the machine. Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace torvane::engine {

enum class NetworkReachability { NotReachable, MobileData, LocalNetwork };

namespace Device {

// Takes the language, the model and the data folder from the system, and follows its network.
void Detect();

NetworkReachability Reachability();
std::string Model();
// "English", "ChineseSimplified", "ChineseTraditional", "Russian" ... or "Unknown".
std::string SystemLanguage();
// Where the player's files go: $XDG_DATA_HOME/torvane once detected, and before that a temporary
// folder that is removed at the end of the run. It exists and only its owner can enter it.
std::filesystem::path DataFolder();

void SetReachability(NetworkReachability reachability);
void SetSystemLanguage(std::string language);
void SetDataFolder(std::filesystem::path folder);

// The name of the language of a POSIX locale such as "zh_TW.UTF-8".
std::string LanguageOfLocale(std::string_view locale);

}  // namespace Device
}  // namespace torvane::engine
