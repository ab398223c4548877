// A frame of a scrolling virtual list should cost the same however long the list is.
#include <benchmark/benchmark.h>

#include "base/format.h"
#include "base/registry.h"
#include "engine/draw/canvas.h"
#include "toolkit/toolkit.h"

namespace torvane::toolkit {
namespace {

constexpr float kPixelsPerFrame = 30;
// The rows' texts repeat, so that both lists rasterise the same and only the list itself differs.
constexpr int kDistinctTexts = 100;

void Scroll(benchmark::State& state, int rows) {
  Component& screen = Create(RunOwner(), {"sampler", "Screen"});
  GetRoot().AddChild(screen);
  List& list = screen.Child("quests");
  list.SetVirtual();
  list.SetRenderer(RunOwner(), [](int index, Component& row) {
    row.GetChild("title").SetText(Format("Defeat {0} monsters", index % kDistinctTexts));
  });
  list.SetNumItems(rows);

  ScrollPane& pane = list.GetScrollPane();
  engine::Loop& loop = Inst<engine::Loop>();
  engine::Canvas canvas;
  float speed = kPixelsPerFrame;
  for (auto _ : state) {
    if (speed > 0 ? pane.IsAtEnd() : pane.IsAtStart()) speed = -speed;
    pane.SetPosition(pane.Position() + Vector2(0, speed));
    loop.Step();
    canvas.Reset(loop.ScreenSize());
    GetRoot().Render(canvas);
  }
  EndRun();
}

BENCHMARK_CAPTURE(Scroll, short, 100)->Name("List/ScrollShort");
BENCHMARK_CAPTURE(Scroll, long, 10'000)->Name("List/ScrollLong");

}  // namespace
}  // namespace torvane::toolkit
