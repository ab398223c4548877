/*
 * Builds a column of soldier models from a soldiers string and either walks it along a march or
 * lets it fight as a battle group. The record of the march or battle is stored first, because the
 * ranks and Update depend on which one is set. Rows are laid out by zOffset, which then also fixes
 * how far the column stands from its ends. A march is placed from end time and speed alone; a
 * battle group sends its soldiers out around the target once, and animation events then launch
 * shots that fly and dispose of themselves.
 */
#include "world/troops/marching_troops_action.h"

#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "config/prefab_conf.h"
#include "config/tables/soldiers.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "engine/animator.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/troops_common.h"
#include "services/prefab_manager.h"
#include "world/scene/world_scene_logic.h"

namespace torvane::world {
namespace {

// How the rows of each soldier model stand. "Rider" is the cavalry model that the first tiers of
// soldiers use here; without its row, their horsemen would march as an empty column.
const std::map<std::string, MarchingTroopsAction::SoldierLocalConfig, std::less<>>& Layouts() {
  // Number is how many models the row asks for, ZLength the room kept before it and, unless it is
  // the last, behind it. Init skips a soldier whose model has no entry here.
  static const std::map<std::string, MarchingTroopsAction::SoldierLocalConfig, std::less<>> rows{
      {"Swordman", {3, 1}},        {"CompanionCavalry", {3, 2}},
      {"Rider", {3, 2}},           {"Sorcerer", {3, 2}},
      {"Ballista", {1, 5}},        {"Gladiator", {3, 1}},
      {"GoldenCavalry", {3, 2}},   {"Mage", {3, 2}},
      {"AdvBallista", {1, 5}},     {"BarbaricGiant", {2, 2}},
      {"GryphonRider", {2, 2.5f}}, {"Diviner", {3, 2}},
      {"Cannon", {1, 2.5f}},       {"ArmorGiant", {2, 2}},
      {"RoyalRider", {2, 2.5f}},   {"AdvDiviner", {3, 2}},
      {"AdvCannon", {1, 2.5f}},    {"TwoHeader", {2, 3}},
      {"DragonRider", {2, 5}},     {"Summoner", {3, 2}},
      {"Catapult", {1, 5}}};
  return rows;
}

struct Shot {
  const char* projector;
  Vector3 from;
};

// The shots of the models that shoot; the others strike by hand.
const std::map<std::string, Shot, std::less<>>& Shots() {
  static const std::map<std::string, Shot, std::less<>> shots{
      {"Sorcerer", {"dandao_huo", {0, 0.2f, 0.55f}}},
      {"Mage", {"dandao_huo", {0, 0.2f, 0.55f}}},
      {"Diviner", {"dandao_bing", {0, 0.2f, 0.55f}}},
      {"AdvDiviner", {"dandao_bing", {0, 0.2f, 0.55f}}},
      {"Summoner", {"dandao_bing", {0, 0.2f, 0.55f}}},
      {"Ballista", {"jian1", {0, 0.38f, 0.24f}}},
      {"AdvBallista", {"jian2", {0, 0.38f, 0.24f}}},
      {"Cannon", {"paodan", {0, 0.38f, 0.15f}}},
      {"AdvCannon", {"paodan", {0, 0.38f, 0.15f}}},
      {"Catapult", {"shitou", {0, 0.84f, 0.2f}}}};
  return shots;
}

// The column's order from front to back; KeptSoldiers drops a type that is not listed.
constexpr std::string_view kTypeOrder[] = {"infantry", "cavalry", "master", "siege"};

Vector3 Rotated(Vector3 v, float degrees) {
  const float r = degrees * 3.14159265f / 180;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

Vector3 Unit(Vector3 v) {
  const float length = glm::length(v);
  return length > 0 ? v / length : Vector3(0);
}

float TileDistance(int from, bool from4, int to, bool to4) {
  const Vector2 a = GameUtils::DecodeLocation(from) - (from4 ? 0.5f : 0.f);
  const Vector2 b = GameUtils::DecodeLocation(to) - (to4 ? 0.5f : 0.f);
  return glm::length(a - b);
}

// The column moves back along its way by this part of its length each frame it is ahead.
Vector3 Between(Vector3 target, Vector3 source, float t) { return target + (source - target) * t; }

}  // namespace

// One soldier is kept per type, the one with the highest Star; on a tie the first parsed stays.
// Its count is its own, not the type's sum: 500 of star 1 and 20 of star 3 keep the latter with
// 20.
std::vector<MarchingTroopsAction::Kept> MarchingTroopsAction::KeptSoldiers(
    const std::string& soldiers) {
  std::map<std::string, Kept> byType;
  for (const auto& [sid, count] : TroopsCommon::ParseSoldiers(soldiers)) {
    if (count <= 0) continue;
    const auto row = Config::SoldierHash().Find(sid);
    if (!row) continue;
    const auto kept = byType.find(row->Type);
    if (kept == byType.end() || row->Star > Config::SoldierHash()[kept->second.id]->Star) {
      byType[row->Type] = {sid, count};
    }
  }
  std::vector<Kept> ordered;
  for (const std::string_view type : kTypeOrder) {
    if (const auto kept = byType.find(std::string(type)); kept != byType.end()) {
      ordered.push_back(kept->second);
    }
  }
  return ordered;
}

// Three models limited to 2 close up to 1.5 and -1.5, while a row made for 2 stands at 3 and -3. A
// limit of 0 gives an empty row.
std::vector<float> MarchingTroopsAction::RowPositions(int full, int width) {
  const int m = std::min(full, width);
  if (m >= 3) return {0, 3, -3};
  if (m == 2 && full == 3) return {1.5f, -1.5f};
  if (m == 2 && full == 2) return {3, -3};
  if (m == 1) return {0};
  return {};
}

// A castle location of 0 must not match a target of 0. An empty string leaves zOffset at 0 and
// sets no collider.
void MarchingTroopsAction::InitSoldier(const std::string& soldiers, int targetXy) {
  if (soldiers.empty()) return;
  const int castleXy = Data::UnionCastle()->xy;
  Init(KeptSoldiers(soldiers), castleXy != 0 && castleXy == targetXy);
}

// zOffset falls as rows are added at the back and ends as minus the column's length. For Swordman
// then Ballista the first row stands at -1, the second at -7, and nothing is added after the last,
// so the column is 7 long.
void MarchingTroopsAction::Init(const std::vector<Kept>& kept, bool toUnionCastle) {
  engine::Node& column = GetNode();
  if (toUnionCastle) {
    zOffset -= 3;
    if (const auto repair = PrefabManager::GetMapBuilding("xiuzhuxingjun")) {
      repair->SetParent(&column, false);
      repair->SetLocalPosition({0, 0, zOffset});
    }
    zOffset -= 3;
  }
  int width = 3;
  for (size_t i = 0; i < kept.size(); ++i) {
    const int count = kept[i].count;
    // The width shows the count: 100 or more gives 3, 51 to 99 gives 2, fewer gives 1. The last
    // value also sets the collider's width.
    width = count >= 100 ? 3 : count > 50 ? 2 : 1;
    const std::string& model = config::PrefabConf::Inst()[kept[i].id];
    const auto layout = Layouts().find(model);
    if (layout == Layouts().end()) continue;
    zOffset -= layout->second.ZLength;
    Rank(layout->second.Number, kept[i].id, width);
    if (i + 1 < kept.size()) zOffset -= layout->second.ZLength;
  }
  // Moving the rows forward by half the length puts the column's middle on its node: rows at -1
  // and -7 go to 2.5 and -3.5. What is attached later, like the dragon, is not shifted.
  for (engine::Node* child : std::vector(column.Children())) {
    child->SetLocalPosition(child->LocalPosition() + Vector3(0, 0, -zOffset / 2));
  }
  if (kept.empty()) width = 3;
  column.SetCollider(engine::Box{{0, 2.5f, 0}, {3.f * width, 5, std::abs(zOffset)}});
}

// Owner and speed come from the stored record, so it must be set before; with none, the owner is 0
// and nobody runs. A prefab that cannot be had leaves a gap and is not counted in the result.
int MarchingTroopsAction::Rank(int number, const std::string& sid, int width) {
  const std::string& model = config::PrefabConf::Inst()[sid];
  int64_t owner = troopsData ? troopsData->uid : worldBattle ? worldBattle->uid : 0;
  const bool mine = owner == Data::User()->uid;
  const bool runs = troopsData && troopsData->speed >= RUN_SPEED;
  int placed = 0;
  for (const float x : RowPositions(number, width)) {
    const auto soldier =
        mine ? PrefabManager::GetPrefab(Format("Prefab/Soldiers/Soldiers_L/{0}", model),
                                        Format("{0}_L_blue", model))
             : PrefabManager::GetSoldier_L(model);
    if (!soldier) continue;
    soldier->SetParent(&GetNode(), false);
    soldier->SetLocalPosition({x, 0, zOffset});
    soldier->AddComponent<MarchingSoldierAction>().Init(sid);
    if (const auto animator = soldier->GetComponentInChildren<engine::Animator>()) {
      animator->SetTrigger("walk");
      // Figures that know no walk of their own run on their way.
      animator->SetFloat("distance", 0);
      animator->SetBool("hasTarget", runs || !animator->HasClip("walk"));
      if (runs) animator->SetTrigger("run");
    }
    ++placed;
  }
  return placed;
}

// A gid without a model falls back to one fixed dragon, though the battle sound is still loaded
// under the gid asked for. An attacking dragon hangs at 8 instead of 2.
void MarchingTroopsAction::InitDragon(const std::string& gid, bool attack) {
  if (gid.empty()) return;
  auto dragon = PrefabManager::GetDragon(gid);
  if (!dragon) dragon = PrefabManager::GetDragon("70000001");
  if (!dragon) return;
  dragon->name = "dragon";
  dragon->SetParent(&GetNode(), false);
  dragon->SetLocalScale(Vector3(6));
  dragon_ = dragon;
  const auto animator = dragon->GetComponentInChildren<engine::Animator>();
  if (!animator) return;
  if (!attack) {
    animator->SetTrigger("fly");
    dragon->SetLocalPosition({0, 2, -11});
  } else {
    dragon->SetLocalPosition({0, 8, -11});
    audioSource.clip = engine::Sound::Load("Sound/war/" + gid);
    StartRoutine(DragonAttack());
  }
}

// One round takes 3.1 seconds, 2.1 of attack and 1 of flight. The mute setting is read anew each
// round, and dragon_ is tested again after the wait, since it may have gone meanwhile.
Routine MarchingTroopsAction::DragonAttack() {
  constexpr float dragonAttackTime = 2.1f, dragonFlyTime = 1;
  while (dragon_) {
    if (const auto animator = dragon_->GetComponentInChildren<engine::Animator>()) {
      animator->SetTrigger("attack");
    }
    if (audioSource.clip) {
      if (MusicUtils::AreEffectsMuted()) {
        audioSource.Stop();
      } else {
        audioSource.Play();
      }
    }
    co_await engine::Seconds(dragonAttackTime);
    if (audioSource.clip) audioSource.Stop();
    if (!dragon_) break;
    if (const auto animator = dragon_->GetComponentInChildren<engine::Animator>()) {
      animator->SetTrigger("fly");
    }
    co_await engine::Seconds(dragonFlyTime);
  }
}

void MarchingTroopsAction::InitTroopEffect(const std::string& effectId) {
  if (effectId.empty()) return;
  const auto effect = PrefabManager::GetTroopEffect(effectId);
  if (!effect) return;
  effect->name = effectId;
  effect->SetParent(&GetNode(), false);
  effect->SetLocalPosition({-1.4f, -2.76f, 35.08f});
  effect->SetLocalEulerAngles({0, -185.09f, 0});
}

void MarchingTroopsAction::InitMarchingTroops(const Ptr<proto::MarchingTroops>& troop,
                                              Vector3 source, Vector3 target) {
  // Set before InitSoldier, because Rank reads uid and speed from it. The soldiers come before
  // dragon, effect and horn, so that centring the rows does not move those, and before the ends,
  // which need the final zOffset.
  troopsData = troop;
  sourceLocation = source;
  originalTargetLocation = target;
  InitSoldier(troop->soldiers, troop->targetXy);
  InitDragon(troop->gid, false);
  InitTroopEffect(troop->appearance);
  if (troop->task == proto::MarchingTroops::TroopTask::TASK_RALLY_MARCH) {
    if (const auto horn = engine::Instantiate("Effects/haojiao", &GetNode())) {
      horn->SetLocalPosition({0, 4.1f, 6.31f});
      horn->SetLocalEulerAngles({-39.1f, 0, 0});
      horn->SetLocalScale(Vector3(0.5f));
    }
  }
  totalDistance = TileDistance(troop->xy, troop->source4Grid, troop->targetXy, troop->target4Grid);
  // zOffset is not positive, so v points back to the source. With zOffset -8 on a way from 0 to
  // 40, v is 2 long: the column stops at 38 and starts at 2, or at -2 if battleStartTime is set. A
  // way no longer than half the column keeps its plain ends.
  const Vector3 v = Unit(target - source) * (zOffset / 4);
  targetLocation = target;
  if (glm::length(target - source) > std::abs(zOffset * 0.5f)) {
    sourceLocation = troop->battleStartTime < 1 ? source - v : source + v;
    targetLocation = target + v;
  }
  const float t = Clamp01(SafeDiv(troop->speed * static_cast<float>(-SecondsSince(troop->endTime)),
                                  totalDistance, 0.f));
  GetNode().SetPosition(Between(targetLocation, sourceLocation, t));
  GetNode().LookAt(targetLocation);
}

void MarchingTroopsAction::InitBattleTroops(const Ptr<proto::WorldBattle>& battle, Vector3 offset) {
  worldBattle = battle;
  offsetVertorInBattle = offset;
  InitSoldier(battle->soldiers, battle->targetXy);
  InitDragon(battle->gid, true);
  const Vector3 s = GameUtils::Location2Point(battle->xy, battle->source4Grid);
  const Vector3 a = GameUtils::Location2Point(battle->targetXy, battle->target4Grid) + offset;
  const Vector3 s1 = s - Rotated(Unit(s - a), 20) * (battle->source4Grid ? 4.f : 1.f);
  const Vector3 a1 = a + Rotated(Unit(s1 - a), -20) * (battle->target4Grid ? 4.f : 1.f);
  // h points back by half the column, which puts the column's front on a1: with zOffset -7 and a1
  // at 50 along the way, the middle stands at 46.5.
  const Vector3 h = Unit(a1 - s1) * (zOffset / 2);
  sourceLocation = s1 - h;
  targetLocation = a1 + h;
  originalTargetLocation = a1;
  GetNode().SetPosition(targetLocation);
  GetNode().LookAt(a1);
  audioSourceTroops.clip = engine::Sound::Load("Sound/war/infantry_calvary");
  if (audioSourceTroops.clip) StartRoutine(PlayAudioClipTroops());
}

// Twice over the eight seconds of the battle, each time cut short.
Routine MarchingTroopsAction::PlayAudioClipTroops() {
  // The mute setting is read at each start, so a mute during the first playing silences the
  // second.
  const auto playUnlessMuted = [this] {
    if (MusicUtils::AreEffectsMuted()) return audioSourceTroops.Stop();
    audioSourceTroops.Play();
  };
  playUnlessMuted();
  co_await engine::Seconds(5);
  audioSourceTroops.Stop();
  playUnlessMuted();
  co_await engine::Seconds(3);
  audioSourceTroops.Stop();
}

void MarchingTroopsAction::SetRelatedElement(Ref<engine::Node> start, Ref<engine::Node> end) {
  startElement_ = start;
  endElement_ = end;
}

void MarchingTroopsAction::Update() {
  // A battle group does not march: it attacks once, from its first Update, and goes when
  // BATTLE_TIME has passed. The scene drops it by id before the node is destroyed.
  if (worldBattle) {
    if (SecondsSince(worldBattle->battleStartTime) > BATTLE_TIME) {
      if (const auto scene = Find<WorldSceneLogic>()) scene->RemoveBattleTroops(worldBattle->id);
      GetNode().Destroy();
      return;
    }
    if (!std::exchange(isAttacking, true)) BeginAttack();
    return;
  }
  if (isAttacking || !troopsData) return;
  const int64_t ms = static_cast<int64_t>(troopsData->endTime) * 1000 - GameUtils::NowMillUTC();
  if (ms < 0) return;
  const float t =
      Clamp01(SafeDiv(troopsData->speed * (static_cast<float>(ms) / 1000), totalDistance, 0.f));
  GetNode().SetPosition(Between(targetLocation, sourceLocation, t));
}

void MarchingTroopsAction::BeginAttack() {
  std::vector<Ref<MarchingSoldierAction>> melee, master, siege;
  for (engine::Node* child : GetNode().Children()) {
    if (const auto soldier = child->GetComponent<MarchingSoldierAction>()) {
      auto& list = soldier->stype == "master" ? master : soldier->stype == "siege" ? siege : melee;
      list.push_back(soldier);
    }
  }
  const auto fan = [this](std::vector<Ref<MarchingSoldierAction>>& list, float distance) {
    const Vector3 d = Unit(sourceLocation - originalTargetLocation) * distance;
    // Steps of 30 degrees on alternating sides, measured from the line back to the source: the
    // fourth soldier stands at -60, the sixth at -90. Six places are enough for two melee rows of
    // three.
    constexpr int kAngles[] = {0, -1, 1, -2, 2, -3};
    for (size_t k = 0; k < list.size() && k < 6; ++k) {
      list[k]->BeginAttack(originalTargetLocation + Rotated(d, 30.f * kAngles[k]),
                           originalTargetLocation);
    }
  };
  fan(melee, 10);
  fan(master, 15);
  fan(siege, 20);
}

void MarchingTroopsAction::OnDestroy() {
  if (endElement_) {
    endElement_->SetActive(true);
    if (const auto effect = engine::Instantiate("Effects/qiancheng")) {
      effect->SetPosition(endElement_->Position());
      effect->Destroy(3);
    }
  }
  // The static shadow picture is drawn on request, so without this notice it could keep the shadow
  // of the element just disposed of.
  if (startElement_) {
    startElement_->Dispose();
    SendNotifiaction(NotificationType::REFRESH_STATIC_SHADOW);
  }
}

// A model with no entry in Shots keeps an empty projectorName, and its Attack events then do
// nothing. Hooking the event ties the shot to the animation instead of a timer.
void MarchingSoldierAction::Init(const std::string& sid) {
  stype = Config::SoldierHash()[sid]->Type;
  const std::string& model = config::PrefabConf::Inst()[sid];
  isCannon = model == "Cannon" || model == "AdvCannon";
  if (const auto shot = Shots().find(model); shot != Shots().end()) {
    projectorName = shot->second.projector;
    projectorPos = shot->second.from;
  }
  if (const auto animator = GetNode().GetComponentInChildren<engine::Animator>()) {
    animator->OnEvent("Attack", {this, &MarchingSoldierAction::Attack});
  }
}

// Needs targetPos_ from BeginAttack. A caster's shot aims at a height of 2.5, a siege shot at the
// ground. A projector component already on the prefab is reused, so that no second one moves the
// same shot.
void MarchingSoldierAction::Attack() {
  if (projectorName.empty()) return;
  const auto shot = PrefabManager::GetPrefab("Prefab/Soldiers/MarchingProjectors", projectorName);
  if (!shot) return;
  shot->SetPosition(GetNode().TransformPoint(projectorPos));
  if (stype == "master") {
    auto action = shot->GetComponent<MarchingProjectorAction>();
    if (!action) action = &shot->AddComponent<MarchingProjectorAction>();
    action->targetPosition = {targetPos_.x, 2.5f, targetPos_.z};
  } else if (stype == "siege") {
    if (isCannon) {
      if (const auto muzzle =
              PrefabManager::GetPrefab("Prefab/Soldiers/Projectors", "paoche_atk")) {
        muzzle->SetPosition(shot->Position());
        muzzle->Destroy(3);
      }
    }
    auto action = shot->GetComponent<MarchingSiegeProjectorAction>();
    if (!action) action = &shot->AddComponent<MarchingSiegeProjectorAction>();
    action->Send(targetPos_);
  } else {
    shot->Dispose();
  }
}

void MarchingProjectorAction::Update() {
  const Vector3 to = targetPosition - GetNode().Position();
  // The distance is squared, so the shot ends within about 3.2 units, the root of 10. At 30 frames
  // a second a step is 0.6, too short to jump over that zone.
  if (glm::dot(to, to) <= 10) return GetNode().Dispose();
  GetNode().LookAt(targetPosition);
  velocity += Unit(to) * speed - velocity;
  GetNode().SetPosition(GetNode().Position() + velocity * engine::Time::DeltaTime());
}

void MarchingSiegeProjectorAction::Send(Vector3 point) {
  targetPosition_ = {point.x, 0, point.z};
  Vector3 h = targetPosition_ - GetNode().Position();
  h.y = 0;
  velocity_ = Unit(h) * speed;
  timeLast_ = glm::length(h) / speed;
  const float y = GetNode().Position().y;
  // Solves y + v * t - g * t * t / 2 = 0 for the upward speed v. From 0.84 high and 20 away, t is
  // 1 and v is 5 - 0.84 = 4.16. With no horizontal way to go, SafeDiv keeps the zero time from
  // dividing.
  upVelocity_ = {0, timeLast_ * g * 0.5f - SafeDiv(y, timeLast_, 0.f), 0};
}

void MarchingSiegeProjectorAction::Update() {
  const float dt = engine::Time::DeltaTime();
  timeLast_ -= dt;
  // Stepping the fall frame by frame drops the shot slightly below the exact arc, so it can reach
  // the ground before its time is up; either ends it.
  if (timeLast_ < 0 || GetNode().Position().y < 0) return Explode();
  upVelocity_.y -= g * dt;
  const Vector3 step = velocity_ + upVelocity_;
  GetNode().LookAt(GetNode().Position() + step);
  GetNode().SetPosition(GetNode().Position() + step * dt);
}

void MarchingSiegeProjectorAction::Explode() {
  if (const auto blast = PrefabManager::GetPrefab("Prefab/Soldiers/Projectors", "shitou_baozha")) {
    const Vector3 at = GetNode().Position();
    blast->SetPosition({at.x, 0.1f, at.z});
    blast->Destroy(3);
  }
  GetNode().Dispose();
}

void MarchingSoldierAction::BeginAttack(Vector3 position, Vector3 target) {
  // Stored first, since the end of the move and the Attack events read it.
  targetPos_ = target;
  if (const auto animator = GetNode().GetComponentInChildren<engine::Animator>()) {
    animator->SetBool("hasTarget", true);
    animator->SetTrigger("run");
  }
  // The run takes half a second for any distance, so soldiers sent out together arrive together.
  // The attack waits for the arrival, because its event launches the shot from where the soldier
  // stands.
  engine::TweenMove(GetNode(), position, 0.5f)
      .OnComplete({this, [this] {
                     GetNode().LookAt(targetPos_);
                     if (const auto animator =
                             GetNode().GetComponentInChildren<engine::Animator>()) {
                       animator->SetFloat("distance", -1);
                       animator->SetTrigger("attack");
                     }
                   }});
}

}  // namespace torvane::world
