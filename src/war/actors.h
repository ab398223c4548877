// The units of a replayed battle: soldiers, squads, the wall and its cannons, missiles, siege
// shots, dragons and the heroes' fighting. None of them decides anything: counts, targets and
// deaths come from the round's records, and each unit tells through its flags when its part of a
// turn is over.
//
// Threads: main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "proto/battle.h"
#include "toolkit/component.h"
#include "war/war_types.h"

namespace torvane::war {

class GroupAction;
class WallAction;
class WarSceneLogic;
struct UIWarSideBlood;
struct UIWarWallBlood;

// One soldier or monster model.
class SoldierAction : public engine::Behaviour {
 public:
  static constexpr float ATTACK_DISTANCE = 3.0f;
  static constexpr float CENTER_MONSTER_SCALE = 1.5f;

  void Init(std::string sid, Vector3 localPosition, std::string stype, float range, float beRange,
            float speed, bool isCenter);
  void SetParent(engine::Node& parent, bool isMonster);

  void StartTurn(bool isAttackWall, bool changeTarget, bool attends);
  void Idle();
  void Reset();
  void SoldierUpdate();
  // The strike moment of the attack animation.
  void Attack();
  void BeAttack();
  // A death that the enemy dragon deals counts against its own owed deaths, not the blows'.
  void Die(bool byDragon = false);
  bool AttackDone() const;
  void Victory(float centerZ);
  void Flee();
  bool IsAttackAnimation() const;
  Vector3 TargetPosition() const;
  void EndProjectorTurn(int turn) { attackedTurn = turn; }
  const std::vector<Ref<SoldierAction>>& Siblings() const;
  Vector3 Position() const { return GetNode().Position(); }

  Ref<GroupAction> group;
  bool isEnemy = false;
  std::string sid;
  std::string stype;
  float speed = 0, range = 0, beRange = 0, rangeSqr = 0;
  Vector3 localPosition{0};
  bool isCenter = false;
  bool isDie = false;
  Ref<SoldierAction> target;
  int beTargetedNum = 0;
  bool isAttackWall = false;
  bool attendAction = false;
  int attackedTurn = -1;
  Ref<engine::Animator> animator;
  Vector3 velocity{0};
  float sperationFactor = 0;
  Ref<engine::Node> monsterBlood;

 private:
  void Start() override;
  bool _findTarget();
  Vector3 Flocking(Vector3 goal, float step);
  Vector3 Separation() const;
  void Face(Vector3 direction);
  void TurnKeepingBar(Vector3 point);
  void HideMonsterBlood();
  void ReleaseTarget();
  WarSceneLogic* Logic() const;
  void SetHasTarget(bool value);
  void SetDistance(float value);
  void Trigger(std::string_view name);

  std::vector<Vector3> smootherDirections;
  Vector3 smootherSum_{0};
  size_t smootherNext_ = 0;
  Vector3 bloodPosition{0};
  // Stand in for the animation when a model has none, so that the turn still ends.
  bool hasTarget_ = false;
  float distance_ = 1000;
  float strikeClock_ = 0;
  bool started_ = false;
};

// Throws an effect object on an arc that falls and drifts towards -z; it never stops by itself.
class ProjectorBehavior : public engine::Behaviour {
 public:
  float speed = 10, upSpeed = 10, g = 3;

 private:
  void Start() override;
  void Update() override;

  Vector3 velocity{0}, upVelocity{0};
};

// On the soldiers' attack state: leaving it spaces the next attack.
class SoldierAttack : public engine::Behaviour {
 private:
  void Start() override;
};

// Shows effect models while its animator is in one state, and hides them when it leaves it. A self
// effect stands directly under the animated model; a sub effect under the part that ends its name
// after the last "_" ("warSpellFlare_armR" under the part "armR"), found depth first. Effects are
// made on the first entry and kept for the next.
class AnimSpecialBehavior : public engine::Behaviour {
 public:
  std::string state;
  // Resource paths of the models; the last piece of the path is the effect's name.
  std::vector<std::string> selfPrefabs, subPrefabs;

 private:
  void Start() override;
  void OnStateEnter(const std::string& entered);
  void OnStateExit(const std::string& left);
  Ref<engine::Node> ShowUnder(engine::Node& parent, const std::string& path);

  std::vector<Ref<engine::Node>> selfEffects, subEffects;
  std::vector<Ref<engine::Node>> effectParents;
};

// Gives a model the effects that its states show, once however often a pool hands it out: the flare
// at a caster's staff while it casts, and the dragon's breath as it strikes.
void ShowSpellFlare(engine::Node& model);
void ShowDragonBreath(engine::Node& model);

// A squad: the models of one team id of one side.
class GroupAction : public engine::Behaviour {
 public:
  void AddMember(SoldierAction& soldier, bool isMonster);
  void CompleteAddMember();
  void StartTurn(int targetTeamId, bool isCrit, int survive, int dragonPercent, bool attends,
                 int trueBlood, Ptr<proto::BattleTurnTeam> teamData, const MilitaryData* military);
  bool AttackDone() const;
  bool DieComplete() const;
  bool SoldierDieComplete() const { return shouldDieNumber < 1 || AllDie(); }
  bool DragonDieComplete() const { return shouldDragonDieNumber < 1 || AllDie(); }
  void GroupUpdate();
  void Reset();
  void Victory(float z, bool isBigWin, bool isEnemy);
  void Flee();
  void ClearMember();
  Vector2 GetWarBloodPos() const;
  void MoveWarBloodPos(float y);
  void ShowBlood(bool isShow);

  void MemberDie(bool byDragon);
  // Deals every death still owed this turn at once, the dragon's first.
  void SettleDeaths();
  void ShowBeSoldierAttack();
  void ShowBeDragonAttack();
  void DragonAttack();
  const std::vector<Ref<SoldierAction>>& SoldierTargetSet();
  int NotDieNumber() const;
  Vector3 AnyPosition() const;
  Vector3 AnyVelocity() const;
  bool ShouldDie() const;
  const std::vector<Ref<SoldierAction>>& members() const { return _membersArray; }
  int RestNumber() const { return restNumber; }
  int TotalNumber() const { return totalNum; }
  bool IsMonster() const { return _isMonster; }
  bool AllDie() const { return allDie_; }
  Vector3 Position() const { return GetNode().Position(); }

  WarSceneLogic* logic = nullptr;
  int teamId = 0;
  std::string stype;
  // The kind whose troop data the squad's models stand for; a monster's may differ from its slot.
  std::string dataKind;
  bool isEnemy = false;
  Ref<GroupAction> target;
  int targetTeamId = 0;
  bool isAttackWall = false;
  bool beTargeted = false;
  bool isCrit = false;
  int survive = 0;
  int trueBlood = -1;
  int dragonPercent = 0;
  Ptr<proto::BattleTurnTeam> teamData;
  const MilitaryData* militaryData = nullptr;
  int shouldDieNumber = 0;
  int shouldDragonDieNumber = 0;
  bool dragonAttacked = false;
  bool isDragonAttacked = false, isSoldierAttacked = false;
  int oldsu = 0;
  int soldierDiamage = 0, dragonDiamage = 0;
  bool noTarget = false;
  int totalNum = 0;
  int restNumber = 0;

 private:
  void Update() override;
  void OnDestroy() override;
  void ComputeNeedShowNum();
  void _checkTurnDie();
  void DoFlyDiamage(int damage, bool isNormal);
  void ShowDieTip();
  void SetBattleEffectActive(bool value);
  void DestroyBlood();
  void PlaceOnScreen(toolkit::Widget& widget) const;

  std::vector<Ref<SoldierAction>> _members;
  std::vector<Ref<SoldierAction>> _membersArray;
  bool _isMonster = false;
  bool allDie_ = true;
  Ref<UIWarSideBlood> blood;
  Ref<engine::Node> battleEffect;
  float checkEffectTime = 0;
  Vector3 oldPoint{0};
};

// The defender's wall with its three cannons.
class WallAction : public engine::Behaviour {
 public:
  static constexpr int cannonNum = 3;

  void Init(WarSceneLogic& logic, bool isEnemy, float posZ);
  void StartTurn(const std::vector<proto::BattleTeamId>& targetIds, int survive);
  void EndTurn();
  void Reset();
  void BeAttack();
  void AsTarget(int number) { beTargetNumber += number; }
  bool AttackDone() const { return _isDie || projectNum < 1; }
  void HideProjector(engine::Node& ball);
  bool IsDie() const { return _isDie; }
  bool IsEnemy() const { return _isEnemy; }
  Vector3 Position() const { return GetNode().Position(); }

  int beTargetNumber = 0;
  int projectNum = 0;

 private:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void BeginAttack();
  void Shot(int cannon, GroupAction& squad);
  void _setBlood(int value);
  void WallDie();
  engine::Node& NewBall();

  WarSceneLogic* logic = nullptr;
  bool _isDie = false, _isEnemy = false;
  std::vector<Ref<engine::Node>> idleBalls_;
  std::array<Ref<engine::Node>, cannonNum> cannons;
  int originalSurvive = 10000;
  int survive = 10000;
  float barValue_ = 10000;
  std::vector<Ref<GroupAction>> targets;
  std::map<int, Ref<GroupAction>> targetDict;
  Ref<UIWarWallBlood> wallBlood;
};

// A cannon ball from the wall.
class WallProjectorAction : public engine::Behaviour {
 public:
  static constexpr float g = 20;
  void Send(WallAction& sender, GroupAction& target);

 private:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  Ref<WallAction> sender;
  Ref<GroupAction> target;
  Vector3 targetPosition{0}, velocity{0}, downVelocity{0}, launch_{0};
  float timeLast = 0, flightTime_ = 0;
  bool attackDone = true;
  Ref<engine::Node> explode, cannonAttack;
};

// The homing missile of casters and ranged monsters.
class ProjectorAction : public engine::Behaviour {
 public:
  static constexpr float speed = 30;
  static constexpr Vector3 OFFSET_V{0, 2.5f, 0};
  void Send(WarSceneLogic& logic, SoldierAction& sender);

  std::string sid;

 private:
  void Update() override;
  void Land();

  Ref<SoldierAction> sender, target;
  Ref<WallAction> wallAction;
  WarSceneLogic* logic = nullptr;
  int turn = 0;
  Vector3 targetPosition{0}, velocity{0};
  float sqrLenMin = 0, timeLast = 0;
  bool attackDone = true;
};

// The ballistic shot of siege engines.
class SiegeProjectorAction : public engine::Behaviour {
 public:
  static constexpr float speed = 40, g = 20, wallHeight = 10;
  void Send(WarSceneLogic& logic, SoldierAction& sender);

  std::string sid;

 private:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Land();

  Ref<SoldierAction> sender;
  Ref<WallAction> wallAction;
  WarSceneLogic* logic = nullptr;
  int turn = 0;
  std::string prefabName;
  Vector3 launch_{0};
  float flown_ = 0, upVelocity_now_ = 0;
  Vector3 targetPosition{0}, velocity{0}, upVelocity{0};
  float timeLast = 0;
  bool attackDone = true;
  Ref<engine::Node> explode, cannonAttack;
};

// Projectiles of one model, reused. Beyond its size it makes bare ones, which fly and strike
// without a model and are destroyed when they come back.
template <class Action>
class ProjectorPool {
 public:
  ProjectorPool(int poolSize, std::string url, std::string bundleDir, std::string bundleName,
                bool initImmediately);
  void InitPrefab();
  // Null only when a model could not be made.
  Ref<Action> New();
  void Return(Action& projectile, bool immediately);

 private:
  std::vector<Ref<Action>> _pool;
  int _poolSize, _curSize = 0;
  std::string _url, _bundleDir, _bundleName;
  bool isInited = false;
  bool hasPrefab_ = false, hasCachePrefab_ = false;
};

// A side's dragon.
class DragonAction : public engine::Behaviour {
 public:
  enum class State { IDLE, WAIT_ANI_END, FLY, ATTACK_TEAM, FLY_WAY };
  static constexpr int MaxAniFrame = 30;

  void Init(WarSceneLogic& logic, std::string gid, float startZ, float endZ, bool isEnemy,
            bool isAOE);
  void StartTurn(bool isAttackWall, const std::vector<Ptr<proto::BattleTurnTeam>>& team);
  bool AttackDone() const { return !attendAction; }
  void attackTeam();
  void Attack() {}

  bool attendAction = false;
  bool isEnemy = false;
  bool isAOE = true;

 private:
  void Start() override;
  void Update() override;
  float FrontLine();
  bool FlightStep(float seconds);
  void Trigger(std::string_view name);
  Routine waitForAttack();

  WarSceneLogic* logic = nullptr;
  std::string gid;
  float speed = 50;
  Vector3 initPosition{0}, flyAwayPosition{0}, velocity{0}, teamCenterPos{0};
  State state = State::IDLE;
  Ref<engine::Animator> animator;
  std::vector<Ref<GroupAction>> targets, dragonTargets;
  bool isAttackWall = false;
  int waitAniFrame = 0;
};

// A hero on the chariot, who fights now and then until the round ends.
class HeroFight : public engine::Behaviour {
 public:
  enum class State { IDLE, FIGHT };
  void Fight();
  void FightDone() { state = State::IDLE; }

  bool onlyIdle = false;

 private:
  void Start() override;
  void Update() override;

  float timeLast = 0;
  Ref<engine::Animator> animator;
  State state = State::IDLE;
};

}  // namespace torvane::war
