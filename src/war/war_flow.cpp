// The order of a battle: rounds, turns, victory and flight, and the battle's end.
#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "data/data.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/tween.h"
#include "proto/user_records.h"
#include "toolkit/root.h"
#include "ui/base_scene_ui.h"
#include "ui/gestures.h"
#include "ui/scene_overlays.h"
#include "ui/view_stack.h"
#include "ui/views.h"
#include "war/war_main_view.h"
#include "war/war_scene_logic.h"

namespace torvane::war {
namespace {

// Stages a battle whose outcome is already recorded: the records in BattleDatas give the targets,
// the survivors and the winner, and this code plays them out. Start builds the first round through
// _initLater and InitWithRound. From then on FixedUpdate polls for the end of a turn, lets
// _endLastTurn tidy up and starts the next one, until _startTurn runs out of turns and calls
// RoundOver, which leads to NextRound or GameOver. currentRound and currentTurn index the records,
// while isStart, isOver and startTurnAction decide whether FixedUpdate may act. isMyAttack
// translates between the roles of the records, attack and defence, and the sides on screen, own
// and enemy.
constexpr float kRoundDelay = 1.2f;

bool Contains(const std::vector<int64_t>& uids, int64_t uid) {
  return std::ranges::find(uids, uid) != uids.end();
}

}  // namespace

// Borrowed from the shared holder, and null when no parameters are stored. Code that may run
// without a battle, such as InitWithRound and ExitChallenge, has to test it.
const WarSceneLogic::WarParams* WarSceneLogic::Params() const {
  return ::torvane::WarSceneLogic::warParams().get();
}

Ref<WarMainView> WarSceneLogic::MainView() const { return SceneMainView<WarMainView>(); }

// With isStart false, FixedUpdate no longer ends turns and Update skips the hero and mid-point
// checks. The squads' GroupUpdate and timeLast go on regardless.
void WarSceneLogic::Pause() {
  isStart = false;
  soundControl_.PauseAllLoopSounds(true);
}

void WarSceneLogic::Resume() {
  isStart = true;
  soundControl_.PauseAllLoopSounds(false);
}

void WarSceneLogic::Start() {
  soundControl_.Start();
  // Kept so that OnDestroy can tell whether the stored parameters still belong to this battle.
  playedParams_ = ::torvane::WarSceneLogic::warParams();
  const auto params = Params();
  // A SelfUid of 0 counts as unset, and the user's own uid takes its place. InitWithRound derives
  // isMyAttack from the result, so this must come before it.
  selfUid = params && params->SelfUid != 0 ? params->SelfUid : Data::User()->uid;
  SetFormation();
  if (currentRound == 0) _createMap();
  StartRoutine(_initLater());
  InitGesture();
}

// The round is built after the current frame has ended, and the loading screen closes once
// InitWithRound has returned, so the building is done behind it.
Routine WarSceneLogic::_initLater() {
  co_await engine::EndOfFrame();
  InitWithRound();
  UILightScreenLoad::Inst().Close();
}

// Builds the round that currentRound points at, for Start by way of _initLater and for later
// rounds from NextRound. It leaves isStart false and starts no turn itself.
void WarSceneLogic::InitWithRound() {
  selfDataDict = NewMilitaryDict();
  enemyDataDict = NewMilitaryDict();
  isStart = false;
  timeLast = 0;
  const auto params = Params();
  const auto view = MainView();
  // An index past the last record is treated like missing parameters: with one record,
  // currentRound 1 offers the exit and builds nothing.
  if (!params || !params->BattleDatas || currentRound >= std::ssize(*params->BattleDatas)) {
    if (view) view->OfferExit();
    return;
  }
  battleData = (*params->BattleDatas)[currentRound];
  if (!battleData || !battleData->attackSide || !battleData->defenceSide) {
    if (view) view->OfferExit();
    return;
  }
  currentTurn = 0;
  const WarType type = params->WarType;
  // In NORMAL and ARENA wars the player attacks unless listed among the defenders, so a viewer on
  // neither side sees the battle as the attacker. In the other kinds the player's side is the
  // attacker.
  isMyAttack = (type == WarType::NORMAL || type == WarType::ARENA)
                   ? !Contains(battleData->defenceSide->uids, selfUid)
                   : true;
  if (type == WarType::HUNT) {
    CreateSoldiers(*battleData->attackSide, false, true);
    CreateMonster(*battleData->defenceSide);
  } else if (type == WarType::BABARIAN) {
    CreateSoldiers(*battleData->attackSide, false, true);
    CreateBabarian(*battleData->defenceSide);
  } else {
    // The second argument is the side on screen, the third the role in the battle. When the player
    // defends, isMyAttack is false: the attackers go up as the enemy and the defenders as the own
    // side.
    CreateSoldiers(*battleData->attackSide, !isMyAttack, true);
    CreateSoldiers(*battleData->defenceSide, isMyAttack, false);
  }
  // Shifts a side's root along z relative to where it stands now, at once if the duration is not
  // positive. As the shift is relative, NextRound has to take it back before the next round is
  // built.
  const auto advance = [](engine::Node& root, float dz, float seconds) {
    const Vector3 to = root.LocalPosition() + Vector3{0, 0, dz};
    if (seconds <= 0) {
      root.SetLocalPosition(to);
    } else {
      engine::TweenLocalMove(root, to, seconds).SetTarget(&root);
    }
  };
  // Defenders behind a wall stand in place from the start, so their shift takes no time, while the
  // attackers march for two seconds. Without a wall both sides march.
  if (battleData->hasWall) {
    CreateWall();
    advance(*enemy_, MOVE_BEFORE_START, isMyAttack ? 0.f : 2.f);
    advance(*self_, -MOVE_BEFORE_START, isMyAttack ? 2.f : 0.f);
    MoveMasterOnWall(isMyAttack);
  } else {
    advance(*enemy_, MOVE_BEFORE_START, 2);
    advance(*self_, -MOVE_BEFORE_START, 2);
  }
  soundControl_.PlayRunAudio();
  for (const auto* set : {&selfSet_, &enemySet_}) {
    for (const auto& squad : *set) {
      if (squad) squad->CompleteAddMember();
    }
  }
  StartRoutine(_showHeroEffect());
  if (view) {
    view->InitData(isMyAttack, &selfDataDict, &enemyDataDict, currentRound, params->MonsterLevel,
                   type == WarType::CHALLENGE);
  }
  if (params->BattleDatas->size() > 1) soundControl_.PlayRound();
}

// Plays the turn at currentTurn, which callers have already moved on. With three recorded turns
// the indices 0 to 2 are played, and a call with 3 ends the round.
void WarSceneLogic::_startTurn() {
  const auto& turns = battleData->battleTurns;
  const int total = static_cast<int>(turns.size());
  if (currentTurn >= total) {
    RoundOver();
    return;
  }
  const auto turn = turns[currentTurn];
  turnSeconds_ = 0;
  if (const auto view = MainView()) view->StartTurn(*turn, currentTurn, total);
  _startTurnSide(true, *turn);
  _startTurnSide(false, *turn);
  bool attackWall = false;
  if (wallAction_ && !wallAction_->IsDie() && turn->wallTeam) {
    int survive = turn->wallTeam->survive;
    // A wall that has no record in the following turn must fall in this one, so its survivors are
    // forced to 0. In the last turn there is nothing to look ahead to and the recorded number
    // stands.
    if (currentTurn + 1 < total && !turns[currentTurn + 1]->wallTeam) survive = 0;
    wallAction_->StartTurn(turn->wallTeam->targetTeamIds, survive);
    attackWall = true;
  }
  // Dragons are stored by side on screen but recorded by role, so they are swapped when the player
  // defends. The wall flag goes to the attackers' dragon alone, since the wall is the defenders'.
  const Ref<DragonAction>& attackDragon = isMyAttack ? selfDragonAction : enemyDragonAction;
  const Ref<DragonAction>& defenceDragon = isMyAttack ? enemyDragonAction : selfDragonAction;
  if (turn->attackDragon && attackDragon)
    attackDragon->StartTurn(attackWall, turn->defenceTurnTeams);
  if (turn->defenceDragon && defenceDragon) defenceDragon->StartTurn(false, turn->attackTurnTeams);
  // Set after the squads, the wall and the dragons have their orders, because it lets FixedUpdate
  // test whether the turn is over.
  startTurnAction = true;
}

// Gives one role's squads their orders for the turn. Living squads get a StartTurn whether or not
// they have a record, and dead ones are passed over.
void WarSceneLogic::_startTurnSide(bool isAttack, const proto::BattleTurn& turn) {
  // The role belongs to the enemy when it is not the player's: if the player defends, isAttack
  // true and isMyAttack false give true.
  const bool isEnemy = isAttack != isMyAttack;
  MilitaryDict& data = Data(isEnemy);
  // Deaths owed to a dragon that does not fly this turn are dealt by the blows, or the turn would
  // wait for them for ever.
  const Ref<DragonAction>& opposingDragon = isEnemy ? selfDragonAction : enemyDragonAction;
  const bool dragonFlies = opposingDragon && (isAttack ? turn.defenceDragon : turn.attackDragon);
  std::map<int, Ptr<proto::BattleTurnTeam>> records;
  for (const auto& record : isAttack ? turn.attackTurnTeams : turn.defenceTurnTeams) {
    // Should a team id occur twice in a turn, the later record replaces the earlier.
    if (record) records[static_cast<int>(record->teamId)] = record;
  }
  for (const auto& squad : Set(isEnemy)) {
    if (!squad || squad->AllDie()) continue;
    const auto [target, attends] = _findTargetId(currentTurn, *squad, isAttack);
    const auto found = records.find(squad->teamId);
    if (found == records.end()) {
      // Without a record the squad keeps its present number and owes no deaths. attends is false
      // here, since _findTargetId can find no target for it in this turn.
      squad->StartTurn(target, false, squad->restNumber, 0, attends, -1, nullptr, nullptr);
    } else {
      const auto& record = *found->second;
      // dataKind, when set, takes precedence over stype as the key. If the table has no such entry
      // the rate is 0 and the conversion below is skipped.
      const auto kind = data.find(squad->dataKind.empty() ? squad->stype : squad->dataKind);
      const MilitaryData* military = kind == data.end() ? nullptr : &kind->second;
      const float rate = military ? military->numberRate : 0;
      int models = squad->restNumber;
      int trueBlood = -1;
      // A kind that shows no models of its own has no rate; its squad keeps what it has.
      if (rate > 0 && squad->totalNum > 0) {
        // Held within what the squad can show before they become whole numbers.
        const double shown = static_cast<double>(record.survive) / rate;
        // Troops become models by dividing by the rate. At a rate of 100, 250 survivors give 2.5,
        // which the default rounding to even makes 2 models; 40 survivors give 0.4 and so 0, which
        // the next line raises to 1, so that a squad with survivors does not vanish.
        models = static_cast<int>(std::nearbyint(std::clamp<double>(shown, 0, squad->totalNum)));
        if (models == 0 && record.survive > 0) models = 1;
        // The share of the full squad in whole percent, taken before rounding to models: 2.5 of 10
        // models is 25. The -1 set above remains when there is no rate to reckon with.
        trueBlood = static_cast<int>(
            std::floor(std::clamp<double>(shown * 100 / squad->totalNum, -1, 1000)));
      }
      squad->StartTurn(target, record.isCrit, models, dragonFlies ? record.dragonDeadPercent : 0,
                       attends, trueBlood, found->second, military);
    }
    if (target == kTeamWall && wallAction_ && !wallAction_->IsDie()) {
      wallAction_->AsTarget(squad->NotDieNumber());
    }
  }
}

// Returns a team id and whether the squad attacks it in the current turn. It scans from startTurn
// for the squad's first recorded target, so a squad idle until turn 4 learns that target in turn
// 2, paired with false. Failing that it takes the nearest living opponent, or 0 if there is none.
// Attackers facing a standing wall get the wall instead.
std::pair<int, bool> WarSceneLogic::_findTargetId(int startTurn, const GroupAction& squad,
                                                  bool isAttack) const {
  const int fallback = isAttack && wallAction_ && !wallAction_->IsDie() ? kTeamWall : 0;
  const auto& turns = battleData ? battleData->battleTurns : decltype(battleData->battleTurns){};
  for (int t = std::max(startTurn, 0); t < std::ssize(turns); ++t) {
    for (const auto& record : isAttack ? turns[t]->attackTurnTeams : turns[t]->defenceTurnTeams) {
      if (record && static_cast<int>(record->teamId) == squad.teamId &&
          record->targetTeamId != proto::BattleTeamId::TEAM_NONE) {
        return {static_cast<int>(record->targetTeamId), t == currentTurn};
      }
    }
    // While the wall stands, an attacker looks at a single turn. Without this return the scan
    // would run on and send it after a target from a later turn.
    if (fallback == kTeamWall) return {kTeamWall, false};
  }
  // Reached with the wall as fallback when startTurn lies beyond the last turn and the loop never
  // ran.
  if (fallback != 0) return {fallback, false};
  const bool otherIsEnemy = isAttack == isMyAttack;
  int best = 0;
  float bestDistance = 0;
  for (const auto& other : Set(otherIsEnemy)) {
    if (!other || other->AllDie()) continue;
    const Vector3 delta = other->Position() - squad.Position();
    const float distance = Dot(delta, delta);
    // A best of 0 means nobody has been chosen yet, so the first living squad is taken whatever
    // its distance. Squared distances order the same as real ones and spare the root.
    if (best == 0 || distance < bestDistance) {
      best = other->teamId;
      bestDistance = distance;
    }
  }
  return {best, false};
}

// Starts one turn ahead, so the second value is false whatever target is found.
std::pair<int, bool> WarSceneLogic::_findNextTargetId(const GroupAction& squad,
                                                      bool isEnemy) const {
  return _findTargetId(currentTurn + 1, squad, isMyAttack != isEnemy);
}

// A turn is over when the squads have finished attacking, the targeted ones have finished dying,
// no dragon is still in action and a standing wall has no projectNum left. Squads that were not
// targeted are not waited for.
bool WarSceneLogic::_checkTurnOver() const {
  for (const auto* set : {&selfSet_, &enemySet_}) {
    for (const auto& squad : *set) {
      if (!squad) continue;
      if (!squad->AttackDone()) return false;
      if (squad->beTargeted && !squad->DieComplete()) return false;
    }
  }
  for (const auto& dragon : {selfDragonAction, enemyDragonAction}) {
    if (dragon && dragon->attendAction) return false;
  }
  return !(wallAction_ && !wallAction_->IsDie() && wallAction_->projectNum >= 1);
}

// Clears what _checkTurnOver waits for: owed deaths, dragons in action and the wall's projectNum.
// It does not move the turn on; FixedUpdate does that right after, without checking again.
void WarSceneLogic::_settleTurn() {
  LogWarning("turn {0} of round {1} did not end in {2} s: its owed deaths fall at once",
             currentTurn, currentRound, kTurnSecondsLimit);
  forcedTurns += 1;
  for (const auto* set : {&selfSet_, &enemySet_}) {
    for (const auto& squad : *set) {
      if (squad) squad->SettleDeaths();
    }
  }
  for (const auto& dragon : {selfDragonAction, enemyDragonAction}) {
    if (dragon) dragon->attendAction = false;
  }
  if (wallAction_) wallAction_->projectNum = 0;
}

void WarSceneLogic::FixedUpdate() {
  bool turnOver = isStart && !isOver && startTurnAction && _checkTurnOver();
  // A turn that takes longer than the limit is ended by force, so that one squad, dragon or wall
  // that never reports back cannot hold up the battle.
  if (isStart && !isOver && startTurnAction && !turnOver && turnSeconds_ > kTurnSecondsLimit) {
    _settleTurn();
    turnOver = true;
  }
  if (turnOver) {
    // Cleared before the next turn is begun, because _startTurn sets it again. After the wall's
    // fall it stays false, which keeps the turn check idle until the masters are down.
    startTurnAction = false;
    // True means that the wall fell and _resetMasterWhenWallDie moves the turn on. Counting here
    // as well would skip a turn.
    if (!_endLastTurn()) {
      currentTurn += 1;
      _startTurn();
    }
  }
  for (const auto* set : {&selfSet_, &enemySet_}) {
    for (const auto& squad : *set) {
      if (squad) squad->GroupUpdate();
    }
  }
  BloodDeOverlap();
}

bool WarSceneLogic::_endLastTurn() {
  SetMonsterBlood(false);
  bool melee = false, casters = false;
  for (const auto* set : {&selfSet_, &enemySet_}) {
    for (const auto& squad : *set) {
      if (!squad) continue;
      squad->Reset();
      // Dead squads are reset too but do not count for the sounds below, so a loop stops once no
      // living squad on either side needs it.
      if (squad->AllDie()) continue;
      melee = melee || squad->stype == kInfantry || squad->stype == kCavalry;
      casters = casters || squad->stype == kMaster;
    }
  }
  if (!melee) soundControl_.StopICAudio();
  if (!casters) soundControl_.StopMAudio();
  if (wallAction_ && !wallAction_->IsDie()) {
    wallAction_->EndTurn();
    wallAction_->Reset();
    // Asked again because the wall, still standing above, may fall while its turn is being ended.
    if (wallAction_->IsDie()) {
      _resetMasterWhenWallDie(isMyAttack);
      soundControl_.PlayWallFall();
      return true;
    }
  }
  if (const auto view = MainView()) view->EndTurn(false);
  return false;
}

// Brings the masters down from the fallen wall and then continues the battle. The next turn is
// started once, either when master1 has landed or at once if there is no master1.
void WarSceneLogic::_resetMasterWhenWallDie(bool wallSideIsOpponent) {
  engine::Node& root = *Root(wallSideIsOpponent);
  const float dz = wallSideIsOpponent ? -15.f : 15.f;
  const float yaw = wallSideIsOpponent ? 180.f : 0.f;
  const auto master1 = root.Find("master1");
  const auto master2 = root.Find("master2");
  const auto master3 = root.Find("master3");
  // The height and then the depth, each on its own axis: the shifts along x run beside them.
  const auto stepDown = [&](engine::Node& master) {
    master.SetLocalEulerAngles({0, yaw, 0});
    const float depth = master.Position().z + dz;
    return &engine::Sequence(&master)
                .Append(engine::TweenLocalMoveAxis(master, 1, 0, 0.5f))
                .Append(engine::TweenLocalMoveAxis(master, 2, depth, 0.5f));
  };
  if (master1) {
    for (engine::Node* child : master1->Children()) {
      if (child->name == "group") continue;
      engine::TweenLocalMoveAxis(*child, 1, 0, 0.5f).SetTarget(child);
    }
    auto* sequence = stepDown(*master1);
    // The two steps take half a second each, so the next turn begins a second after the fall. The
    // sequences of master2 and master3 merely turn them back and start nothing.
    sequence->OnComplete({this, [this, master1] {
                            if (master1) master1->SetLocalEulerAngles({0, 0, 0});
                            currentTurn += 1;
                            _startTurn();
                          }});
    sequence1 = sequence;
    for (engine::Node* child : master1->Children()) {
      const float x = child->LocalPosition().x;
      // Draws in the children that stand far out: one at x 45 goes to 2.5 and one at -45 to -2.5,
      // while one at 12 keeps its place.
      if (x > 30) engine::TweenLocalMoveAxis(*child, 0, 2.5f, 1).SetTarget(child);
      if (x < -30) engine::TweenLocalMoveAxis(*child, 0, -2.5f, 1).SetTarget(child);
    }
  } else {
    // Without its masters on the wall the battle goes straight on.
    currentTurn += 1;
    _startTurn();
  }
  for (const auto& [master, x, kept] :
       {std::tuple{master2, -18.f, true}, std::tuple{master3, 18.f, false}}) {
    if (!master) continue;
    auto* sequence = stepDown(*master);
    sequence->OnComplete({this, [master] {
                            if (master) master->SetLocalEulerAngles({0, 0, 0});
                          }});
    if (kept) sequence2 = sequence;
    engine::TweenLocalMoveAxis(*master, 0, x, 1);
  }
}

void WarSceneLogic::RoundOver() {
  soundControl_.StopAllLoopSounds();
  LogDebug("time last:{0}", timeLast);
  // Set before the victory and flight scenes, so that neither FixedUpdate nor Update treats the
  // round as still being fought. NextRound clears it once the new round stands.
  isOver = true;
  if (projectors_) {
    for (engine::Node* child : projectors_->Children()) child->SetActive(false);
  }
  const auto params = Params();
  // warResult is true when the attackers won, so the enemy has won when it differs from
  // isMyAttack: attackers win and the player defends gives true. A hunt counts as won whatever the
  // record says.
  const bool enemyWin =
      params->WarType == WarType::HUNT ? false : battleData->warResult != isMyAttack;
  if (const auto view = MainView()) view->Over(enemyWin);
  _victory(enemyWin);
  // Another round follows only a win. With three records, winning round 0 or 1 leads on and
  // winning round 2 ends the battle; a defeat ends it in any round.
  if (!enemyWin && currentRound < std::ssize(*params->BattleDatas) - 1) {
    StartRoutine(NextRound());
  } else {
    StartRoutine(GameOver(enemyWin));
  }
}

// Sends the winners into their victory and the losers into flight. A big win needs a morale above
// 90 against one below 10, and is announced only if the player won and has a living squad.
void WarSceneLogic::_victory(bool enemyWin) {
  const auto view = MainView();
  bool bigWin = false;
  if (Params()->WarType != WarType::HUNT && view) {
    const bool bars = view->MyMorale() > 90 && view->EnemyMorale() < 10;
    const int64_t me = Data::User()->uid;
    bigWin = bars && (battleData->warResult ? !Contains(battleData->defenceSide->uids, me)
                                            : !Contains(battleData->attackSide->uids, me));
  }
  const auto camera = engine::Camera::Main();
  const float z = camera ? camera->GetNode().Position().z - CAMERA_Z_OFFSET : 0;
  bool anyBigWin = false;
  for (const auto& squad : Set(enemyWin)) {
    if (!squad) continue;
    anyBigWin = anyBigWin || (bigWin && !enemyWin && !squad->AllDie());
    squad->Victory(z, bigWin, enemyWin);
  }
  if (anyBigWin && view) view->ShowBigWin();
  for (const auto& squad : Set(!enemyWin)) {
    if (squad) squad->Flee();
  }
  HeroVictory(enemyWin);
  if (_captureHero.empty()) {
    HeroFlee(!enemyWin);
  } else {
    HeroCaught(!enemyWin);
    // Emptied so that a capture in this round does not put the next round's loser in the cage.
    _captureHero.clear();
  }
}

void WarSceneLogic::HeroRunState(bool isRun, bool isEnemy) {
  for (const auto& model : isEnemy ? enemyHeroModels : selfHeroModels) {
    if (!model) continue;
    if (const auto animator = model->GetComponentInChildren<engine::Animator>()) {
      animator->SetBool("isRun", isRun);
    }
  }
}

// Ends the fighting of a side's heroes and stops their run. HeroCaught and HeroFlee use it as
// well, so it serves the losing side too.
void WarSceneLogic::HeroVictory(bool isEnemy) {
  const auto hero = HeroOf(isEnemy);
  if (!hero) return;
  for (const auto& model : isEnemy ? enemyHeroModels : selfHeroModels) {
    if (!model) continue;
    if (const auto fight = model->GetComponentInChildren<HeroFight>()) fight->onlyIdle = true;
  }
  HeroRunState(false, isEnemy);
}

void WarSceneLogic::HeroCaught(bool isEnemy) {
  const auto hero = HeroOf(isEnemy);
  if (!hero) return;
  HeroVictory(isEnemy);
  const Vector3 at = hero->Position();
  const auto cage = engine::Instantiate("Prefabs/Heros/laolong");
  if (!cage) return;
  cage->SetPosition(at + Vector3{0, 30, 0});
  // The cage starts 30 above the hero and lands after a second; the effect and the sound wait for
  // the landing. The cage is the callback's owner, as the callback uses its raw pointer.
  engine::TweenMove(*cage, at, 1)
      .SetEase(engine::Ease::InExpo)
      .SetTarget(cage.get())
      .OnComplete({cage.get(), [this, node = cage.get()] {
                     if (const auto effect = engine::Instantiate("Effects/laolong_texiao")) {
                       effect->SetPosition(node->Position());
                     }
                     soundControl_.PlayHeroCatch();
                   }});
  if (const auto shadow = engine::Instantiate("Prefab/Soldiers/Soldiers_shadow", cage.get())) {
    shadow->SetLocalPosition({0, 0.01f, 0});
    shadow->SetLocalScale(Vector3{1});
    // The shadow grows over the same second and with the same easing as the fall, so both finish
    // together.
    engine::TweenScale(*shadow, {2.8f, 1, 2.8f}, 1).SetEase(engine::Ease::InExpo);
  }
}

void WarSceneLogic::HeroFlee(bool isEnemy) {
  const auto hero = HeroOf(isEnemy);
  if (!hero) return;
  HeroVictory(isEnemy);
  // Has to follow HeroVictory, which switches the run off.
  HeroRunState(true, isEnemy);
  const Vector3 at = hero->Position();
  // Each side flees 280 away from the other, the enemy towards negative z. At 30 a second that
  // takes about 9.3 seconds, after half a second of turning.
  const Vector3 goal{at.x, at.y, at.z + (isEnemy ? -280.f : 280.f)};
  engine::KillTweens(hero.get());
  engine::Sequence(hero.get())
      .Append(engine::TweenRotate(*hero, engine::Rotation::Look(goal - at).EulerAngles(), 0.5f))
      .Append(engine::TweenMove(*hero, goal, std::abs(goal.z - at.z) / 30));
}

Routine WarSceneLogic::NextRound() {
  co_await engine::Seconds(kRoundDelay);
  ClearSoldiers(false);
  ClearSoldiers(true);
  // Takes back the march that InitWithRound added. Without this the sides would start each further
  // round shifted by another MOVE_BEFORE_START.
  enemy_->SetLocalPosition(enemy_->LocalPosition() + Vector3{0, 0, -MOVE_BEFORE_START});
  self_->SetLocalPosition(self_->LocalPosition() + Vector3{0, 0, MOVE_BEFORE_START});
  if (wallAction_) wallAction_->GetNode().Dispose();
  wallAction_ = nullptr;
  // Raised before InitWithRound runs, as that reads the record at this index.
  currentRound += 1;
  IsCanRotateCamera = false;
  const auto camera = engine::Camera::Main();
  if (!camera) {
    InitWithRound();
    isOver = false;
    co_return;
  }
  engine::Node& node = camera->GetNode();
  // The new round is built when the camera has arrived. Until then isOver stays true, so no turn
  // is checked while the old squads are cleared away.
  engine::TweenMove(node, {-90, 180, 20}, 1).SetTarget(this).OnComplete({this, [this] {
                                                                           InitWithRound();
                                                                           isOver = false;
                                                                         }});
  engine::TweenRotate(node, {60, 98, 0}, 1).SetTarget(this);
}

// Clears one side's members, hero and dragon between rounds. The references are emptied along with
// the nodes, so that null checks such as those in _checkTurnOver pass them over.
void WarSceneLogic::ClearSoldiers(bool isEnemy) {
  for (const auto& squad : Set(isEnemy)) {
    if (squad) squad->ClearMember();
  }
  if (auto hero = HeroOf(isEnemy)) hero->Dispose();
  (isEnemy ? enemyHero : selfHero) = nullptr;
  (isEnemy ? enemyHeroModels : selfHeroModels).clear();
  auto& dragon = isEnemy ? enemyDragonAction : selfDragonAction;
  if (dragon) dragon->GetNode().Dispose();
  dragon = nullptr;
}

Routine WarSceneLogic::GameOver(bool enemyWin) {
  const auto params = Params();
  // Only asks whether the player left the stage early: its result is open already.
  if (params->WarType == WarType::CHALLENGE && GetOpenedView(ViewId::ChallengeResultView)) {
    isBattleOver = true;
    co_return;
  }
  enemyWin ? soundControl_.PlayFail() : soundControl_.PlayWin();
  co_await engine::Seconds(kRoundDelay);
  // Fetched after the wait, since the view may have gone in the meantime.
  const auto view = MainView();
  if (view) view->CloseSpeedArrow();
  if (params->WarType == WarType::CHALLENGE) {
    GameOverChallenge();
  } else if (params->WarType == WarType::ARENA) {
    // Only asks whether a result is open, which the arena's own result must not cover.
    if (!GetOpenedView(ViewId::ChallengeResultView)) params->showArenaResult();
  } else if (view) {
    view->ShowResult(enemyWin);
  }
  isBattleOver = true;
}

void WarSceneLogic::GameOverChallenge() {
  const auto params = Params();
  // Only asks whether the result is open already, so that it opens once.
  if (!params || GetOpenedView(ViewId::ChallengeResultView)) return;
  OpenFull(ViewId::ChallengeResultView,
           {{kResultDatas, params->BattleDatas}, {kNextStage, params->ChallengeStage}});
}

// Leaves a stage before its battle has played out. The sound follows the recorded result of the
// current round, not what was shown so far, and a missing record sounds like a defeat.
void WarSceneLogic::ExitChallenge() {
  soundControl_.StopAllLoopSounds();
  const auto params = Params();
  const auto round =
      params && params->BattleDatas && currentRound < std::ssize(*params->BattleDatas)
          ? (*params->BattleDatas)[currentRound]
          : nullptr;
  (round && isMyAttack == round->warResult) ? soundControl_.PlayWin() : soundControl_.PlayFail();
  GameOverChallenge();
}

// Moves an opponent's blood bar away from an own one it covers. Both boxes have the same size, so
// if they overlap, one of the four corners tested lies inside the other. A position of zero is
// taken as no bar.
void WarSceneLogic::BloodDeOverlap() {
  const auto inside = [](Vector2 point, Vector2 corner) {
    return point.x >= corner.x && point.x <= corner.x + BLOOD_W && point.y >= corner.y &&
           point.y <= corner.y + BLOOD_H;
  };
  for (const auto& opponent : enemySet_) {
    if (!opponent) continue;
    const Vector2 a = opponent->GetWarBloodPos();
    if (a == Vector2{0}) continue;
    for (const auto& own : selfSet_) {
      if (!own) continue;
      const Vector2 b = own->GetWarBloodPos();
      if (b == Vector2{0}) continue;
      const bool overlap = inside(a, b) || inside(a + Vector2{BLOOD_W, 0}, b) ||
                           inside(a + Vector2{0, BLOOD_H}, b) ||
                           inside(a + Vector2{BLOOD_W, BLOOD_H}, b);
      // The shift is at least 10 and grows with the distance between b.y and a.y + 12: for a.y 100
      // and b.y 105 it is -10 - 7 = -17.
      if (overlap) opponent->MoveWarBloodPos(-10 - std::abs(b.y - (a.y + 12)));
    }
  }
}

void WarSceneLogic::DoFlyDiamage(int damage, bool isNormal) {
  const auto view = MainView();
  if (!view || !monsterBlood) return;
  FlyDamage(*view, monsterBlood->Position(), damage, isNormal);
}

void WarSceneLogic::Update() {
  timeLast += engine::Time::DeltaTime();
  // Grows only while a turn is being played and IsRun() holds. _startTurn sets it back to 0 and
  // FixedUpdate holds it against kTurnSecondsLimit.
  if (IsRun() && startTurnAction) turnSeconds_ += engine::Time::DeltaTime();
  if (isStart && !isOver) {
    CheckHero(engine::Time::DeltaTime());
    CheckMidPoint(engine::Time::DeltaTime());
  }
}

void WarSceneLogic::OnDestroy() {
  // Killing them with their completion would start a turn in a scene that is going away.
  if (sequence1) sequence1->Kill(false);
  if (sequence2) sequence2->Kill(false);
  Inst<GestureManager>().RemoveCallbacks();
  // Parameters that another battle has stored meanwhile are that battle's.
  auto& params = ::torvane::WarSceneLogic::warParams();
  if (params && params == playedParams_ && params->clearOnDestroy) params = nullptr;
  // The time scale applies to the whole engine, so a battle speed left in force would carry over
  // into the next scene.
  engine::Time::SetTimeScale(1);
  // A result or a window left open would outlive its battle: a stage's result taken to the city
  // by its Upgrade Heroes would replay a battle whose parameters are gone.
  try {
    DestroyAllUI();
  } catch (const std::exception& error) {
    LogError("DestroyAllUI error:{0}", error.what());
  }
}

}  // namespace torvane::war
