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

class Node : public Object {
 public:
  std::string name;
  std::string tag;

  // From 0 to 31; cameras and ray casts choose layers by mask.
  int Layer() const;
  void SetLayer(int layer, bool withChildren = false);

  bool IsActiveSelf() const;
  bool IsActiveInHierarchy() const;
  void SetActive(bool active);

  Vector3 LocalPosition() const;
  Vector3 LocalEulerAngles() const;
  Vector3 LocalScale() const;
  void SetLocalPosition(Vector3 position);
  void SetLocalEulerAngles(Vector3 degrees);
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

  Ref<Node> Parent() const;
  // Null makes it a root of the active scene.
  void SetParent(Node* parent, bool keepWorldPlace = true);
  const std::vector<Node*>& Children() const;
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
  template <class T>
  Ref<T> GetComponentInParent() const {
    Ref<T> found = GetComponent<T>();
    return found || !Parent() ? found : Parent()->GetComponentInParent<T>();
  }
  const std::vector<Behaviour*>& Components() const;

  // Multiplies the colours of everything drawn at and below this node.
  Color Tint() const;
  void SetTint(Color tint);
  void SetTextureOffset(Vector2 offset);

  // What a ray can hit, in the node's own space; a flat box is a plane.
  const std::optional<Box>& Collider() const;
  void SetCollider(std::optional<Box> box);

  // Dispose() destroys it at once; this does at the end of the frame, or after scaled seconds.
  void Destroy(float delay = 0);

 private:
  void Attach(Behaviour& component);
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
// The nearest collider of an active node.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e9f,
                                  uint32_t layerMask = kAllLayers);

}  // namespace torvane::engine
