/*
 * Plays a cave where arrows fly at one of two dragon models and the whole set steps on along -z. A
 * click flies an arrow to its end before the attack command goes out, and the hit is played
 * separately through ShowAttackEffect. Start records where the nodes stand, and each later z is
 * worked out from those records and dragonCount, so rounding never builds up from move to move. A
 * move begins in LastAttack and ends in ArriveAtNewDragon; between the two isMoveing holds back
 * hits and further moves.
 */
#include "dragon/cave/dragon_cave_scene.h"

#include <exception>

#include "base/log.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "dragon/cave/dragon_cave_main_view.h"
#include "dragon/param_keys.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/visuals.h"
#include "services/prefab_manager.h"
#include "ui/base_scene_ui.h"
#include "ui/connection.h"
#include "ui/gestures.h"
#include "ui/scene_overlays.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::dragon {
namespace {

constexpr int kArrowPoolSize = 5;
// dragon_controller.cpp has the same factor for its own arrow check, so the two must change
// together.
constexpr int kAdvancedShotFactor = 10;
constexpr std::string_view kDragonDirectory = "70000005";
constexpr std::string_view kDiamondObject = "70000005_2";
const Vector3 kDragonPlace{-3, 0, 5};
constexpr float kDragonYaw = -40;
constexpr float kDragonScale = 17;
constexpr float kMoveSeconds = 2;
constexpr float kDecorationSeconds = 0.3f;
constexpr float kAdvanceSunk = -40;
constexpr float kDiamondSunk = -16;
constexpr float kEffectSunk = -40;
constexpr float kEffectShowSeconds = 1;
constexpr float kEffectHideSeconds = 0.1f;
const Vector3 kArrowLift{0, 0.5f, -25};

// Every node of a scene named "{stem}0", "{stem}1" ..., in order.
std::vector<Ref<engine::Node>> Numbered(std::string_view stem) {
  // Counting stops at the first missing number: with 0, 1 and 3 in the scene, only 0 and 1 are
  // found.
  std::vector<Ref<engine::Node>> found;
  for (int i = 0;; ++i) {
    Ref<engine::Node> node = engine::Scenes::Find(std::string(stem) + std::to_string(i));
    if (!node) return found;
    found.push_back(std::move(node));
  }
}

// The tween aims at a full position, so x and z are read at the call and held at those values.
void MoveY(engine::Node& node, float y, float seconds) {
  const Vector3 at = node.Position();
  engine::TweenMove(node, {at.x, y, at.z}, seconds);
}

void MoveZ(engine::Node& node, float z, float seconds) {
  const Vector3 at = node.Position();
  engine::TweenMove(node, {at.x, at.y, z}, seconds);
}

}  // namespace

// The diamond decorations.

void DragonCaveEffect::Awake() {
  // Both lists are filled in the same order, so oldYs[i] is the raised height of effects[i]. This
  // must run before a Hide, or the sunk height would be stored as the raised one.
  for (engine::Node* child : GetNode().Children()) effects.emplace_back(child);
  for (const auto& node : effects) oldYs.push_back(node->Position().y);
}

void DragonCaveEffect::Show() {
  for (size_t i = 0; i < effects.size(); ++i) {
    if (effects[i]) MoveY(*effects[i], oldYs[i], kEffectShowSeconds);
  }
}

void DragonCaveEffect::Hide() {
  for (const auto& node : effects) {
    if (node) MoveY(*node, kEffectSunk, kEffectHideSeconds);
  }
}

// The scene.

void DragonCaveSceneLogic::Awake() {
  Provide<DragonCaveSceneLogic>(this);
  leftArrowPool = std::make_unique<GameObjectPool>(kArrowPoolSize, "Prefabs/Longta_jian_l");
  rightArrowPool = std::make_unique<GameObjectPool>(kArrowPoolSize, "Prefabs/Longta_jian_r");
}

Ref<engine::Node> DragonCaveSceneLogic::MakeDragon(const std::string& object,
                                                   const std::string& name) {
  // Returns null when no model comes back; later uses of either dragon check for that.
  const auto dragon = PrefabManager::GetDragon(kDragonDirectory, object);
  if (!dragon) return nullptr;
  dragon->name = name;
  dragon->SetLocalPosition(kDragonPlace);
  dragon->SetLocalEulerAngles({0, kDragonYaw, 0});
  dragon->SetLocalScale(Vector3(kDragonScale));
  return dragon;
}

void DragonCaveSceneLogic::Start() {
  currentIndex = 0;
  isMovingToNewDragon = false;
  StartRoutine(CloseLoadingLater());
  effect = engine::Scenes::Find("effect");
  background = engine::Scenes::Find("background");
  dragonGrounds = Numbered("dragonGround");
  dragonDiamonds = Numbered("dragonDiamond");
  dragonAdvances = Numbered("dragonAdvance");
  // LastAttack looks this component up by type to raise or sink the children of each diamond
  // segment.
  for (const auto& node : dragonDiamonds) node->AddComponent<DragonCaveEffect>();
  if (effect) engine::StopParticles(*effect);
  dragonNormal = MakeDragon("", "dragonNormal");
  dragonDiamond = MakeDragon(std::string(kDiamondObject), "dragonDiamond");
  if (dragonNormal) dragonNormalAnim = dragonNormal->GetComponentInChildren<engine::Animator>();
  if (dragonDiamond) dragonDiamondAnim = dragonDiamond->GetComponentInChildren<engine::Animator>();
  // These positions are the origin of every later move, so they are read after MakeDragon has
  // placed the dragons and before LastAttack can shift anything.
  if (dragonNormal) dragonNormalStartPosition = dragonNormal->Position();
  if (dragonDiamond) dragonDiamondStartPosition = dragonDiamond->Position();
  if (effect) effectStartPosition = effect->Position();
  if (background) backgroundStartPosition = background->Position();
  if (const auto camera = engine::Camera::Main())
    cameraStartPosition = camera->GetNode().Position();
  // Each of these lists runs parallel to its node list; ArriveAtNewDragon uses one index for both.
  for (const auto& node : dragonGrounds) dragonGroundsStartPosition.push_back(node->Position());
  for (const auto& node : dragonDiamonds) dragonDiamondsStartPosition.push_back(node->Position());
  for (const auto& node : dragonAdvances) dragonAdvancesStartPosition.push_back(node->Position());
  GameTips::EnableTip();
}

Routine DragonCaveSceneLogic::CloseLoadingLater() {
  // Start runs to its end within the frame, so the loading screen closes only once the scene is
  // set up.
  co_await engine::EndOfFrame();
  UILightScreenLoad::Inst().Close();
}

void DragonCaveSceneLogic::OnDestroy() {
  try {
    DestroyAllUI();
    if (auto* const gestures = InstIfMade<GestureManager>()) gestures->RemoveCallbacks();
  } catch (const std::exception& error) {
    LogDebug("DestroyAllUI error:{0}", error.what());
  }
}

Ref<DragonCaveMainView> DragonCaveSceneLogic::MainView() {
  // A null result is not final: each call asks again until the screen exists, and then the
  // reference is kept.
  if (!_mainView) _mainView = SceneMainView<DragonCaveMainView>();
  return _mainView;
}

// Shooting.

void DragonCaveSceneLogic::OnClickDragon(bool isLeft) {
  if (const auto view = MainView()) {
    view->ClearIdleFinger();
    // Arrows are paid only on the "goods" page. If a plain shot cost 2, an advanced one would cost
    // 20, and a player with 19 gets the shortage message before any sound or arrow.
    if (view->StagePage() == "goods") {
      const int cost = Config::Constants().AttackEvilDragonArrowNumber *
                       (view->IsAdvancedMode() ? kAdvancedShotFactor : 1);
      if (Data::UserResource()->elvenArrow < cost) {
        return ReportNetError(RetCode::EVIL_ARROW_SHORTAGE);
      }
    }
  }
  MusicUtils::PlayDefaultSound();
  StartRoutine(FlyArrow(isLeft));
}

void DragonCaveSceneLogic::PlaceArrow(engine::Node& arrow) const {
  // Measured from the recorded start of segment 0, not from where it lies now, because that
  // segment is moved during the game. After 3 moves the arrow starts at that z - 25 - 600.
  const Vector3 start =
      dragonGroundsStartPosition.empty() ? Vector3(0) : dragonGroundsStartPosition[0];
  arrow.SetPosition(start + kArrowLift +
                    Vector3(0, 0, -kSegmentLength * static_cast<float>(dragonCount)));
}

Routine DragonCaveSceneLogic::FlyArrow(bool isLeft) {
  const auto view = MainView();
  const auto log = Data::EvilDragonLog();
  // Each mode has its own crit counter.
  const int crits = view && view->IsAdvancedMode() ? log->advanceCritTimes : log->critTimes;
  if (crits < 1) {
    const Ref<engine::Node> arrow = &(isLeft ? leftArrowPool : rightArrowPool)->New();
    PlaceArrow(*arrow);
    co_await WaitForAnimation(arrow);
    AfterArrowFly();
    // The flight spans many frames, so the node is checked again before it goes back to its pool.
    if (arrow) GiveBack(isLeft, *arrow);
    co_return;
  }
  // A crit flies two arrows, one from each side, and sends one attack.
  const Ref<engine::Node> left = &leftArrowPool->New();
  const Ref<engine::Node> right = &rightArrowPool->New();
  PlaceArrow(*left);
  PlaceArrow(*right);
  co_await WaitForAnimation(left);
  // Sent when the left arrow has landed. The right one is only awaited and given back; a call for
  // it too would send a second attack.
  AfterArrowFly();
  if (left) GiveBack(true, *left);
  co_await WaitForAnimation(right);
  if (right) GiveBack(false, *right);
}

void DragonCaveSceneLogic::GiveBack(bool left, engine::Node& arrow) {
  (left ? leftArrowPool : rightArrowPool)->Return(arrow, /*immediately=*/true);
}

// The arrow's flight is the animation that its children play whenever it is switched on.
Routine DragonCaveSceneLogic::WaitForAnimation(Ref<engine::Node> arrow) {
  // One frame passes before the state is read; otherwise a pooled arrow still reporting "landed"
  // from its last flight would end the wait at once. A vanished node or a missing animator also
  // ends the loop.
  co_await engine::NextFrame();
  while (arrow) {
    const auto flight = arrow->GetComponentInChildren<engine::Animator>();
    if (!flight || flight->IsIn("landed")) break;
    co_await engine::NextFrame();
  }
}

void DragonCaveSceneLogic::AfterArrowFly() {
  const auto view = MainView();
  // An arrow that lands once a move is pending or running sends nothing, so a late shot is not
  // spent on the next dragon.
  if (!view || isMovingToNewDragon) return;
  const auto log = Data::EvilDragonLog();
  Params params;
  const std::string page = view->StagePage();
  if (page == "free") params.Set(kUseArrow, false);
  if (page == "goods") params.Set(kUseArrow, true);
  params.Set(kAdvancedMode, view->IsAdvancedMode());
  params.Set(kEvilDragonId, view->IsAdvancedMode() ? log->advanceDragonId : log->dragonId);
  SendCommand(CommandType::ATTACK_EVIL_DRAGON, params);
}

void DragonCaveSceneLogic::ShowAttackEffect() {
  // Tests isMoveing and not isMovingToNewDragon: a move that is only announced by MoveToNewDragon
  // still lets the last hit show.
  if (isMoveing) return;
  const Ref<engine::Node>& current = isDiamondDragon ? dragonDiamond : dragonNormal;
  const Ref<engine::Animator>& animator = isDiamondDragon ? dragonDiamondAnim : dragonNormalAnim;
  if (animator && current && current->IsActiveInHierarchy()) animator->SetTrigger("beAttacked");
  // LastAttack switches the effect off for the walk, so the first hit afterwards has to switch it
  // on again.
  if (effect && !effect->IsActiveSelf()) effect->SetActive(true);
  if (effect) engine::PlayParticles(*effect);
}

// Moving on.

void DragonCaveSceneLogic::switchDragon(bool isDiamond) {
  // Set before LastAttack, which reads it to raise or sink the decorations. The models are swapped
  // after it, so the "idle" trigger still reaches the dragon that was visible until now.
  isDiamondDragon = isDiamond;
  LastAttack();
  if (dragonNormal) dragonNormal->SetActive(!isDiamond);
  if (dragonDiamond) dragonDiamond->SetActive(isDiamond);
}

void DragonCaveSceneLogic::LastAttack() {
  if (isMoveing) return;
  isMoveing = true;
  isMovingToNewDragon = true;
  // Offsets are absolute: the second move gives n = 2 and step = -400, added to the recorded
  // starts and not to the current positions.
  const int n = ++dragonCount;
  const float step = -kSegmentLength * static_cast<float>(n);
  for (const auto& [node, animator] :
       {std::pair{dragonNormal, dragonNormalAnim}, std::pair{dragonDiamond, dragonDiamondAnim}}) {
    if (animator && node && node->IsActiveInHierarchy()) animator->SetTrigger("idle");
  }
  if (effect) effect->SetActive(false);
  // The dragons and the effect jump to the new place at once, while the background and the camera
  // take kMoveSeconds to get there.
  if (dragonNormal) dragonNormal->SetPosition(dragonNormalStartPosition + Vector3(0, 0, step));
  if (dragonDiamond) dragonDiamond->SetPosition(dragonDiamondStartPosition + Vector3(0, 0, step));
  if (effect) effect->SetPosition(effectStartPosition + Vector3(0, 0, step));
  const auto view = MainView();
  const bool advanced = view && view->IsAdvancedMode();
  if (background) MoveZ(*background, backgroundStartPosition.z + step, kMoveSeconds);
  for (const auto& node : dragonAdvances) {
    MoveY(*node, advanced ? 0 : kAdvanceSunk, kDecorationSeconds);
  }
  for (const auto& node : dragonDiamonds) {
    if (const auto decorations = node->GetComponent<DragonCaveEffect>()) {
      isDiamondDragon ? decorations->Show() : decorations->Hide();
    }
    MoveY(*node, isDiamondDragon ? 0 : kDiamondSunk, kDecorationSeconds);
  }
  const auto camera = engine::Camera::Main();
  // Without a camera there is no tween to report completion, so the arrival runs directly;
  // otherwise isMoveing would stay set and block every later move.
  if (!camera) return ArriveAtNewDragon(n);
  const Vector3 at = camera->GetNode().Position();
  engine::TweenMove(camera->GetNode(), {at.x, at.y, cameraStartPosition.z + step}, kMoveSeconds)
      .OnComplete({this, [this, n] { ArriveAtNewDragon(n); }});
}

// The camera has come: the floor segment behind it is laid again at the far end.
void DragonCaveSceneLogic::ArriveAtNewDragon(int n) {
  const auto view = MainView();
  if (view) view->ResetBlood();
  const int segments = static_cast<int>(dragonGrounds.size());
  if (segments > 0) {
    const int k = currentIndex;
    // The division is whole-number, counting finished laps. With 4 segments, moves 1 to 4 put
    // segments 0 to 3 at -800 from their starts, and move 5 puts segment 0 at -1600. The laps fit
    // currentIndex only while the scene has kSegmentsPerLap segments.
    const float z =
        (static_cast<float>((n - 1) / kSegmentsPerLap) * -kSegmentLength - kSegmentLength) *
        static_cast<float>(segments);
    const bool advanced = view && view->IsAdvancedMode();
    dragonGrounds[k]->SetPosition(dragonGroundsStartPosition[k] + Vector3(0, 0, z));
    // There may be fewer decorations than floor segments. SetPosition replaces all three
    // coordinates, so the raised or sunk height has to be given again with the new z.
    if (k < static_cast<int>(dragonDiamonds.size())) {
      dragonDiamonds[k]->SetPosition(dragonDiamondsStartPosition[k] +
                                     Vector3(0, isDiamondDragon ? 0 : kDiamondSunk, z));
    }
    if (k < static_cast<int>(dragonAdvances.size())) {
      dragonAdvances[k]->SetPosition(dragonAdvancesStartPosition[k] +
                                     Vector3(0, advanced ? 0 : kAdvanceSunk, z));
    }
    currentIndex = k + 1 == segments ? 0 : k + 1;
  }
  // Cleared last, when the segment is in place: from here on hits show, landed arrows send attacks
  // and another LastAttack is accepted.
  isMoveing = false;
  isMovingToNewDragon = false;
}

}  // namespace torvane::dragon
