// A thing in the 3D scene: a place, ordered children, and components (behaviours, a camera, an
// animator). A parent owns its children and components; a scene owns its root nodes.
//
//   Ref<Node> farm = engine::Instantiate("buildings/farm_1", &plot);  // null if there is no such
//   farm->SetLocalPosition({0, 0, 2});
//   farm->AddComponent<BuildingObject>().Init(id);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/object.h"
#include "engine/behaviour.h"
#include "engine/math.h"

namespace torvane::engine {

inline constexpr uint32_t kAllLayers = ~0u;

class Visual;

class Node final : public Object {
 public:
  explicit Node(std::string name = "") : name(std::move(name)) {}
  ~Node() override { Dispose(); }

  std::string name;
  std::string tag;

  // From 0 to 31; cameras and ray casts choose layers by mask.
  int Layer() const { return layer_; }
  void SetLayer(int layer, bool withChildren = false);

  bool IsActiveSelf() const { return activeSelf_; }
  bool IsActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Vector3 LocalPosition() const { return position_; }
  Vector3 LocalEulerAngles() const;
  Rotation LocalRotation() const { return rotation_; }
  Vector3 LocalScale() const { return scale_; }
  void SetLocalPosition(Vector3 position);
  void SetLocalEulerAngles(Vector3 degrees);
  void SetLocalRotation(Rotation rotation);
  void SetLocalScale(Vector3 scale);

  Vector3 Position() const;
  Vector3 EulerAngles() const;
  Rotation GetRotation() const;
  Vector3 Forward() const;
  void SetPosition(Vector3 position);
  void SetEulerAngles(Vector3 degrees);
  void SetRotation(Rotation rotation);
  void Rotate(Vector3 degrees);
  void LookAt(Vector3 point);
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  const Matrix& LocalMatrix() const;
  const Matrix& WorldMatrix() const;

  Ref<Node> Parent() const;
  // Null makes it a root of the active scene.
  void SetParent(Node* parent, bool keepWorldPlace = true);
  // Takes it out of the scene and gives it to `owner`, a widget that draws it itself. It is still
  // updated, but no camera, ray or search of the scene finds it, and it outlives scene loads.
  void LeaveScene(Object& owner);
  // Copy the list to dispose or move children in a loop.
  const std::vector<Node*>& Children() const { return children_; }
  Node& AddChild(std::string name);
  // A child by name, or a descendant by a path such as "model/flag". Inactive ones count.
  Ref<Node> Find(std::string_view path) const;
  // The first of that name at any depth.
  Ref<Node> FindDeep(std::string_view name) const;

  template <std::derived_from<Behaviour> T, class... Args>
  T& AddComponent(Args&&... args) {
    T& component = Make<T>(std::forward<Args>(args)...);
    Attach(component);
    return component;
  }
  // T may also be an interface that a component implements.
  template <class T>
  Ref<T> GetComponent() const {
    for (Behaviour* component : Components()) {
      if (Ref<T> found = Ref(component).template As<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  Ref<T> GetComponentInChildren() const {
    Ref<T> found = GetComponent<T>();
    for (size_t i = 0; !found && i < Children().size(); ++i) {
      found = Children()[i]->GetComponentInChildren<T>();
    }
    return found;
  }
  // Those of this node and all below it, depth first in the order of children and components,
  // enabled or not. Those of inactive nodes count only with `withInactive`.
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool withInactive = false) const {
    std::vector<Ref<T>> found;
    CollectComponents(found, withInactive);
    return found;
  }
  const std::vector<Behaviour*>& Components() const { return components_; }
  // The components that draw.
  const std::vector<Visual*>& Visuals() const { return visuals_; }

  // Multiplies the colours of everything drawn at and below this node.
  Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  // Shifts the pictures of lines and decals at and below this node, in whole pictures.
  Vector2 TextureOffset() const { return textureOffset_; }
  void SetTextureOffset(Vector2 offset) { textureOffset_ = offset; }

  // What a ray can hit, in the node's own space; a flat box is a plane.
  const std::optional<Box>& Collider() const { return collider_; }
  void SetCollider(std::optional<Box> box) { collider_ = box; }

  // Dispose() destroys it at once; this does at the end of the frame, or after scaled seconds.
  void Destroy(float delay = 0);

 private:
  friend class Behaviour;
  friend class World;

  template <class T>
  void CollectComponents(std::vector<Ref<T>>& found, bool withInactive) const {
    if (!withInactive && !IsActiveInHierarchy()) return;
    for (Behaviour* component : Components()) {
      if (Ref<T> one = Ref(component).template As<T>()) found.push_back(std::move(one));
    }
    for (const Node* child : Children()) child->CollectComponents(found, withInactive);
  }

  void OnDispose() override;
  void Attach(Behaviour& component);
  void Detach(Behaviour& component);
  void LeaveParent();
  void Moved();
  void InvalidateWorld();
  void RefreshActive();
  void CollectActiveChanges(std::vector<Ref<Behaviour>>& changed);

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  std::vector<Behaviour*> components_;
  std::vector<Visual*> visuals_;
  Vector3 position_{0};
  Rotation rotation_;
  Vector3 scale_{1};
  mutable Matrix local_, world_;
  mutable bool localIsStale_ = false, worldIsStale_ = true;
  bool activeSelf_ = true, activeInHierarchy_ = true;
  bool isTop_ = false;  // the hidden parent of a scene's roots
  bool isRemoved_ = false;
  int layer_ = 0;
  Color tint_;
  Vector2 textureOffset_{0};
  std::optional<Box> collider_;
};

// A new root of the active scene.
Node& CreateNode(std::string name);

// A copy of the template at a resource path, as a root or under `parent`; null if there is none.
Ref<Node> Instantiate(std::string_view path, Node* parent = nullptr);
bool HasTemplate(std::string_view path);

struct RaycastHit {
  Ref<Node> node;
  Vector3 point;
  float distance;
};
// The nearest collider of an active node. What draws plays no part: a collider whose visuals are
// switched off is hit all the same.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e9f,
                                  uint32_t layerMask = kAllLayers);
// Every collider on the way, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e9f,
                                   uint32_t layerMask = kAllLayers);

}  // namespace torvane::engine
