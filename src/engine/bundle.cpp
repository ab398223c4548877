/*
 * Finds model templates in the shared library or in a bundle's XML document and makes nodes from
 * them. Loading a bundle checks only the outline of the document and indexes its <model> elements
 * by name. LoadAsset() builds a definition when it is asked for, so a malformed one throws there
 * and not on loading.
 */
#include "engine/bundle.h"

#include "base/files.h"
#include "base/registry.h"
#include "engine/model/builder.h"
#include "engine/model/library.h"
#include "engine/xml.h"

namespace torvane::engine {

ModelTemplate::ModelTemplate(std::string name, std::shared_ptr<const NodeTemplate> nodes)
    : name_(std::move(name)), nodes_(std::move(nodes)) {}

ModelTemplate FindModelTemplate(std::string_view path) {
  auto nodes = Inst<ModelLibrary>().FindShared(path);
  // "props/tree" is named "tree". Without a slash, rfind() gives npos, which wraps to 0 when 1 is
  // added, so the whole path is the name.
  return nodes ? ModelTemplate(std::string(path.substr(path.rfind('/') + 1)), std::move(nodes))
               : ModelTemplate();
}

Ref<Node> Instantiate(const ModelTemplate& model, Node* parent) {
  if (!model) return nullptr;
  Node& node = parent ? parent->AddChild(model.Name()) : CreateNode(model.Name());
  if (node.IsAlive()) model.nodes_->Apply(node, node);
  return &node;
}

std::optional<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file) {
  const auto text = ReadFile(file);
  if (!text) return std::nullopt;
  AssetBundle bundle;
  auto document = std::make_shared<XmlElement>(ParseXml(*text, file.filename().string()));
  if (document->name != "models") document->Fail("expected <models>");
  for (const XmlElement& definition : document->children) {
    if (definition.name != "model") definition.Fail("a bundle holds only <model>s");
    if (!bundle.models_.emplace(definition.Required("name"), &definition).second)
      definition.Fail("the model '" + definition.Required("name") + "' is already defined");
  }
  // The index points into this document, so the two must stay together. Moving the shared pointer
  // leaves the elements where they are.
  bundle.document_ = std::move(document);
  return bundle;
}

ModelTemplate AssetBundle::LoadAsset(std::string_view name) const {
  const auto model = models_.find(name);
  if (model == models_.end()) return {};
  // Two loads of one name compare unequal, since templates are compared by address.
  return {std::string(name), std::make_shared<const NodeTemplate>(BuildModel(*model->second, {}))};
}

}  // namespace torvane::engine
