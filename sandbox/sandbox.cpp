/*
 * Runs the game and web servers together, with a thread that ticks the game every 50 milliseconds
 * or so unless a clock is given.
 */
#include "sandbox/sandbox.h"

#include <chrono>

namespace torvane::sandbox {
namespace {

constexpr std::chrono::milliseconds kTickPeriod{50};

}  // namespace

Sandbox::Sandbox(const Options& options)
    : game(options.game), web(options.webPort, game.Port(), game.OtherKingdomPorts()) {
  if (options.game.clock) return;
  // As the last member, the thread is stopped and joined before `game` is destroyed.
  ticker_ = std::jthread([this](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      std::this_thread::sleep_for(kTickPeriod);
      game.Tick();
    }
  });
}

}  // namespace torvane::sandbox
