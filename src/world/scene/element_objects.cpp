// The objects of map elements: their models and pools, where they stand, what they wear, and how
// they go back to their pools.
#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/city.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/world.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/tween.h"
#include "engine/visuals.h"
#include "proto/map_elements.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/world_common.h"
#include "services/prefab_manager.h"
#include "ui/camera/camera_control.h"
#include "world/scene/level_info.h"
#include "world/scene/world_scene_logic.h"
#include "world/terrain/map_data.h"
#include "world/troops/marching_troops_action.h"
#include "world/troops/monster_walk.h"

namespace torvane::world {
namespace {

constexpr std::string_view kMapBuildings = "prefab/mapbuildings";
// The fallback look that InitModelName gives to each castle pool, for when a pool has no model of
// its own to draw.
constexpr std::string_view kDefaultCastle = "Prefabs/MapBuildings/M_wanjiachengchi_default";
constexpr Vector3 APPEARANCE_LEVEL_POS{5.23f, 6.55f, 12.87f};
constexpr Vector3 APPEARANCE_POINTER_POS{1.53f, 27.82f, 0};
constexpr Vector3 APPEARANCE_SIGN_POS_OF_ME{1.85f, 19.9f, 3.39f};
constexpr Vector3 APPEARANCE_PROTECT_SCALE{2.66f};
constexpr Vector3 CASTLE_CLASH_LEVEL_POS{3.08f, 3.42f, 7.3f};
constexpr Vector3 CASTLE_CLASH_SIGN_POS{0.63f, 18.28f, -1.82f};
constexpr Vector3 CASTLE_CLASH_PROTECT_POS{-0.35f, 0.45f, -0.3f};
constexpr Vector3 CASTLE_CLASH_PROTECT_SCALE{1.7f};
constexpr Vector3 kDefaultPointerPos{0, 6, 1};
// The clips of a monster that walks the map and fights there.
constexpr std::string_view kMonsterMotion = "worldMonsterMotion";

// Where the "levelInfo" label stands relative to its element. A kind without an entry, such as the
// troop tents, leaves the label at the position it was created with.
const std::map<WorldType, Vector3>& LevelOffsets() {
  static const std::map<WorldType, Vector3> offsets{
      {WorldType::Caslte, {1.32f, 1.21f, 4}},       {WorldType::WoodMine, {3.66f, -0.39f, 1.32f}},
      {WorldType::RockMine, {2.2f, -3.32f, 1.26f}}, {WorldType::IronMine, {2.77f, -3.16f, 1.29f}},
      {WorldType::FoodMine, {2, -1.46f, 1.18f}},    {WorldType::DiamondMine, {3.81f, 2.33f, 3.96f}},
      {WorldType::Babarian, {2.69f, 2.26f, 4.91f}}, {WorldType::UnionCastle, {2.72f, 4.29f, 4.18f}},
      {WorldType::Vortex, {2.3f, 3.88f, 5.42f}},    {WorldType::Treasure, {1.87f, 3.47f, 5.14f}},
      {WorldType::Trail, {1.87f, 3.47f, 5.14f}}};
  return offsets;
}

// Keyed by the face text that a city's name carries as its third part, "1" to "5", so
// AfterLocateGameObject can look it up without parsing a number.
const std::map<std::string, Vector3>& CastleLevelOffsets() {
  static const std::map<std::string, Vector3> offsets{{"1", {1.32f, 2.11f, 4.69f}},
                                                      {"2", {1.32f, 2.11f, 4.6f}},
                                                      {"3", {1.32f, 2.11f, 4.6f}},
                                                      {"4", {1.32f, 2.11f, 4.6f}},
                                                      {"5", {1.37f, 2.11f, 6.6f}}};
  return offsets;
}

// One entry per standard face, read at face - 1. FaceNumber lets through 1 to 5 alone, which keeps
// the index inside these five entries and those of kMyPointerOffset; a sixth face needs both
// tables and that check widened.
constexpr float kProtectEffectScale[] = {0.7f, 0.7f, 0.75f, 0.9f, 1};
constexpr Vector3 kMyPointerOffset[] = {{2.38f, 6, -3.67f},
                                        {2.38f, 6, -3.67f},
                                        {2.38f, 7, -3.67f},
                                        {2.38f, 7, -3.67f},
                                        {2.38f, 7.5f, -3.67f}};

// Covers the five mine kinds that LocateMine can produce; CollectingMineObject has its own
// position for a kind that is not listed.
const std::map<WorldType, Vector3>& CollectingPositions() {
  static const std::map<WorldType, Vector3> positions{{WorldType::FoodMine, {-1.26f, -1.77f, 0}},
                                                      {WorldType::WoodMine, {-2.08f, -2.61f, 0}},
                                                      {WorldType::IronMine, {-2.08f, -2.61f, 0}},
                                                      {WorldType::RockMine, {-2.08f, -3.54f, 0}},
                                                      {WorldType::DiamondMine, {-2.64f, 0.66f, 0}}};
  return positions;
}

// Kinds whose trees were cleared with the wide radius of 10, which RemoveObject needs to know to
// bring the same trees back. Monster belongs here although AfterLocateGameObject leaves it out of
// its own test, because LocateMonster places monsters itself, also with radius 10.
bool Is4GridKind(WorldType type) {
  return type == WorldType::Caslte || type == WorldType::UnionCastle || type == WorldType::Trail ||
         type == WorldType::Monster;
}

bool IsAppearance(std::string_view key) {
  return !key.empty() && Config::AppearanceHash().Contains(std::string(key));
}

// Empty text, appearance ids, the clash tag and numbers outside 1 to 5 give nullopt, so callers
// may use the result minus one as an index into the face tables.
std::optional<int> FaceNumber(std::string_view key) {
  const auto number = ParseInt(key);
  if (!number || *number < 1 || *number > 5) return std::nullopt;
  return *number;
}

// Objects are named kind_xy_key, so the third part tells the model: a name ending in "_5007_4"
// gives "4". A key that held an underscore would be cut at it, and a name of fewer than three
// parts gives empty text.
std::string KeyOf(const engine::Node& go) {
  const auto parts = Split(go.name, '_');
  return parts.size() > 2 ? parts[2] : "";
}

// The kinds that end in nullopt keep whatever tag their object has. The city's tag matters to
// CreateMyPointer and CreateCastleTopSign, which read the face from the name only when they find
// it.
std::optional<std::string_view> TagOf(WorldType type) {
  switch (type) {
    case WorldType::Caslte:
      return CASTLE_TAG;
    case WorldType::WoodMine:
    case WorldType::RockMine:
    case WorldType::IronMine:
    case WorldType::FoodMine:
    case WorldType::DiamondMine:
      return RESOURCE_TAG;
    case WorldType::Treasure:
      return TREASURE_TAG;
    case WorldType::Babarian:
      return BABARIAN_TAG;
    case WorldType::UnionCastle:
      return UNION_CASTLE_TAG;
    case WorldType::Vortex:
      return UNION_VORTEX_TAG;
    case WorldType::Trail:
      return TRIAL_TAG;
    default:
      return std::nullopt;
  }
}

// Gives an empty node of that name when the model cannot be had, so callers can parent and place
// the result without a null check.
Ref<engine::Node> MapBuildingOrEmpty(std::string_view name) {
  if (auto model = PrefabManager::GetMapBuilding(name)) return model;
  return &engine::CreateNode(std::string(name));
}

// Unlike MapBuildingOrEmpty this may give null, so callers test the result before they name or
// place it.
Ref<engine::Node> Effect(std::string_view path, engine::Node* parent) {
  return engine::Instantiate(path, parent);
}

void DisposeChild(engine::Node& go, std::string_view name) {
  if (const auto child = go.Find(name)) child->Dispose();
}

// LocateCastle compares this text to tell whether a city still looks right, and RemoveObject takes
// it apart to find the pool. The format must stay in step with Split and KeyOf.
std::string CastleName(int xy, std::string_view key) {
  return Format("{0}_{1}_{2}", WorldTypeName(WorldType::Caslte), xy, key);
}

// A city from its pool. A look that carries its own fire breathes it out again and again.
engine::Node& NewCastle(GameObjectPool& pool) {
  engine::Node& go = pool.New();
  // A pooled city may already carry the component from an earlier use; the first test keeps a
  // second one from being added.
  if (!go.GetComponent<FieryDragon>() && go.GetComponentInChildren<engine::Particles>()) {
    go.AddComponent<FieryDragon>();
  }
  return go;
}

}  // namespace

// Walks the five thresholds upward and keeps the last one reached, so they have to ascend. With
// thresholds of 1, 6, 11, 16 and 21, for instance, level 12 passes three and gives "3". A level
// below them all still gets face "1".
std::string WorldSceneLogic::StandardCastleFaceId(int level) {
  int face = 1;
  for (int i = 1; i <= 5; ++i) {
    if (level >= castleChangeLevels[i - 1]) face = i;
  }
  return std::to_string(face);
}

// Fills the model names and also builds the city pools, which need keys finer than a kind. It has
// to run before InitObjectPool, which makes one pool for each name listed here.
void WorldSceneLogic::InitModelName() {
  modelNameDict_ = {{WorldType::WoodMine, "M_famuchang"},
                    {WorldType::RockMine, "M_caishichang"},
                    {WorldType::IronMine, "M_tiekuangchang"},
                    {WorldType::FoodMine, "M_nongchang"},
                    {WorldType::DiamondMine, "M_zuanshikuangchang"},
                    {WorldType::Treasure, "baozang"},
                    {WorldType::Babarian, "heianchaoxue"},
                    {WorldType::UnionCastle, "lianmengchengchi"},
                    {WorldType::TroopsOccupy, "zhuzhazhangpeng"},
                    {WorldType::TroopsOccupyMySelf, "zhuzhazhangpeng_blue"},
                    {WorldType::FootPrint, "Prefabs/Map/footprint"},
                    {WorldType::Vortex, "lianmengxuanwo"},
                    {WorldType::Trail, "wujinshilian"}};
  const auto pool = [this](const std::string& key, std::string fallback, std::string dir,
                           std::string name) {
    // The key is the same text that ends a city's name, which is how RemoveObject finds the way
    // back to the pool. Running this again replaces a pool instead of adding a second.
    castlePoolDict_.insert_or_assign(
        key, GameObjectPool(POOL_SIZE, std::move(fallback), std::move(dir), std::move(name)));
  };
  for (int face = 1; face <= 5; ++face) {
    pool(std::to_string(face), std::string(kDefaultCastle), std::string(kMapBuildings),
         Format("M_wanjiachengchi0{0}", face));
  }
  // An appearance of another use gets no pool here, so CastlePool gives null for its id and
  // LocateCastle falls back to the face for the city's level.
  for (const auto& appearance : Config::AppearanceHash()) {
    if (appearance->UseType != "castle") continue;
    pool(appearance->Id, std::string(kDefaultCastle), PrefabManager::CastleAbPath(appearance->Id),
         PrefabManager::CastleModelName(appearance->Id, true));
  }
  pool(std::string(CASTLE_CLASH_TAG), std::string(kDefaultCastle), std::string(kMapBuildings),
       "M_wanjiachenchi_difang");
}

void WorldSceneLogic::InitObjectPool() {
  for (const auto& [type, name] : modelNameDict_) {
    // The footprint's name is a whole prefab path and goes in alone, while the others are model
    // names to be found under the map buildings directory.
    if (type == WorldType::FootPrint) {
      poolDict_.insert_or_assign(type, GameObjectPool(POOL_SIZE, name));
    } else {
      poolDict_.insert_or_assign(type,
                                 GameObjectPool(POOL_SIZE, "", std::string(kMapBuildings), name));
    }
  }
  // The special treasure shares its WorldType with the plain one, so it cannot have a second entry
  // in poolDict_. The "special" key in the object's name decides which of the two pools takes it
  // back.
  poolSpecialDict_.insert_or_assign(
      WorldType::Treasure,
      GameObjectPool(POOL_SIZE, "", std::string(kMapBuildings), "shengdanshu"));
  const auto monsterPool = [this](const std::string& key, const std::string& id) {
    monsterPoolDict_.insert_or_assign(
        key, GameObjectPool(POOL_SIZE, "", PrefabManager::MonsterHAbPath(id),
                            PrefabManager::MonsterHModelName(id)));
  };
  for (const auto& row : Config::MonsterRefreshList()) {
    // A row whose monster is not in the monster table is passed over whole, its normal monster
    // included. LocateMonster then finds no pool for either id, unless another row supplies it,
    // and places nothing.
    if (!Config::MonsterHash().Contains(row->MonsterId)) continue;
    monsterPool(row->MonsterId, row->MonsterId);
    // A normal monster's id is its model's id and 1000.
    if (const auto normal = ParseInt(row->NormalMonsterId); normal && *normal >= 1) {
      // The pool's key stays the normal monster's own id, as reports name it, while the model
      // comes from the id less 1000: key "5001" would draw model "4001".
      monsterPool(row->NormalMonsterId, std::to_string(*normal - 1000));
    }
  }
  // Added outside the loop, so this monster has a pool even when the refresh table does not list
  // it.
  monsterPool("62020001", "62020001");
}

// Null for an unknown key, which callers must handle: LocateCastle and TemporaryAddCastle turn to
// a standard face, while RebuildElementWhenDisapear gives up.
GameObjectPool* WorldSceneLogic::CastlePool(const std::string& key) {
  const auto found = castlePoolDict_.find(key);
  return found == castlePoolDict_.end() ? nullptr : &found->second;
}

GameObjectPool* WorldSceneLogic::MonsterPool(const std::string& mid) {
  const auto found = monsterPoolDict_.find(mid);
  return found == monsterPoolDict_.end() ? nullptr : &found->second;
}

// Null means either that the tile has no entry or that its entry holds no object; RemoveObject
// tells the two apart and clears away the second.
Ref<engine::Node> WorldSceneLogic::ObjectAt(int xy) const {
  const auto found = elementDict_.find(xy);
  return found == elementDict_.end() ? nullptr : found->second;
}

std::optional<ElementInfo> WorldSceneLogic::InfoAt(int xy) const {
  const auto found = infoDict_.find(xy);
  if (found == infoDict_.end()) return std::nullopt;
  return found->second;
}

// Clears a tile: drops its entries, shows the trees again, strips what was hung on the object and
// returns it to the pool that its name points to. With checkBattle set, a battle still aimed at
// the tile then gets a substitute object to fight. Callers in this file that are about to put
// something else on the tile pass false.
void WorldSceneLogic::RemoveObject(int xy, bool checkBattle) {
  const auto found = elementDict_.find(xy);
  if (found == elementDict_.end() || !found->second) {
    if (found != elementDict_.end()) elementDict_.erase(found);
    // A record whose object could not be made goes too, or it would block taps and placement.
    // Temples never have an object here.
    const auto info = infoDict_.find(xy);
    if (info != infoDict_.end() && !As<proto::WorldTemple>(info->second)) infoDict_.erase(info);
    return;
  }
  // Held in a local because the map's entry is erased on the next line, while the object is still
  // needed down to its return to the pool.
  const Ref<engine::Node> object = found->second;
  elementDict_.erase(found);
  infoDict_.erase(xy);
  // A leftover entry would mislead LocateCastle. If a tent stood here next and then a city asking
  // for the old face came, the tent would pass for a city that already looks right and be kept.
  requestedFace_.erase(xy);
  if (menuShown_ && menuAnchor_ == object->Position()) HideMenuNow();
  if (selectedMapBuilding_ == object) selectedMapBuilding_ = nullptr;

  const auto parts = Split(object->name, '_');
  const auto type = parts.empty() ? std::nullopt : WorldTypeFromName(parts[0]);
  // A name that does not follow kind_xy_key cannot be matched to a pool, so the object is
  // destroyed instead. This is why plain elements are named with a "0" at the end.
  if (!type || parts.size() < 3) {
    object->Dispose();
  } else {
    const bool is4 = Is4GridKind(*type);
    // Must use the same point and radius as the placing did, or some trees would stay hidden on an
    // empty tile.
    MapData::Inst().TreeVisible(ElementPoint(xy, is4), is4 ? 10 : 5, true);
    const std::string& key = parts[2];
    GameObjectPool* pool = nullptr;
    if (*type == WorldType::Caslte) {
      // The key in the name decides, not the appearance that was asked for: a city drawn with the
      // fallback model is named with "1" and so goes to the pool of face 1.
      pool = CastlePool(key);
    } else if (*type == WorldType::Treasure && key == "special") {
      pool = &poolSpecialDict_.at(WorldType::Treasure);
    } else if (*type == WorldType::Monster) {
      pool = MonsterPool(key);
    } else if (const auto kind = poolDict_.find(*type); kind != poolDict_.end()) {
      pool = &kind->second;
    }
    if (!pool) {
      object->Dispose();
    } else {
      if (*type == WorldType::Caslte) {
        // The pointer is a single object shared by the scene and hangs under the city. It is
        // disposed of through its own handle, so that CreateMyPointer finds the handle empty and
        // makes a new one.
        if (object->Find("mypointer")) myPointer_.Dispose();
        // Whatever stays attached would show up on the next city taken from the pool. A child that
        // a new feature hangs on a city needs its name in this list.
        for (const std::string_view child :
             {CASTLE_SIGN_NAME, std::string_view("protect"), std::string_view("protect_resource"),
              std::string_view("protect_maintain"), protectDragonNameInScene,
              std::string_view("fire")}) {
          DisposeChild(*object, child);
        }
        // TemporaryAddCastle may have hidden the city behind a preview; without this it would go
        // back to the pool hidden.
        object->SetActive(true);
      } else if (*type <= WorldType::Treasure || *type == WorldType::UnionCastle) {
        // The comparison above relies on the order of WorldType, so moving or inserting kinds
        // there changes which objects lose their "collecting" child before reuse.
        DisposeChild(*object, "collecting");
      }
      pool->Return(*object, true);
    }
  }
  if (!checkBattle) return;
  std::vector<Ref<MarchingTroopsAction>> battles;
  for (const auto& [id, group] : battleTroopsDict_) {
    if (group && group->worldBattle && group->worldBattle->targetXy == xy) battles.push_back(group);
  }
  // Sorts the latest battle to the front, and that one alone gets a substitute. Of battles begun
  // at 100, 250 and 180, the one from 250 is rebuilt.
  std::ranges::sort(battles, std::greater{}, [](const Ref<MarchingTroopsAction>& group) {
    return group->worldBattle->battleStartTime;
  });
  if (!battles.empty()) RebuildElementWhenDisapear(*battles.front());
}

// Gives a node in either case. isEmpty comes back true when there is no pool or the pool has no
// model, which tells the caller to supply an animator itself.
Ref<engine::Node> WorldSceneLogic::NewMonsterFromPool(const std::string& mid, int xy,
                                                      bool& isEmpty) {
  isEmpty = true;
  if (GameObjectPool* const pool = MonsterPool(mid)) {
    isEmpty = pool->IsNoPrefab();
    engine::Node& object = pool->New();
    object.name = Format("Monster_{0}_{1}", xy, mid);
    return &object;
  }
  return &engine::CreateNode(Format("Monster_0_{0}", mid));
}

// Makes a substitute for an element that left the map while a troop is still fighting it, from the
// comma-separated text kept with the battle. The first part is the kind: 0 a city, 2 a monster, 3
// and 8 the Babarian and Vortex models; another kind makes nothing. The object is handed to the
// troop's action and stays out of elementDict_, so the tile counts as empty.
void WorldSceneLogic::RebuildElementWhenDisapear(MarchingTroopsAction& troopsAction) {
  const auto& battle = troopsAction.worldBattle;
  if (!battle || battle->element.empty()) return;
  const auto parts = Split(battle->element, ',');
  const int kind = ParseInt(parts[0]).value_or(0);
  const auto part = [&](size_t i) -> std::string {
    // Text with too few parts ends in the catch below and is logged; the battle then goes on
    // without a substitute.
    if (i >= parts.size()) throw std::out_of_range("the element text has too few parts");
    return parts[i];
  };
  try {
    Ref<engine::Node> object;
    bool is4 = false, isMonster = false, isEmpty = false;
    std::string mid;
    if (kind == 0) {
      // For a city the parts after the kind are level, appearance and kingdom. A clash enemy's
      // kingdom outweighs the appearance, and an empty appearance leaves the face to the level,
      // the same precedence as in LocateCastle.
      const int level = ParseInt(part(1)).value_or(0);
      std::string key = WorldCommon::CastleIsClashEnemy(kingdom_, part(3))
                            ? std::string(CASTLE_CLASH_TAG)
                            : part(2);
      if (key.empty()) key = StandardCastleFaceId(level);
      GameObjectPool* const pool = CastlePool(key);
      if (!pool) throw std::out_of_range("no castle model for " + key);
      object = &pool->New();
      is4 = true;
    } else if (kind == 2) {
      mid = part(1);
      object = NewMonsterFromPool(mid, battle->targetXy, isEmpty);
      is4 = isMonster = true;
    } else if (kind == 3) {
      object = PrefabManager::GetMapBuilding(modelNameDict_[WorldType::Babarian]);
    } else if (kind == 8) {
      object = PrefabManager::GetMapBuilding(modelNameDict_[WorldType::Vortex]);
    }
    if (!object) return;
    // A pooled object may still carry the label from its last use, since RemoveObject leaves
    // labels on.
    LevelInfoVisible(object.get(), false);
    const Vector3 at = ElementPoint(battle->targetXy, is4);
    object->SetPosition(at);
    MapData::Inst().TreeVisible(at, is4 ? 10 : 5, false);
    troopsAction.SetRelatedElement(object, nullptr);
    if (isMonster) {
      if (isEmpty && !object->GetComponentInChildren<engine::Animator>()) {
        object->AddComponent<engine::Animator>().Use(kMonsterMotion);
      }
      auto walk = object->GetComponent<MonsterWalk>();
      // A monster from the pool may have walked before, so its component is reused and set up
      // afresh by Init.
      if (!walk) walk = &object->AddComponent<MonsterWalk>();
      walk->Init(mid, 1);
      walk->CheckBattle(0);
      walk->StartBattleToDie(troopsAction);
    }
  } catch (const std::exception& error) {
    LogError("element info is wrong:{0}", error.what());
  }
}

// Placing.

void WorldSceneLogic::AfterLocateGameObject(engine::Node& go, int xy, WorldType type) {
  const bool is4 =
      type == WorldType::Caslte || type == WorldType::UnionCastle || type == WorldType::Trail;
  const Vector3 at = ElementPoint(xy, is4);
  go.SetPosition(at);
  MapData::Inst().TreeVisible(at, is4 ? 10 : 5, false);
  elementDict_[xy] = &go;
  const std::string key = KeyOf(go);
  std::optional<Vector3> offset;
  if (type == WorldType::Treasure && key == "special") {
    offset = Vector3(1.12f, -6.91f, 2.33f);
  } else if (type == WorldType::Caslte) {
    if (IsAppearance(key)) {
      offset = APPEARANCE_LEVEL_POS;
    } else if (key == CASTLE_CLASH_TAG) {
      offset = CASTLE_CLASH_LEVEL_POS;
    } else if (const auto found = CastleLevelOffsets().find(key);
               found != CastleLevelOffsets().end()) {
      offset = found->second;
    }
  } else if (const auto found = LevelOffsets().find(type); found != LevelOffsets().end()) {
    offset = found->second;
  }
  // Labels stay on objects in the pools, so a reused object keeps its label and the offset it was
  // given the first time.
  if (!go.Find("levelInfo")) {
    auto& label = go.AddChild("levelInfo");
    label.AddComponent<UILevelInfo>();
    if (offset) label.SetLocalPosition(*offset);
  }
  if (const auto tag = TagOf(type)) go.tag = *tag;
}

Ref<engine::Node> WorldSceneLogic::LocateGameObject(int xy, WorldType type) {
  // Whatever stands on the tile is returned as it is, whatever its kind; the type asked for counts
  // only on an empty tile. A caller that wants another kind there has to remove the old object
  // first.
  if (const auto object = ObjectAt(xy)) return object;
  engine::Node& go = poolDict_.at(type).New();
  go.name = Format("{0}_{1}_0", WorldTypeName(type), xy);
  AfterLocateGameObject(go, xy, type);
  return &go;
}

// Cities.

Ref<engine::Node> WorldSceneLogic::LocateCastle(const proto::WorldCastle& castle, bool newAdded) {
  // A preview from TemporaryAddCastle ends as soon as a city is located.
  temporaryCastle_.Dispose();
  const int xy = castle.xy;
  const bool clash = WorldCommon::CastleIsClashEnemy(kingdom_, castle.userKingdom);
  const bool withAppearance = !castle.appearanceId.empty();
  // What the city asks to look like; a city whose appearance has no model yet shows another key,
  // so the name alone would rebuild it, and replay its move, at every report: it is kept while
  // it asks for the same.
  const std::string wanted = clash            ? std::string(CASTLE_CLASH_TAG)
                             : withAppearance ? castle.appearanceId
                                              : StandardCastleFaceId(castle.level);
  if (const auto kept = ObjectAt(xy)) {
    const auto asked = requestedFace_.find(xy);
    const bool same = asked != requestedFace_.end() ? asked->second == wanted
                                                    : kept->name == CastleName(xy, wanted);
    if (!same) {
      RemoveObject(xy, false);
      // A change of look is shown like an arrival, so the new object also rises with the transfer
      // effect at the end.
      newAdded = true;
    }
  }
  Ref<engine::Node> go = ObjectAt(xy);
  std::string key;
  if (!go) {
    if (clash) {
      go = &NewCastle(*CastlePool(std::string(CASTLE_CLASH_TAG)));
      key = CASTLE_CLASH_TAG;
    } else if (!withAppearance) {
      key = wanted;
      go = &NewCastle(*CastlePool(key));
    } else if (GameObjectPool* const pool = CastlePool(castle.appearanceId)) {
      go = &NewCastle(*pool);
      // When the appearance's own model is not there the pool gives its fallback, so the key
      // becomes "1". Label, bubble and pointer then use the measures of a standard face, not those
      // of the appearance.
      key = pool->UseBundlePrefab() ? castle.appearanceId : "1";
    } else {
      key = StandardCastleFaceId(castle.level);
      go = &NewCastle(*CastlePool(key));
    }
    go->name = CastleName(xy, key);
    AfterLocateGameObject(*go, xy, WorldType::Caslte);
    // Keeps what was asked for, not what is shown. RemoveObject clears the entry, so it has to be
    // written after any swap.
    requestedFace_[xy] = wanted;
  } else {
    key = KeyOf(*go);
  }
  CreateProtect(*go, key, castle.protectEndTime, castle.resourceProtectEndTime,
                castle.maintainProtectEndTime, castle.greyProtect);
  // Reports come again and again for one city; the search by name keeps a second fire from being
  // stacked on the first.
  if (GameUtils::NowUTC() < castle.fireEndTime && !go->Find("fire")) {
    if (const auto fire = Effect("Effects/M_wanjiachengchi_huo", go.get())) {
      fire->SetLocalPosition({0, 2, 0});
      fire->name = "fire";
    }
  }
  if (newAdded) TransferEffect(*go);
  return go;
}

// Builds the protection anew on each call, so a changed or ended one needs no separate handling.
// At most one bubble shows: maintenance first, then full protection, then resource protection. The
// dragon joins whichever it is while resource protection runs. At time 1000, with ends of 900 for
// maintenance, 1200 for full and 1100 for resources, the result is the "protect" bubble with a
// dragon.
void WorldSceneLogic::CreateProtect(engine::Node& parent, const std::string& faceId,
                                    int protectEndTime, int resourceProtectEndTime,
                                    int maintainProtectEndTime, bool greyProtect) {
  for (const std::string_view child :
       {protectDragonNameInScene, std::string_view("protect_maintain"),
        std::string_view("protect_resource"), std::string_view("protect")}) {
    DisposeChild(parent, child);
  }
  const int now = GameUtils::NowUTC();
  std::string path, name;
  bool dragon = false;
  if (now < maintainProtectEndTime) {
    // Grey changes the effect but not the name, so the lists of children to dispose of work for
    // both.
    path = greyProtect ? "Effects/M_baohuzhao_hui" : "Effects/M_baohuzhao_maintain";
    name = "protect_maintain";
    dragon = now < resourceProtectEndTime;
  } else if (now < protectEndTime) {
    path = greyProtect ? "Effects/M_baohuzhao_hui" : "Effects/M_baohuzhao";
    name = "protect";
    dragon = now < resourceProtectEndTime;
  } else if (now < resourceProtectEndTime) {
    path = greyProtect ? "Effects/M_baohuzhao_hui" : "Effects/M_baohuzhao_ziyuan";
    name = "protect_resource";
    dragon = true;
  } else {
    return;
  }
  if (const auto bubble = Effect(path, &parent)) {
    bubble->name = name;
    bubble->SetLocalPosition({-0.35f, 1, 1});
    if (IsAppearance(faceId)) {
      bubble->SetLocalScale(APPEARANCE_PROTECT_SCALE);
    } else if (faceId == CASTLE_CLASH_TAG) {
      bubble->SetLocalPosition(CASTLE_CLASH_PROTECT_POS);
      bubble->SetLocalScale(CASTLE_CLASH_PROTECT_SCALE);
    } else {
      const auto face = FaceNumber(faceId);
      // Face "3" gives a scale of 0.75; a key that is no standard face gives 1.
      bubble->SetLocalScale(Vector3(face ? kProtectEffectScale[*face - 1] : 1.f));
    }
  }
  // Does not depend on the bubble: the dragon appears even when the bubble's effect could not be
  // made.
  if (dragon) InitDragon(parent);
}

void WorldSceneLogic::InitDragon(engine::Node& parent) {
  auto& holder = parent.AddChild(std::string(protectDragonNameInScene));
  // Cancels the city's own scale, so the dragon comes out the same size on each look: a city
  // scaled by 2 gets a holder at 0.5. Only x is read, which assumes a uniform scale, and a scale
  // of 0 would otherwise divide by zero.
  const float scale = parent.LocalScale().x;
  holder.SetLocalScale(Vector3(scale != 0 ? 1 / scale : 1));
  holder.AddComponent<DragonTurnRightAction>();
  auto dragon = PrefabManager::GetDragon("70000004");
  if (!dragon) return;
  dragon->name = "dragon";
  dragon->SetParent(&holder, false);
  dragon->SetLocalPosition({5, 10, 0});
  dragon->SetLocalScale(Vector3(3));
  if (const auto animator = dragon->GetComponentInChildren<engine::Animator>()) {
    animator->SetTrigger("fly");
  }
}

void WorldSceneLogic::TransferEffect(engine::Node& go) {
  if (const auto effect = engine::Instantiate("Effects/qiancheng")) {
    effect->SetPosition(go.Position());
    effect->Destroy(5);
  }
  const Vector3 at = go.Position();
  // The city starts at height -10 and rises to its place. The target is read before this line,
  // since afterwards the position is the sunken one. Shadows are refreshed once the move is
  // complete, when the city stands where its shadow belongs.
  go.SetPosition({at.x, -10, at.z});
  engine::TweenMove(go, at, 1).OnComplete({this, [this] { RefreshStaticShadow(); }});
}

void WorldSceneLogic::CreateMyPointer(engine::Node& go) {
  // There is one pointer for the whole scene; calling this for another object moves it there.
  if (!myPointer_) {
    myPointer_ = MapBuildingOrEmpty("mypointer");
    myPointer_->name = "mypointer";
  }
  myPointer_->SetParent(&go, false);
  Vector3 at = kDefaultPointerPos;
  // Appearances and standard faces have their own heights; a clash city and anything not tagged as
  // a city use the default position.
  if (go.tag == CASTLE_TAG) {
    const std::string key = KeyOf(go);
    if (IsAppearance(key)) {
      at = APPEARANCE_POINTER_POS;
    } else if (const auto face = FaceNumber(key)) {
      at = kMyPointerOffset[*face - 1];
    }
  }
  myPointer_->SetLocalPosition(at);
}

// Shows, replaces or removes the title sign above a city; an empty signId removes it. An existing
// sign is reused and just gets a new icon and place.
void WorldSceneLogic::CreateCastleTopSign(engine::Node& go, const std::string& signId,
                                          bool isMyself) {
  if (signId.empty()) return DisposeChild(go, CASTLE_SIGN_NAME);
  Ref<engine::Node> sign = go.Find(CASTLE_SIGN_NAME);
  if (!sign) {
    sign = MapBuildingOrEmpty("prisonersign");
    sign->name = CASTLE_SIGN_NAME;
    sign->SetParent(&go, false);
  }
  const auto title = Config::VassalTitleHash().Find(signId);
  // Titles granted by the world capital have their icons in a folder of their own. A signId
  // missing from the title table counts as an ordinary one.
  const bool world = title && title->OwnerTemple == Config::TempleIds().WorldCapitalTempleId;
  auto& icon = sign->GetComponent<CastleTopSign>() ? *sign->GetComponent<CastleTopSign>()
                                                   : sign->AddComponent<CastleTopSign>();
  icon.SetIcon(Format("AB://icons/{0}/{1}", world ? "VassalsWorld" : "Vassals", signId));
  // On other cities the sign takes the spot where CreateMyPointer would put the pointer. The
  // player's own city may carry both, so there the sign gets a different place.
  Vector3 at = isMyself ? Vector3(1.29f, 6.4f, -0.7f) : kDefaultPointerPos;
  if (go.tag == CASTLE_TAG) {
    const std::string key = KeyOf(go);
    if (IsAppearance(key)) {
      at = isMyself ? APPEARANCE_SIGN_POS_OF_ME : APPEARANCE_POINTER_POS;
    } else if (key == CASTLE_CLASH_TAG && !isMyself) {
      at = CASTLE_CLASH_SIGN_POS;
    } else if (const auto face = FaceNumber(key); face && !isMyself) {
      at = kMyPointerOffset[*face - 1];
    }
  }
  sign->SetLocalPosition(at);
}

bool WorldSceneLogic::CheckSameUnion(int64_t otherUnionId) const {
  const int64_t mine = Data::Union()->unionId;
  // Without the first test two players who are both in no union, each with id 0, would count as
  // allies.
  return mine > 0 && mine == otherUnionId;
}

// Previews another look for the city on a tile by hiding the real one and setting a substitute in
// its place. Level 0 with no appearance ends the preview and shows the real city again. On a tile
// without an object it just drops an earlier preview.
void WorldSceneLogic::TemporaryAddCastle(int xy, int level, const std::string& appearance) {
  temporaryCastle_.Dispose();
  if (const auto real = ObjectAt(xy)) {
    if (level != 0 || !appearance.empty()) {
      GameObjectPool* pool = appearance.empty() ? nullptr : CastlePool(appearance);
      if (!pool) pool = CastlePool(StandardCastleFaceId(level));
      temporaryCastle_ = &NewCastle(*pool);
      temporaryCastle_->name = "temporaryCastle";
      real->SetActive(false);
      for (const std::string_view child :
           {std::string_view("levelInfo"), CASTLE_SIGN_NAME, std::string_view("protect"),
            std::string_view("protect_resource"), std::string_view("protect_maintain"),
            protectDragonNameInScene, std::string_view("fire")}) {
        // The substitute comes from the same pools as real cities and may bring along a label; the
        // preview should show the bare model.
        if (const auto found = temporaryCastle_->Find(child)) found->SetActive(false);
      }
      temporaryCastle_->SetPosition(real->Position());
      float factor = 1;
      if (Find<CameraControl>()) {
        // Shrinks the preview as the camera's field of view widens: 18 gives 0.9 and 36 gives
        // 0.45. Without a CameraControl the model keeps its size.
        factor = SafeDiv(18.f, engine::Camera::Main()->fieldOfView, 1.f) * 0.9f;
      }
      temporaryCastle_->SetLocalScale(temporaryCastle_->LocalScale() * factor);
    } else {
      real->SetActive(true);
    }
  }
  RefreshStaticShadow();
}

// Mines, monsters, treasures, camps and temples.

Ref<engine::Node> WorldSceneLogic::LocateMine(const proto::WorldMine& mine) {
  const auto& ids = Config::ResourceIds();
  std::optional<WorldType> type;
  if (mine.resourceId == ids.WoodId) type = WorldType::WoodMine;
  if (mine.resourceId == ids.RockId) type = WorldType::RockMine;
  if (mine.resourceId == ids.IronId) type = WorldType::IronMine;
  if (mine.resourceId == ids.FoodId) type = WorldType::FoodMine;
  if (mine.resourceId == ids.DiamondId) type = WorldType::DiamondMine;
  // A resource outside these five has no model, so the caller gets null and the tile gets no
  // object.
  if (!type) return nullptr;
  const auto go = LocateGameObject(mine.xy, *type);
  // Runs for a mine that already stood there too, so the flag follows each change of collector.
  CollectingMineObject(*go, mine, *type);
  return go;
}

void WorldSceneLogic::CollectingMineObject(engine::Node& go, const proto::WorldMine& mine,
                                           WorldType type) {
  // The old flag goes first, even if the collector is the same, because the relation may have
  // changed. The order of the tests matters: the player's own troop, then the same union, and only
  // then whether the collector's kingdom is the one on view.
  DisposeChild(go, "collecting");
  if (mine.collectingUid <= 0) return;
  std::string model;
  if (mine.collectingUid == Data::User()->uid) {
    model = "zhanqi_map";
  } else if (mine.unionId >= 1 && mine.unionId == Data::Union()->unionId) {
    model = "zhanqi_map_union";
  } else {
    model = mine.userKingdom != kingdom_ ? "zhanqi_map_invade" : "zhanqi_map_enemy";
  }
  const auto flag = MapBuildingOrEmpty(model);
  flag->SetParent(&go, false);
  const auto found = CollectingPositions().find(type);
  flag->SetLocalPosition(found != CollectingPositions().end() ? found->second
                                                              : Vector3(0.29f, -2.89f, 9.07f));
  flag->name = "collecting";
}

// Does its own placing instead of using AfterLocateGameObject, so it must itself hide the trees,
// fill elementDict_ and set the tag. A monster already on the tile is not rebuilt; it is told of
// the lost health and returned.
Ref<engine::Node> WorldSceneLogic::LocateMonster(const proto::WorldMonster& monster) {
  const int xy = monster.xy;
  if (const auto object = ObjectAt(xy)) {
    if (const auto walk = object->GetComponent<MonsterWalk>())
      walk->CheckBattle(monster.loseHealth);
    return object;
  }
  GameObjectPool* const pool = MonsterPool(monster.mid);
  if (!pool) {
    LogDebug("a monster that the MonsterRefresh table lacks, monsterId: {0}", monster.mid);
    return nullptr;
  }
  engine::Node& go = pool->New();
  const Vector3 at = Location2CastlePoint(xy);
  go.SetPosition(at);
  // A monster from the pool may still be turned the way it last walked, hence the reset here and
  // of "isWalk" below.
  go.SetEulerAngles(Vector3(0));
  MapData::Inst().TreeVisible(at, 10, false);
  go.name = Format("Monster_{0}_{1}", xy, monster.mid);
  elementDict_[xy] = &go;
  // A monster drawn without a model of its own still stands and walks as monsters do.
  auto animator = go.GetComponentInChildren<engine::Animator>();
  if (!animator) {
    animator = &go.AddComponent<engine::Animator>();
    animator->Use(kMonsterMotion);
  }
  animator->SetBool("isWalk", false);
  Ref<engine::Node> label = go.Find("levelInfo");
  if (!label) {
    label = &go.AddChild("levelInfo");
    label->AddComponent<UILevelInfo>();
  }
  // Used unless the monster table holds three comma-separated numbers that are not all zero. A
  // part that cannot be read counts as 0: "0.5,x,1" puts the label at 0.5, 0, 1.
  Vector3 offset{0.25f, 0.19f, 0.4f};
  if (const auto row = Config::MonsterHash().Find(monster.mid);
      row && !row->PositionOffset.empty()) {
    const auto parts = Split(row->PositionOffset, ',');
    if (parts.size() == 3) {
      const Vector3 read{ParseFloat(parts[0]).value_or(0), ParseFloat(parts[1]).value_or(0),
                         ParseFloat(parts[2]).value_or(0)};
      if (read != Vector3(0)) offset = read;
    }
  }
  // Set on each use, not just when the label is new, so a reused label returns to its place.
  label->SetLocalPosition(offset);
  label->SetLocalEulerAngles(Vector3(0));
  auto walk = go.GetComponent<MonsterWalk>();
  if (!walk) walk = &go.AddComponent<MonsterWalk>();
  walk->Init(monster.mid, monster.level);
  go.tag = MONSTER_TAG;
  return &go;
}

Ref<engine::Node> WorldSceneLogic::LocateSpecialTreasure(int xy) {
  const std::string expected = Format("{0}_{1}_special", WorldTypeName(WorldType::Treasure), xy);
  // Anything else on the tile, a plain treasure included, makes way first.
  if (const auto kept = ObjectAt(xy); kept && kept->name != expected) RemoveObject(xy, false);
  Ref<engine::Node> go = ObjectAt(xy);
  if (!go) {
    GameObjectPool& special = poolSpecialDict_.at(WorldType::Treasure);
    if (!special.IsNoPrefab()) {
      go = &special.New();
      go->name = expected;
    } else {
      go = &poolDict_.at(WorldType::Treasure).New();
      // The plain model stands in when the special one is missing. Its name ends in "0", not
      // "special", so that RemoveObject returns it to the plain pool it came from.
      go->name = Format("{0}_{1}_0", WorldTypeName(WorldType::Treasure), xy);
    }
  }
  AfterLocateGameObject(*go, xy, WorldType::Treasure);
  return go;
}

// Adds or removes the sign of work on a union castle or treasure. One that is already there stays
// as it is while work goes on, so a change of isDestroyState shows only after it has been removed.
void WorldSceneLogic::CollectingObject(engine::Node& go, WorldType type, bool isCollecting,
                                       bool isDestroyState) {
  const auto had = go.Find("collecting");
  if (had && !isCollecting) had->Dispose();
  if (had || !isCollecting) return;
  Ref<engine::Node> works;
  Vector3 at{0};
  if (type == WorldType::UnionCastle && isDestroyState) {
    works = engine::Instantiate("Effects/taloushihuo");
    at = {-5.51f, 11.4f, 8.87f};
    if (works) works->SetLocalScale(Vector3(0.01f));
  } else if (type == WorldType::UnionCastle) {
    works = PrefabManager::GetBuilding("upgrading");
    at = {-10, 16, 8.87f};
  } else if (type == WorldType::Treasure) {
    works = PrefabManager::GetMapBuilding("wabaogaozi");
    at = {-5.26f, 9.13f, 0.59f};
  }
  // Other kinds, and models that could not be made, end here with nothing attached.
  if (!works) return;
  works->SetParent(&go, false);
  works->SetLocalPosition(at);
  works->name = "collecting";
}

void WorldSceneLogic::LocateTentsByUid(int64_t uid, int xy, bool isNotify) {
  // Tents are rebuilt each time, since the troop there may have changed from another player's to
  // one's own, which has a different model.
  if (ObjectAt(xy)) RemoveObject(xy, false);
  const WorldType type =
      uid == Data::User()->uid ? WorldType::TroopsOccupyMySelf : WorldType::TroopsOccupy;
  engine::Node& go = poolDict_.at(type).New();
  go.name = Format("{0}_{1}_0", WorldTypeName(type), xy);
  // Both kinds of tent are placed alike, with no tag and no label offset. The name set above holds
  // the real kind, and that is what sends the tent back to the right pool.
  AfterLocateGameObject(go, xy, WorldType::TroopsOccupy);
  if (isNotify) {
    if (const auto effect = engine::Instantiate("Effects/qiancheng")) {
      effect->SetPosition(go.Position());
      effect->Destroy(3);
    }
  }
}

void WorldSceneLogic::CheckTempleState(engine::Node& temple,
                                       proto::WorldTemple::TempleState state) {
  const auto bubble = temple.Find("temple_protect");
  if (state != proto::WorldTemple::TempleState::STATE_PROTECTED) {
    // Hidden and not destroyed, so the next protected state can simply show it again.
    if (bubble) bubble->SetActive(false);
    return;
  }
  if (bubble) return bubble->SetActive(true);
  const auto made = engine::Instantiate("Effects/M_baohuzhao", &temple);
  if (!made) return;
  made->name = "temple_protect";
  made->SetLocalPosition({0, -0.5f, 0.27f});
  const Vector3 s = temple.LocalScale();
  // The size wanted in the end, 3.212. Dividing it by the temple's scale on each axis keeps the
  // bubble round and equally large on any temple: a scale of 2 gives 1.606.
  const float size = 1.46f * 2.2f;
  made->SetLocalScale(
      {SafeDiv(size, s.x, size), SafeDiv(size, s.y, size), SafeDiv(size, s.z, size)});
}

void WorldSceneLogic::RemoveTerritory(int64_t unionId) {
  if (const auto found = territoryDict_.find(unionId); found != territoryDict_.end()) {
    // The node is disposed of before the entry is erased, as it is reached through that entry. An
    // id with no territory is ignored.
    found->second->GetNode().Dispose();
    territoryDict_.erase(found);
  }
}

void WorldSceneLogic::RefreshStaticShadow() {
  SendNotifiaction(NotificationType::REFRESH_STATIC_SHADOW);
}

}  // namespace torvane::world
