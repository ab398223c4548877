/*
 * Measures the CPU cost of a crowded scene. The walker's model is registered from text first,
 * because the grid instantiates it by name; a camera is then placed to look at the origin. Each
 * timed pass steps the loop before collecting the draw list, and the counters describe the last
 * list collected.
 */
#include <benchmark/benchmark.h>

#include "base/registry.h"
#include "engine/camera.h"
#include "engine/draw/draw_list.h"
#include "engine/resources.h"

namespace torvane::engine {
namespace {

constexpr char kWalker[] = R"(<models>
  <model name="bench-walker"><animate with="bench-walk"/><box size="0.6 1.6"/></model>
  <animator name="bench-walk">
    <state name="walk" length="0.6" loop="1">
      <key move="0, 0 0.1 0, 0" rotate="0 0 5, 0 0 -5, 0 0 5"/>
      <event name="Step" at="0.3"/>
    </state>
  </animator>
</models>)";

class Wander : public Behaviour {
  void Update() override { GetNode().Rotate({0, 90 * Time::DeltaTime(), 0}); }
};

// 5,000 nodes, a fifth of them animated and moved by code: one frame's update, culling and draw
// list.
void ManyNodes(benchmark::State& state) {
  constexpr int kColumns = 100, kRows = 50;
  constexpr const char* kModels[] = {"bench-walker", "tree", "pine", "boulder", "house"};
  Resources::AddText("models/bench.xml", kWalker);
  for (int i = 0; i < kColumns * kRows; ++i) {
    Node& node = *Instantiate(kModels[i % std::size(kModels)]);
    // Centres the grid on the origin with 4 units between neighbours: node 0 stands at (-200, 0,
    // -100) and node 4999 at (196, 0, 96).
    node.SetPosition(Vector3(i % kColumns - kColumns / 2, 0, i / kColumns - kRows / 2) * 4.f);
    // Remainder 0 is also the walker's index in kModels, so the 1,000 nodes that turn are the
    // animated ones.
    if (i % std::size(kModels) == 0) node.AddComponent<Wander>();
  }
  Node& eye = CreateNode("eye");
  eye.tag = "MainCamera";
  eye.AddComponent<Camera>().fieldOfView = 20;
  eye.SetPosition({0, 238, -162});
  eye.LookAt(Vector3(0));

  DrawList list;
  for (auto _ : state) {
    Inst<Loop>().Step();
    list.CollectScene(16.f / 9);
  }
  state.counters["in view"] = static_cast<double>(list.instances.size());
  state.counters["batches"] = static_cast<double>(list.solid.size());
  EndRun();
}
BENCHMARK(ManyNodes)->Name("Scene/ManyNodes")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvane::engine
