// The battle scene's logic: it plays the rounds of WarSceneLogic::warParams() turn by turn. Each
// turn it hands every squad, the wall and the dragons what the server says happened, waits until
// all of them have shown it, and opens the next; at a round's end it shows victory and flight and
// goes on to the next round or to the battle's end.
//
// Flow (war_flow.cpp), set-up (war_setup.cpp), heroes and dragons (war_heroes.cpp), camera
// (war_camera.cpp).
//
// Threads: main thread only.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/routine.h"
#include "engine/node.h"
#include "services/game_object_pool.h"
#include "ui/ports/war_scene.h"
#include "war/actors.h"
#include "war/war_sound_control.h"
#include "war/war_types.h"

namespace torvane {
struct PanGesture;
struct ScaleGesture;
}  // namespace torvane

namespace torvane::war {

class WarMainView;

class WarSceneLogic : public engine::Behaviour, public ::torvane::WarSceneLogic {
 public:
  using WarType = ::torvane::WarSceneLogic::WarType;
  using WarParams = ::torvane::WarSceneLogic::WarParams;

  struct CameraConfig {
    Vector3 Pos;
    Vector3 Rot;
    float Fov;
    static Vector3 LerpPos(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 LerpRot(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static float LerpFov(float a, float b, float t) { return a + (b - a) * t; }
  };

  struct HeroEffectInfo {
    std::string hid;
    Ref<engine::Node> heroObj, heroEffectObj, areaEffectObj;
    std::string soliderTrait;
    bool isEnemy = false;
  };

  static constexpr float MOVE_BEFORE_START = 25;
  static constexpr float CAMERA_Z_OFFSET = 60;
  static constexpr float BLOOD_W = 85, BLOOD_H = 12;

  // The port.
  void Pause() override;
  void Resume() override;
  bool IsRun() const override { return isStart && !isOver; }

  // Builds the sample battle's parameters.
  static void Test();

  std::pair<int, bool> _findTargetId(int startTurn, const GroupAction& squad, bool isAttack) const;
  std::pair<int, bool> _findNextTargetId(const GroupAction& squad, bool isEnemy) const;
  void DoFlyDiamage(int damage, bool isNormal);
  void ExitChallenge();
  void GameOverChallenge();

  // Set-up.
  void SetFormation();
  void _createMap();
  void CreateSoldiers(const proto::BattleResultSide& side, bool isEnemy, bool isAttackSide);
  void CreateMonster(const proto::BattleResultSide& side);
  void CreateBabarian(const proto::BattleResultSide& side);
  void CreateWall();
  void MoveMasterOnWall(bool isEnemy);
  void CreateProjector(SoldierAction& sender);
  void HideProjector(ProjectorAction& action, const std::string& sid);
  void HideSiegeProjector(SiegeProjectorAction& action, const std::string& sid);
  void SetMonsterBlood(bool init);

  // Heroes and camera.
  void HeroRunState(bool isRun, bool isEnemy);
  void CheckHero(float seconds);
  void CheckMidPoint(float seconds);
  float GetSelfZ() const;
  float GetEnemyZ() const;
  float GetMidZ() const;
  float GetSelfSoldierZ() const;
  float GetEnemySoldierZ() const;

  // What the units read.
  const std::array<Ref<GroupAction>, 12>& selfSet() const { return selfSet_; }
  const std::array<Ref<GroupAction>, 12>& enemySet() const { return enemySet_; }
  const Ref<WallAction>& wallAction() const { return wallAction_; }
  Ref<WarMainView> MainView() const;
  WarSoundControl& soundControl() { return soundControl_; }
  engine::Node* projectors() const { return projectors_.get(); }
  const std::map<std::string, Vector3, std::less<>>& siegeProjectorPosDict() const;

  // The longest a turn is shown, in battle time; the longest of a thousand made-up battles took 47
  // s. A report whose deaths nothing on the field can deal would hold its turn for ever: past this
  // the owed deaths fall at once and the turn ends.
  static constexpr float kTurnSecondsLimit = 120;
  // Turns ended so by the limit in this battle.
  int forcedTurns = 0;

  bool isStart = false;
  bool isOver = false;
  // The last round has ended and its result is shown.
  bool isBattleOver = false;
  bool isMyAttack = true;
  int currentRound = 0;
  int currentTurn = 0;
  bool startTurnAction = false;
  float timeLast = 0;
  int64_t selfUid = 0;
  Ptr<proto::RoundBattleResultData> battleData;
  MilitaryDict selfDataDict, enemyDataDict;
  std::string midType = "cavalry", midTypeEnemy = "cavalry";
  std::string _captureHero;
  Ref<engine::Node> monsterBlood;
  Ref<DragonAction> selfDragonAction, enemyDragonAction;
  Ref<engine::Node> selfHero, enemyHero;
  // The models of the turning heroes, by side.
  std::vector<Ref<engine::Node>> selfHeroModels, enemyHeroModels;
  bool IsCanRotateCamera = false;
  // Between the framing from behind the viewer's side (0) and the one from the side (1).
  float CameraSwing() const { return process; }

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Flow.
  Routine _initLater();
  void InitWithRound();
  void _startTurn();
  void _startTurnSide(bool isAttack, const proto::BattleTurn& turn);
  bool _checkTurnOver() const;
  void _settleTurn();
  bool _endLastTurn();
  void _resetMasterWhenWallDie(bool wallSideIsOpponent);
  void RoundOver();
  void _victory(bool enemyWin);
  void HeroVictory(bool isEnemy);
  void HeroCaught(bool isEnemy);
  void HeroFlee(bool isEnemy);
  Routine NextRound();
  Routine GameOver(bool enemyWin);
  void ClearSoldiers(bool isEnemy);
  void BloodDeOverlap();
  bool IsPlaying(bool isEnemy, const std::array<Ref<GroupAction>, 12>& set) const;
  Ref<engine::Node> HeroOf(bool isEnemy) const { return isEnemy ? enemyHero : selfHero; }

  // Set-up.
  void _createTeam(std::string_view kind, bool isEnemy, bool isMonster);
  std::vector<Ref<SoldierAction>> Rank(int count, const std::string& id, bool isEnemy,
                                       bool isMonster);
  std::vector<Ref<SoldierAction>> RankOnWall(bool isCenter, int count, const std::string& id,
                                             bool isEnemy, bool isMonster);
  std::vector<Ref<SoldierAction>> Place(const std::vector<Vector3>& places, int count,
                                        const std::string& id, bool isEnemy, bool isMonster);
  Ref<SoldierAction> _createSoldierOrMonster(const std::string& id, Vector3 position, bool isEnemy,
                                             bool isMonster, bool isCenter);
  Ref<SoldierAction> _createSoldierGO(const std::string& sid, Vector3 position, bool isEnemy);
  Ref<SoldierAction> _createMonsterGO(const std::string& monsterId, Vector3 position,
                                      bool isCenter);
  Ref<engine::Node> _getLowModelMoster(const std::string& monsterId);
  Ref<engine::Node> SoldierModel(const std::string& bundleName, bool requireModel);
  void AddShadow(engine::Node& model, const std::string& shadowKey);
  void _setParent(const std::vector<Ref<SoldierAction>>& models, engine::Node& slot);
  static void _setShowNum(MilitaryData& data, int shown);
  std::string MonsterKind(const std::string& monsterId) const;
  static std::string ProjectorKey(const std::string& sid);
  void SetStopRunMode(std::string_view kind);

  // Heroes, effects and dragons.
  void _createHeroGO(const std::vector<std::string>& hids, bool isEnemy);
  void _createHeroEffect(engine::Node& hero, const std::string& hid, bool isEnemy);
  void _createAreaEffect(bool isAttackSide);
  void _createOneAreaEffect(HeroEffectInfo& record, bool isAttackSide);
  Routine _showHeroEffect();
  void _createDragon(const std::string& gid, bool isEnemy);

  // Camera.
  void InitGesture();
  Routine _moveCameraOnStart();
  void ScaleGestureCallback(const ScaleGesture& gesture);
  void PanGestureCallback(const PanGesture& gesture);

  engine::Node* Root(bool isEnemy) const { return isEnemy ? enemy_.get() : self_.get(); }
  const std::array<Ref<GroupAction>, 12>& Set(bool isEnemy) const {
    return isEnemy ? enemySet_ : selfSet_;
  }
  MilitaryDict& Data(bool isEnemy) { return isEnemy ? enemyDataDict : selfDataDict; }
  const WarParams* Params() const;

  Ptr<WarParams> playedParams_;
  Ref<engine::Node> self_, enemy_, projectors_;
  std::array<Ref<GroupAction>, 12> selfSet_, enemySet_;
  Ref<WallAction> wallAction_;
  WarSoundControl soundControl_;
  std::map<std::string, MonsterConfig, std::less<>> monsterConfigDict;
  std::map<std::string, std::unique_ptr<ProjectorPool<ProjectorAction>>, std::less<>>
      projectorPoolDict;
  std::map<std::string, std::unique_ptr<ProjectorPool<SiegeProjectorAction>>, std::less<>>
      siegeProjectorPoolDict;
  std::unique_ptr<ProjectorPool<ProjectorAction>> barePool_;
  std::map<std::string, std::unique_ptr<GameObjectPool>, std::less<>> soldierPoolDict,
      monsterPoolDict;
  std::vector<HeroEffectInfo> myHeroEffectList, enemyHeroEffectList;
  bool isFirstShowHeroEffect = false;
  int oldsu = 0;
  float turnSeconds_ = 0;
  Ref<engine::Tween> sequence1, sequence2;
  Ref<Object> cameraRoutine_;

  CameraConfig cameraConfig0{{-40, 50, 80}, {29, 152, 0}, 25};
  CameraConfig cameraConfig1{{-66.8f, 44.3f, 0}, {36.8f, 90, 0}, 36};
  float process = 0;
  Vector3 defaultPos{-40, 50, 80}, defaultRot{29, 152, 0};
  float defaultFov = 25;
  Vector3 cameraDeltaVelocity{0};
  // The drag began over the battle screen's buttons or panels, and so does not swing the camera.
  bool panOnUi_ = false;
  float TargetMidZ = 0, nowMidZ = 0, TargetSelfZ = 0, TargetEnemyZ = 0;
};

}  // namespace torvane::war
