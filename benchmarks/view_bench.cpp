// Opening views against the sandbox with no window: a view opened as a player's tap opens it, with
// the arguments of the survey's table, two frames (the second brings the sandbox's answer to what
// the view asked for when it opened), closed, and a frame after. `View/Sweep` measures every
// registered view so and prints them heaviest first; the `View/` cases measure the heaviest view
// of each feature, and whether the process grows with its openings.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/enum.h"
#include "base/params.h"
#include "base/registry.h"
#include "benchmarks/sandbox_game.h"
#include "engine/scene.h"
#include "tools/drive/view_survey.h"
#include "ui/scene_names.h"
#include "ui/scene_switch.h"
#include "ui/views.h"

namespace torvane {
namespace {

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The survey's row for a view: the arguments a player's tap gives it.
drive::SurveyArgs RowOf(ViewId view) {
  drive::SurveyArgs row{view};
  for (const auto& candidate : drive::SurveyTable()) {
    if (candidate.view == view) row = candidate;
  }
  return row;
}

// With ViewId::None, the same frames with no view: what the city costs and keeps meanwhile.
void OpenOnce(bench::SandboxGame& game, const drive::SurveyArgs& row, const Params& params) {
  if (row.view != ViewId::None) {
    row.window ? OpenWindow(row.view, params) : OpenFull(row.view, params);
  }
  game.StepFrame();
  game.StepFrame();
  CloseAll();
  game.StepFrame();
}

// Views that take the game out of the city when they open, or that only a running scene of its
// own can hold: the survey lists them as known.
bool LeavesTheCity(ViewId view) {
  return view == ViewId::LoadingView || view == ViewId::DragonCaveMainView ||
         view == ViewId::TeleportOtherHostProcessView;
}

// Every registered view, each opened a few times once it has been opened once; printed heaviest
// first, with the median and the slowest opening.
void Sweep(benchmark::State& state) {
  bench::SandboxGame game("views");
  game.Driver().Wait(2);
  constexpr int kTimes = 7;
  struct Figure {
    std::string view;
    double median, slowest;
  };
  std::vector<Figure> figures;
  for (auto _ : state) {
    for (const ViewId view : EnumValues<ViewId>()) {
      if (view == ViewId::None || !IsViewRegistered(view) || LeavesTheCity(view)) continue;
      const drive::SurveyArgs row = RowOf(view);
      Params params;
      try {
        params = drive::ParseArgs(row.args);
      } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", EnumName(view).c_str(), failure.what());
        continue;
      }
      CloseAll();
      game.Driver().Wait(0.5f);
      std::vector<double> times;
      try {
        OpenOnce(game, row, params);
        for (int time = 0; time < kTimes; ++time) {
          const double start = ThreadCpuMs();
          OpenOnce(game, row, params);
          times.push_back(ThreadCpuMs() - start);
        }
      } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", EnumName(view).c_str(), failure.what());
        continue;
      }
      std::ranges::sort(times);
      figures.push_back({std::string(EnumName(view)), times[kTimes / 2], times.back()});
      if (engine::Scenes::ActiveName() != kCityScene) {
        CloseAll();
        UICommon::GotoCity();
        game.Driver().WaitUntil([] { return engine::Scenes::ActiveName() == kCityScene; },
                                "the city", 60);
      }
    }
  }
  std::ranges::sort(figures, [](const Figure& a, const Figure& b) { return a.median > b.median; });
  for (const Figure& figure : figures) {
    std::fprintf(stderr, "%-36s %8.2f ms %8.2f ms\n", figure.view.c_str(), figure.median,
                 figure.slowest);
  }
  state.counters["views"] = static_cast<double>(figures.size());
  if (!figures.empty()) state.counters["heaviest ms"] = figures.front().median;
}

// One view opened and closed again and again; the resident memory must not grow with the openings.
void OpenView(benchmark::State& state, ViewId view) {
  bench::SandboxGame game(view == ViewId::None ? "none" : EnumName(view));
  game.Driver().Wait(2);
  const drive::SurveyArgs row = RowOf(view);
  const Params params = drive::ParseArgs(row.args);
  for (int warm = 0; warm < 1000; ++warm) OpenOnce(game, row, params);
  const double before = bench::ResidentMegabytes();
  int64_t openings = 0;
  for (auto _ : state) {
    OpenOnce(game, row, params);
    ++openings;
  }
  state.counters["openings"] = static_cast<double>(openings);
  bench::CountResidentGrowth(state, before, openings);
}

// The heaviest view of each feature, as the sweep found them over the established lord's city.
constexpr ViewId kHeaviest[] = {
    ViewId::MarchView,           // the march screen
    ViewId::TavernView,          // heroes: summoning (HeroView is the list, HeroDetailView one)
    ViewId::HeroView,            //
    ViewId::HeroDetailView,      //
    ViewId::MainRoleView,        // the lord
    ViewId::StoreroomView,       // the blacksmith
    ViewId::BagStoreView,        // the bag
    ViewId::MarketView,          // the shops
    ViewId::ShopNewView,         //
    ViewId::TreasureView,        //
    ViewId::DiamondBankView,     //
    ViewId::MainVipView,         // the VIP
    ViewId::UnionPrivilegeView,  // the alliance
    ViewId::UnionHomeView,       //
    ViewId::UnionMemberView,     //
    ViewId::MailHomeView,        // mail: the list
    ViewId::ShareReportView,     // a shared report
    ViewId::ChatView,            // chat
    ViewId::ActivityView,        // the events' hub
    ViewId::LuckyWheelView,      // the events' heaviest pages
    ViewId::UnionGMoAwardView,   //
    ViewId::BattlePassView,      //
    ViewId::JungleView,          // the dungeon
    ViewId::MainNobilityView,    // the kingdom
    ViewId::AurasView,           // the dragons
    ViewId::ArenaMainView,       // the arena
    ViewId::ChallengeAtkView,    // the campaign
    ViewId::AutoAppointView,     // the city: the castle's officers
    ViewId::CityBuffView,        // the city's boosts
    ViewId::MillMainView,        // the mill
    ViewId::TechnologyTreeView,  // research
    ViewId::MainQuestView,       // quests
    ViewId::MainView,            // the main screen
    ViewId::InviteView,          // settings
};

BENCHMARK(Sweep)->Name("View/Sweep")->Unit(benchmark::kMillisecond)->Iterations(1);

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("View/NoneOpened", OpenView, ViewId::None)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1000);
  for (const ViewId view : kHeaviest) {
    benchmark::RegisterBenchmark(("View/" + EnumName(view)).c_str(), OpenView, view)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1000);
  }
  return true;
}();

}  // namespace
}  // namespace torvane
