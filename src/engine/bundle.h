// Asset bundles: files of model definitions that come with the downloaded resources, in the
// language of assets/models/ (docs/engine.md), with the shipped palette, parts and clips at hand.
//
//   const auto bundle = engine::AssetBundle::LoadFromFile(folder / "prefab/buildings.torvane");
//   const engine::ModelTemplate lock = bundle ? bundle->LoadAsset("lock") :
//   engine::ModelTemplate(); if (lock) engine::Instantiate(lock, &plot);
//
// A bundle file is a <models> document, like those in assets/models/. Its models are known only
// to the bundle: they neither join nor replace the library's.
//
// Threads: main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/node.h"

namespace torvane::engine {

struct NodeTemplate;
struct XmlElement;

// A built model, cheap to copy. A default one is null.
class ModelTemplate {
 public:
  ModelTemplate() = default;
  ModelTemplate(std::string name, std::shared_ptr<const NodeTemplate> nodes);

  explicit operator bool() const { return nodes_ != nullptr; }
  const std::string& Name() const { return name_; }
  bool operator==(const ModelTemplate& other) const { return nodes_ == other.nodes_; }

 private:
  friend Ref<Node> Instantiate(const ModelTemplate& model, Node* parent);

  std::string name_;
  std::shared_ptr<const NodeTemplate> nodes_;
};

// The library's template at a resource path (see Instantiate in engine/node.h), or null.
ModelTemplate FindModelTemplate(std::string_view path);
// A copy named after the model, as a root or under `parent`; null for a null template.
Ref<Node> Instantiate(const ModelTemplate& model, Node* parent = nullptr);

class AssetBundle {
 public:
  // None when there is no such file. Throws AssetError when it is no bundle.
  static std::optional<AssetBundle> LoadFromFile(const std::filesystem::path& file);

  // The model of that name, built anew; null if the bundle has none. Throws AssetError when
  // the definition is malformed.
  ModelTemplate LoadAsset(std::string_view name) const;

 private:
  std::shared_ptr<const XmlElement> document_;
  std::map<std::string, const XmlElement*, std::less<>> models_;
};

}  // namespace torvane::engine
