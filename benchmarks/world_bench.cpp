// The engine under the loads of the world map and of a battle, in scenes made up here from models
// of their own: one frame's updates, animation, culling and draw list, with no window and nothing
// rasterised.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>

#include "base/registry.h"
#include "benchmarks/window_frames.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/draw/draw_list.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/visuals.h"
#include "toolkit/text/text_layout.h"

namespace torvane::engine {
namespace {

constexpr char kModels[] = R"(<models>
  <model name="bench-land" color="grass">
    <plane size="10" vary="0.04"/>
  </model>
  <model name="bench-castle" tag="Castle" level="1">
    <collider size="6 4 6"/>
    <use model="house" w="3+level"/>
    <mirror><use model="tower" at="2.5 0 2" h="3"/></mirror>
    <use name="levelInfo" model="flag" at="0 4 0" color="red"/>
  </model>
  <model name="bench-mine" tag="Mine">
    <collider size="5 2 5"/>
    <box size="4 1.2 3" color="stone" vary="0.05"/>
    <pyramid size="2 1.4 2" at="0 1.2 0" color="woodDark"/>
    <group name="sail" at="1.5 1.5 -1.6" spin="0 0 90"><box size="3 0.2 0.1" color="wood"/></group>
  </model>
  <model name="bench-monster" tag="Monster">
    <animate with="bench-fighter"/>
    <collider size="3 3 3"/>
    <sphere size="2.4 2" at="0 1.4 0" color="#7a4a8a"/>
    <mirror><group name="arm{side}" at="1 1.6 0"><box size="0.4 1.2" at="0 -1 0"/></group></mirror>
  </model>
  <model name="bench-soldier" color="blue">
    <animate with="bench-fighter"/>
    <cylinder size="0.6 0.8" at="0 0.5 0" sides="5"/>
    <sphere size="0.45" at="0 1.4 0" sides="5" color="skin"/>
    <mirror><group name="arm{side}" at="0.4 1.1 0"><box size="0.15 0.5" at="0 -0.5 0"/></group></mirror>
  </model>
  <model name="bench-dragon" color="#b03020" flying="1">
    <animate with="bench-fighter"/>
    <sphere size="3 1.5 5" at="0 6 0"/>
    <mirror><group name="arm{side}" at="1.5 6.4 0"><box size="4 0.2 2" at="2 0 0"/></group></mirror>
  </model>
  <model name="bench-shot" color="#303030"><sphere size="0.5" sides="5"/></model>
  <animator name="bench-fighter" parameters="fighting">
    <state name="run" length="0.6" loop="1">
      <key part="armR armL" rotate="30 0 0, -30 0 0, 30 0 0"/>
      <go to="attack" if="fighting"/>
    </state>
    <state name="attack" length="0.8" loop="1">
      <key part="armR" times="0 0.4 1" rotate="0, -120 0 0, 0"/>
      <event name="Attack" at="0.4"/>
      <go to="run" if="not fighting" wait="1"/>
    </state>
  </animator>
</models>)";

// A label over a map element: its name and level, a countdown that a one-second timer moves and
// lays out anew, and a bar that a tween fills, drawn as a panel that faces the camera.
class Label : public Behaviour {
 public:
  explicit Label(int tile)
      : title_("Lv." + std::to_string(tile % 30 + 1) + " Ironwood Mine " + std::to_string(tile),
               kFont) {}

  void Start() override {
    Billboard& panel = GetNode().AddComponent<Billboard>();
    panel.draw = {this, &Label::Draw};
    panel.reach = 120;
    Tick();
    TweenTo(0.f, 1.f, 3, {this, [this](float v) { fill_ = v; }})
        .SetLoops(kEndless, LoopType::Yoyo)
        .SetEase(Ease::InOutSine);
  }

 private:
  static constexpr toolkit::Font kFont{.size = 18, .bold = true};

  void Tick() {
    --secondsLeft_;
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    countdown_.emplace(
        two(secondsLeft_ / 3600) + ":" + two(secondsLeft_ / 60 % 60) + ":" + two(secondsLeft_ % 60),
        kFont);
    After(1, {this, &Label::Tick});
  }
  void Draw(Canvas& canvas) {
    canvas.FillRect({-90, -52, 180, 58}, Color::Rgb(0x202830).WithAlpha(0.7f));
    title_.Draw(canvas, {-title_.Size().x / 2, -50}, {.color = Color::White()});
    countdown_->Draw(canvas, {-countdown_->Size().x / 2, -28}, {.color = Color::Rgb(0xffe080)});
    canvas.FillRect({-80, -4, 160, 6}, Color::Black());
    canvas.FillRect({-79, -3, 158 * fill_, 4}, Color::Rgb(0x40d040));
  }

  toolkit::TextLayout title_;
  std::optional<toolkit::TextLayout> countdown_;
  int secondsLeft_ = 36000;
  float fill_ = 0;
};

constexpr int kMarchLayer = 1;

// A troop on its way: its line's texture runs towards the target, and its three soldiers walk.
class March : public Behaviour {
 public:
  March(Vector3 from, Vector3 to) : from_(from), to_(to) {}

  void Start() override {
    Line& line = GetNode().AddComponent<Line>();
    line.points = {from_, to_};
    line.texture = LoadTexture("arrow");
    line.width = 1.2f;
    for (int i = 0; i < 3; ++i) {
      soldiers_.push_back(Instantiate("bench-soldier", &GetNode()));
      soldiers_.back()->SetLocalScale(Vector3(2));
      soldiers_.back()->SetLayer(kMarchLayer, /*withChildren=*/true);
    }
  }
  void Update() override {
    progress_ = std::fmod(progress_ + Time::DeltaTime() * 0.02f, 1.f);
    GetNode().SetTextureOffset({-progress_ * 20, 0});
    for (size_t i = 0; i < soldiers_.size(); ++i) {
      const Vector3 at = glm::mix(from_, to_, progress_) + Vector3(1.5f * i, 0, 0);
      soldiers_[i]->SetPosition(at);
      soldiers_[i]->LookAt(to_);
    }
  }

 private:
  Vector3 from_, to_;
  float progress_ = 0;
  std::vector<Ref<Node>> soldiers_;
};

Node& AddCamera(Vector3 at, Vector3 look, float fieldOfView) {
  Node& eye = CreateNode("eye");
  eye.tag = "MainCamera";
  eye.AddComponent<Camera>().fieldOfView = fieldOfView;
  eye.SetPosition(at);
  eye.LookAt(look);
  return eye;
}

int CountNodes(const Node& node) {
  int count = 1;
  for (const Node* child : node.Children()) count += CountNodes(*child);
  return count;
}

// A frame as the window runs it, short of the GPU.
class Frames {
 public:
  void Step() {
    Inst<Loop>().Step();
    list_.CollectScene(16.f / 9);
  }
  void Report(benchmark::State& state) {
    int alive = 0;
    for (const Node* root : Scenes::Roots()) alive += CountNodes(*root);
    state.counters["nodes"] = alive;
    state.counters["in view"] = static_cast<double>(list_.instances.size());
    state.counters["batches"] = static_cast<double>(list_.solid.size());
    double triangles = 0, shadowTriangles = 0;
    for (const auto& batch : list_.solid) triangles += batch.indexCount / 3.0 * batch.instanceCount;
    for (const auto& batch : list_.seeThrough) {
      triangles += batch.indexCount / 3.0 * batch.instanceCount;
    }
    for (const auto& batch : list_.shadows) {
      shadowTriangles += batch.indexCount / 3.0 * batch.instanceCount;
    }
    state.counters["triangles"] = triangles;
    state.counters["shadow triangles"] = shadowTriangles;
    EndRun();
  }

 private:
  DrawList list_;
};

// The world map's window: 29 by 29 tiles of land with three of the map's ornaments each, an
// element on three tiles in four, labels on 200 of them, and 20 marches.
Node& BuildWorld() {
  Resources::AddText("models/bench-world.xml", kModels);
  constexpr int kSide = 29;
  constexpr float kTile = 10;
  const auto place = [](int x, int z) {
    return Vector3((x - kSide / 2) * kTile, 0, (z - kSide / 2) * kTile);
  };
  Node& map = CreateNode("Map");
  Node& land = map.AddChild("Land");
  Node& trees = map.AddChild("Tree");
  int labels = 0;
  for (int z = 0; z < kSide; ++z) {
    for (int x = 0; x < kSide; ++x) {
      const int tile = z * kSide + x;
      Node& piece = *Instantiate("bench-land", &land);
      piece.SetPosition(place(x, z));
      // The map's own ornaments: two trees, whose crowns alone cast shadows, and a tuft.
      constexpr const char* kOrnaments[] = {"Prefabs/Map/caodi_baijian/caodi_shu2",
                                            "Prefabs/Map/caodi_baijian/caodi_shu1",
                                            "Prefabs/Map/caodi_baijian/caodi_cao1"};
      for (int i = 0; i < 3; ++i) {
        Node& tree = *Instantiate(kOrnaments[i], &trees);
        tree.SetPosition(place(x, z) + Vector3(4 - 4 * i, 0, i == 1 ? 3.5f : -3.5f));
      }
      constexpr const char* kKinds[] = {"bench-castle", "bench-mine", "bench-monster"};
      const char* kind = tile % 4 == 3 ? nullptr : kKinds[tile % 3];
      if (!kind) continue;
      Node& element = *Instantiate(kind, &map);
      element.name = std::string(kind) + "_" + std::to_string(tile);
      element.SetPosition(place(x, z));
      if (tile % 3 == 0 && labels < 200) {
        ++labels;
        Node& label = element.AddChild("label");
        label.SetLocalPosition({0, 6, 0});
        label.AddComponent<Label>(tile);
      }
    }
  }
  for (int i = 0; i < 20; ++i) {
    const Vector3 from = place(i % 7 * 4, i * 3 % 29), to = place(28 - i % 5 * 5, i * 7 % 29);
    map.AddChild("march").AddComponent<March>(from, to);
  }
  return AddCamera({0, 120, -110}, Vector3(0), 30);
}

// The shadows of what stands still are drawn once into a picture, and again on request; marching
// soldiers, on a layer of their own, cast theirs in every frame.
Camera& AddShadowCamera() {
  Camera& shadows = CreateNode("ShadowCamera").AddComponent<Camera>();
  shadows.drawsShadows = true;
  shadows.cullingMask = 1u << 0;
  shadows.onDrawn.Add(&shadows, [&shadows] { shadows.SetEnabled(false); });
  return shadows;
}

void WorldIdleFrame(benchmark::State& state) {
  BuildWorld();
  AddShadowCamera();
  Frames frames;
  frames.Step();
  for (auto _ : state) frames.Step();
  frames.Report(state);
}

// The same while a finger drags the map: the camera glides to and fro over it.
void WorldPanFrame(benchmark::State& state) {
  Node& eye = BuildWorld();
  Camera& shadows = AddShadowCamera();
  const Vector3 start = eye.Position();
  Frames frames;
  frames.Step();
  int frame = 0;
  for (auto _ : state) {
    const float step = static_cast<float>(frame % 120 < 60 ? frame % 60 : 60 - frame % 60);
    // The finger turns back: a pan ends and a new one begins, and the shadows are drawn anew.
    if (frame++ % 60 == 0) shadows.SetEnabled(true);
    eye.SetPosition(start + Vector3(step * 1.5f, 0, step * 0.5f));
    frames.Step();
  }
  frames.Report(state);
}

// A shell or a missile: a parabola in fixed steps, then a burst, then another shot.
class Shot : public Behaviour {
 public:
  Shot(Vector3 from, Vector3 to) : from_(from), to_(to) {}
  void FixedUpdate() override {
    t_ += kFixedDeltaTime / 1.5f;
    if (t_ >= 1) t_ = 0;
    const Vector3 at = glm::mix(from_, to_, t_) + Vector3(0, 12 * t_ * (1 - t_) * 4, 0);
    GetNode().LookAt(at);
    GetNode().SetPosition(at);
  }

 private:
  Vector3 from_, to_;
  float t_ = 0;
};

// A soldier that runs at the enemy's line and fights there, striking on its clip's event.
class Fighter : public Behaviour {
 public:
  Fighter(float front, int* strikes) : front_(front), strikes_(strikes) {}
  void Start() override {
    animator_ = GetNode().GetComponent<Animator>();
    animator_->OnEvent("Attack", {this, [this] { ++*strikes_; }});
  }
  void Update() override {
    Vector3 at = GetNode().Position();
    const float left = front_ - at.z;
    if (std::abs(left) > 0.1f) {
      at.z += std::clamp(left, -4 * Time::DeltaTime(), 4 * Time::DeltaTime());
      GetNode().SetPosition(at);
    }
    animator_->SetBool("fighting", std::abs(left) <= 0.1f);
  }

 private:
  float front_;
  int* strikes_;
  Ref<Animator> animator_;
};

// A number that rises and fades over a squad.
class FloatingNumber : public Behaviour {
 public:
  void Start() override {
    GetNode().AddComponent<Billboard>().draw = {this, [](Canvas& canvas) {
                                                  for (int i = 0; i < 4; ++i)
                                                    canvas.FillRect({i * 12.f, 0, 10, 14},
                                                                    Color::Rgb(0xff4040));
                                                }};
    Rise();
  }

 private:
  void Rise() {
    GetNode().SetLocalPosition({0, 3, 0});
    Sequence(this)
        .Append(TweenLocalMove(GetNode(), {0, 6, 0}, 1))
        .Join(TweenTint(GetNode(), Color::White().WithAlpha(0), 1))
        .AppendCallback({this, [this] {
                           GetNode().SetTint(Color::White());
                           Rise();
                         }});
  }
};

// 138 soldiers against 197 with their squads' bars and numbers, six heroes, two dragons, the wall
// with three cannons, and 40 shots in the air, at speed 4.
// Strikes of all soldiers, on their clips' events.
int totalStrikes = 0;

void BuildBattle() {
  Resources::AddText("models/bench-world.xml", kModels);
  Node& field = CreateNode("Field");
  Node& ground = *Instantiate("bench-land", &field);
  ground.SetLocalScale({12, 1, 12});
  const auto army = [&](int count, float start, float front, Color tint) {
    for (int i = 0; i < count; ++i) {
      Node& soldier = *Instantiate("bench-soldier", &field);
      soldier.SetPosition({(i % 23 - 11) * 1.6f, 0, start + (i / 23) * (start < 0 ? -1.6f : 1.6f)});
      soldier.SetTint(tint);
      soldier.LookAt({soldier.Position().x, 0, front});
      soldier.AddComponent<Fighter>(front + (start < 0 ? -(i / 23) : (i / 23)) * 1.6f,
                                    &totalStrikes);
    }
    for (int squad = 0; squad < 6; ++squad) {
      Node& bar = field.AddChild("bar");
      bar.SetPosition({(squad - 2.5f) * 7, 4, start});
      bar.AddComponent<Billboard>().draw = {&bar, [](Canvas& canvas) {
                                              canvas.FillRect({-40, 0, 80, 8}, Color::Black());
                                              canvas.FillRect({-39, 1, 50, 6},
                                                              Color::Rgb(0xd03030));
                                            }};
      for (int i = 0; i < 3; ++i) bar.AddChild("number").AddComponent<FloatingNumber>();
    }
  };
  army(138, -20, -1, Color::Rgb(0x8080ff));
  army(197, 20, 1, Color::Rgb(0xff8080));
  for (int i = 0; i < 6; ++i) {
    Node& hero = *Instantiate("bench-soldier", &field);
    hero.SetLocalScale(Vector3(2));
    hero.SetPosition({(i % 3 - 1) * 6.f, 0, i < 3 ? -28.f : 28.f});
  }
  for (int i = 0; i < 2; ++i) {
    Node& dragon = *Instantiate("bench-dragon", &field);
    dragon.SetPosition({i ? 10.f : -10.f, 0, i ? 10.f : -10.f});
    TweenMove(dragon, {i ? -10.f : 10.f, 0, i ? -10.f : 10.f}, 3)
        .SetLoops(kEndless, LoopType::Yoyo);
  }
  Node& wall = *Instantiate("cityWall", &field);
  wall.SetPosition({0, 0, 34});
  for (int i = 0; i < 3; ++i)
    Instantiate("cityCannon", &wall)->SetLocalPosition({(i - 1) * 8.f, 2, 0});
  for (int i = 0; i < 40; ++i) {
    Node& shot = *Instantiate("bench-shot", &field);
    const Vector3 from{(i % 10 - 5) * 3.f, 1, i < 20 ? -24.f : 30.f};
    shot.AddComponent<Shot>(from, Vector3(from.x * 0.5f, 0, i < 20 ? 18.f : -18.f));
  }
  AddCamera({0, 55, -60}, {0, 0, 2}, 35);
  Time::SetTimeScale(4);
}

void BattleFrame(benchmark::State& state) {
  BuildBattle();
  Frames frames;
  frames.Step();
  const int before = totalStrikes;
  for (auto _ : state) frames.Step();
  state.counters["strikes a frame"] =
      static_cast<double>(totalStrikes - before) / static_cast<double>(state.iterations());
  frames.Report(state);
}

// The same scenes drawn in a real window, at the game's usual frame rate, by which the window
// decides whether it can afford smooth edges.
constexpr int kGameFrameRate = 45;

void WorldInWindow(benchmark::State& state) {
  if (!bench::OpenWindow(state)) return;
  Inst<Loop>().SetTargetFrameRate(kGameFrameRate);
  BuildWorld();
  if (state.range(0)) AddShadowCamera();
  bench::DrawFrames(state);
  EndRun();
}

void BattleInWindow(benchmark::State& state) {
  if (!bench::OpenWindow(state)) return;
  Inst<Loop>().SetTargetFrameRate(kGameFrameRate);
  BuildBattle();
  bench::DrawFrames(state);
  EndRun();
}

BENCHMARK(WorldIdleFrame)->Name("World/IdleFrame")->Unit(benchmark::kMillisecond);
BENCHMARK(WorldPanFrame)->Name("World/PanFrame")->Unit(benchmark::kMillisecond);
BENCHMARK(BattleFrame)->Name("Battle/Frame")->Unit(benchmark::kMillisecond);
BENCHMARK(WorldInWindow)
    ->Name("Window/World")
    ->ArgName("shadowPicture")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BattleInWindow)->Name("Window/Battle")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace torvane::engine
