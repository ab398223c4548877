// What stands on the field before a round: the squads of both sides in their line-up rows, the
// wall with the masters on it, the hunted monster and the projectile pools.
#include <algorithm>
#include <array>
#include <cmath>

#include "base/log.h"
#include "base/numbers.h"
#include "base/random.h"
#include "base/text.h"
#include "config/prefab_conf.h"
#include "config/tables/challenge.h"
#include "config/tables/soldiers.h"
#include "config/tables/world.h"
#include "engine/models.h"
#include "engine/scene.h"
#include "rules/formation_common.h"
#include "services/prefab_manager.h"
#include "toolkit/root.h"
#include "ui/ui_uitls.h"
#include "war/war_main_view.h"
#include "war/war_scene_logic.h"

namespace torvane::war {
namespace {

// The pool sizes below are handed to the pools as their first argument; each soldier bundle and
// each monster id gets a model pool of its own.
constexpr int kModelPoolSize = 16;
constexpr int kProjectorPoolSize = 40;
constexpr int kSiegePoolSize = 6;
constexpr std::string_view kProjectorDir = "Prefab/Soldiers/Projectors";

// The shooter is the key ProjectorKey yields, a model name and not a soldier's id, so a new
// shooter must be listed under its model name.
struct PoolRow {
  std::string_view shooter, dir, name;
};
constexpr std::array<PoolRow, 10> kProjectorPools{{
    {"Sorcerer", kProjectorDir, "dandao_huo"},
    {"Mage", kProjectorDir, "dandao_huo"},
    {"Diviner", kProjectorDir, "dandao_bing"},
    {"AdvDiviner", kProjectorDir, "dandao_bing"},
    {"Summoner", kProjectorDir, "dandao_zi"},
    {"Banshee", kProjectorDir, "dandao_bing2"},
    {"GoblinSpearmen", "Prefab/Monsters/Projectors", "spear"},
    {"Ghost", "Prefab/Monsters/Projectors", "ghost"},
    {"BuriedSnake", "Prefab/Monsters/Projectors", "snake"},
    {"GuLong", "Prefab/Monsters/Projectors", "bone"},
}};
struct SiegeRow {
  std::string_view shooter, name;
  Vector3 launch;
};
// A prefab may serve two shooters, as "paodan" does, but each row still makes its own pool and has
// its own launch point.
constexpr std::array<SiegeRow, 5> kSiegePools{{
    {"Ballista", "jian1", {0, 0.38f, 0.24f}},
    {"AdvBallista", "jian2", {0, 0.38f, 0.24f}},
    {"Cannon", "paodan", {0, 0.38f, 0.15f}},
    {"AdvCannon", "paodan", {0, 0.38f, 0.15f}},
    {"Catapult", "shitou", {0, 0.84f, 0.20f}},
}};

const std::map<std::string, int, std::less<>> kChanllengeMapDict{
    {"tuitu01", 2}, {"tuitu02", 3}, {"tuitu03", 4}, {"tuitu04", 1}, {"tuitu05", 5}, {"tuitu06", 3},
    {"tuitu07", 1}, {"tuitu08", 2}, {"tuitu09", 5}, {"tuitu10", 4}, {"tuitu11", 2}, {"tuitu12", 4}};

// The order matters: Awake derives teamId and the place in the set from the index, and
// SetFormation reads the line-up's numbers 0 to 2 as the first three kinds.
constexpr std::array<std::string_view, 4> kSlotKinds{kInfantry, kCavalry, kMaster, kSiege};

// d/2, -d/2, 3d/2, -3d/2 ...
float GridOffset(int k, float d) {
  // Whole-number division pairs the indexes, so 0 and 1 share one distance and 2 and 3 the next.
  // With d = 5.4, k = 0, 1, 2 gives 2.7, -2.7, 8.1.
  const float offset = static_cast<float>(k / 2 + 1) * d - d / 2;
  return k % 2 == 1 ? -offset : offset;
}

// The z values form the outer loop, so one row is filled across before the next begins. Place
// takes places from the front of the list, so this order decides where a small team stands.
std::vector<Vector3> Rows(std::initializer_list<float> zs, std::initializer_list<float> xs) {
  std::vector<Vector3> places;
  for (const float z : zs) {
    for (const float x : xs) places.push_back({x, 0, z});
  }
  return places;
}

// Gives the places of a team's models, relative to its slot, for a GridNum. The tables are static,
// so the returned reference stays valid after the call.
const std::vector<Vector3>& Layout(int grid) {
  static const std::map<int, std::vector<Vector3>> layouts{
      {1, {{2.3f, 0, -6}}},
      {4, {{-2.5f, 0, -2.7f}, {7.5f, 0, -2.7f}, {-2.5f, 0, 8.1f}, {7.5f, 0, 8.1f}}},
      {5,
       {{2.5f, 0, 2.7f}, {-2.5f, 0, -2.7f}, {7.5f, 0, -2.7f}, {-2.5f, 0, 8.1f}, {7.5f, 0, 8.1f}}},
      {6, Rows({2.7f, -2.7f}, {1.8f, -1.8f, 5.4f})},
      {8,
       {{2.5f, 0, 5.4f},
        {-2.5f, 0, 2.7f},
        {7.5f, 0, 2.7f},
        {2.5f, 0, 0},
        {-2.5f, 0, -2.7f},
        {7.5f, 0, -2.7f},
        {-2.5f, 0, 8.1f},
        {7.5f, 0, 8.1f}}},
      {9, Rows({GridOffset(0, 5.4f), GridOffset(1, 5.4f), GridOffset(2, 5.4f)},
               {GridOffset(0, 5), GridOffset(1, 5), GridOffset(2, 5)})},
      {12, Rows({2.7f, -2.7f, 8.1f}, {2.3f, -2.3f, 6.9f, -6.9f})},
      {16, Rows({2.1f, -2.1f, 6.3f, -6.3f}, {1.8f, -1.8f, 5.4f, -5.4f})},
  };
  static const std::vector<Vector3> none;
  // A grid with no entry yields the empty list, and the team then gets no models at all; a new
  // GridNum in the configuration needs a layout here.
  const auto found = layouts.find(grid);
  return found == layouts.end() ? none : found->second;
}

// The OnWall lists place a team close around its slot, while the OnCenter lists spread one team
// wide, out to x = 36.8 and -37.8. RankOnWall picks between them.
const std::vector<Vector3> kRank4OnWall{{1, 1, 1.3f}, {-1, 1, 1.3f}, {3, 1, 1.3f}, {-3, 1, 1.3f}};
const std::vector<Vector3> kRank4OnCenter{
    {-7.5f, 7.7f, 1.3f}, {7.5f, 7.7f, 1.3f}, {36.8f, 6.4f, 1.3f}, {-37.8f, 6.4f, 1.3f}};
const std::vector<Vector3> kRank6OnWall{{1.8f, 0, 3.25f},  {-1.8f, 0, 3.25f},  {5.4f, 0, 3.25f},
                                        {1.8f, 0, -3.25f}, {-1.8f, 0, -3.25f}, {5.4f, 0, -3.25f}};
const std::vector<Vector3> kRank6OnCenter{{-7.5f, 6.7f, -2}, {7.5f, 6.7f, -2}, {-7.5f, 6.7f, 2},
                                          {7.5f, 6.7f, 2},   {36.8f, 5.4f, 0}, {-37.8f, 5.4f, 0}};
// CreateMonster indexes this list directly and clamps its count to 5, so the list and that limit
// must change together.
const std::vector<Vector3> kRankMonster{
    {5, 0, -5}, {-5, 0, -5}, {15, 0, -5}, {0, 0, 15}, {10, 0, 15}};

int SoundMode(std::string_view kind) { return kind == kMaster ? 1 : kind == kSiege ? 2 : 0; }

}  // namespace

// Gives the launch point for each siege shooter, keyed by model name. The map is built from
// kSiegePools on the first call and shared afterwards, so both uses of the table stay in step.
const std::map<std::string, Vector3, std::less<>>& WarSceneLogic::siegeProjectorPosDict() const {
  static const auto table = [] {
    std::map<std::string, Vector3, std::less<>> positions;
    for (const auto& row : kSiegePools) positions[std::string(row.shooter)] = row.launch;
    return positions;
  }();
  return table;
}

// Makes what the later set-up steps rely on: the monsters' parsed battle settings, the projectile
// pools, the three root nodes and twelve squads a side. The roots come before the squads, since
// each squad hangs below its side's root.
void WarSceneLogic::Awake() {
  Provide<::torvane::WarSceneLogic>(this);
  Provide<PausableBattle>(this);
  Provide<WarSceneLogic>(this);
  for (const auto& monster : Config::MonsterHash()) {
    // A monster without battle parameters gets no entry here, and _createMonsterGO then returns
    // null for it.
    if (!monster->BattleParams.empty()) {
      monsterConfigDict.emplace(monster->Id, MonsterConfig(monster->BattleParams));
    }
  }
  for (const auto& row : kProjectorPools) {
    projectorPoolDict[std::string(row.shooter)] = std::make_unique<ProjectorPool<ProjectorAction>>(
        kProjectorPoolSize, "", std::string(row.dir), std::string(row.name), false);
  }
  for (const auto& row : kSiegePools) {
    siegeProjectorPoolDict[std::string(row.shooter)] =
        std::make_unique<ProjectorPool<SiegeProjectorAction>>(
            kSiegePoolSize, "", std::string(kProjectorDir), std::string(row.name), true);
  }
  // This pool names no prefab. It serves the shooters that have no pool under their key, so that
  // their strikes still have a carrier.
  barePool_ =
      std::make_unique<ProjectorPool<ProjectorAction>>(kProjectorPoolSize, "", "", "", true);
  self_ = engine::Scenes::Find("self");
  enemy_ = engine::Scenes::Find("enemy");
  projectors_ = engine::Scenes::Find("projectors");
  // The set-up methods dereference Root() without a check, so a root the scene lacks is made here.
  if (!self_) self_ = &engine::CreateNode("self");
  if (!enemy_) enemy_ = &engine::CreateNode("enemy");
  if (!projectors_) projectors_ = &engine::CreateNode("projectors");
  for (const bool isEnemy : {false, true}) {
    engine::Node& root = *Root(isEnemy);
    auto& set = isEnemy ? enemySet_ : selfSet_;
    for (int kind = 0; kind < 4; ++kind) {
      for (int number = 1; number <= 3; ++number) {
        const std::string name = std::string(kSlotKinds[kind]) + std::to_string(number);
        Ref<engine::Node> slot = root.Find(name);
        if (!slot) slot = &root.AddChild(name);
        // The squad's component sits on the "group" child and not on the slot itself, which is why
        // other methods reach it with GetComponentInChildren.
        Ref<engine::Node> anchor = slot->Find("group");
        if (!anchor) anchor = &slot->AddChild("group");
        auto& squad = anchor->AddComponent<GroupAction>();
        squad.logic = this;
        // Ids run from 1 to 12 and the place in the set is one less. The second cavalry slot has
        // kind 1 and number 2, so its id is 5 and its index 4.
        squad.teamId = kind * 3 + number;
        squad.stype = std::string(kSlotKinds[kind]);
        squad.isEnemy = isEnemy;
        set[kind * 3 + number - 1] = &squad;
      }
    }
  }
}

// Works out which side the viewer is on, then moves each side's infantry, cavalry and master slots
// to the depths its line-up asks for. Without orders or battle data it leaves everything as it
// stands.
void WarSceneLogic::SetFormation() {
  const auto orders = FormationCommon::GetIndexDic();
  const auto params = Params();
  if (orders.empty() || !params || !params->BattleDatas || params->BattleDatas->empty()) return;
  // A round number past the end falls back to the last round, so the index stays in range.
  const auto& round =
      (*params->BattleDatas)[std::min<size_t>(currentRound, params->BattleDatas->size() - 1)];
  if (!round || !round->attackSide || !round->defenceSide) return;
  const int64_t uid = selfUid;
  const bool normal = params->WarType == WarType::NORMAL || params->WarType == WarType::ARENA;
  // The viewer counts as the defender only in a NORMAL or ARENA battle whose defending side lists
  // the viewer's uid; in other types of battle the viewer's side is taken as the attacker.
  isMyAttack = !(normal && std::ranges::count(round->defenceSide->uids, uid) > 0);
  for (const bool isEnemy : {false, true}) {
    // When the viewer attacks, isEnemy false gives true and the own side takes the attacker's
    // data. When the viewer defends, the two sides change over.
    const bool attackSide = isEnemy != isMyAttack;
    const auto& side = attackSide ? *round->attackSide : *round->defenceSide;
    const auto order = orders.find(FormationCommon::GetCheckIndex(side.lineup));
    // A line-up that is not among the orders leaves this side's slots and its middle kind
    // unchanged.
    if (order == orders.end()) continue;
    engine::Node& root = *Root(isEnemy);
    // The depths are all read before a slot moves. Reading them inside the loop below would pick
    // up depths already overwritten and put two kinds in one row.
    std::array<float, 3> depths{};
    for (int kind = 0; kind < 3; ++kind) {
      const auto first = root.Find(std::string(kSlotKinds[kind]) + "1");
      depths[kind] = first ? first->LocalPosition().z : 0;
    }
    for (size_t row = 0; row < order->second.size() && row < 3; ++row) {
      // With an order of 1, 0, 2 the cavalry takes the depth infantry had, the infantry takes that
      // of the cavalry, and the masters stay.
      const int kind = order->second[row];
      if (kind < 0 || kind > 2) continue;
      for (int number = 1; number <= 3; ++number) {
        const auto slot = root.Find(std::string(kSlotKinds[kind]) + std::to_string(number));
        if (!slot) continue;
        const Vector3 at = slot->LocalPosition();
        // Just z changes, so the three teams of a kind keep their places across the field.
        slot->SetLocalPosition({at.x, at.y, depths[row]});
      }
      // The kind in the middle row is remembered because _createTeam gives it two teams instead of
      // three.
      if (row == 1) (isEnemy ? midTypeEnemy : midType) = std::string(kSlotKinds[kind]);
    }
  }
}

// Seeds the shared random generator from the first round's timestamp and then puts the map on the
// field. The same battle thus starts from the same seed each time it is shown.
void WarSceneLogic::_createMap() {
  const auto params = Params();
  if (!params || !params->BattleDatas || params->BattleDatas->empty()) return;
  const auto& round = (*params->BattleDatas)[0];
  const int32_t timestamp = round ? round->timestamp : 0;
  // Going through uint32_t keeps a negative timestamp from filling the upper half of the seed: -1
  // becomes 4294967295.
  Inst<Random>().Seed(static_cast<uint64_t>(static_cast<uint32_t>(timestamp)));
  int number = 0;
  if (params->WarType == WarType::CHALLENGE) {
    if (const auto stage = Config::ChallengeStageHash().Find(params->ChallengeStage)) {
      if (const auto chapter = Config::ChallengeChapterHash().Find(stage->Chapter)) {
        const auto found = kChanllengeMapDict.find(chapter->Map);
        if (found != kChanllengeMapDict.end()) number = found->second;
      }
    }
  }
  // Only 1 and 2 are kept. Other numbers, the table's 3 to 5 included, give way to the timestamp's
  // parity: even gives 1, odd gives 2. The abs is needed because -7 % 2 is -1 in C++.
  if (number != 1 && number != 2) number = static_cast<int>(std::abs(timestamp % 2)) + 1;
  // The arena has a map of its own, so the number worked out above does not matter there.
  const std::string path = params->WarType == WarType::ARENA
                               ? std::string("Prefabs/Map/zhandou_JingJiChang")
                               : "Prefabs/Map/zhandou_0" + std::to_string(number);
  if (const auto map = engine::Instantiate(path)) map->SetPosition(Vector3{0});
}

void WarSceneLogic::SetStopRunMode(std::string_view kind) {
  soundControl_.SetStopRunMode(SoundMode(kind));
}

// Gathers the side's soldier rows into one entry per type and then builds the teams from the
// entries. Entries must already exist in the side's dictionary, for a type without one is skipped.
// Counts are added to what an entry holds, so it must be reset before a side is built anew.
void WarSceneLogic::CreateSoldiers(const proto::BattleResultSide& side, bool isEnemy,
                                   bool isAttackSide) {
  MilitaryDict& data = Data(isEnemy);
  if (!side.heros.empty()) {
    std::vector<std::string> hids;
    for (const auto& hero : side.heros) {
      if (hero) hids.push_back(hero->hid);
    }
    _createHeroGO(hids, isEnemy);
  }
  if (!side.gid.empty()) _createDragon(side.gid, isEnemy);
  for (const auto& soldier : side.soldiers) {
    if (!soldier) continue;
    const auto row = Config::SoldierHash().Find(soldier->configId);
    if (!row) continue;
    const auto entry = data.find(row->Type);
    if (entry == data.end()) continue;
    SetStopRunMode(row->Type);
    MilitaryData& military = entry->second;
    // The soldier with the most stars lends its id, and so its model, to the whole type. On equal
    // stars the earlier row keeps the place.
    if (row->Star > military.star) {
      military.sid = soldier->configId;
      military.star = row->Star;
    }
    military.original = AddHeld(military.original, soldier->original);
    military.survive = AddHeld(military.survive, soldier->survive);
  }
  // Teams come after the loop because each one is a share of the type's full count.
  for (const auto kind : {kInfantry, kCavalry, kMaster, kSiege}) _createTeam(kind, isEnemy, false);
  _createAreaEffect(isAttackSide);
  // Just the first caught hero is recorded; if none was caught, the earlier value stays.
  for (const auto& hero : side.heros) {
    if (hero && hero->beCaught) {
      _captureHero = hero->hid;
      break;
    }
  }
}

// Splits one kind's troops among its slots, fills each slot with models and records how many are
// shown. A kind with no id or no troops leaves its slots empty.
void WarSceneLogic::_createTeam(std::string_view kind, bool isEnemy, bool isMonster) {
  // A wall belongs to the defenders. The enemy defends exactly when the viewer attacks, hence
  // isEnemy == isMyAttack.
  const bool onWall = kind == kMaster && battleData && battleData->hasWall && isEnemy == isMyAttack;
  engine::Node& root = *Root(isEnemy);
  MilitaryDict& data = Data(isEnemy);
  const bool isMid = kind == (isEnemy ? midTypeEnemy : midType);
  const auto entry = data.find(kind);
  if (entry == data.end() || entry->second.sid.empty() || entry->second.original <= 0) return;
  MilitaryData& military = entry->second;
  // The id can be a list parted by commas, as CreateBabarian writes it when several monsters share
  // a kind.
  const auto ids = Split(military.sid, ',');
  const int teams = isMid ? 2 : 3;
  // The division drops the remainder, which goes to the first team so that no troops are lost:
  // 1000 over three teams gives 334, 333 and 333.
  const int per = military.original / teams;
  const int rest = military.original - per * teams;
  int shown = 0;
  for (int i = 0; i < teams; ++i) {
    // The middle kind leaves slot 1 free and uses slots 2 and 3; other kinds use 1 to 3.
    const int n = i + 1 + (isMid ? 1 : 0);
    const auto slot = root.Find(std::string(kind) + std::to_string(n));
    if (!slot) continue;
    // Slots past the end of the list repeat the last id. With two ids, slots 1, 2 and 3 take the
    // first, the second and the second.
    const std::string& id = ids[std::min<size_t>(n - 1, ids.size() - 1)];
    const int troops = per + (i == 0 ? rest : 0);
    const auto models = onWall ? RankOnWall(i == 0 && !isMid, troops, id, isEnemy, isMonster)
                               : Rank(troops, id, isEnemy, isMonster);
    _setParent(models, *slot);
    shown += static_cast<int>(models.size());
    if (isMonster) {
      if (const auto squad = slot->GetComponentInChildren<GroupAction>()) {
        // Set for monsters so that the squad names the kind whose MilitaryData entry holds its
        // numbers.
        squad->dataKind = std::string(kind);
      }
    }
  }
  military.teamNum = teams;
  _setShowNum(military, shown);
}

// numberRate is how many troops one model stands for: 1000 troops shown by 25 models give 40. With
// nothing shown the old values stay, which also avoids a division by zero.
void WarSceneLogic::_setShowNum(MilitaryData& data, int shown) {
  if (shown < 1) return;
  data.showNum = shown;
  data.numberRate = static_cast<float>(data.original) / static_cast<float>(shown);
}

// Finds the grid for the unit and fills the matching layout. An id missing from the tables gives
// an empty team.
std::vector<Ref<SoldierAction>> WarSceneLogic::Rank(int count, const std::string& id, bool isEnemy,
                                                    bool isMonster) {
  int grid = 0;
  if (isMonster) {
    const auto found = monsterConfigDict.find(id);
    if (found == monsterConfigDict.end()) return {};
    grid = found->second.GridNum;
  } else {
    const auto row = Config::SoldierHash().Find(id);
    if (!row) return {};
    const auto kind = TypeLocalConfigs().find(row->Type);
    if (kind == TypeLocalConfigs().end()) return {};
    grid = kind->second.GridNum;
    // Infantry and cavalry of three stars or more stand in fewer, looser places: a grid of 16
    // becomes 9 and one of 8 becomes 5. The result must be a grid Layout knows; 12 would give 7,
    // which has no places.
    if ((row->Type == kInfantry || row->Type == kCavalry) && row->Star >= 3) grid = grid / 2 + 1;
  }
  return Place(Layout(grid), count, id, isEnemy, isMonster);
}

// Works as Rank does, but with the places on the wall, and without thinning the ranks by stars.
// Wall places exist for grids 4 and 6 alone, so other grids give an empty team.
std::vector<Ref<SoldierAction>> WarSceneLogic::RankOnWall(bool isCenter, int count,
                                                          const std::string& id, bool isEnemy,
                                                          bool isMonster) {
  int grid = 0;
  if (isMonster) {
    const auto found = monsterConfigDict.find(id);
    grid = found == monsterConfigDict.end() ? 0 : found->second.GridNum;
  } else if (const auto row = Config::SoldierHash().Find(id)) {
    const auto kind = TypeLocalConfigs().find(row->Type);
    grid = kind == TypeLocalConfigs().end() ? 0 : kind->second.GridNum;
  }
  if (grid == 4)
    return Place(isCenter ? kRank4OnCenter : kRank4OnWall, count, id, isEnemy, isMonster);
  if (grid == 6)
    return Place(isCenter ? kRank6OnCenter : kRank6OnWall, count, id, isEnemy, isMonster);
  return {};
}

std::vector<Ref<SoldierAction>> WarSceneLogic::Place(const std::vector<Vector3>& places, int count,
                                                     const std::string& id, bool isEnemy,
                                                     bool isMonster) {
  std::vector<Ref<SoldierAction>> models;
  // A team never shows more models than it has troops or places: 3 troops in a grid of 9 give
  // three models, and 500 give nine.
  const int made = std::min(count, static_cast<int>(places.size()));
  for (int i = 0; i < made; ++i) {
    // A model that could not be made is left out, so the list may be shorter than planned; callers
    // count its size, not the number asked for.
    if (auto model = _createSoldierOrMonster(id, places[i], isEnemy, isMonster, false)) {
      models.push_back(model);
    }
  }
  return models;
}

Ref<SoldierAction> WarSceneLogic::_createSoldierOrMonster(const std::string& id, Vector3 position,
                                                          bool isEnemy, bool isMonster,
                                                          bool isCenter) {
  return isMonster ? _createMonsterGO(id, position, isCenter)
                   : _createSoldierGO(id, position, isEnemy);
}

// Takes a model from the bundle's pool, making the pool at first use.
Ref<engine::Node> WarSceneLogic::SoldierModel(const std::string& bundleName, bool requireModel) {
  auto found = soldierPoolDict.find(bundleName);
  if (found == soldierPoolDict.end()) {
    // The folder is the bundle name up to its first "_L", so "Mage_L" and "Mage_L_blue" share the
    // folder "Mage". A model name that itself held "_L" would be cut too early.
    const std::string name = bundleName.substr(0, bundleName.find("_L"));
    auto pool = std::make_unique<GameObjectPool>(
        kModelPoolSize, "", "Prefab/Soldiers/Soldiers_L/" + name, bundleName, true);
    // With requireModel set, a missing prefab gives null, which lets _createSoldierGO try its next
    // choice.
    if (pool->IsNoPrefab()) return requireModel ? nullptr : &pool->New();
    found = soldierPoolDict.emplace(bundleName, std::move(pool)).first;
  }
  return &found->second->New();
}

// Makes one soldier, trying the models in order: the blue one for the viewer's own side, the plain
// one, then the default of its type. An id or type that is not configured gives null.
Ref<SoldierAction> WarSceneLogic::_createSoldierGO(const std::string& sid, Vector3 position,
                                                   bool isEnemy) {
  const auto row = Config::SoldierHash().Find(sid);
  if (!row) return nullptr;
  const auto kind = TypeLocalConfigs().find(row->Type);
  if (kind == TypeLocalConfigs().end()) return nullptr;
  const std::string& modelName = config::PrefabConf::Inst()[sid];
  Ref<engine::Node> model;
  if (!isEnemy && !modelName.empty()) model = SoldierModel(modelName + "_L_blue", true);
  if (!model && !modelName.empty()) model = SoldierModel(modelName + "_L", true);
  if (!model) model = SoldierModel(kind->second.DefaultName + "_L", false);
  if (!model) return nullptr;
  model->SetActive(true);
  auto& soldier = model->AddComponent<SoldierAction>();
  model->AddComponent<SoldierAttack>();
  soldier.Init(sid, position, row->Type, kind->second.Range, kind->second.BeRange,
               kind->second.Speed, false);
  if (row->Type == kMaster) ShowSpellFlare(*model);
  AddShadow(*model, modelName);
  return &soldier;
}

// Hangs a shadow below the model. The key is the model name for a soldier but the monster's id for
// a monster, so ShadowConfigs must hold both sorts.
void WarSceneLogic::AddShadow(engine::Node& model, const std::string& shadowKey) {
  const auto shadow = PrefabManager::GetPrefab("Prefab/Soldiers", "Soldiers_shadow");
  if (!shadow) return;
  shadow->name = "shadow";
  shadow->SetParent(&model, false);
  const auto found = ShadowConfigs().find(shadowKey);
  if (found != ShadowConfigs().end()) {
    // The shadows' sizes are for models a hundred times smaller.
    shadow->SetLocalScale(Vector3{found->second.Scale.x, 1, found->second.Scale.y} * 100.f);
    shadow->SetLocalPosition({found->second.Position.x, 0.01f, found->second.Position.y});
  } else {
    shadow->SetLocalPosition({0, 0.01f, 0});
  }
}

// Gives the kind a monster fights as, which can differ from the type that picks its slot. An
// unknown id gives an empty string, which callers then look up as a kind.
std::string WarSceneLogic::MonsterKind(const std::string& monsterId) const {
  const auto monster = Config::MonsterHash().Find(monsterId);
  if (!monster) return "";
  // A giant king stands with the siege engines but fights as infantry.
  return monster->Type == kSiege && monster->Prefab == "GiantKing" ? std::string(kInfantry)
                                                                   : monster->Type;
}

Ref<engine::Node> WarSceneLogic::_getLowModelMoster(const std::string& monsterId) {
  if (const auto monster = Config::MonsterHash().Find(monsterId)) {
    auto found = monsterPoolDict.find(monsterId);
    if (found == monsterPoolDict.end()) {
      // The folder is in lower case but the bundle keeps its case: "GiantKing" is sought as
      // "GiantKing_L" in "prefab/warmonster/giantking".
      auto pool = std::make_unique<GameObjectPool>(kModelPoolSize, "",
                                                   "prefab/warmonster/" + ToLower(monster->Prefab),
                                                   monster->Prefab + "_L", true);
      if (!pool->IsNoPrefab()) found = monsterPoolDict.emplace(monsterId, std::move(pool)).first;
    }
    if (found != monsterPoolDict.end()) return &found->second->New();
  }
  engine::Node& empty = engine::CreateNode(monsterId);
  if (const auto fallback = engine::Instantiate("Prefabs/Monsters/monster_default", &empty)) {
    fallback->SetLocalPosition(Vector3{0});
  }
  return &empty;
}

namespace {

// Room between a monster's top and the middle of its health bar, in the model's units.
constexpr float kBarAboveModel = 0.6f;

// The monster's row places its health bar in the model's own units. Our monsters differ in size, so
// a place that would leave the bar inside the model, as the default place does for every large
// beast, is raised to just above its top.
Vector3 BarOverModel(const engine::Node& model, Vector3 place) {
  // The bounds are in world space while the bar is placed as the model's child, so the top is
  // brought into the model's own space before the two heights are compared.
  const auto bounds = engine::BoundsOf(model);
  if (!bounds) return place;
  const Vector3 top =
      model.InverseTransformPoint({bounds->center.x, bounds->Max().y, bounds->center.z});
  // The bar is only ever raised. With a top at 3.0, a configured height of 2 becomes 3.6, while a
  // height of 5 stays.
  place.y = std::max(place.y, top.y + kBarAboveModel);
  return place;
}

}  // namespace

// Makes one monster from its parsed settings; without them it gives null. The centre monster also
// carries the health bar, and CreateMonster asks for that on its first model alone.
Ref<SoldierAction> WarSceneLogic::_createMonsterGO(const std::string& monsterId, Vector3 position,
                                                   bool isCenter) {
  const auto config = monsterConfigDict.find(monsterId);
  if (config == monsterConfigDict.end()) return nullptr;
  const Ref<engine::Node> model = _getLowModelMoster(monsterId);
  if (!model) return nullptr;
  model->SetActive(true);
  auto& soldier = model->AddComponent<SoldierAction>();
  model->AddComponent<SoldierAttack>();
  soldier.Init(monsterId, position, MonsterKind(monsterId), config->second.Range,
               config->second.BeRange, config->second.Speed, isCenter);
  if (MonsterKind(monsterId) == kMaster) ShowSpellFlare(*model);
  AddShadow(*model, monsterId);
  if (isCenter) {
    const Vector3 place = BarOverModel(*model, config->second.BloodPosition);
    engine::Node& bar = model->AddChild("monsterBlood");
    bar.SetLocalPosition(place);
    auto& panel = bar.AddComponent<toolkit::WorldPanel>();
    panel.SetUnitScale(0.035f);
    panel.Show<UIWarWallBlood>().side.Select("enemy");
    // The field must be set before the next call, for SetMonsterBlood returns at once while there
    // is no bar.
    monsterBlood = &bar;
    SetMonsterBlood(true);
  }
  return &soldier;
}

void WarSceneLogic::_setParent(const std::vector<Ref<SoldierAction>>& models, engine::Node& slot) {
  for (const auto& model : models) {
    if (!model) continue;
    model->SetParent(slot, model->group ? model->group->IsMonster() : false);
    const Vector3 at = model->Position();
    // The target keeps the model's own x and y, so it turns straight toward the line z = 0 without
    // tilting or slanting inward.
    model->GetNode().LookAt({at.x, at.y, 0});
  }
}

// Sets up the hunted monster from the side's first soldier row alone. Several models may stand for
// it, all in one slot.
void WarSceneLogic::CreateMonster(const proto::BattleResultSide& side) {
  if (side.soldiers.empty() || !side.soldiers[0]) return;
  const proto::BattleSoldier& first = *side.soldiers[0];
  // One model stands for about 2000 troops, within 1 to 5: 500 still shows one, 6500 rounds to
  // three and 30000 stops at five.
  const int count = std::clamp(RoundToInt(first.original / 2000.0), 1, 5);
  std::vector<Ref<SoldierAction>> models;
  for (int i = 0; i < count; ++i) {
    if (auto model = _createSoldierOrMonster(first.configId, kRankMonster[i], true, true, i == 0)) {
      models.push_back(model);
    }
  }
  const auto monster = Config::MonsterHash().Find(first.configId);
  const std::string rawType = monster ? monster->Type : std::string(kInfantry);
  const std::string kind = MonsterKind(first.configId);
  // The slot follows the table's type but the numbers follow the fighting kind. A giant king
  // therefore stands in "siege1" while its squad is pointed at the infantry entry.
  if (const auto slot = enemy_->Find(rawType + "1")) {
    if (const auto squad = slot->GetComponentInChildren<GroupAction>()) squad->dataKind = kind;
    for (const auto& model : models) {
      if (!model) continue;
      model->SetParent(*slot, true);
      const Vector3 at = model->Position();
      model->GetNode().LookAt({at.x, at.y, 0});
    }
  }
  const auto entry = enemyDataDict.find(kind);
  if (entry == enemyDataDict.end()) return;
  SetStopRunMode(kind);
  MilitaryData& data = entry->second;
  // The values are set and not added, since one row makes up the whole enemy here.
  data.sid = first.configId;
  data.showNum = static_cast<int>(models.size());
  data.original = first.original;
  data.survive = first.survive;
  // The same measure as the divisor that chose the number of models above.
  data.numberRate = 2000;
}

// Merges the enemy's monster rows by the kind they fight as, then builds teams that may mix
// several monsters.
void WarSceneLogic::CreateBabarian(const proto::BattleResultSide& side) {
  for (const auto& soldier : side.soldiers) {
    if (!soldier) continue;
    const std::string kind = MonsterKind(soldier->configId);
    const auto entry = enemyDataDict.find(kind);
    if (entry == enemyDataDict.end()) continue;
    SetStopRunMode(kind);
    MilitaryData& data = entry->second;
    if (data.sid.empty()) {
      data.sid = soldier->configId;
    } else if (std::ranges::count(Split(data.sid, ','), soldier->configId) == 0) {
      data.sid += "," + soldier->configId;
    }
    data.original = AddHeld(data.original, soldier->original);
    data.survive = AddHeld(data.survive, soldier->survive);
  }
  // Built after all rows are merged, because the troops are shared out from the kind's total.
  for (const auto kind : {kInfantry, kCavalry, kMaster}) _createTeam(kind, true, true);
}

// Puts up the defenders' wall, at z = -10 when the viewer attacks and at 10 when the viewer
// defends. Without the prefab a bare node still carries the WallAction, so wallAction() has
// something to give.
void WarSceneLogic::CreateWall() {
  const auto model =
      PrefabManager::GetPrefab("Prefab/Soldiers", isMyAttack ? "WarWall_Enemy" : "WarWall_Self");
  engine::Node& node = model ? *model : engine::CreateNode("WarWall");
  auto& wall = node.AddComponent<WallAction>();
  wallAction_ = &wall;
  wall.Init(*this, isMyAttack, isMyAttack ? -10.f : 10.f);
}

// Lifts a side's master slots to the height of the wall and moves its siege slots back. Call it
// after SetFormation, which would otherwise set the masters' z to a line-up row again.
void WarSceneLogic::MoveMasterOnWall(bool isEnemy) {
  engine::Node& root = *Root(isEnemy);
  // These are local to the side's root. The siege depth has opposite signs for the two sides, 48
  // and -48.
  const float zm = isEnemy ? 8.2f : -11.8f, zs = isEnemy ? -48.f : 48.f;
  const std::pair<std::string_view, Vector3> places[] = {
      {"master1", {0, 5.5f, zm}}, {"master2", {-28.5f, 5.5f, zm}}, {"master3", {23.5f, 5.5f, zm}},
      {"siege1", {0, 0, zs}},     {"siege2", {-22, 0, zs}},        {"siege3", {22, 0, zs}}};
  for (const auto& [name, at] : places) {
    if (const auto child = root.Find(name)) child->SetLocalPosition(at);
  }
}

// Turns a shooter's id into the key of the projectile pools: the listed model name, else the
// monster's prefab, else an empty string.
std::string WarSceneLogic::ProjectorKey(const std::string& sid) {
  if (const std::string& model = config::PrefabConf::Inst()[sid]; !model.empty()) return model;
  // A monster names its model in its own row.
  const auto monster = Config::MonsterHash().Find(sid);
  return monster ? monster->Prefab : std::string();
}

// Sends a projectile from the shooter's pool. Siege shooters look in the siege pools and others in
// the ordinary ones; a key found in neither falls through to the bare pool below.
void WarSceneLogic::CreateProjector(SoldierAction& sender) {
  const std::string key = ProjectorKey(sender.sid);
  if (sender.stype == kSiege) {
    const auto found = siegeProjectorPoolDict.find(key);
    if (found != siegeProjectorPoolDict.end()) {
      if (const auto shot = found->second->New()) shot->Send(*this, sender);
      return;
    }
  } else {
    const auto found = projectorPoolDict.find(key);
    if (found != projectorPoolDict.end()) {
      if (const auto missile = found->second->New()) missile->Send(*this, sender);
      return;
    }
  }
  // A monster may throw nothing that shows; a soldier's model must be listed.
  if (!Config::MonsterHash().Contains(sender.sid)) {
    LogError(" sid = " + sender.sid + " 没有配置在Datas/Prefab.txt里");
  }
  // The strike must still land, or the turn would wait for it for ever.
  if (const auto missile = barePool_->New()) missile->Send(*this, sender);
}

// The pool is found again from the id, so sid must be that of the shooter who sent the missile. A
// key without a pool means the bare one.
void WarSceneLogic::HideProjector(ProjectorAction& action, const std::string& sid) {
  const auto found = projectorPoolDict.find(ProjectorKey(sid));
  if (found != projectorPoolDict.end()) {
    found->second->Return(action, true);
  } else {
    barePool_->Return(action, true);
  }
}

// Needs no bare pool: a SiegeProjectorAction is taken only from the siege pools.
void WarSceneLogic::HideSiegeProjector(SiegeProjectorAction& action, const std::string& sid) {
  const auto found = siegeProjectorPoolDict.find(ProjectorKey(sid));
  if (found != siegeProjectorPoolDict.end()) found->second->Return(action, true);
}

// Brings the monster's bar up to date and shows the damage since the last call. With init it shows
// the full strength; otherwise it shows what the current turn leaves.
void WarSceneLogic::SetMonsterBlood(bool init) {
  if (!monsterBlood || !battleData || !battleData->defenceSide) return;
  const auto& soldiers = battleData->defenceSide->soldiers;
  if (soldiers.empty() || !soldiers[0]) return;
  const auto& turns = battleData->battleTurns;
  Ptr<proto::BattleTurnTeam> team;
  // The turn number can stand past the last turn, and a turn may list no defenders; team then
  // stays null.
  if (currentTurn < std::ssize(turns) && !turns[currentTurn]->defenceTurnTeams.empty()) {
    team = turns[currentTurn]->defenceTurnTeams[0];
  }
  // With no report for this turn the bar keeps what it shows.
  if (!init && !team) return;
  const int value = init ? soldiers[0]->original : team->survive;
  const auto panel = monsterBlood->GetComponent<toolkit::WorldPanel>();
  if (const auto bar = panel ? panel->GetComponent().As<UIWarWallBlood>() : nullptr) {
    // As the wall's bar: to two places, for a whole percent would show a beast with a sliver of
    // strength left as "0%" while it still stands.
    bar->title.SetText(PercentText(value));
    bar->bar.SetValue(value);
  }
  // The first call only stores the starting strength, so that later calls have something to
  // compare with.
  if (oldsu < 1) {
    oldsu = soldiers[0]->original;
    return;
  }
  // Damage is the drop since the last value shown: from 5000 to 4200 it flies 800 and keeps 4200.
  // Calling again in the same turn shows nothing more, as the strength no longer falls.
  if (team && team->survive < oldsu) {
    // A strength below zero counts as zero, so the last blow shows no more than what was left:
    // from 300 to -50 it shows 300.
    const int survive = std::max(team->survive, 0);
    DoFlyDiamage(oldsu - survive, !team->isCrit);
    oldsu = survive;
  }
}

}  // namespace torvane::war
