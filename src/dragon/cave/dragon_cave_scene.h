// The 3D side of the dragon cave: the evil dragon at the end of a long floor, the arrows that fly
// at it on each shot, the hit when the server confirms one, and after each kill the walk of the
// camera, the dragon and the scenery 200 units further along the cave, where the floor segment left
// behind is laid again at the far end.
//
//   UICommon::GotoDragonCave();   // the city's evil cave does this
//
// Threads: main thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "base/routine.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "services/game_object_pool.h"
#include "ui/base_scene_ui.h"

namespace torvane::engine {
class Animator;
}

namespace torvane::dragon {

class DragonCaveMainView;

// Decorations that rise beside a diamond dragon and sink away without one.
class DragonCaveEffect : public engine::Behaviour {
 public:
  void Show();
  void Hide();

  std::vector<Ref<engine::Node>> effects;

 private:
  void Awake() override;

  std::vector<float> oldYs;
};

class DragonCaveSceneLogic : public engine::Behaviour {
 public:
  // The floor segments that the cave recycles, laid this far apart along -z.
  static constexpr float kSegmentLength = 200;
  static constexpr int kSegmentsPerLap = 4;

  void OnClickDragon(bool isLeft);
  void switchDragon(bool isDiamond);
  void MoveToNewDragon() { isMovingToNewDragon = true; }
  void LastAttack();
  void ShowAttackEffect();

  // While a move to a new dragon is pending or running: no shot is sent, nothing switches.
  bool isMovingToNewDragon = false;

  // How many moves the cave has made, and which floor segment goes next.
  int DragonCount() const { return dragonCount; }
  int CurrentIndex() const { return currentIndex; }
  bool IsMoving() const { return isMoveing; }

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  Routine CloseLoadingLater();
  Routine FlyArrow(bool isLeft);
  Routine WaitForAnimation(Ref<engine::Node> arrow);
  void PlaceArrow(engine::Node& arrow) const;
  void AfterArrowFly();
  void ArriveAtNewDragon(int n);
  void GiveBack(bool left, engine::Node& arrow);
  Ref<DragonCaveMainView> MainView();
  Ref<engine::Node> MakeDragon(const std::string& object, const std::string& name);

  Ref<engine::Node> effect;
  std::vector<Ref<engine::Node>> dragonGrounds, dragonDiamonds, dragonAdvances;
  Ref<engine::Node> background;
  std::unique_ptr<GameObjectPool> leftArrowPool, rightArrowPool;
  Ref<DragonCaveMainView> _mainView;
  Ref<engine::Node> dragonNormal, dragonDiamond;
  Ref<engine::Animator> dragonNormalAnim, dragonDiamondAnim;
  int currentIndex = 0;
  int dragonCount = 0;
  bool isMoveing = false;
  bool isDiamondDragon = false;
  Vector3 dragonNormalStartPosition{0}, dragonDiamondStartPosition{0}, effectStartPosition{0},
      backgroundStartPosition{0}, cameraStartPosition{0};
  std::vector<Vector3> dragonGroundsStartPosition, dragonDiamondsStartPosition,
      dragonAdvancesStartPosition;
};

// The scene's UI panel: it makes the cave's screen, and takes one finger at a time.
class DragonCaveSceneUI : public BaseSceneUI {
 public:
  DragonCaveSceneUI() : BaseSceneUI(ViewId::DragonCaveMainView, MultiTouch::Off) {}
};

}  // namespace torvane::dragon
