/*
 * Drives a single soldier through a battle: choosing an opponent, walking to it, striking,
 * falling, and the final cheer or flight. Init has to come before SetParent, which reads the
 * position and centre flag it stores. StartTurn then aims the soldier at the wall or at another
 * soldier, and SoldierUpdate moves it and passes its distance to the animator. The animation's
 * event, or a timer for a model without an animator, calls Attack; AttackDone compares the turn
 * noted there with the current one. Soldiers share the beTargetedNum counts, which spread
 * attackers over the opposing side.
 */
#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "base/registry.h"
#include "config/tables/soldiers.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/tween.h"
#include "war/war_main_view.h"
#include "war/war_scene_logic.h"

namespace torvane::war {
namespace {

// An id missing from the table counts as star 0: no bonus in Init, and the last of the three shot
// sounds in Attack.
int StarOf(const std::string& sid) {
  const auto row = Config::SoldierHash().Find(sid);
  return row ? row->Star : 0;
}

bool IsMelee(std::string_view stype) { return stype == kInfantry || stype == kCavalry; }

float LengthSquared(Vector3 v) { return Dot(v, v); }

// A step of a running soldier: how often one strikes where its model plays no attack.
constexpr float kStandInStrikeSeconds = 1.2f;

}  // namespace

void ProjectorBehavior::Start() {
  velocity = {speed, 0, 0};
  upVelocity = {0, upSpeed, 0};
}

void ProjectorBehavior::Update() {
  const float seconds = engine::Time::DeltaTime();
  // The pull also takes 3 units per second squared off z, so upVelocity does not stay vertical. It
  // is lowered before the move, so the new value already counts for this frame.
  upVelocity = upVelocity - Vector3{0, g, 3} * seconds;
  engine::Node& node = GetNode();
  node.SetPosition(node.Position() + (velocity + upVelocity) * seconds);
}

void SoldierAttack::Start() {
  const auto animator = GetNode().GetComponentInChildren<engine::Animator>();
  if (!animator) return;
  // The handler holds its own reference to the animator and tests it again, since it runs long
  // after Start has returned.
  animator->onExit.Add(this, [animator](const std::string& state) {
    if (state == "attack" && animator) animator->SetFloat("battleInterval", 300);
  });
}

void SoldierAction::Init(std::string id, Vector3 position, std::string type, float reach,
                         float bodyRange, float runSpeed, bool center) {
  localPosition = position;
  range = reach;
  beRange = bodyRange;
  const int star = StarOf(id);
  // With a reach of 2 and a body of 1, a three-star melee soldier gets 4 and 2.
  if (IsMelee(type) && star >= 3) {
    range *= 2;
    beRange *= 2;
  }
  // A siege soldier of five stars or more grows only in body: opponents can hit it from further
  // off, but its own reach stays as given.
  if (type == kSiege && star >= 5) beRange *= 2;
  speed = runSpeed;
  // From here id and type have been moved away. The star lookup and the type tests above must come
  // first, and later tests read stype.
  sid = std::move(id);
  stype = std::move(type);
  isCenter = center;
  // The centre scale multiplies whatever the star bonus left. A ranged centre soldier keeps its
  // reach and gains only the larger body.
  if (isCenter) {
    beRange *= CENTER_MONSTER_SCALE;
    if (IsMelee(stype)) range *= CENTER_MONSTER_SCALE;
  }
}

void SoldierAction::SetParent(engine::Node& parent, bool isMonster) {
  engine::Node& node = GetNode();
  node.SetParent(&parent, false);
  node.SetLocalPosition(localPosition);
  if (isCenter) {
    node.SetLocalScale(node.LocalScale() * CENTER_MONSTER_SCALE);
    monsterBlood = node.Find("monsterBlood");
    if (const auto shadow = node.Find("shadow")) {
      // The shadow already grows with its parent node, so this second factor enlarges it by the
      // square of CENTER_MONSTER_SCALE overall.
      shadow->SetLocalScale(shadow->LocalScale() * CENTER_MONSTER_SCALE);
    }
  }
  group = parent.GetComponentInChildren<GroupAction>();
  if (group) {
    group->AddMember(*this, isMonster);
    // The side is taken from the group; isMonster is only handed on to AddMember.
    isEnemy = group->isEnemy;
  }
}

void SoldierAction::Start() {
  animator = GetNode().GetComponentInChildren<engine::Animator>();
  if (animator) animator->OnEvent("Attack", {this, &SoldierAction::Attack});
  velocity = Vector3{0};
  SetHasTarget(true);
  // A positive distance means out of reach, so the soldier does not begin with a strike.
  SetDistance(100);
  smootherDirections.reserve(100);
  // SoldierUpdate waits for this flag. Without it a soldier whose animator has not been looked up
  // yet would be treated as a model that has none.
  started_ = true;
}

WarSceneLogic* SoldierAction::Logic() const { return group ? group->logic : nullptr; }

void SoldierAction::SetHasTarget(bool value) {
  hasTarget_ = value;
  if (animator) animator->SetBool("hasTarget", value);
}

void SoldierAction::SetDistance(float value) {
  distance_ = value;
  if (animator) animator->SetFloat("distance", value);
}

void SoldierAction::Trigger(std::string_view name) {
  if (animator) animator->SetTrigger(name);
}

// Undoes the count that _findTarget added. Clearing target directly would leave the count raised,
// and other soldiers would go on avoiding that opponent.
void SoldierAction::ReleaseTarget() {
  if (target) target->beTargetedNum -= 1;
  target = nullptr;
}

void SoldierAction::StartTurn(bool attackWall, bool changeTarget, bool attends) {
  isAttackWall = attackWall;
  attendAction = attends;
  // The wall has no body range, so a fixed 5 stands in for it: a range of 3 gives (3 + 5) squared,
  // 64. If a soldier target is found later, _findTarget overwrites this value.
  if (isAttackWall) rangeSqr = (range + 5) * (range + 5);
  if (changeTarget) {
    ReleaseTarget();
    if (isAttackWall) return;
  }
  // An earlier target is kept when the turn does not ask for a change, so its count must not be
  // raised again by a new search.
  if (!isAttackWall && !target) _findTarget();
}

void SoldierAction::Idle() {
  if (isDie) return;
  ReleaseTarget();
  attendAction = false;
}

// Unlike Idle, this keeps the target, so the next StartTurn can go on against the same opponent.
// The turn mark goes back to -1 and the animator is told that nothing is in reach.
void SoldierAction::Reset() {
  if (isDie) return;
  attackedTurn = -1;
  isAttackWall = false;
  attendAction = false;
  SetDistance(1000);
  SetHasTarget(false);
}

// Walks the group's target set once and keeps the best living candidate. Returns false for a dead
// soldier, one without a group, or when nobody is left; in that last case target becomes null.
bool SoldierAction::_findTarget() {
  if (isDie || !group) return false;
  Ref<SoldierAction> best;
  int bestCount = 0;
  float bestDistance = 0, smallerGap = 100, largerGap = 0;
  const bool ranged = !IsMelee(stype);
  for (const auto& candidate : group->SoldierTargetSet()) {
    if (!candidate || candidate->isDie) continue;
    const int n = candidate->beTargetedNum;
    const Vector3 delta = candidate->Position() - Position();
    const float d = LengthSquared(delta);
    const float gap = std::abs(delta.x);
    bool take = false;
    // Ranged soldiers, and anyone facing a monster group, take the candidate with the fewest
    // attackers and then the nearest. With counts 1, 0, 0 and squared distances 4, 25, 16 the
    // third one wins.
    if (ranged || (candidate->group && candidate->group->IsMonster())) {
      take = !best || n < bestCount || (n == bestCount && d < bestDistance);
    } else if (!IsMelee(candidate->stype)) {
      // Between a melee soldier and a ranged candidate, a wider sideways gap than the current best
      // is enough to take the lead, whatever the counts. In the melee case below, a narrower gap
      // does the same.
      take = !best || n < bestCount || gap > largerGap;
    } else {
      take = !best || n < bestCount || gap < smallerGap;
    }
    if (take) {
      best = candidate;
      bestCount = n;
      bestDistance = d;
      smallerGap = largerGap = gap;
    }
  }
  target = best;
  if (!target) return false;
  target->beTargetedNum += 1;
  // Reach and the target's body are added before squaring, so that SoldierUpdate can compare
  // squared distances without a root.
  rangeSqr = (range + target->beRange) * (range + target->beRange);
  // bestDistance is a squared length. A target 4 units away gives 16 / 20 = 0.8, and from about
  // 4.5 units on the factor stays at 1.
  sperationFactor = std::clamp(bestDistance / 20, 0.f, 1.f);
  // For a target further than about 3.2 units the old headings are dropped, so they do not slow
  // the turn towards it. List, sum and next index must be cleared together, because Face relies on
  // the sum matching the list.
  if (bestDistance > 10) {
    smootherDirections.clear();
    smootherSum_ = Vector3{0};
    smootherNext_ = 0;
  }
  return true;
}

void SoldierAction::SoldierUpdate() {
  // The bar is turned to the camera before the early return below, so it keeps facing the viewer
  // when the battle is not running or the monster has fallen.
  if (monsterBlood) {
    if (const auto camera = engine::Camera::Main()) {
      const Vector3 angles = camera->GetNode().LocalEulerAngles();
      monsterBlood->SetEulerAngles({angles.x, angles.y, 0});
    }
  }
  WarSceneLogic* logic = Logic();
  if (!logic || !logic->IsRun() || isDie || !started_) return;
  const Ref<WallAction>& wall = logic->wallAction();
  bool busy = isAttackWall;
  // A search is made only when there is no living target, so the opponent does not change while it
  // still stands.
  if (!busy) busy = (target && !target->isDie) || _findTarget();
  const bool ownWall = wall && !wall->IsDie() && wall->IsEnemy() == isEnemy;
  // Behind its side's own standing wall nobody walks. Melee soldiers wait, while ranged ones get a
  // distance of -1, which counts as in reach, and shoot from where they stand.
  if (busy && ownWall) {
    if (IsMelee(stype)) {
      SetHasTarget(false);
      SetDistance(1000);
    } else {
      SetHasTarget(true);
      SetDistance(-1);
    }
  } else if (!busy) {
    SetHasTarget(false);
    SetDistance(1000);
  } else {
    const Vector3 own = Position();
    Vector3 goal{own.x, own.y, 0};
    if (isAttackWall && wall) {
      // Attackers of the wall keep their own x and walk straight at it instead of crowding towards
      // its middle.
      goal = {own.x, own.y, wall->Position().z};
    } else if (target) {
      const Vector3 at = target->Position();
      goal = {at.x, own.y, at.z};
    }
    float dist = LengthSquared(goal - own);
    // A kMaster soldier may measure from its group's position when that is nearer, but only by
    // less than 500 in squared units. With 900 for itself and 600 for the group it uses 600; with
    // 1300 it keeps its own value.
    if (stype == kMaster && group) {
      const float anchor = LengthSquared(goal - group->Position());
      if (anchor < dist && dist - anchor < 500) dist = anchor;
    }
    // From here on the sign tells whether the goal is in reach: 4 units away with a rangeSqr of 25
    // gives 16 - 25 = -9.
    dist -= rangeSqr;
    // distance_ still holds the value set before this frame. A soldier that was in reach starts
    // walking again only at ATTACK_DISTANCE, one that was not keeps walking until dist falls below
    // 0.
    const bool run = distance_ < 0 ? dist >= ATTACK_DISTANCE : dist >= 0;
    if (run) {
      const float step = engine::Time::DeltaTime();
      velocity = Flocking(goal, step);
      Face(velocity);
      GetNode().SetPosition(own + velocity * step);
    } else {
      velocity = Vector3{0};
    }
    SetHasTarget(true);
    SetDistance(dist);
  }
  // A model without its own attack animation strikes on a steady beat while within reach.
  if (!animator && hasTarget_ && distance_ < 0) {
    strikeClock_ += engine::Time::DeltaTime();
    if (strikeClock_ >= kStandInStrikeSeconds) {
      strikeClock_ = 0;
      Attack();
    }
  }
}

// Adds a sideways push away from neighbours to the straight line to the goal, then brings the sum
// back to the soldier's speed, so crowding bends the path but does not change the pace.
Vector3 SoldierAction::Flocking(Vector3 goal, float step) {
  // step is in seconds, so a factor that starts at 1 reaches the floor of 0.2 after 0.8 seconds.
  // Beyond 20 units from the centre line in x the push is dropped entirely.
  sperationFactor -= step;
  Vector3 seek = goal - Position();
  if (LengthSquared(seek) < 1e-8f) return Vector3{0};
  seek = Normalize(seek) * speed;
  const float weight = std::abs(Position().x) > 20 ? 0.f : std::max(0.2f, sperationFactor);
  Vector3 push = Separation() * weight;
  if (LengthSquared(push) > 1e-8f) {
    const Vector3 along = Normalize(seek);
    // Takes out the part of the push that lies along the path, so neighbours cannot speed up or
    // hold back a soldier. On a path along z, a push of (3, 0, 4) becomes (3, 0, 0).
    push = push - along * (Length(push) * Dot(along, Normalize(push)));
  }
  const Vector3 sum = seek + push;
  return LengthSquared(sum) < 1e-8f ? Vector3{0} : Normalize(sum) * speed;
}

// Only living, moving members of the same group closer than 15 units count. Each weighs one over
// its distance, so one at 2 units adds 0.5 and one at 10 adds 0.1. A distance of 0 is skipped
// because it gives no direction.
Vector3 SoldierAction::Separation() const {
  Vector3 sum{0};
  if (!group) return sum;
  for (const auto& member : group->members()) {
    if (!member || member.get() == this || member->isDie) continue;
    if (LengthSquared(member->velocity) == 0) continue;
    const Vector3 away = Position() - member->Position();
    const float distance = Length(away);
    if (distance <= 0 || distance >= 15) continue;
    sum = sum + Normalize(away) / distance;
  }
  return LengthSquared(sum) == 0 ? Vector3{0} : Normalize(sum) * speed;
}

void SoldierAction::Face(Vector3 direction) {
  if (Dot(direction, direction) == 0) return;
  // The facing is the average of the last velocities, kept as a running sum.
  if (smootherDirections.size() < 100) {
    smootherDirections.push_back(direction);
  } else {
    // Once 100 entries are held the list works as a ring: the oldest value leaves the sum before
    // it is overwritten, and smootherNext_ moves on to the next oldest.
    smootherSum_ = smootherSum_ - smootherDirections[smootherNext_];
    smootherDirections[smootherNext_] = direction;
    smootherNext_ = (smootherNext_ + 1) % smootherDirections.size();
  }
  smootherSum_ = smootherSum_ + direction;
  Vector3 average = smootherSum_ / static_cast<float>(smootherDirections.size());
  average.y = 0;
  // Opposite headings can cancel out; LookAt would then have no direction to turn to, so the old
  // facing stays.
  if (Dot(average, average) < 1e-6f) return;
  // The bar hangs on the turning node and would swing round with it, so its world position is
  // saved and put back.
  if (monsterBlood) bloodPosition = monsterBlood->Position();
  GetNode().LookAt(Position() + average);
  if (monsterBlood) monsterBlood->SetPosition(bloodPosition);
}

void SoldierAction::TurnKeepingBar(Vector3 point) {
  if (monsterBlood) bloodPosition = monsterBlood->Position();
  GetNode().LookAt(point);
  if (monsterBlood) monsterBlood->SetPosition(bloodPosition);
}

void SoldierAction::Attack() {
  WarSceneLogic* logic = Logic();
  if (!logic || !logic->IsRun() || isDie) return;
  // Faces the target only while both stand still; during a walk Face sets the direction.
  if (target && LengthSquared(velocity) == 0 && LengthSquared(target->velocity) == 0) {
    const Vector3 at = target->Position();
    TurnKeepingBar({at.x, Position().y, at.z});
  }
  // A ranged strike ends inside this branch. It launches a projectile, and this method neither
  // marks the turn nor hits the target for it.
  if (!IsMelee(stype)) {
    logic->CreateProjector(*this);
    if (stype == kMaster) {
      logic->soundControl().PlayMAudio();
    } else {
      const int star = StarOf(sid);
      if (star == 1 || star == 2) {
        logic->soundControl().PlayS1Sound();
      } else if (star == 3 || star == 4) {
        logic->soundControl().PlayS2Sound();
      } else {
        logic->soundControl().PlayS3Sound();
      }
    }
    return;
  }
  logic->soundControl().PlayICAudio();
  const Ref<WallAction>& wall = logic->wallAction();
  if (isAttackWall && wall) wall->BeAttack();
  // Marks the turn as fought, which is what AttackDone looks for. It is noted even when there is
  // no target left to hit.
  attackedTurn = logic->currentTurn;
  if (target) target->BeAttack();
}

// A hit carries no damage value. The group decides whether one more member has to fall, so the
// losses follow its count and not the number of strikes.
void SoldierAction::BeAttack() {
  if (!group || isDie) return;
  group->ShowBeSoldierAttack();
  if (!group->ShouldDie()) return;
  // The centre soldier falls last: it shrugs off hits while more than one member remains.
  if (isCenter && group->RestNumber() > 1) return;
  Die();
}

void SoldierAction::Die(bool byDragon) {
  if (isDie) return;
  ReleaseTarget();
  // Set before the view and the group are told, so a further call to Die returns at once and the
  // loss is counted a single time.
  isDie = true;
  velocity = Vector3{0};
  Trigger("die");
  if (const auto logic = Logic()) {
    if (const auto view = logic->MainView()) view->Die(isEnemy, stype);
  }
  if (group) group->MemberDie(byDragon);
  Random& random = Inst<Random>();
  // The body is thrown 3 to 8 units in both x and z, with both signs turned round for the enemy,
  // so each side falls back towards its own end.
  float a = static_cast<float>(random.Range(3, 8)), b = static_cast<float>(random.Range(3, 8));
  if (isEnemy) {
    a = -a;
    b = -b;
  }
  engine::Node& node = GetNode();
  const Vector3 landing = node.Position() + Vector3{a, 0, b};
  // The body jumps for 1.2 seconds, lies for 0.8, then loses its bar and sinks to y -3 over 2
  // seconds.
  engine::Sequence(this)
      .Append(engine::TweenJump(node, landing, 5, 1, 1.2f))
      .AppendInterval(0.8f)
      .AppendCallback({this, &SoldierAction::HideMonsterBlood})
      .Append(engine::TweenMove(node, {landing.x, -3, landing.z}, 2));
}

// A fallen monster's bar goes as it sinks: the ground would not hide it, so high above the beast.
void SoldierAction::HideMonsterBlood() {
  if (monsterBlood) monsterBlood->SetActive(false);
}

// The dead, those not taking part and those that have struck this turn are done. A wall attacker
// is otherwise pending until it strikes, and any other soldier is pending while it has a target.
bool SoldierAction::AttackDone() const {
  const WarSceneLogic* logic = Logic();
  if (isDie || !attendAction || (logic && attackedTurn == logic->currentTurn)) return true;
  if (isAttackWall) return false;
  // Behind its own standing wall a swordsman never strikes, so it has nothing left to do.
  if (logic && IsMelee(stype)) {
    const Ref<WallAction>& wall = logic->wallAction();
    if (wall && !wall->IsDie() && wall->IsEnemy() == isEnemy) return true;
  }
  return !target;
}

// Ranged soldiers cheer where they stand. Melee ones first run to a random spot within 12 units of
// the group in x and z, and cheer on arrival.
void SoldierAction::Victory(float /*centerZ*/) {
  if (isDie) return;
  SetHasTarget(true);
  SetDistance(100);
  if (!IsMelee(stype) || !group) {
    Trigger("victory");
    return;
  }
  Random& random = Inst<Random>();
  const Vector3 spot =
      group->Position() + Vector3{random.Range(-12.f, 12.f), 0, random.Range(-12.f, 12.f)};
  TurnKeepingBar({spot.x, Position().y, spot.z});
  // The run goes at twice the walking speed: 12 units at speed 3 take 2 seconds. The lower bound
  // of 0.1 avoids a division by zero for a soldier with no speed.
  const float seconds = Length(spot - Position()) / std::max(speed * 2, 0.1f);
  engine::TweenMove(GetNode(), spot, seconds).SetTarget(this).OnComplete({this, [this] {
                                                                            SetHasTarget(false);
                                                                            Trigger("victory");
                                                                          }});
}

void SoldierAction::Flee() {
  if (isDie) return;
  SetHasTarget(true);
  SetDistance(100);
  engine::Node& node = GetNode();
  const Vector3 here = node.Position();
  // Each side runs back to its own end, the enemy towards negative z. 280 units in 20 seconds is
  // 14 units per second.
  const Vector3 goal{here.x, here.y, here.z + (isEnemy ? -280.f : 280.f)};
  // Running tweens may belong to the soldier or to its node, so both are stopped before the new
  // ones start to move it.
  engine::KillTweens(this);
  engine::KillTweens(&node);
  // The turn takes a moment; the centre monster's bar keeps facing the camera meanwhile.
  const Vector3 facing = engine::Rotation::Look(goal - here).EulerAngles();
  engine::Sequence(this)
      .Append(engine::TweenRotate(node, facing, 0.3f))
      .Append(engine::TweenMove(node, goal, 20));
}

bool SoldierAction::IsAttackAnimation() const { return animator && animator->IsIn("attack"); }

// A zero vector stands for no target, so a caller cannot tell it from a target at the origin.
Vector3 SoldierAction::TargetPosition() const {
  if (isAttackWall) {
    const WarSceneLogic* logic = Logic();
    return logic && logic->wallAction() ? logic->wallAction()->Position() : Vector3{0};
  }
  return target ? target->Position() : Vector3{0};
}

const std::vector<Ref<SoldierAction>>& SoldierAction::Siblings() const {
  // Static, so the returned reference stays valid for a soldier without a group.
  static const std::vector<Ref<SoldierAction>> none;
  return group ? group->members() : none;
}

}  // namespace torvane::war
