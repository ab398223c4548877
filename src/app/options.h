// The game's command line, which `torvane-drive` takes too.
#pragma once

#include <string>

#include "base/files.h"

namespace CLI {
class App;
}

namespace torvane::app {

struct Options {
  // The parser writes to this object, which must outlive it.
  void AddTo(CLI::App& parser);

  bool UsesSandbox() const { return settings.empty(); }
  // Each kind of player has a folder under --data-dir, or else under the device's data folder, so
  // that a sandbox's passport and tables never meet a real server.
  Path DataFolder() const;
  // Fills Inst<Settings>(): from the file, or else for the sandbox at that address. Throws
  // std::runtime_error, with a line for the user.
  void ApplySettings(const std::string& sandboxUrl) const;

  Path settings;
  Path dataDir;
  std::string language;
  bool newPlayer = false;
  bool hostileTexts = false;  // sandbox/residents_hostile.h
  bool developer = false;
};

}  // namespace torvane::app
