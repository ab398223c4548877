// Inst<ModelLibrary>(): all that the files in assets/models/ define. Internal to the engine.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "engine/model/builder.h"
#include "engine/path_pattern.h"

namespace torvane::engine {

struct ClipSet;

class ModelLibrary {
 public:
  struct Found {
    const XmlElement* model;
    Arguments arguments;
  };

  // Reads the files. A malformed definition is logged and left out.
  ModelLibrary();

  // By name, or else by the most specific rule that matches the path and holds in the active
  // scene.
  std::optional<Found> FindModel(std::string_view path) const;
  // Built once. Null if there is no such model, or if it is malformed, which is logged.
  const NodeTemplate* FindTemplate(std::string_view path) { return FindShared(path).get(); }
  std::shared_ptr<const NodeTemplate> FindShared(std::string_view path);
  std::shared_ptr<const ClipSet> FindClips(std::string_view name) const;
  // A <material> by its name; null if there is none.
  const XmlElement* FindMaterial(std::string_view name) const;
  const Palette& GetPalette() const { return palette_; }
  std::vector<std::string> Names() const;

 private:
  struct Rule {
    PathPattern pattern;
    const XmlElement* model;
    // The scene in which alone the rule holds, or empty for every scene.
    std::string scene;
  };

  void Define(XmlElement definition);
  // The path, and the active scene's name if a rule of one scene matches it.
  std::string CacheKey(std::string_view path) const;

  Palette palette_;
  std::deque<XmlElement> models_;
  std::map<std::string, const XmlElement*, std::less<>> byName_;
  std::vector<Rule> rules_;  // the most specific first
  std::vector<PathPattern> sceneRules_;
  std::map<std::string, std::shared_ptr<const ClipSet>, std::less<>> clips_;
  std::map<std::string, XmlElement, std::less<>> materials_;
  std::map<std::string, std::shared_ptr<const NodeTemplate>, std::less<>> templatesByPath_;
  // So that all the paths a plain wildcard matches share their meshes, and are drawn together.
  std::map<const XmlElement*, std::shared_ptr<const NodeTemplate>> plainTemplates_;
};

// Adds the nodes of a <scene> to the active scene and sets its atmosphere.
void BuildScene(const XmlElement& scene);

}  // namespace torvane::engine
