// The scene's side of marches and battles: which lines and groups it keeps, and for how long.
#include "base/log.h"
#include "config/tables/constants.h"
#include "config/tables/kingdom.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "engine/scene.h"
#include "proto/user_records.h"
#include "services/prefab_manager.h"
#include "world/scene/world_scene_logic.h"
#include "world/terrain/shadow_projector.h"
#include "world/troops/foot_print.h"
#include "world/troops/marching_troops_action.h"
#include "world/troops/monster_walk.h"

namespace torvane::world {

// A line already kept for this id is returned as it is, whatever save says. With save false a new
// line stays out of troopsFootDict_, so RemoveTroops cannot find it and the caller has to hold and
// remove it.
Ref<FootPrint> WorldSceneLogic::LocateFootPrint(const Ptr<proto::MarchingTroops>& troop,
                                                bool save) {
  if (const auto kept = TroopLine(troop->id)) return kept;
  engine::Node& object = poolDict_.at(WorldType::FootPrint).New();
  object.name = "FootPrint_" + std::to_string(troop->id);
  auto line = object.GetComponent<FootPrint>();
  // A pooled object may still carry the component from earlier use; adding another would leave two
  // on the node.
  if (!line) line = &object.AddComponent<FootPrint>();
  if (save) troopsFootDict_[troop->id] = line;
  return line;
}

Ref<FootPrint> WorldSceneLogic::LocateMarchingTroops(const Ptr<proto::MarchingTroops>& troop,
                                                     bool save) {
  // SecondsSince is negative for a time to come, so the negated value is the time left. A march
  // ending in 5 seconds goes on; one with less than a second left, or already over, gets no line
  // and returns null.
  if (-SecondsSince(troop->endTime) < 1) return nullptr;
  const auto line = LocateFootPrint(troop, save);
  line->AddTroopsIfNull(troop);
  return line;
}

Ref<FootPrint> WorldSceneLogic::TroopLine(int64_t troopId) const {
  const auto found = troopsFootDict_.find(troopId);
  return found == troopsFootDict_.end() ? nullptr : found->second;
}

// An unknown id is ignored. The troops come off the line before it returns to the pool, so that
// its next user does not get them, and the entry is erased even when its reference is empty.
void WorldSceneLogic::RemoveTroops(int64_t troopId) {
  const auto found = troopsFootDict_.find(troopId);
  if (found == troopsFootDict_.end()) return;
  if (const Ref<FootPrint> line = found->second) {
    line->RemoveTroops(selectedTroopsObject_);
    poolDict_.at(WorldType::FootPrint).Return(line->GetNode(), true);
  }
  troopsFootDict_.erase(found);
}

Ref<MarchingTroopsAction> WorldSceneLogic::BattleGroup(int64_t battleId) const {
  const auto found = battleTroopsDict_.find(battleId);
  return found == battleTroopsDict_.end() ? nullptr : found->second;
}

// Does nothing for a battle that already has a group, or for one that began more than BATTLE_TIME
// seconds ago.
void WorldSceneLogic::LocateBattleTroops(const Ptr<proto::WorldBattle>& battle) {
  if (BattleGroup(battle->id)) return;
  const int64_t elapsed = SecondsSince(battle->battleStartTime);
  LogDebug(".................. LocateBattleTroops battleTime={0}", elapsed);
  if (elapsed > BATTLE_TIME) return;
  Ref<engine::Node> group = PrefabManager::GetMapBuilding("MarchingTroops");
  // Without the prefab a bare node still carries the battle's action.
  if (!group) group = &engine::CreateNode("MarchingTroops");
  group->name = "Battle_" + std::to_string(battle->id);
  group->tag = TROOPS_TAG;
  group->SetLayer(kMovingLayer, true);
  auto& action = group->AddComponent<MarchingTroopsAction>();
  Vector3 offset{0};
  // A battle at a temple's own tile in the world kingdom has its troops shifted; elsewhere the
  // offset stays zero.
  if (InWorldKingdom()) {
    for (const auto& temple : Config::TempleHash()) {
      if (GameUtils::EncodeLocation(temple->X, temple->Y) == battle->targetXy) {
        offset = {0, 4, 4.6f};
      }
    }
  }
  action.InitBattleTroops(battle, offset);
  battleTroopsDict_[battle->id] = &action;
  const auto info = InfoAt(battle->targetXy);
  if (!info || As<proto::WorldOccupyTroop>(*info)) return RebuildElementWhenDisapear(action);
  if (const auto monster = As<proto::WorldMonster>(*info)) {
    // The monster is found by node name, so this format must match the one used where monster
    // nodes are named. If the node or its MonsterWalk is absent, the group still stands but no
    // monster joins the fight.
    const auto object = engine::Scenes::Find(Format("Monster_{0}_{1}", monster->xy, monster->mid));
    if (const auto walk = object ? object->GetComponent<MonsterWalk>() : nullptr) {
      walk->StartBattle(action, monster->loseHealth);
    }
  }
}

// Only forgets the group; its node is not disposed here.
void WorldSceneLogic::RemoveBattleTroops(int64_t battleId) { battleTroopsDict_.erase(battleId); }

void WorldSceneLogic::AddTemporaryTroopEffect(int xy, const std::string& effectId) {
  // fakeTroop_ holds one line, so the previous one must go before it is overwritten.
  RemoveTemporaryTroopEffect();
  if (const auto city = ObjectAt(xy)) {
    city->SetActive(false);
    const Vector2 tile = GameUtils::DecodeLocation(xy);
    const int x = static_cast<int>(tile.x), y = static_cast<int>(tile.y);
    // A made-up march beside the hidden object: for tile (10, 20) it leads from (9, 22) to (9,
    // 18). The far end time gets it past the check in LocateMarchingTroops, and the tiny speed
    // keeps it all but still.
    auto troop = MakePtr<proto::MarchingTroops>(proto::MarchingTroops{
        .id = -1,
        .uid = -1,
        .xy = GameUtils::EncodeLocation(x - 1, y + 2),
        .targetXy = GameUtils::EncodeLocation(x - 1, y - 2),
        .soldiers = "13000017,10000,13000018,10000,13000019,10000,13000020,10000",
        .endTime = GameUtils::NowUTC() + 100000,
        .speed = 1e-7f,
        .task = proto::MarchingTroops::TroopTask::TASK_OTHER,
        .state = proto::MarchingTroops::TroopState::STATE_MARCH,
        .unionId = -1,
        .soldierNumber = 100000,
        .kingdom = Data::User()->kingdom});
    // Not saved, so fakeTroop_ is the reference by which it is removed later.
    fakeTroop_ = LocateMarchingTroops(troop, false);
    if (fakeTroop_) {
      fakeTroop_->GetNode().name = "fakeTroop";
      if (!effectId.empty()) {
        if (const auto effect = PrefabManager::GetTroopEffect(effectId)) {
          if (const auto model = fakeTroop_->GetOrAddTroops(troop)) {
            effect->SetParent(model.get(), false);
            effect->SetLocalPosition({0, -2.76f, 35.08f});
            effect->SetLocalEulerAngles({0, -180, 0});
          }
        }
      }
    }
  }
  RefreshStaticShadow();
}

void WorldSceneLogic::RemoveTemporaryTroopEffect() {
  if (fakeTroop_) {
    // RemoveTroops is given an empty reference here in place of the selected troops.
    Ref<engine::Node> none;
    fakeTroop_->RemoveTroops(none);
    // Disposed, not returned to the pool as the lines in RemoveTroops are.
    fakeTroop_->GetNode().Dispose();
  }
  fakeTroop_ = nullptr;
  RefreshStaticShadow();
}

}  // namespace torvane::world
