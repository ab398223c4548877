/*
 * Creates nodes from model templates and measures the meshes of a node tree, for which
 * ForAllMeshes does the walking.
 */
#include "engine/models.h"

#include "base/registry.h"
#include "engine/draw/mesh.h"
#include "engine/model/library.h"
#include "engine/visuals.h"

namespace torvane::engine {
namespace {

template <class F>
void ForAllMeshes(const Node& node, const F& visit) {
  for (const Visual* visual : node.Visuals()) {
    const auto* meshVisual = dynamic_cast<const MeshVisual*>(visual);
    if (meshVisual && meshVisual->mesh) visit(node, *meshVisual->mesh);
  }
  for (const Node* child : node.Children()) {
    if (child->IsActiveSelf()) ForAllMeshes(*child, visit);
  }
}

}  // namespace

Ref<Node> Instantiate(std::string_view path, Node* parent) {
  const NodeTemplate* model = Inst<ModelLibrary>().FindTemplate(path);
  if (!model) return nullptr;
  // "props/tree" gives "tree". Without a slash rfind returns npos, which plus 1 wraps to 0 and
  // keeps the whole path.
  std::string name(path.substr(path.rfind('/') + 1));
  Node& node = parent ? parent->AddChild(std::move(name)) : CreateNode(std::move(name));
  if (node.IsAlive()) model->Apply(node, node);
  return &node;
}

// Builds the template if it is not known yet, so the first call may be slow.
bool HasTemplate(std::string_view path) { return Inst<ModelLibrary>().FindTemplate(path); }

std::vector<std::string> ModelNames() { return Inst<ModelLibrary>().Names(); }

std::optional<Box> BoundsOf(const Node& root) {
  std::optional<Box> bounds;
  ForAllMeshes(root, [&](const Node& node, const Mesh& mesh) {
    const Box box = mesh.bounds.Transformed(node.WorldMatrix());
    bounds = bounds ? bounds->Union(box) : box;
  });
  return bounds;
}

int TriangleCount(const Node& root) {
  size_t indices = 0;
  ForAllMeshes(root, [&](const Node&, const Mesh& mesh) { indices += mesh.indices.size(); });
  // Three indices make a triangle. A mesh shared by several visuals counts once for each.
  return static_cast<int>(indices / 3);
}

}  // namespace torvane::engine
