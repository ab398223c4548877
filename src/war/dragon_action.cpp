/*
 * Flies a dragon through its attack in the war scene, and repeats a hero's fight animation at
 * intervals. Init sets the dragon's route and StartTurn picks its squads and raises attendAction,
 * without which Update does not take off from IDLE. An area dragon strikes squads as it passes
 * them, while the other kind halts near the centre of its targets and strikes after a delay. For
 * both, attendAction falling back to false marks their part in the turn as done.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/loop.h"
#include "war/war_scene_logic.h"

namespace torvane::war {
namespace {

// Compared with a squared distance, so the flight counts as over within 5 units of its end.
constexpr float kArrivedSqr = 25;
constexpr float kAreaReach = 100, kTeamReach = 35, kStrikeReach = 15, kPassed = 5;
constexpr float kTeamStrikeDelay = 1.6f;
constexpr float kIdleBetweenFights = 5;

}  // namespace

void DragonAction::Init(WarSceneLogic& owner, std::string id, float startZ, float endZ, bool enemy,
                        bool aoe) {
  logic = &owner;
  gid = std::move(id);
  isAOE = aoe;
  isEnemy = enemy;
  // The dragon keeps its own copy of the opposing side's squads, taken once here: an enemy dragon
  // aims at selfSet.
  targets.assign((isEnemy ? owner.selfSet() : owner.enemySet()).begin(),
                 (isEnemy ? owner.selfSet() : owner.enemySet()).end());
  const float x = isEnemy ? -5.f : 5.f;
  // Start and end share x and height, so the flight runs along z alone.
  initPosition = {x, 10, startZ};
  flyAwayPosition = {x, 10, endZ};
  GetNode().SetPosition(initPosition);
  state = State::IDLE;
  speed = isAOE ? 50.f : 100.f;
}

void DragonAction::Start() {
  animator = GetNode().GetComponentInChildren<engine::Animator>();
  velocity = Vector3{0};
}

// Does nothing until Start has found an animator, or when the node has none.
void DragonAction::Trigger(std::string_view name) {
  if (animator) animator->SetTrigger(name);
}

void DragonAction::StartTurn(bool attackWall, const std::vector<Ptr<proto::BattleTurnTeam>>& team) {
  state = State::IDLE;
  isAttackWall = attackWall;
  attendAction = true;
  std::map<int, Ptr<proto::BattleTurnTeam>> records;
  for (const auto& record : team) {
    // When a team has several records, the last one counts.
    if (record) records[static_cast<int>(record->teamId)] = record;
  }
  dragonTargets.clear();
  Vector3 sum{0};
  for (const auto& squad : targets) {
    if (!squad || squad->AllDie()) continue;
    const auto found = records.find(squad->teamId);
    // Only living squads that the dragon is recorded to have hurt become targets.
    if (found == records.end() || found->second->dragonDeadPercent <= 0) continue;
    dragonTargets.push_back(squad);
    sum = sum + squad->Position();
  }
  // Two targets at z 40 and 60 give a centre at z 50. Without targets the origin is used, which
  // also avoids dividing by zero.
  teamCenterPos =
      dragonTargets.empty() ? Vector3{0} : sum / static_cast<float>(dragonTargets.size());
}

// The living member that the dragon reaches first: of members at z 20 and 35, an enemy dragon gets
// 20 and one's own gets 35. A wall counts as z 0. With nobody alive it also sets FLY_WAY, so
// callers must read the state again afterwards.
float DragonAction::FrontLine() {
  if (isAttackWall) return 0;
  bool found = false;
  float line = 0;
  for (const auto& squad : targets) {
    if (!squad) continue;
    for (const auto& member : squad->members()) {
      if (!member || member->isDie) continue;
      const float z = member->Position().z;
      line = !found ? z : isEnemy ? std::min(line, z) : std::max(line, z);
      found = true;
    }
  }
  if (found) return line;
  state = State::FLY_WAY;
  return isEnemy ? 1000.f : -1000.f;
}

// Moves one frame towards the end of the flight and returns true on arrival, when the state is
// IDLE again. At speed 100 a frame of 0.1 seconds covers 10 units, so with 8 left the dragon lands
// exactly on the end.
bool DragonAction::FlightStep(float seconds) {
  engine::Node& node = GetNode();
  const Vector3 here = node.Position();
  const Vector3 delta = flyAwayPosition - here;
  velocity = Dot(delta, delta) > 0 ? Normalize(delta) * speed : Vector3{0};
  if (Dot(velocity, velocity) > 0) node.LookAt(here + velocity);
  // Never past the end of the flight, however long the frame.
  const float step = speed * seconds;
  node.SetPosition(Length(delta) <= step ? flyAwayPosition : here + velocity * seconds);
  const Vector3 left = flyAwayPosition - node.Position();
  if (Dot(left, left) > kArrivedSqr) return false;
  velocity = Vector3{0};
  state = State::IDLE;
  Trigger("fly");
  return true;
}

void DragonAction::Update() {
  const float seconds = engine::Time::DeltaTime();
  engine::Node& node = GetNode();
  if (isAOE) {
    if (state == State::IDLE && attendAction) {
      waitAniFrame = MaxAniFrame;
      Trigger("fly");
      state = State::WAIT_ANI_END;
    }
    if (state == State::WAIT_ANI_END) {
      // The frames of the take-off count only while time runs.
      if (waitAniFrame > 0) {
        if (seconds > 0) --waitAniFrame;
        return;
      }
      // The dragon goes back to its start only once the take-off wait is over.
      node.SetPosition(initPosition);
      state = State::FLY;
      Trigger("fly");
    }
    if (state == State::FLY || state == State::FLY_WAY) {
      const bool wasFlying = state == State::FLY;
      FlightStep(seconds);
      if (wasFlying && state == State::FLY) {
        // FrontLine may switch to FLY_WAY when nobody is left. The state is therefore tested after
        // it, so no attack plays then.
        if (std::abs(FrontLine() - node.Position().z) <= kAreaReach && state == State::FLY) {
          state = State::FLY_WAY;
          Trigger("attack");
          logic->soundControl().PlayDragon(gid);
        }
      }
    }
    // IDLE with attendAction still set can only mean here that FlightStep has just arrived, so the
    // last frame of the flight still strikes.
    if (state == State::FLY_WAY || (attendAction && state == State::IDLE && seconds > 0)) {
      if (!attendAction) return;
      bool passedAll = true;
      for (const auto& squad : targets) {
        if (!squad) continue;
        const float dz = node.Position().z - squad->Position().z;
        // An enemy dragon at z 50 reaches a squad at z 60, as dz is -10 and above -15. The test
        // stays true once the squad is passed, so DragonAttack can be called on it in several
        // frames.
        if (!squad->AllDie() && (isEnemy ? dz > -kStrikeReach : dz < kStrikeReach)) {
          squad->DragonAttack();
        }
        // Dead squads must be passed too before the dragon's part ends.
        if (isEnemy ? dz < kPassed : dz > -kPassed) passedAll = false;
      }
      // Arrived at the end of its flight it has passed them all.
      if (passedAll || state == State::IDLE) attendAction = false;
    }
    return;
  }
  if (state == State::IDLE && attendAction) {
    node.SetPosition(initPosition);
    state = State::FLY;
    Trigger("fly");
  }
  if (state == State::FLY || state == State::FLY_WAY) {
    const bool wasFlying = state == State::FLY;
    if (FlightStep(seconds)) {
      attendAction = false;
      return;
    }
    if (wasFlying) {
      // Called only for its effect on the state: with nobody alive it sets FLY_WAY, which skips
      // the strike below. When attacking the wall it leaves the state alone.
      FrontLine();
      if (state == State::FLY && std::abs(teamCenterPos.z - node.Position().z) <= kTeamReach) {
        // Update does not move the dragon in this state, so it hovers until waitForAttack sends it
        // on.
        state = State::ATTACK_TEAM;
        Trigger("attack");
        logic->soundControl().PlayDragon(gid);
        attackTeam();
      }
    }
  }
}

void DragonAction::attackTeam() { StartRoutine(waitForAttack()); }

Routine DragonAction::waitForAttack() {
  co_await engine::Seconds(kTeamStrikeDelay);
  Trigger("fly");
  attendAction = false;
  state = State::FLY_WAY;
  for (const auto& squad : dragonTargets) {
    // Squads are checked again because they may have died during the delay.
    if (squad && !squad->AllDie()) squad->DragonAttack();
  }
}

void HeroFight::Start() {
  animator = GetNode().GetComponentInChildren<engine::Animator>();
  if (animator) {
    // The handler is added before the first Fight, so the end of that fight is caught too.
    animator->onExit.Add(this, [this](const std::string& state) {
      if (state == "fight") FightDone();
    });
  }
  Fight();
}

void HeroFight::Fight() {
  if (!animator || state != State::IDLE) return;
  timeLast = 0;
  animator->SetTrigger("fight");
  state = State::FIGHT;
}

void HeroFight::Update() {
  // onlyIdle stops the repeats, but not the fight that Start begins. Time adds up only in IDLE, so
  // the pause of 5 seconds does not include the fight itself.
  if (onlyIdle || !animator || state != State::IDLE) return;
  timeLast += engine::Time::DeltaTime();
  if (timeLast > kIdleBetweenFights) Fight();
}

}  // namespace torvane::war
