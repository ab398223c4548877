/*
 * Parses the command line, starts the local sandbox servers if the options call for them, and runs
 * the game's loop until it ends. Settings are applied between starting the sandbox and starting
 * the game, because the sandbox's URL is known only once it runs. Errors thrown on the way are
 * printed and give exit code 1.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "app/app.h"
#include "app/options.h"
#include "base/registry.h"
#include "engine/device.h"
#include "engine/loop.h"
#include "platform/links.h"
#include "sandbox/kept_sandbox.h"

namespace torvane::app {
namespace {

// Said before the sandbox starts and before the window's libraries print lines of their own.
void CheckDisplay() {
  // A driver named explicitly skips the check, since SDL has drivers that need no display.
  // Otherwise either an X11 or a Wayland display will do.
  const bool chosenDriver = std::getenv("SDL_VIDEODRIVER");
  if (!chosenDriver && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    throw std::runtime_error("Cannot open a window: there is no display");
  }
}

void Play(const Options& options) {
  CheckDisplay();
  engine::Device::Detect();
  const Path dataFolder = options.DataFolder();

  // Declared outside the branch so that the servers live until Play returns, past the loop and
  // EndRun. It stays null when playing on other servers.
  std::unique_ptr<sandbox::Sandbox> servers;
  if (options.UsesSandbox()) {
    servers = sandbox::StartKept(dataFolder / "server", options.newPlayer, options.hostileTexts);
  }
  options.ApplySettings(servers ? servers->web.BaseUrl() : "");

  auto& loop = Inst<engine::Loop>();
  loop.OpenWindow({.title = "Torvane"});
  Inst<platform::Links>().UseSystemHandler();
  Start({dataFolder, options.language});
  if (servers) ForgetMovedSandbox(servers->game.Port());
  loop.Run();
  EndRun();  // While the servers are still there.
}

}  // namespace
}  // namespace torvane::app

int main(int argc, char** argv) {
  CLI::App parser("Torvane, a strategy game. Without --settings it plays against a local sandbox.",
                  "torvane");
  torvane::app::Options options;
  options.AddTo(parser);
  // This macro returns from main by itself after --help, --version or a bad argument, so nothing
  // below runs then.
  CLI11_PARSE(parser, argc, argv);

  try {
    torvane::app::Play(options);
  } catch (const std::exception& error) {
    std::cerr << "torvane: " << error.what() << '\n';
    torvane::EndRun();
    return 1;
  }
}
