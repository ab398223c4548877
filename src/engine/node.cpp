/*
 * Keeps the tree of nodes with their places, active flags and components. Local setters store a
 * value and mark matrices stale; world setters convert to local values through the parent and call
 * those. LocalMatrix() and WorldMatrix() rebuild on demand. Changes of parent or of the active
 * flag end in RefreshActive(), which updates the flags below and then tells the components.
 */
#include "engine/node.h"

#include <algorithm>

#include "base/registry.h"
#include "engine/behaviours.h"
#include "engine/loop.h"
#include "engine/visual.h"
#include "engine/world.h"

namespace torvane::engine {
namespace {

constexpr int kLastLayer = 31;

Vector3 ScaleOf(const Node& node) {
  // Multiplies axis by axis up to the root and leaves rotations out. Parent() is null for a root,
  // which ends the recursion.
  return node.Parent() ? ScaleOf(*node.Parent()) * node.LocalScale() : node.LocalScale();
}

}  // namespace

void Node::SetLayer(int layer, bool withChildren) {
  layer_ = std::clamp(layer, 0, kLastLayer);
  if (!withChildren) return;
  for (Node* child : children_) child->SetLayer(layer, true);
}

void Node::SetActive(bool active) {
  activeSelf_ = active;
  RefreshActive();
}

// All flags change before any behaviour hears of it, since what it does may change the tree.
void Node::RefreshActive() {
  std::vector<Ref<Behaviour>> changed;
  CollectActiveChanges(changed);
  for (const Ref<Behaviour>& component : changed) {
    if (component) component->Announce();
  }
}

void Node::CollectActiveChanges(std::vector<Ref<Behaviour>>& changed) {
  const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // A node whose combined flag stays the same ends the walk, since its children take nothing else
  // from above. Switching on a node below an inactive parent therefore announces nothing.
  if (std::exchange(activeInHierarchy_, active) == active) return;
  changed.insert(changed.end(), components_.begin(), components_.end());
  for (Node* child : children_) child->CollectActiveChanges(changed);
}

Vector3 Node::LocalEulerAngles() const { return rotation_.EulerAngles(); }
void Node::SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Rotation::Euler(degrees)); }

void Node::SetLocalPosition(Vector3 position) {
  position_ = position;
  Moved();
}

void Node::SetLocalRotation(Rotation rotation) {
  rotation_ = rotation;
  Moved();
}

void Node::SetLocalScale(Vector3 scale) {
  scale_ = scale;
  Moved();
}

void Node::Moved() {
  localIsStale_ = true;
  InvalidateWorld();
}

void Node::InvalidateWorld() {
  // Stopping here relies on a fresh node having only fresh ancestors. WorldMatrix() keeps that
  // rule, because it refreshes the parent on the way.
  if (std::exchange(worldIsStale_, true)) return;  // then so is everything below
  for (Node* child : children_) child->InvalidateWorld();
}

const Matrix& Node::LocalMatrix() const {
  if (std::exchange(localIsStale_, false)) local_ = Matrix::Compose(position_, rotation_, scale_);
  return local_;
}

const Matrix& Node::WorldMatrix() const {
  if (std::exchange(worldIsStale_, false)) {
    world_ = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
  }
  return world_;
}

Vector3 Node::Position() const { return WorldMatrix().origin; }
Vector3 Node::EulerAngles() const { return GetRotation().EulerAngles(); }
Rotation Node::GetRotation() const {
  // Walks up the parents on each call. It combines rotations alone, so scales cannot distort the
  // result.
  return parent_ ? parent_->GetRotation() * rotation_ : rotation_;
}
Vector3 Node::Forward() const { return GetRotation().Apply(kForward); }

void Node::SetPosition(Vector3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Node::SetEulerAngles(Vector3 degrees) { SetRotation(Rotation::Euler(degrees)); }

void Node::SetRotation(Rotation rotation) {
  // The world rotation is the parent's times the local one, so the parent's inverse goes on the
  // left.
  SetLocalRotation(parent_ ? parent_->GetRotation().Inverse() * rotation : rotation);
}

// Multiplying on the right turns the node about its own axes, not its parent's.
void Node::Rotate(Vector3 degrees) { SetLocalRotation(rotation_ * Rotation::Euler(degrees)); }

void Node::LookAt(Vector3 point) {
  const Vector3 direction = Normalized(point - Position());
  // A zero direction gives nothing to face, so the rotation stays as it is.
  if (direction != Vector3(0)) SetRotation(Rotation::Look(direction));
}

Vector3 Node::TransformPoint(Vector3 local) const { return WorldMatrix().Apply(local); }
Vector3 Node::InverseTransformPoint(Vector3 world) const {
  return WorldMatrix().Inverse().Apply(world);
}

Ref<Node> Node::Parent() const { return parent_ && !parent_->isTop_ ? parent_ : nullptr; }

void Node::SetParent(Node* parent, bool keepWorldPlace) {
  if (!parent) parent = &Inst<World>().SceneTop();
  // Setting the same parent again also keeps the node's position among its siblings.
  if (isRemoved_ || parent == parent_) return;
  if (!parent->IsAlive()) return Dispose();
  // Starts at the new parent itself, so a node cannot become its own parent either. It throws
  // before anything has changed.
  for (const Node* above = parent; above; above = above->parent_) {
    if (above == this) throw std::logic_error("The node " + name + " cannot lie below itself");
  }

  // These depend on the old parent, so they are read before the node leaves it.
  const Vector3 position = Position(), scale = ScaleOf(*this);
  const Rotation rotation = GetRotation();
  LeaveParent();
  parent_ = parent;
  parent->children_.push_back(this);
  MoveTo(*parent);
  InvalidateWorld();
  if (keepWorldPlace) {
    SetPosition(position);
    SetRotation(rotation);
    const Vector3 outer = ScaleOf(*parent);
    // A world scale of 2 under a parent scaled by 4 becomes a local 0.5. If the parent is flat on
    // some axis there is no such quotient, and the local scale stays.
    if (outer.x != 0 && outer.y != 0 && outer.z != 0) SetLocalScale(scale / outer);
  }
  RefreshActive();
}

void Node::LeaveScene(Object& owner) {
  if (isRemoved_) return;
  LeaveParent();
  // Without a parent, the local place counts as the world place, and activeSelf_ alone decides
  // whether the node is active.
  parent_ = nullptr;
  InvalidateWorld();
  MoveTo(owner);
  RefreshActive();
}

void Node::LeaveParent() {
  if (!parent_) return;
  // From the back: children are disposed newest first.
  auto& siblings = parent_->children_;
  // base() of a reverse iterator points one past the element found, hence the minus one. The node
  // must be in the list: after disposal parent_ is still set, and isRemoved_ keeps SetParent() and
  // LeaveScene() from coming here again.
  siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
}

Node& Node::AddChild(std::string childName) {
  Node& child = Make<Node>(std::move(childName));
  if (!child.IsAlive()) return child;
  child.parent_ = this;
  child.layer_ = layer_;
  // Copied without an announcement, as the new child has no components yet.
  child.activeInHierarchy_ = activeInHierarchy_;
  children_.push_back(&child);
  return child;
}

Ref<Node> Node::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  for (Node* child : children_) {
    if (child->name != path.substr(0, slash)) continue;
    if (slash == path.npos) return child;
    // For "model/flag", a first "model" without a "flag" does not end the search; the next sibling
    // called "model" is tried.
    if (Ref<Node> found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Goes depth first, so a match deep below the first child comes before the second child itself.
Ref<Node> Node::FindDeep(std::string_view wanted) const {
  for (Node* child : children_) {
    if (child->name == wanted) return child;
    if (Ref<Node> found = child->FindDeep(wanted)) return found;
  }
  return nullptr;
}

void Node::Destroy(float delay) {
  const Action dispose{this, &Node::Dispose};
  if (delay > 0) {
    After(delay, dispose);
  } else {
    AtEndOfFrame(dispose);
  }
}

// `parent_` stays, so that a component's OnDestroy() can still ask where its node was.
void Node::OnDispose() {
  isRemoved_ = true;
  LeaveParent();
}

void Node::Attach(Behaviour& component) {
  component.node_ = this;
  if (!component.IsAlive()) return;
  // Listed before Awake() runs, so that Awake() can already find the component through its node.
  components_.push_back(&component);
  if (auto* visual = dynamic_cast<Visual*>(&component)) {
    visuals_.push_back(visual);
  } else {
    Inst<Behaviours>().Add(component);
  }
  Guarded([&] { component.Awake(); });
  component.awake_ = true;
  component.Announce();
}

void Node::Detach(Behaviour& component) {
  std::erase(components_, &component);
  // Erasing what is not in the list does nothing, so this also serves components that do not draw.
  std::erase(visuals_, &component);
}

}  // namespace torvane::engine
