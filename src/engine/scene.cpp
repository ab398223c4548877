/*
 * Switches scenes and searches the node tree by name, tag or ray. `BeginLoad` only notes a
 * request; later calls of `ContinueLoad` carry it out through `Activate`, which replaces the
 * scene's top node, builds the nodes from XML, runs the set-up code and then tells the listeners.
 * Kept nodes hang under a top of their own, which a load leaves alone. The searches share one walk
 * over active nodes.
 */
#include "engine/scene.h"

#include "base/log.h"
#include "base/registry.h"
#include "engine/model/library.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace torvane::engine {
namespace {

// Visits the active nodes below `parent`, parents first, until `visit` returns true.
template <class F>
bool VisitActive(const Node& parent, const F& visit) {
  // An inactive node hides all that is below it. A true from `visit` ends the walk at every level.
  for (Node* child : parent.Children()) {
    if (child->IsActiveSelf() && (visit(*child) || VisitActive(*child, visit))) return true;
  }
  return false;
}

template <class F>
void VisitWorld(const F& visit) {
  for (const Node* top : Inst<World>().Tops()) {
    if (VisitActive(*top, visit)) return;
  }
}

// How far along the ray it enters the node's collider. A ray that starts inside does not hit.
std::optional<float> HitDistance(const Ray& ray, const Node& node) {
  // A node scaled to nothing has no inverse matrix, so it cannot be hit.
  if (node.WorldMatrix().Determinant() == 0) return std::nullopt;
  const Matrix toLocal = node.WorldMatrix().Inverse();
  const Vector3 origin = toLocal.Apply(ray.origin);
  const Vector3 direction = toLocal.ApplyToDirection(ray.direction);
  const Vector3 low = node.Collider()->Min(), high = node.Collider()->Max();
  // The stretch of the ray inside all slabs so far. From the origin along z, a box with x and y
  // from -1 to 1 and z from 4 to 6 leaves enter 4 and leave 6: a hit at 4.
  float enter = -INFINITY, leave = INFINITY;
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to this pair of faces: the ray misses when it lies outside them, and otherwise they
    // set no limit. Dividing by zero could give NaN.
    if (direction[axis] == 0) {
      if (origin[axis] < low[axis] || origin[axis] > high[axis]) return std::nullopt;
      continue;
    }
    const float a = (low[axis] - origin[axis]) / direction[axis];
    const float b = (high[axis] - origin[axis]) / direction[axis];
    // A negative direction meets the high face first, so the two crossings are sorted.
    enter = std::max(enter, std::min(a, b));
    leave = std::min(leave, std::max(a, b));
  }
  // A negative `enter` means a start inside the box or past it; `enter` beyond `leave` means the
  // ray is never within all three slabs at once.
  return enter >= 0 && enter <= leave ? std::optional(enter) : std::nullopt;
}

}  // namespace

World::World() : keptTop_(MakeTop()), sceneTop_(&MakeTop()) {}

Node& World::MakeTop() {
  Node& top = Make<Node>();
  top.isTop_ = true;
  top.PinToOwner();
  return top;
}

// A new request replaces the one before it: of two loads begun before the next `ContinueLoad`,
// only the second is activated.
Ref<SceneLoad> World::BeginLoad(std::string_view name, float progress) {
  load_.Dispose();
  SceneLoad& load = Make<SceneLoad>();
  load.progress = progress;
  loadingName_ = name;
  return load_ = &load;
}

// Takes one step a call. A load begun at 0 is raised to 0.9 by the first call and activated by the
// second at the earliest; one begun at 0.9 can be activated by the first.
void World::ContinueLoad() {
  if (!load_ || load_->isDone) return;
  if (load_->progress < SceneLoad::kReadyToActivate) {
    load_->progress = SceneLoad::kReadyToActivate;
  } else if (load_->allowSceneActivation) {
    // Marked done before `Activate`, since set-up code may begin another load, and `load_` would
    // then be that one. The name is copied for the same reason: `BeginLoad` overwrites
    // `loadingName_` while `Activate` still needs it.
    load_->progress = 1;
    load_->isDone = true;
    Activate(std::string(loadingName_));
  }
}

void World::Activate(const std::string& name) {
  const std::string file = "scenes/" + name + ".xml";
  const auto setUp = setUps.find(name);
  // An unknown name leaves the active scene as it was, though its load counts as done.
  if (setUp == setUps.end() && !Resources::Exists(file)) {
    LogError("There is no scene {0}", name);
    return;
  }
  sceneTop_->Dispose();
  sceneTop_ = &MakeTop();
  // Name and atmosphere are reset before the scene is built, so that what its code sets is not
  // overwritten.
  activeName = name;
  atmosphere = {};
  if (Resources::Exists(file)) Guarded([&] { BuildScene(LoadXml(file)); });
  if (setUp != setUps.end()) Guarded(setUp->second);
  onLoaded.Emit(name);
}

namespace Scenes {

void SetUp(std::string name, Action setUp) {
  Inst<World>().setUps[std::move(name)] = std::move(setUp);
}
// A scene that has only an XML file gives false here, yet can be loaded.
bool Exists(std::string_view name) { return Inst<World>().setUps.contains(name); }

void Load(std::string_view name) { Inst<World>().BeginLoad(name, SceneLoad::kReadyToActivate); }
Ref<SceneLoad> LoadAsync(std::string_view name) { return Inst<World>().BeginLoad(name, 0); }
const std::string& ActiveName() { return Inst<World>().activeName; }
Object* ActiveOwner() { return &Inst<World>().SceneTop(); }
Event<const std::string&>& OnLoaded() { return Inst<World>().onLoaded; }
Atmosphere& ActiveAtmosphere() { return Inst<World>().atmosphere; }

void KeepOnLoad(Node& root) { root.SetParent(&Inst<World>().KeptTop()); }

std::vector<Node*> Roots() {
  std::vector<Node*> roots;
  for (const Node* top : Inst<World>().Tops()) {
    std::ranges::copy_if(top->Children(), std::back_inserter(roots), &Node::IsActiveSelf);
  }
  return roots;
}

// In "city/gate", "city" may be an active node at any depth, and "gate" is looked up from it.
// Without a slash the whole text is the name.
Ref<Node> Find(std::string_view nameOrPath) {
  const size_t slash = nameOrPath.find('/');
  Ref<Node> found;
  VisitWorld([&](Node& node) {
    if (node.name != nameOrPath.substr(0, slash)) return false;
    const Ref<Node> end =
        slash == nameOrPath.npos ? &node : node.Find(nameOrPath.substr(slash + 1));
    // When the rest of the path is missing or inactive, the walk goes on to the next node of that
    // name.
    if (end && end->IsActiveInHierarchy()) found = end;
    return static_cast<bool>(found);
  });
  return found;
}

std::vector<Ref<Node>> FindAllWithTag(std::string_view tag) {
  std::vector<Ref<Node>> found;
  VisitWorld([&](Node& node) {
    if (node.tag == tag) found.push_back(&node);
    return false;
  });
  return found;
}

}  // namespace Scenes

Node& CreateNode(std::string name) { return Inst<World>().SceneTop().AddChild(std::move(name)); }

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
  std::vector<RaycastHit> hits;
  VisitWorld([&](Node& node) {
    // Bit n of the mask stands for layer n: a mask of 8 hits layer 3 only.
    if (!node.Collider() || !(layerMask >> node.Layer() & 1)) return false;
    const auto distance = HitDistance(ray, node);
    if (distance && *distance <= maxDistance) {
      hits.push_back(RaycastHit{&node, ray.GetPoint(*distance), *distance});
    }
    return false;
  });
  // Stable, so that of two at the same distance the one met first in the scene comes first.
  std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
  return hits;
}

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
  // Nodes are met in scene order, not by distance, so all hits are gathered and sorted before the
  // nearest is taken.
  std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
  if (hits.empty()) return std::nullopt;
  return std::move(hits.front());
}

}  // namespace torvane::engine
