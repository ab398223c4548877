// torvane-sandbox: the stand-in servers as a program of their own.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "sandbox/sandbox.h"

// The exit code is 0 after a stop signal and 1 when an exception reaches the handler below; a
// command line that does not parse ends the program earlier, with CLI11's own code.
int main(int argc, char** argv) {
  using namespace torvane::sandbox;

  Options options;
  std::string saveFolder;
  CLI::App app("Runs local stand-ins for the gateway, the resource host and the game server.");
  app.add_option("--web-port", options.webPort, "HTTP port (default: any free one)");
  app.add_option("--game-port", options.game.port, "Game server port (default: any free one)");
  app.add_option("--save", saveFolder, "Folder for the players' state (default: not saved)");
  app.add_flag("--new-player", options.game.newPlayer, "Play a beginner, not an established lord");
  app.add_flag("--busy-lord", options.game.busyLord,
               "Start a new lord with jobs under way: an upgrade, a heal, a forge, a dig, a rally "
               "and a rival's march on his city");
  app.add_option("--seed", options.game.seed, "Make other kingdoms, whose residents act otherwise");
  app.add_flag("--hostile-texts", options.game.hostileTexts,
               "Have a resident write markup, paths and long runs in every text");
  // The macro returns from main on a bad option or on --help, so no server has been built by then.
  CLI11_PARSE(app, argc, argv);
  options.game.saveFolder = saveFolder;

  // Blocked before any thread starts, so that only sigwait sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // New threads inherit the mask of the thread that makes them, so this one call covers those
  // started later.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    const Sandbox sandbox(options);
    std::cout << "Web services: " << sandbox.web.BaseUrl() << "\nGame server:  " << kHost << ':'
              << sandbox.game.Port() << "\nPress Ctrl+C to stop." << std::endl;
    int signal = 0;
    // A Ctrl+C during start-up stays pending and is taken here at once. Leaving the block then
    // destroys the sandbox before main returns.
    sigwait(&stopSignals, &signal);
  } catch (const std::exception& error) {
    std::cerr << "torvane-sandbox: " << error.what() << '\n';
    return 1;
  }
}
