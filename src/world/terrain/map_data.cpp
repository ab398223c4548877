/*
 * Turns the land and tree records into two lists sorted by cell id, then makes and removes scene
 * objects for the nine cells around a point. Init fills the lists, which stay for the rest of the
 * run. Reset must come before the first Create call of a scene, because it finds the parent nodes
 * and empties the object, position and pool maps. CreateObject serves both layers: it gives back
 * what left the nine cells and has GenerateLand or GenerateTree make what is new. An object's name
 * carries its pool key and position, and removal reads them back from there.
 */
#include "world/terrain/map_data.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "base/log.h"
#include "base/registry.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "core/game_utils.h"
#include "engine/loop.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "rules/world_common.h"

namespace torvane::world {
namespace {

// Halvings per axis: 4 give 16 x 16 land cells of 625 units, 7 give 128 x 128 tree cells of about
// 78. Parsing and lookup must use the same number, or no record is found. An id takes twice as
// many bits, so 7 is the largest number that fits a positive int16_t.
constexpr int kLandBits = 4, kTreeBits = 7;
constexpr int TREE_POOL_SIZE = 5, MAP_POOL_SIZE = 3;
constexpr float kRemoveDelay = 5;

const std::map<int, std::string>& MapNames() {
  static const std::map<int, std::string> names = [] {
    std::map<int, std::string> made;
    for (int type = 1; type <= 4; ++type) made[type] = "Prefabs/Map/caodi_03";
    made[5] = "Prefabs/Map/caodi_05";
    made[11] = "Prefabs/Map/shamo_01";
    made[12] = "Prefabs/Map/shamo_02";
    made[16] = "Prefabs/Map/huoshan_01";
    made[17] = "Prefabs/Map/huoshan_02";
    made[21] = "Prefabs/Map/xuedi_01";
    made[22] = "Prefabs/Map/xuedi_02";
    made[26] = "Prefabs/Map/zhaoze_01";
    made[27] = "Prefabs/Map/zhaoze_02";
    // The 41 to 49 pieces stand in for 31 to 39 in the world kingdom; GenerateLand gets from one
    // to the other by adding 10.
    for (int i = 1; i <= 9; ++i) {
      made[30 + i] = Format("Prefabs/Map/teshudikuai_0{0}", i);
      made[40 + i] = Format("Prefabs/Map/world_teshudikuai_0{0}", i);
    }
    return made;
  }();
  return names;
}

// Side length of each land type in tiles of 10 units. ParseLand needs it to find a piece's centre
// and runs on a worker; the function-local static makes the first call thread-safe.
const std::map<int, int>& MapSizes() {
  static const std::map<int, int> sizes = [] {
    std::map<int, int> made{{1, 20},  {2, 20},  {3, 20},  {4, 20},  {5, 40},  {11, 40}, {12, 80},
                            {16, 40}, {17, 80}, {21, 40}, {22, 80}, {26, 40}, {27, 80}};
    for (int type = 31; type <= 40; ++type) made[type] = 20;
    return made;
  }();
  return sizes;
}

const std::map<int, std::string>& TreeNames() {
  static const std::map<int, std::string> names{
      {1, "Prefabs/Map/caodi_baijian/caodi_shitou02"},
      {2, "Prefabs/Map/caodi_baijian/caodi_cao02"},
      {3, "Prefabs/Map/caodi_baijian/caodi_shu01"},
      {4, "Prefabs/Map/caodi_baijian/caodi_shu03"},
      {5, "Prefabs/Map/caodi_baijian/caodi_shu07"},
      {6, "Prefabs/Map/caodi_baijian/caodi_shu08"},
      {7, "Prefabs/Map/caodi_baijian/caodi_shu11"},
      {8, "Prefabs/Map/caodi_baijian/caodi_shu12"},
      {12, "Prefabs/Map/huoshan_baijian/huoshan_shu02"},
      {13, "Prefabs/Map/huoshan_baijian/huoshan_shu03"},
      {14, "Prefabs/Map/huoshan_baijian/huoshan_shu04"},
      {15, "Prefabs/Map/huoshan_baijian/huoshan_shu05"},
      {16, "Prefabs/Map/huoshan_baijian/huoshan_shu06"},
      {21, "Prefabs/Map/shamo_baijian/shamo_shitou01"},
      {22, "Prefabs/Map/shamo_baijian/shamo_shitou02"},
      {23, "Prefabs/Map/shamo_baijian/shamo_shu01"},
      {24, "Prefabs/Map/shamo_baijian/shamo_shu04"},
      {25, "Prefabs/Map/shamo_baijian/shamo_shu05"},
      {26, "Prefabs/Map/shamo_baijian/shamo_xianrenzhang02"},
      {27, "Prefabs/Map/shamo_baijian/shamo_xianrenzhang03"},
      {28, "Prefabs/Map/shamo_baijian/shamo_xianrenzhang04"},
      {29, "Prefabs/Map/shamo_baijian/shamo_xianrenzhang05"},
      {31, "Prefabs/Map/xuedi_baijian/xuedi_shu01"},
      {32, "Prefabs/Map/xuedi_baijian/xuedi_shu02"},
      {33, "Prefabs/Map/xuedi_baijian/xuedi_shu03"},
      {34, "Prefabs/Map/xuedi_baijian/xuedi_shu05"},
      {35, "Prefabs/Map/xuedi_baijian/xuedi_shu07"},
      {36, "Prefabs/Map/xuedi_baijian/xuedi_shu08"},
      {37, "Prefabs/Map/xuedi_baijian/xuedi_shu09"},
      {41, "Prefabs/Map/zhaoze_baijian/zhaoze_shu03"},
      {42, "Prefabs/Map/zhaoze_baijian/zhaoze_shu04"},
      {43, "Prefabs/Map/zhaoze_baijian/zhaoze_shu08"},
      {44, "Prefabs/Map/zhaoze_baijian/zhaoze_shu09"}};
  return names;
}

// The cell index of a value along one axis, over -5000..5000.
int CellIndex(int value, int bits) {
  // Halves the range once per bit and appends 1 for the upper half. With 4 bits, 700 passes 0,
  // fails 2500 and 1250 and passes 625, which gives binary 1001, cell 9 (625 to 1249). Values
  // beyond the range fall into the first or last cell, so the ring outside the border has cells
  // too.
  int lo = -5000, hi = 5000, index = 0;
  for (int k = 0; k < bits; ++k) {
    const int mid = (lo + hi) / 2;
    index <<= 1;
    if (value >= mid) {
      index |= 1;
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return index;
}

// Mixes the two indices into one id, y in the even bits and x in the odd ones: cx 9 and cy 8 with
// 4 bits give 2 + 128 + 64 = 194.
int16_t Interleave(int cx, int cy, int bits) {
  int id = 0;
  for (int k = 0; k < bits; ++k) {
    id |= ((cy >> k) & 1) << (2 * k);
    id |= ((cx >> k) & 1) << (2 * k + 1);
  }
  return static_cast<int16_t>(id);
}

int16_t ReadShort(std::string_view bytes, size_t at) {
  // The bytes go through uint8_t because a signed char would spread its sign over the high byte.
  // FF 38 becomes 65336 and, as a signed number, -200.
  const auto hi = static_cast<uint8_t>(bytes[at]), lo = static_cast<uint8_t>(bytes[at + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(hi << 8 | lo));
}

// Compares ids alone, so a probe that holds nothing but an id is enough for the search in
// CreateObject.
bool ById(const DataCache& a, const DataCache& b) { return a.id < b.id; }

// What a worker hands back; shared, so that a worker outliving its client writes into its own.
struct Parsed {
  std::vector<DataCache> records;
  std::atomic<bool> done = false;
};

}  // namespace

MapData& MapData::Inst() { return torvane::Inst<MapData>(); }

int16_t MapData::MapId(int bitNum, int16_t x, int16_t y) {
  return Interleave(CellIndex(x, bitNum), CellIndex(y, bitNum), bitNum);
}

std::vector<int16_t> MapData::MapId9(int bitNum, int16_t x, int16_t y) {
  const int cx = CellIndex(x, bitNum), cy = CellIndex(y, bitNum), n = 1 << bitNum;
  // The centre cell comes first, so its objects are also made first.
  constexpr int kOrder[9][2] = {{0, 0},  {1, 1}, {-1, -1}, {0, 1}, {0, -1},
                                {-1, 0}, {1, 0}, {1, -1},  {-1, 1}};
  std::vector<int16_t> ids;
  for (const auto& [dx, dy] : kOrder) {
    // Indices wrap at the edges: the neighbour below cell 0 is the last cell. Adding n keeps the
    // left side of % from going negative.
    const int16_t id = Interleave((cx + dx + n) % n, (cy + dy + n) % n, bitNum);
    // With one bit per axis, -1 and +1 reach the same cell, so repeats are dropped and four ids
    // remain.
    if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

std::vector<DataCache> MapData::ParseTree(std::string_view bytes) {
  std::vector<DataCache> records;
  // A tail shorter than 5 bytes is ignored.
  for (size_t p = 0; p + 5 <= bytes.size(); p += 5) {
    DataCache record{.mapType = static_cast<uint8_t>(bytes[p]),
                     .x = ReadShort(bytes, p + 1),
                     .y = ReadShort(bytes, p + 3)};
    record.id = MapId(kTreeBits, record.x, record.y);
    records.push_back(record);
  }
  // CreateObject searches by id and relies on this order. The stable sort keeps the file's order
  // within a cell, which decides which of two records on one spot wins.
  std::ranges::stable_sort(records, ById);
  return records;
}

std::vector<DataCache> MapData::ParseLand(std::string_view bytes) {
  std::vector<DataCache> records;
  for (size_t p = 0; p + 5 <= bytes.size(); p += 5) {
    DataCache record{.mapType = static_cast<uint8_t>(bytes[p])};
    const int16_t column = ReadShort(bytes, p + 1), row = ReadShort(bytes, p + 3);
    if (const auto size = MapSizes().find(record.mapType); size != MapSizes().end()) {
      // Column and row name a corner, while x and y are the centre, hence half the side. x falls
      // as the column grows. Type 5 is 40 tiles wide, so half is 200, and column 0, row 0 gives
      // (4800, -4800).
      const int half = size->second * 10 / 2;
      record.x = static_cast<int16_t>(5000 - 200 * column - half);
      record.y = static_cast<int16_t>(200 * row + half - 5000);
      record.id = MapId(kLandBits, record.x, record.y);
    }
    // A type without a size is kept as well, with id, x and y at 0.
    records.push_back(record);
  }
  // The ring of grassland outside the border, corners twice.
  const auto outer = [&](int column, int row) {
    DataCache record{.mapType = 5,
                     .x = static_cast<int16_t>(4800 - 200 * column),
                     .y = static_cast<int16_t>(200 * row - 4800)};
    record.id = MapId(kLandBits, record.x, record.y);
    records.push_back(record);
  };
  // Type 5 pieces are 400 units wide, two columns, hence the step of 2. Column -2 lies at x = 5200
  // and column 50 at -5200, just outside the border on either side. GenerateLand drops the second
  // record of a corner because its position is already taken.
  for (int a = -2; a <= 50; a += 2) {
    outer(-2, a);
    outer(a, -2);
    outer(50, a);
    outer(a, 50);
  }
  std::ranges::stable_sort(records, ById);
  return records;
}

Routine MapData::Init() {
  {
    const std::lock_guard guard(lock_);
    init_ = true;
  }
  // The exchange runs only while the files are unread, and marks the reading as begun. A later
  // caller waits one frame, not for the files, so returning from here does not mean that the lists
  // are filled; IsReadMapTree() tells.
  if (readMapTree_ || std::exchange(reading_, true)) {
    co_await engine::NextFrame();
    co_return;
  }
  co_await ReadFile("map");
  co_await ReadFile("tree");
  // Set after both files, even if one failed; Failed() tells the difference.
  readMapTree_ = true;
  co_await engine::NextFrame();
}

Routine MapData::ReadFile(std::string name) {
  const auto bytes = engine::Resources::Read("Datas/" + name);
  co_await engine::NextFrame();
  if (!bytes) {
    // The map goes on with bare ground rather than waiting for it for ever.
    LogError("the decoration file Datas/{0} cannot be read", name);
    // The list stays empty, and reading_ stays set, so the file is not tried again in this run.
    failed_ = true;
    co_return;
  }
  const auto parsed = std::make_shared<Parsed>();
  // Held until the records are read, so that a stepped loop waits for them as for any worker.
  std::thread([parsed, name, bytes = *bytes, pending = engine::PendingWork()] {
    parsed->records = name == "tree" ? ParseTree(bytes) : ParseLand(bytes);
    // The release store pairs with the acquire load in the wait below: once the main thread sees
    // done, it also sees the finished records and may move them.
    parsed->done.store(true, std::memory_order_release);
  }).detach();
  while (!parsed->done.load(std::memory_order_acquire)) co_await engine::NextFrame();
  (name == "tree" ? treeList_ : landList_) = std::move(parsed->records);
}

// Objects and positions must be cleared together: a position left behind would make the Generate
// methods refuse a spot that has no object. The parsed records are kept.
void MapData::Reset() {
  land_ = engine::Scenes::Find("Land");
  tree_ = engine::Scenes::Find("Tree");
  treeObjectDict_.clear();
  landObjectDict_.clear();
  landPositions_.clear();
  treePositions_.clear();
  treeVisibleFalsePosList_.clear();
  treePoolDict_.clear();
  landPoolDict_.clear();
}

void MapData::CreateLand(int16_t x, int16_t y, bool deleteOut, bool worldKingdom) {
  CreateObject(false, x, y, deleteOut, worldKingdom);
}

// Trees outside the nine cells are always removed, whereas CreateLand leaves that choice to its
// caller.
void MapData::CreateTree(int16_t x, int16_t y) { CreateObject(true, x, y, true, false); }

void MapData::CreateObject(bool isTree, int16_t x, int16_t y, bool deleteOut, bool worldKingdom) {
  const auto& records = isTree ? treeList_ : landList_;
  auto& objects = isTree ? treeObjectDict_ : landObjectDict_;
  auto& pools = isTree ? treePoolDict_ : landPoolDict_;
  auto& positions = isTree ? treePositions_ : landPositions_;
  const std::vector<int16_t> nine = MapId9(isTree ? kTreeBits : kLandBits, x, y);
  std::vector<const DataCache*> found;
  for (const int16_t id : nine) {
    // A cell with an entry already has its objects. Before the files are read the lists are empty
    // and no entry is made, so a later call can still fill the cell.
    if (objects.contains(id)) continue;
    const auto range = std::ranges::equal_range(records, DataCache{.id = id}, ById);
    for (const DataCache& record : range) found.push_back(&record);
  }
  if (deleteOut) {
    std::vector<int16_t> gone;
    for (auto& [id, list] : objects) {
      if (std::ranges::find(nine, id) != nine.end()) continue;
      // Ids are gathered first, since erasing from the map inside this loop would invalidate its
      // iterator.
      gone.push_back(id);
      for (const Ref<engine::Node>& object : list) {
        if (!object) continue;
        try {
          // The name "land_5_4800_-4800" splits into the layer, pool key 5, x and y. A change to
          // the name format in GenerateLand or GenerateTree must be matched here.
          const auto parts = Split(object->name, '_');
          const auto type = parts.size() > 1 ? ParseInt(parts[1]) : std::nullopt;
          const auto pool = type ? pools.find(*type) : pools.end();
          if (pool == pools.end()) {
            object->Destroy(kRemoveDelay);
          } else {
            pool->second.Return(*object, false);
          }
          if (parts.size() > 3) {
            const auto px = ParseInt(parts[2]), py = ParseInt(parts[3]);
            if (px && py) {
              // Frees the spot, so that the object can be made again when the view comes back.
              positions.erase({static_cast<int16_t>(*px), static_cast<int16_t>(*py)});
            }
          }
        } catch (const std::exception&) {
          object->Destroy(kRemoveDelay);
          LogWarning("Error : can not remove objects !");
        }
      }
    }
    for (const int16_t id : gone) objects.erase(id);
  }
  for (const DataCache* record : found) {
    const Ref<engine::Node> made =
        isTree ? GenerateTree(record->mapType, record->x, record->y)
               : GenerateLand(record->mapType, record->x, record->y, worldKingdom);
    // Objects are filed under their record's cell. A cell that yields none gets no entry and is
    // searched again at the next call.
    if (made) objects[record->id].push_back(made);
  }
}

Ref<engine::Node> MapData::GenerateLand(uint8_t type, int16_t x, int16_t y, bool worldKingdom) {
  // One land piece per position: a second record on the same spot gives null, whatever its type.
  if (!landPositions_.insert({x, y}).second) return nullptr;
  int kind = type;
  if (worldKingdom && kind >= 31 && kind <= 39) {
    const int xy = GameUtils::Point2Location(x, y);
    // In the world kingdom a special piece is either swapped for its world variant, 33 becoming
    // 43, or replaced by plain grass. Type 4 has the same side of 20 tiles, so it leaves no gap.
    kind = WorldCommon::IsTempleSpecial(xy, Config::Constants().WorldBattleKingdom) ? kind + 10 : 4;
  }
  const auto path = MapNames().find(kind);
  if (path == MapNames().end()) return nullptr;
  auto pool = landPoolDict_.find(kind);
  if (pool == landPoolDict_.end()) {
    pool = landPoolDict_.emplace(kind, GameObjectPool(MAP_POOL_SIZE, path->second)).first;
  }
  engine::Node& object = pool->second.New();
  object.SetParent(land_.get());
  object.SetPosition({static_cast<float>(x), 0, static_cast<float>(y)});
  // Carries the kind after the swap, not the record's type, because the pool is keyed by it.
  object.name = Format("land_{0}_{1}_{2}", kind, x, y);
  return &object;
}

Ref<engine::Node> MapData::GenerateTree(uint8_t type, int16_t x, int16_t y) {
  if (!treePositions_.insert({x, y}).second) return nullptr;
  const auto path = TreeNames().find(type);
  if (path == TreeNames().end()) return nullptr;
  auto pool = treePoolDict_.find(type);
  if (pool == treePoolDict_.end()) {
    pool = treePoolDict_.emplace(type, GameObjectPool(TREE_POOL_SIZE, path->second)).first;
  }
  engine::Node& object = pool->second.New();
  object.SetParent(tree_.get());
  object.SetPosition({static_cast<float>(x), 0, static_cast<float>(y)});
  object.name = Format("tree_{0}_{1}_{2}", type, x, y);
  // A tree made after its area was hidden must start hidden too; TreeVisible only reaches trees
  // that exist when it is called.
  for (const XZ& box : treeVisibleFalsePosList_) {
    if (box.minX <= x && x <= box.maxX && box.minZ <= y && y <= box.maxZ) {
      object.SetActive(false);
      break;
    }
  }
  return &object;
}

// Shows or hides the trees in a square around the position and remembers hidden squares for trees
// made later. To lift one, the caller must pass values that give the same box: x = 105 with offset
// 10 gives 95 to 115.
void MapData::TreeVisible(Vector3 position, int offset, bool visible) {
  const int minX = static_cast<int>(position.x - offset),
            maxX = static_cast<int>(position.x + offset);
  const int minZ = static_cast<int>(position.z - offset),
            maxZ = static_cast<int>(position.z + offset);
  const XZ box{static_cast<int16_t>(maxX), static_cast<int16_t>(minX), static_cast<int16_t>(maxZ),
               static_cast<int16_t>(minZ)};
  const auto kept = std::ranges::find(treeVisibleFalsePosList_, box);
  if (visible && kept != treeVisibleFalsePosList_.end()) treeVisibleFalsePosList_.erase(kept);
  if (!visible && kept == treeVisibleFalsePosList_.end()) treeVisibleFalsePosList_.push_back(box);
  std::set<int16_t> cells;
  // Only the cells under the four corners are visited, which covers the square while it is no
  // wider than a tree cell, that is for offsets up to 39. The set keeps a cell that holds several
  // corners from being visited twice.
  for (const auto& [cx, cz] : {std::pair{maxX, maxZ}, {maxX, minZ}, {minX, maxZ}, {minX, minZ}}) {
    cells.insert(MapId(kTreeBits, static_cast<int16_t>(cx), static_cast<int16_t>(cz)));
  }
  for (const int16_t id : cells) {
    const auto found = treeObjectDict_.find(id);
    if (found == treeObjectDict_.end()) continue;
    for (const Ref<engine::Node>& object : found->second) {
      if (!object) continue;
      const Vector3 at = object->Position();
      if (minX <= at.x && at.x <= maxX && minZ <= at.z && at.z <= maxZ &&
          object->IsActiveSelf() != visible) {
        object->SetActive(visible);
      }
    }
  }
}

size_t MapData::LandObjectCount() const {
  size_t count = 0;
  for (const auto& [id, list] : landObjectDict_) count += list.size();
  return count;
}

}  // namespace torvane::world
