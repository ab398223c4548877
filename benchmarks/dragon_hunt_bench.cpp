// The dragon hunt against the sandbox: a frame of the running hunt, with its twenty dragons
// launched on their flights, the arrows shot about three times a second under gravity, the hits
// and the floating gains.
#include <benchmark/benchmark.h>

#include "activity/hunt/dragon_hunt_view.h"
#include "activity/hunt/param_keys.h"
#include "activity/param_keys.h"
#include "base/registry.h"
#include "benchmarks/sandbox_game.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "engine/loop.h"
#include "tools/drive/driver.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane {
namespace {

using activity::DragonTrainerActivityView;

// A shot about every third of a second of frames at the target rate.
constexpr int kFramesAShot = 10;

Ref<DragonTrainerActivityView> StartHunt(drive::Driver& driver) {
  const auto hero = MakePtr(*Data::Heros().front());
  SendCommand(CommandType::SEND_ENTER_TRAIN_DRAGON_GAME, {{kEid, std::string("80000021")},
                                                          {kEventId, int64_t{1030}},
                                                          {kEndTime, GameUtils::NowUTC() + 3600},
                                                          {activity::kHuntHeroId, hero->id},
                                                          {activity::kMedalScaleRate, 0.1f},
                                                          {activity::kSelectDataHero, hero}});
  driver.WaitUntil([] { return static_cast<bool>(GetCurrentView<DragonTrainerActivityView>()); },
                   "the hunt", 10);
  const auto hunt = GetCurrentView<DragonTrainerActivityView>();
  driver.WaitUntil([&] { return hunt->IsRunning() && hunt->FlyingDragons().size() >= 4; },
                   "dragons in the sky", 20);
  return hunt;
}

void Frames(benchmark::State& state, bool inWindow) {
  bench::SandboxGame game("hunt");
  const auto hunt = StartHunt(game.Driver());
  auto& loop = Inst<engine::Loop>();
  int frame = 0;
  game.Frames(state, inWindow, [&] {
    if (++frame % kFramesAShot != 0 || !hunt || !hunt->IsRunning()) return;
    const Vector2 screen = loop.ScreenSize();
    const float across = 0.2f + 0.5f * static_cast<float>(frame % 7) / 6;
    hunt->PanCallback(
        {.State = GestureState::ENDED_NOMOVE, .Position = {across * screen.x, 0.7f * screen.y}});
  });
}

void Frame(benchmark::State& state) { Frames(state, false); }
void InWindow(benchmark::State& state) { Frames(state, true); }

BENCHMARK(Frame)->Name("DragonHunt/Frame")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(InWindow)->Name("Window/DragonHunt")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace torvane
