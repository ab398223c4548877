/*
 * Plays a wall that defends one side: it keeps the wall's health and bar, aims its cannons and
 * flies the balls. Init gathers the opposing squads by team id, StartTurn looks up the turn's
 * targets among them, and Shot sends a ball at each. A ball that lands hits the soldiers around it
 * and reports to HideProjector, which fires again while a targeted squad still has losses to take.
 * BeAttack lowers the bar in steps and EndTurn sets it to the turn's result. Reset belongs between
 * turns, because StartTurn adds to the target list without clearing it.
 */
#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/tween.h"
#include "services/prefab_manager.h"
#include "toolkit/root.h"
#include "ui/ui_uitls.h"
#include "war/war_main_view.h"
#include "war/war_scene_logic.h"

namespace torvane::war {
namespace {

constexpr int kKeptBalls = 6;
// Compared with a squared distance, so a ball hits within 8 units.
constexpr float kStrikeRadiusSqr = 64;

}  // namespace

void WallAction::Init(WarSceneLogic& owner, bool isEnemy, float posZ) {
  logic = &owner;
  _isEnemy = isEnemy;
  originalSurvive = survive = 10000;
  GetNode().SetPosition({0, 0, posZ});
  // A wall shoots at the other side: the enemy's wall takes the viewer's squads. They are read
  // once, so the squads must exist before Init runs.
  for (const auto& squad : isEnemy ? owner.selfSet() : owner.enemySet()) {
    if (squad) targetDict[squad->teamId] = squad;
  }
}

void WallAction::Start() {
  for (int i = 0; i < cannonNum; ++i) {
    const auto turret = GetNode().FindDeep("paotai" + std::to_string(i));
    // A turret or cannon that is not found leaves its slot null, and Shot passes over that slot.
    if (!turret) continue;
    cannons[i] = PrefabManager::GetPrefab("Prefab/Soldiers", "cannon");
    if (!cannons[i]) continue;
    cannons[i]->SetParent(turret.get(), false);
    cannons[i]->SetLocalPosition({0.03f, 3.25f, -1.52f});
    cannons[i]->SetLocalEulerAngles(Vector3{0});
  }
  engine::Node& holder = GetNode().AddChild("wallBlood");
  holder.SetLocalPosition({0, 16, 0});
  auto& panel = holder.AddComponent<toolkit::WorldPanel>();
  panel.SetUnitScale(0.05f);
  UIWarWallBlood& bar = panel.Show<UIWarWallBlood>();
  bar.side.Select(_isEnemy ? "enemy" : "self");
  bar.bar.SetMax(10000);
  wallBlood = &bar;
  _setBlood(10000);
}

void WallAction::LateUpdate() {
  if (const auto camera = engine::Camera::Main()) {
    if (const auto holder = GetNode().Find("wallBlood")) {
      const Vector3 angles = camera->GetNode().LocalEulerAngles();
      holder->SetEulerAngles({angles.x, angles.y, 0});
    }
  }
}

void WallAction::_setBlood(int value) {
  // Kept apart from the widget, because BeAttack counts down from it even when there is no bar to
  // show it on.
  barValue_ = static_cast<float>(value);
  if (!wallBlood) return;
  wallBlood->bar.SetValue(value);
  wallBlood->title.SetText(PercentText(value));
}

void WallAction::StartTurn(const std::vector<proto::BattleTeamId>& targetIds, int turnSurvive) {
  if (_isDie) return;
  survive = turnSurvive;
  for (const auto id : targetIds) {
    const auto found = targetDict.find(static_cast<int>(id));
    // Ids without a squad in the dictionary are skipped, so a turn may name teams that are not on
    // the field.
    if (found == targetDict.end() || !found->second) continue;
    found->second->beTargeted = true;
    targets.push_back(found->second);
  }
  // Ordering by x hands out the cannon numbers to squads in order across the field. The stable
  // sort keeps the given order for squads at the same x.
  std::ranges::stable_sort(
      targets, {}, [](const Ref<GroupAction>& squad) { return squad ? squad->Position().x : 0.f; });
  BeginAttack();
}

void WallAction::BeginAttack() {
  for (size_t i = 0; i < targets.size(); ++i) {
    // With more squads than cannons the numbering starts over: for three cannons the fourth squad
    // is served by cannon 0 again.
    if (targets[i] && !targets[i]->AllDie()) Shot(static_cast<int>(i % cannonNum), *targets[i]);
  }
}

void WallAction::Shot(int cannon, GroupAction& squad) {
  const Ref<engine::Node> gun = cannons[cannon];
  if (!gun) return;
  // Counted before the half-second turn and not at the launch. Otherwise another ball landing
  // meanwhile could bring the count to zero and set off a new volley too early.
  projectNum += 1;
  const Vector3 aim = squad.AnyPosition();
  const Vector3 from = gun->Position();
  // The aim point is lifted to the cannon's height, so the gun turns sideways without tilting.
  const Vector3 look = Vector3{aim.x, from.y, aim.z} - from;
  const Ref<GroupAction> target = &squad;
  engine::TweenRotate(*gun, engine::Rotation::Look(look).EulerAngles(), 0.5f)
      .SetTarget(this)
      .OnComplete({this, [this, gun, target] {
                     if (!logic) return;
                     if (!gun || !target) {
                       // No ball will land for this shot, so its count is given back here.
                       projectNum -= 1;
                       return;
                     }
                     logic->soundControl().PlayWallCannonSound();
                     engine::Node& ball = NewBall();
                     // The ball is first placed relative to the cannon and then moved under the
                     // projectiles' node with its world position kept, so later turns of the gun
                     // do not drag it along.
                     ball.SetParent(gun.get(), false);
                     ball.SetLocalPosition({0, 0, 6});
                     ball.SetLocalEulerAngles(Vector3{0});
                     ball.SetParent(logic->projectors(), true);
                     auto action = ball.GetComponent<WallProjectorAction>();
                     if (!action) action = &ball.AddComponent<WallProjectorAction>();
                     action->Send(*this, *target);
                   }});
}

// Prefers a resting ball, then a new model, then an empty node, so the shot and its hits still
// happen when the model is not found. Pooled references that have gone null are dropped on the
// way.
engine::Node& WallAction::NewBall() {
  while (!idleBalls_.empty()) {
    const Ref<engine::Node> ball = idleBalls_.back();
    idleBalls_.pop_back();
    if (ball) {
      ball->SetActive(true);
      return *ball;
    }
  }
  if (const auto model = PrefabManager::GetPrefab("Prefab/Soldiers/Projectors", "wallpaodan")) {
    return *model;
  }
  return engine::CreateNode("wallpaodan");
}

void WallAction::HideProjector(engine::Node& ball) {
  projectNum -= 1;
  if (std::ssize(idleBalls_) < kKeptBalls) {
    ball.SetActive(false);
    idleBalls_.emplace_back(&ball);
  } else {
    ball.Dispose();
  }
  // The next volley waits until all counted shots have landed.
  if (projectNum >= 1) return;
  const bool owed = std::ranges::any_of(targets, [](const Ref<GroupAction>& squad) {
    return squad && squad->shouldDieNumber > 0 && !squad->AllDie();
  });
  if (owed) {
    // Reset may have zeroed the count while balls were still in the air, and their landings then
    // push it below zero, so it is set afresh before firing.
    projectNum = 0;
    BeginAttack();
  }
}

void WallAction::BeAttack() {
  // Spreads the turn's loss evenly over the expected hits: from 10000 to 7000 with 4 hits, each
  // takes 750. No expected hits means no drop, which also avoids a division by zero.
  const int drop = beTargetNumber > 0 ? SubHeld(originalSurvive, survive) / beTargetNumber : 0;
  // Extra hits cannot take the bar below the turn's result. Division may leave a rest, as 1000
  // over 3 hits leaves 1, which EndTurn clears.
  _setBlood(std::max(SubHeld(TruncToInt(barValue_), drop), survive));
}

void WallAction::EndTurn() {
  _setBlood(survive);
  if (survive < 1) {
    _isDie = true;
    WallDie();
  }
}

void WallAction::Reset() {
  if (_isDie) return;
  projectNum = 0;
  targets.clear();
  beTargetNumber = 0;
  // The next turn's loss is measured from here, so this must run before StartTurn overwrites
  // survive.
  originalSurvive = survive;
}

void WallAction::WallDie() {
  engine::Node& node = GetNode();
  const auto effect = engine::Instantiate("Effects/wall_destroy");
  if (effect) effect->SetPosition(node.Position());
  const Vector3 at = node.Position();
  engine::TweenMove(node, {at.x, -20, at.z}, 1).SetTarget(this).OnComplete({this, [this, effect] {
                                                                              if (effect)
                                                                                effect->Dispose();
                                                                              GetNode().Dispose();
                                                                            }});
}

void WallAction::OnDestroy() {
  // Resting balls hang under the projectiles' node and not under the wall, so they would outlive
  // it.
  for (const auto& ball : idleBalls_) {
    if (ball) ball->Destroy(5);
  }
  idleBalls_.clear();
}

void WallProjectorAction::Awake() {
  explode = PrefabManager::GetPrefab("Prefab/Soldiers/Projectors", "shitou_baozha");
  if (explode) explode->SetActive(false);
}

void WallProjectorAction::Send(WallAction& wall, GroupAction& squad) {
  sender = &wall;
  target = &squad;
  engine::Node& node = GetNode();
  if (!cannonAttack) {
    cannonAttack = PrefabManager::GetPrefab("Prefab/Soldiers/Projectors", "paoche_atk");
  } else {
    // Switching the effect off and on makes it play again for a reused ball.
    cannonAttack->SetActive(false);
    cannonAttack->SetActive(true);
  }
  if (cannonAttack) {
    cannonAttack->SetPosition(node.Position());
    cannonAttack->SetRotation(node.GetRotation());
  }
  attackDone = false;
  const float height = std::max(node.Position().y, 0.f);
  // The time to fall from the ball's height: with a height of 20 and a g of 10 it is 2 seconds. A
  // ball at or below the ground gets 0, and its velocity is then set to zero instead of dividing.
  timeLast = std::sqrt(2 * height / g);
  // Aims ahead of a moving squad, at the place it reaches by the time the ball comes down.
  targetPosition = squad.AnyPosition() + squad.AnyVelocity() * timeLast;
  node.LookAt(targetPosition);
  downVelocity = Vector3{0};
  const Vector3 here = node.Position();
  launch_ = here;
  flightTime_ = timeLast;
  // Only x and z of the launch point are taken off. The target's height stays in, so after falling
  // the launch height the ball ends at the target's height.
  const Vector3 flat = targetPosition - Vector3{here.x, 0, here.z};
  velocity = timeLast > 0 ? flat / timeLast : Vector3{0};
}

void WallProjectorAction::Update() {
  if (attackDone) return;
  const float seconds = engine::Time::DeltaTime();
  engine::Node& node = GetNode();
  // The path is worked out from the shot, so that long frames follow the same curve and it lands
  // where it was aimed.
  timeLast -= seconds;
  // Held to the planned flight time, so a long last frame cannot carry the ball past its aim.
  const float flown = std::min(flightTime_ - std::max(timeLast, 0.f), flightTime_);
  node.SetPosition(launch_ + velocity * flown + Vector3{0, -g * flown * flown / 2, 0});
  if (timeLast >= 0 && node.Position().y >= 0) return;
  attackDone = true;
  const Vector3 at = node.Position();
  if (explode) {
    explode->SetPosition({at.x, std::max(0.1f, at.y), at.z});
    explode->SetActive(false);
    explode->SetActive(true);
  }
  if (target) {
    const Vector3 ground{at.x, 0, at.z};
    for (const auto& member : target->members()) {
      // Only members of the targeted squad are tested; soldiers of other squads near the impact
      // are not hit.
      if (!member || member->isDie) continue;
      const Vector3 delta = member->Position() - ground;
      if (Dot(delta, delta) <= kStrikeRadiusSqr) member->BeAttack();
    }
  }
  // The wall takes the ball back for reuse; with the wall gone nobody would, so the ball disposes
  // of itself.
  if (sender) {
    sender->HideProjector(node);
  } else {
    node.Dispose();
  }
}

void WallProjectorAction::OnDestroy() {
  if (explode) explode->Dispose();
  if (cannonAttack) cannonAttack->Dispose();
}

}  // namespace torvane::war
