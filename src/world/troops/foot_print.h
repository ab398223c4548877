// The line of a march from its start to its target, coloured by who marches, which carries the
// march's model while the model's place is in view.
//
// Threads: main thread only.
#pragma once

#include "base/ptr.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "proto/map_elements.h"

namespace torvane::engine {
class Line;
}

namespace torvane::world {

class MarchingTroopsAction;

class FootPrint : public engine::Behaviour {
 public:
  enum class FootType { SELF = 0, UNION = 1, ENEMY = 2, OTHER = 3 };

  Ref<engine::Node> AddTroops(const Ptr<proto::MarchingTroops>& troop, bool force);
  void AddTroopsIfNull(const Ptr<proto::MarchingTroops>& troop);
  Ref<engine::Node> GetOrAddTroops(const Ptr<proto::MarchingTroops>& troop);
  Ref<engine::Node> LocateMarchingTroops(const Ptr<proto::MarchingTroops>& troop);
  void CheckActive();
  // Whether the march's way no longer touches the window around the centre.
  bool CheckRemoveTroops(int centerXy) const;
  // Destroys the model; clears the scene's selection if it was that.
  void RemoveTroops(Ref<engine::Node>& selected);

  static FootType CheckFootType(const proto::MarchingTroops& troop, const std::string& kingdom);
  // Whether the segment between two tiles touches the window around a centre tile.
  static bool SegmentTouchesWindow(Vector2 from, Vector2 to, Vector2 centre);

  const Ptr<proto::MarchingTroops>& TroopsInfo() const { return troopsInfo_; }
  Ref<engine::Node> Model() const;
  FootType Type() const { return type_; }

 private:
  void Awake() override;
  void Update() override;
  bool TroopsInVision(const proto::MarchingTroops& troop) const;

  Ref<engine::Line> render_;
  Ptr<proto::MarchingTroops> troopsInfo_;
  Ref<MarchingTroopsAction> troopsAction_;
  Vector3 sourceLocation_{0}, targetLocation_{0};
  float totalDistance_ = 0;
  FootType type_ = FootType::OTHER;
};

}  // namespace torvane::world
