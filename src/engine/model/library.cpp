/*
 * Reads the model files into lookup tables once and turns paths into node templates on demand. The
 * constructor hands each definition to Define, which files it under its kind, and then orders the
 * path rules. FindShared asks FindModel which model a path means, builds the template and keeps it
 * under the key from CacheKey. Names and rules hold pointers into models_, so its elements must
 * stay where they are. BuildScene takes colours from the same palette to set the atmosphere, then
 * creates a scene's nodes.
 */
#include "engine/model/library.h"

#include "base/guard.h"
#include "base/registry.h"
#include "engine/model/clips.h"
#include "engine/scene.h"

namespace torvane::engine {
namespace {

// None when a capture is no number although the model's default for it is one.
std::optional<Arguments> ToArguments(const XmlElement& model,
                                     const PathPattern::Captures& captures) {
  Arguments arguments;
  for (const auto& [name, text] : captures) {
    const Value value = ValueOfText(text);
    // A model with level="1" takes the capture "3" but refuses "big", and FindModel then goes on
    // to the next rule.
    const bool wantsNumber = std::holds_alternative<double>(ValueOfText(model.Text(name)));
    if (wantsNumber && !std::holds_alternative<double>(value)) return std::nullopt;
    arguments.emplace_back(name, value);
  }
  return arguments;
}

}  // namespace

ModelLibrary::ModelLibrary() {
  for (const std::string& file : Resources::List("models", ".xml")) {
    // The inner guard gives up one definition and goes on with the next; the outer one gives up a
    // file that cannot be loaded.
    Guarded([&] {
      for (XmlElement& definition : LoadXml(file).children)
        Guarded([&] { Define(std::move(definition)); });
    });
  }
  // Of two rules as specific, the one of a scene holds there before the one of every scene.
  std::ranges::stable_sort(rules_, std::greater(), [](const Rule& rule) {
    // Specificity is compared first, so a scene only breaks ties. The stable sort keeps equal
    // rules in the order they were read.
    return std::pair(rule.pattern.Specificity(), !rule.scene.empty());
  });
}

void ModelLibrary::Define(XmlElement definition) {
  if (definition.name == "palette") {
    for (const auto& [name, text] : definition.attributes) {
      const auto color = Color::Parse(text);
      if (!color) definition.Fail("'" + text + "' is not a colour");
      // Colours stored before the failing one stay in the palette.
      if (!palette_.emplace(name, *color).second)
        definition.Fail("the colour '" + name + "' is already defined");
    }
  } else if (definition.name == "animator" || definition.name == "skeleton") {
    const std::string& name = definition.Required("name");
    const auto clips = std::make_shared<const ClipSet>(ClipSet::Read(definition));
    if (!clips_.emplace(name, clips).second) definition.Fail("'" + name + "' is already defined");
  } else if (definition.name == "material") {
    definition.AllowOnly("name image color tile");
    // A copy, since the next statement moves the definition away. For the same reason the mistake
    // is reported on the material already stored.
    const std::string name = definition.Required("name");
    if (!materials_.emplace(name, std::move(definition)).second)
      materials_.at(name).Fail("the material '" + name + "' is already defined");
  } else if (definition.name == "model") {
    // A deque leaves its elements in place as it grows, so the pointers in byName_ and rules_ stay
    // valid.
    const XmlElement& model = models_.emplace_back(std::move(definition));
    const std::string& name = model.Required("name");
    if (!byName_.emplace(name, &model).second)
      model.Fail("the model '" + name + "' is already defined");
    const std::string scene = model.Text("scene");
    for (const std::string& rule : model.Words("match")) {
      rules_.push_back({PathPattern(rule), &model, scene});
      if (!scene.empty()) sceneRules_.emplace_back(rule);
    }
  } else {
    definition.Fail("unknown element <" + definition.name + ">");
  }
}

std::optional<ModelLibrary::Found> ModelLibrary::FindModel(std::string_view path) const {
  // An exact name wins over every rule, whatever the scene, and brings no arguments.
  if (const auto named = byName_.find(path); named != byName_.end()) return Found{named->second};
  for (const Rule& rule : rules_) {
    if (!rule.scene.empty() && rule.scene != Scenes::ActiveName()) continue;
    const auto captures = rule.pattern.Match(path);
    if (!captures) continue;
    if (auto arguments = ToArguments(*rule.model, *captures))
      return Found{rule.model, std::move(*arguments)};
  }
  return std::nullopt;
}

// If a rule for "winter" matches "tree", the keys are "tree@winter" there and "tree@summer" in
// summer, as the two may mean different models. Other paths share one key in all scenes.
std::string ModelLibrary::CacheKey(std::string_view path) const {
  for (const PathPattern& pattern : sceneRules_) {
    if (pattern.Match(path)) return std::string(path) + "@" + Scenes::ActiveName();
  }
  return std::string(path);
}

std::shared_ptr<const NodeTemplate> ModelLibrary::FindShared(std::string_view path) {
  const std::string key = CacheKey(path);
  if (const auto known = templatesByPath_.find(key); known != templatesByPath_.end()) {
    return known->second;
  }
  // This puts a null entry in the map before anything is built, so a path that fails or names no
  // model is not tried again. References into a std::map survive later insertions.
  std::shared_ptr<const NodeTemplate>& built = templatesByPath_[key];
  const auto found = FindModel(path);
  if (!found) return nullptr;
  // Arguments may change what is built, so such a template belongs to its path alone. Without
  // them, all paths of the model share one.
  auto& shared = found->arguments.empty() ? plainTemplates_[found->model] : built;
  if (!shared) {
    Guarded([&] {
      shared = std::make_shared<const NodeTemplate>(BuildModel(*found->model, found->arguments));
    });
  }
  built = shared;
  return built;
}

std::shared_ptr<const ClipSet> ModelLibrary::FindClips(std::string_view name) const {
  const auto clips = clips_.find(name);
  return clips == clips_.end() ? nullptr : clips->second;
}

const XmlElement* ModelLibrary::FindMaterial(std::string_view name) const {
  const auto material = materials_.find(name);
  return material == materials_.end() ? nullptr : &material->second;
}

std::vector<std::string> ModelLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, model] : byName_) names.push_back(name);
  return names;
}

void BuildScene(const XmlElement& scene) {
  if (scene.name != "scene") scene.Fail("expected <scene>");
  scene.AllowOnly("sky sun ambient sun-angles shadow shadow-lift");
  // The fixed seed makes random expressions come out the same each time the scene is built.
  Random random(0);
  const Scope scope(Inst<ModelLibrary>().GetPalette(), random);
  Atmosphere& air = Scenes::ActiveAtmosphere();
  // Each present value is its own default, so an attribute left out changes nothing.
  air.sky = scope.GetColor(scene, "sky", air.sky);
  air.sun = scope.GetColor(scene, "sun", air.sun);
  air.ambient = scope.GetColor(scene, "ambient", air.ambient);
  air.shadow = scope.GetColor(scene, "shadow", air.shadow);
  air.shadowLift = scope.Number(scene, "shadow-lift", air.shadowLift);
  if (scene.Has("sun-angles")) air.sunAngles = scope.Vector(scene, "sun-angles");

  NodeTemplate nodes = BuildSceneNodes(scene);
  // The children are taken out first, so that applying the rest to Scenery does not create them
  // below it. Each becomes a node of its own through CreateNode.
  const std::vector<NodeTemplate> roots = std::exchange(nodes.children, {});
  Node& scenery = CreateNode("Scenery");
  nodes.Apply(scenery, scenery);
  for (const NodeTemplate& root : roots) root.Apply(CreateNode(root.name), scenery);
}

}  // namespace torvane::engine
