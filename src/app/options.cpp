/*
 * Declares the command line's options and turns the parsed values into a data folder and the
 * global Settings. CLI11 writes into the members bound in AddTo, so the Options object must
 * outlive the parsing, and the other two methods make sense only after it.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include "base/registry.h"
#include "base/text.h"
#include "core/constants.h"
#include "core/settings.h"
#include "engine/device.h"

namespace torvane::app {

void Options::AddTo(CLI::App& parser) {
  parser.set_version_flag("--version", Format("Torvane {0}", Constants::GAME_VERSION));
  parser.failure_message([](const CLI::App* program, const CLI::Error& error) {
    return Format("{0}: {1} (see --help)\n", program->get_name(), error.what());
  });

  // Kept in a variable because the two sandbox flags below exclude it: giving either together with
  // --settings is a parse error.
  CLI::Option* const settingsOption =
      parser.add_option("--settings", settings, "Play on the servers that this JSON file names")
          ->type_name("FILE");
  parser.add_option("--data-dir", dataDir, "Keep preferences, downloads and saves here")
      ->type_name("DIR");
  parser.add_option("--language", language, "Switch the game to this language")
      ->type_name("CODE")
      ->check(CLI::IsMember(Split(Constants::SUPPORT_LANGUAGE, ',')));
  parser
      .add_flag("--new-player", newPlayer, "Play the sandbox's beginner, not its established lord")
      ->excludes(settingsOption);
  parser
      .add_flag("--hostile-texts", hostileTexts,
                "Have a resident of the sandbox write markup, paths and long runs in every text")
      ->excludes(settingsOption);
  parser.add_flag("--developer", developer, "Show the developer panels");
}

// Each way of playing gets its own subfolder, so their preferences and saves don't mix. Both
// sandbox flags together give "sandbox-beginner-hostile-texts", and play without the sandbox gives
// "online".
Path Options::DataFolder() const {
  const Path root = dataDir.empty() ? engine::Device::DataFolder() : dataDir;
  if (!UsesSandbox()) return root / "online";
  // The hostile resident lives in a kingdom of his own, which is seeded once.
  return root / Format("{0}{1}", newPlayer ? "sandbox-beginner" : "sandbox",
                       hostileTexts ? "-hostile-texts" : "");
}

void Options::ApplySettings(const std::string& sandboxUrl) const {
  // This replaces the whole Settings object, so the developer flag has to be applied afterwards.
  // The flag can only switch DEVELOPER on; without it the loaded value stands.
  Inst<Settings>() = UsesSandbox() ? Settings::ForHost(sandboxUrl) : Settings::Load(settings);
  if (developer) Inst<Settings>().DEVELOPER = true;
}

}  // namespace torvane::app
