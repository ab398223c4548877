// A long session: the player changes language again and again, and the connection is lost and made
// again, each time through the loading scene and the server's tables. What the process holds at the
// end must not grow with the number of times. Run each count in a process of its own:
//
//   ./bench --benchmark_filter='^Memory/Session/30$'
//   ./bench --benchmark_filter='^Memory/Session/300$'
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "benchmarks/sandbox_game.h"
#include "core/locale.h"
#include "engine/scene.h"
#include "sandbox/game_server.h"
#include "ui/confirm.h"
#include "ui/scene_names.h"

namespace torvane {
namespace {

constexpr float kSeconds = 120;

void BackInTheCity(bench::SandboxGame& game) {
  auto& driver = game.Driver();
  driver.WaitUntil([] { return engine::Scenes::ActiveName() == kLoadScene; }, "the loading scene",
                   kSeconds);
  driver.WaitUntil([] { return engine::Scenes::ActiveName() == kCityScene; }, "the city", kSeconds);
  driver.Wait(2);  // The city's views open, and the pushes after login arrive.
}

void SwitchLanguage(bench::SandboxGame& game, int turn) {
  Inst<LocaleManager>().ChangeLanguage(turn % 2 == 0 ? "ar" : "en");
  BackInTheCity(game);
}

// The server closes the connection; the player answers the prompt.
void Reconnect(bench::SandboxGame& game) {
  game.Servers()->CloseConnections();
  game.Driver().WaitUntil([] { return IsPromptShown(Prompt::Reconnect); }, "the reconnect prompt",
                          kSeconds);
  game.Driver().Tap("yesBtn");
  BackInTheCity(game);
}

// `range(0)` language switches, with a reconnect after every third.
void Session(benchmark::State& state) {
  bench::SandboxGame game("session");
  game.Driver().Wait(2);
  const double start = bench::ResidentMegabytes();
  const auto switches = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int turn = 0; turn < switches; ++turn) {
      SwitchLanguage(game, turn);
      if (turn % 3 == 2) Reconnect(game);
    }
  }
  state.counters["resident MB at start"] = start;
  state.counters["resident MB"] = bench::ResidentMegabytes();
  state.counters["heap MB"] = static_cast<double>(mallinfo2().uordblks) / (1 << 20);
}

BENCHMARK(Session)
    ->Name("Memory/Session")
    ->Arg(30)
    ->Arg(300)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace torvane
