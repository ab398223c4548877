/*
 * Converts between tile coordinates, the single number that encodes a tile, and points in the
 * world. Tiles count from 1 on both axes while the encoded number starts at 0, so the conversions
 * shift by one.
 */
#include <cmath>

#include "base/numbers.h"
#include "core/game_utils.h"

namespace torvane::GameUtils {
namespace {

// In world units. The map is centred on the origin, and tile numbers grow toward -X and +Z.
constexpr float kTileSize = 10;
constexpr float kHalfMap = MAX_POS * kTileSize / 2;

// Tile 1 spans the first 10 units from the edge, so its centre is 5 units in: 10 - kHalfMap - 5.
float CentreOf(float tile) { return tile * kTileSize - kHalfMap - kTileSize / 2; }

}  // namespace

// Multiplies in 64 bits and saturates, so a huge x cannot overflow int. Tile (1, 1) becomes 0.
int EncodeLocation(int x, int y) { return Saturate<int>((int64_t{x} - 1) * MAX_POS + y - 1); }

Vector2 DecodeLocation(int location) { return {location / MAX_POS + 1, location % MAX_POS + 1}; }

Vector3 Location2Point(int location) { return Location2Point(location, false); }
Vector3 Location2Point(float x, float y) { return {-CentreOf(x), 0, CentreOf(y)}; }

// Inverse of CentreOf: X is negated first because its tiles run the other way. Points off the map
// clamp to the nearest border tile.
int GetLocation(float coordinate, bool isX) {
  const float fromEdge = (isX ? -coordinate : coordinate) + kHalfMap;
  return Clamp(TruncToInt(fromEdge / kTileSize), 0, MAX_POS - 1) + 1;
}

int Point2Location(float x, float z) {
  return EncodeLocation(GetLocation(x, true), GetLocation(z, false));
}

// Straight-line distance in tiles, not world units: from (1, 1) to (4, 5) is 5.
float CalcLineLength(int from, int to) {
  const Vector2 way = DecodeLocation(from) - DecodeLocation(to);
  return std::sqrt(way.x * way.x + way.y * way.y);
}

std::string xy2String(int location) {
  const Vector2 tile = DecodeLocation(location);
  return Format("X:{0} Y:{1}", tile.x, tile.y);
}

std::string xy2StringKingdom(std::string_view kingdom, int location) {
  return Format("K:{0} {1}", kingdom, xy2String(location));
}

}  // namespace torvane::GameUtils
