// Draws models and scenes to PNG files, for those who write them.

#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdio>

#include "base/log.h"
#include "base/registry.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/draw/mesh.h"
#include "engine/models.h"
#include "engine/path_pattern.h"
#include "engine/scene.h"
#include "engine/visuals.h"

namespace torvane::engine {
namespace {

constexpr int kModelSide = 480;
constexpr int kSheetWidth = 1920;
constexpr char kStage[] = "ModelPreview";

struct Options {
  std::filesystem::path out;
  std::vector<std::string> names;
  std::string clip;
  float time = 0;
  float pitch = 35, yaw = -30;
  bool front = false;
};

void AddGround(Vector3 center, float reach) {
  const Color grass = Color::Rgb(0x8fbf5f);
  const auto corner = [&](float x, float z) {
    return MeshBuilder::Corner{{center.x + x * reach, -0.0002f * reach, center.z + z * reach},
                               grass};
  };
  MeshBuilder ground;
  ground.AddFace(std::array{corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)}, {});
  CreateNode("ground").AddComponent<MeshVisual>(ground.Build());
}

void Frame(const Box& bounds, const Options& options) {
  Node& eye = CreateNode("camera");
  eye.tag = "MainCamera";
  Camera& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = 18;
  // Half the box's diagonal is the radius of a sphere around it, so the model fits at any pitch or
  // yaw. With 18 degrees of view the distance is radius / sin(9), about 6.4 radii, and the clip
  // planes lie at 1.6 and 25.6 radii, clear of the sphere. The least radius of 0.1 keeps a box
  // without size from giving a distance of zero.
  const float radius = std::max(glm::length(bounds.size) / 2, 0.1f);
  const float distance = radius / std::sin(camera.fieldOfView / 2 * kRadiansPerDegree);
  camera.nearClip = distance / 4;
  camera.farClip = distance * 4;
  if (!options.front) eye.SetEulerAngles({options.pitch, options.yaw, 0});
  // Steps back from the centre along the view, which needs the angles to be set already.
  eye.SetPosition(bounds.center - eye.Forward() * distance);
  Scenes::ActiveAtmosphere().shadowLift = 0.01f * radius;
  if (!options.front) AddGround(bounds.center, distance * 2);
}

bool StageModel(const std::string& name, const Options& options) {
  // Set for each model, because a scene drawn before it leaves the window's size.
  Inst<Loop>().SetScreenSize(Vector2(kModelSide));
  Scenes::Load(kStage);
  Inst<Loop>().Step(0);
  const Ref<Node> model = Instantiate(name);
  if (!model) return false;
  if (const auto animator = model->GetComponent<Animator>()) {
    model->SetEulerAngles({0, 180, 0});  // figures face +z
    animator->Play(options.clip);
  } else if (const auto player = model->GetComponent<SkeletalPlayer>();
             player && !options.clip.empty()) {
    player->Play(options.clip);
  }
  // Measured after the half turn, so that the frame fits the model as it stands. One without
  // bounds is framed by a box of side 2.
  Frame(BoundsOf(*model).value_or(Box{kUp, Vector3(2)}), options);
  return true;
}

// A name without * is kept even if no such model is known, so that Preview can report it; a
// pattern without a match adds nothing. A model that two patterns match is listed twice.
std::vector<std::string> ExpandNames(const std::vector<std::string>& wanted) {
  std::vector<std::string> names;
  for (const std::string& name : wanted) {
    if (name.find('*') == name.npos) {
      names.push_back(name);
      continue;
    }
    for (const std::string& known : ModelNames()) {
      if (PathPattern(name).Match(known)) names.push_back(known);
    }
  }
  return names;
}

Bitmap ContactSheet(const std::vector<Bitmap>& pictures) {
  const int count = static_cast<int>(pictures.size());
  // Up to four pictures stand in one row, and past 16 the columns grow. Ten make 4 columns of 480
  // and (10 + 3) / 4 = 3 rows; thirty make 6 columns of 320 and 5 rows. There must be at least one
  // picture, as columns is a divisor.
  const int columns = std::max(std::min(count, 4), static_cast<int>(std::ceil(std::sqrt(count))));
  const int side = std::min(kModelSide, kSheetWidth / columns);
  Bitmap sheet(columns * side, (count + columns - 1) / columns * side, Color::Black());
  for (int i = 0; i < count; ++i)
    sheet.Paste(pictures[i].Shrunk(side, side), i % columns * side, i / columns * side);
  return sheet;
}

void Save(const Bitmap& picture, const std::filesystem::path& file) {
  if (!picture.SavePng(file)) LogError("Cannot write {0}", file.string());
}

void Preview(const Options& options) {
  Loop& loop = Inst<Loop>();
  Scenes::SetUp(kStage, nullptr);
  std::filesystem::create_directories(options.out);
  std::vector<Bitmap> models;
  for (std::string name : ExpandNames(options.names)) {
    const bool isScene = name.starts_with("scenes/");
    if (isScene) {
      loop.SetScreenSize(Vector2(WindowOptions().width, WindowOptions().height));
      Scenes::Load(name.substr(name.find('/') + 1));
    } else if (!StageModel(name, options)) {
      LogError("Cannot make the model {0}", name);
      continue;
    }
    loop.Step(options.time);
    int triangles = 0;
    for (const Node* root : Scenes::Roots()) triangles += TriangleCount(*root);
    std::printf("%s: %d triangles\n", name.c_str(), triangles);
    // Comes after the name's last use as a path: units/knight is saved as units_knight.png,
    // straight in the output folder.
    std::ranges::replace(name, '/', '_');
    Bitmap picture = loop.Capture();
    Save(picture, options.out / (name + ".png"));
    // Scenes stay off the sheet, whose cells are square.
    if (!isScene) models.push_back(std::move(picture));
  }
  if (models.size() > 1) Save(ContactSheet(models), options.out / "sheet.png");
}

}  // namespace
}  // namespace torvane::engine

int main(int argc, char** argv) {
  using namespace torvane;
  engine::Options options{.names = {"*"}};
  CLI::App app("Draws each model or scene to OUT/NAME.png, and all the models to OUT/sheet.png.");
  app.add_option("OUT", options.out, "The folder for the pictures")->required();
  app.add_option("NAME", options.names, "Resource paths, model names (with * too), or scenes/NAME");
  app.add_option("--clip", options.clip, "The state or clip to play");
  app.add_option("--time", options.time, "Seconds to let pass first");
  app.add_option("--pitch", options.pitch, "How far the camera looks down");
  app.add_option("--yaw", options.yaw, "Which way the camera faces");
  app.add_flag("--front", options.front, "Look straight along +z, as the UI does");
  CLI11_PARSE(app, argc, argv);

  std::atomic<bool> failed = false;
  // Once set, failed stays set. An error that Preview logs, such as a picture that cannot be
  // written, thus reaches the exit status while the remaining names are still drawn.
  const LogListener listener(
      [&](LogLevel level, std::string_view) { failed = failed || level == LogLevel::Error; });
  Guarded([&] { engine::Preview(options); });
  EndRun();
  return failed ? 1 : 0;
}
