// The dress of the world map's ground: land pieces and ornaments from the two decoration files
// "Datas/map" and "Datas/tree", read once a run, and made around the camera from pools.
//
//   StartRoutine(MapData::Inst().Init());   // the city scene begins the reading
//   MapData::Inst().Reset();                // each world scene starts afresh
//   MapData::Inst().CreateLand(x, z, /*deleteOut=*/true, /*worldKingdom=*/false);
//
// Each file is a plain run of 5-byte records: an unsigned type, then two signed 16-bit big-endian
// numbers. The tree file's are scene x and z; the map file's a column and a row of 20-tile squares.
//
// Threads: the files are parsed on a worker thread each; all else on the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/routine.h"
#include "engine/math.h"
#include "engine/node.h"
#include "services/game_object_pool.h"

namespace torvane::world {

struct DataCache {
  int16_t id = 0;
  uint8_t mapType = 0;
  int16_t x = 0;
  int16_t y = 0;
};

class MapData {
 public:
  struct XZ {
    int16_t maxX, minX, maxZ, minZ;
    bool operator==(const XZ&) const = default;
  };
  struct ShortVec2 {
    int16_t x, y;
    auto operator<=>(const ShortVec2&) const = default;
  };

  static MapData& Inst();

  Routine Init();
  bool IsReadMapTree() const { return readMapTree_; }
  void Reset();
  void CreateLand(int16_t x, int16_t y, bool deleteOut, bool worldKingdom);
  void CreateTree(int16_t x, int16_t y);
  void CreateObject(bool isTree, int16_t x, int16_t y, bool deleteOut, bool worldKingdom);
  void TreeVisible(Vector3 position, int offset, bool visible);

  // Parsing and cells, for the reader and its tests.
  static std::vector<DataCache> ParseTree(std::string_view bytes);
  static std::vector<DataCache> ParseLand(std::string_view bytes);
  static int16_t MapId(int bitNum, int16_t x, int16_t y);
  static std::vector<int16_t> MapId9(int bitNum, int16_t x, int16_t y);

  const std::vector<DataCache>& LandList() const { return landList_; }
  const std::vector<DataCache>& TreeList() const { return treeList_; }
  // The objects made so far, by cell.
  size_t LandObjectCount() const;
  // The file could not be read: the ground is bare.
  bool Failed() const { return failed_; }

 private:
  Routine ReadFile(std::string name);
  Ref<engine::Node> GenerateLand(uint8_t type, int16_t x, int16_t y, bool worldKingdom);
  Ref<engine::Node> GenerateTree(uint8_t type, int16_t x, int16_t y);

  std::mutex lock_;
  bool init_ = false;
  std::atomic<bool> readMapTree_ = false;
  bool failed_ = false;
  bool reading_ = false;
  std::vector<DataCache> landList_, treeList_;
  Ref<engine::Node> land_, tree_;
  std::map<int16_t, std::vector<Ref<engine::Node>>> treeObjectDict_, landObjectDict_;
  std::vector<XZ> treeVisibleFalsePosList_;
  std::set<ShortVec2> landPositions_, treePositions_;
  std::map<int, GameObjectPool> treePoolDict_, landPoolDict_;
};

}  // namespace torvane::world
