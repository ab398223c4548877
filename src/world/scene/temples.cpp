// Temples, which the tables place, and the tests that tell what covers a tile and whether a city,
// an alliance castle or a vortex may stand there.
#include "config/tables/constants.h"
#include "config/tables/kingdom.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/map_elements.h"
#include "proto/user_records.h"
#include "rules/world_common.h"
#include "services/prefab_manager.h"
#include "world/scene/level_info.h"
#include "world/scene/world_scene_logic.h"

namespace torvane::world {
namespace {

// Offsets of the level label, keyed by prefab name and not by temple id; a prefab with no entry
// leaves the label where AddChild put it.
const std::map<std::string, Vector3>& TempleLevelOffsets() {
  static const std::map<std::string, Vector3> offsets{
      {"wudongzhucheng", {-0.17f, -5.5f, 1.25f}},
      {"takexisishendian", {-0.19f, -8.63f, 1.83f}},
      {"jilianshendian", {-0.19f, -8.63f, 1.83f}},
      {"paladingshendian", {-0.19f, -8.63f, 1.83f}},
      {"quantifangyushendian", {-0.06f, -5.94f, 1.27f}},
      {"shijiezhidian", {0.55f, 1.09f, 6.31f}}};
  return offsets;
}
constexpr Vector3 TEMPLE_CLASH_LEVEL_POS{-0.06f, 2.38f, 20.27f};

// Rounds an odd side up, so sides 5 and 6 both give 3.
int HalfWidth(int side) { return (side + 1) / 2; }

struct Tile {
  int x, y;
};

Tile TileOf(int xy) {
  const Vector2 tile = GameUtils::DecodeLocation(xy);
  return {static_cast<int>(tile.x), static_cast<int>(tile.y)};
}

// Both ends count: ForbidArea 6 gives h = 3, so a temple at x = 100 bars 97 to 103, seven tiles.
bool InForbidArea(Tile t, const config::Temple& temple) {
  const int h = HalfWidth(temple.ForbidArea);
  return temple.X - h <= t.x && t.x <= temple.X + h && temple.Y - h <= t.y && t.y <= temple.Y + h;
}

// Three by three tiles around the centre, with one more row on the low y side for the capital
// temple: centred on y = 100 it covers 98 to 101.
bool InFootprint(Tile t, const config::Temple& temple) {
  const int low = temple.Id == Config::TempleIds().CapitalTempleId ? 2 : 1;
  return temple.X - 1 <= t.x && t.x <= temple.X + 1 && temple.Y - low <= t.y && t.y <= temple.Y + 1;
}

// The low end is left out here, unlike in InForbidArea: SpecialArea 10 gives h = 5, and a temple
// at x = 100 covers 96 to 105, exactly ten tiles.
bool InSpecialArea(Tile t, const config::Temple& temple) {
  const int h = HalfWidth(temple.SpecialArea);
  return temple.X - h < t.x && t.x <= temple.X + h && temple.Y - h < t.y && t.y <= temple.Y + h;
}

}  // namespace

// The kinds that fill two by two tiles but are stored under one, the corner with the highest x and
// y. GetElementXy depends on this to find them from their other three tiles.
bool WorldSceneLogic::Is4GridInfo(const ElementInfo* info) {
  if (!info) return false;
  return As<proto::WorldCastle>(*info) || As<proto::WorldMonster>(*info) ||
         As<proto::WorldUnionCastle>(*info) || As<proto::WorldTemple>(*info) ||
         As<proto::WorldTrial>(*info);
}

Ref<engine::Node> WorldSceneLogic::BuildTemple(const std::string& tid, bool clash,
                                               Vector3 position) {
  const auto row = Config::TempleHash().Find(tid);
  if (!row) return nullptr;
  // One clash model serves every temple. If it can't be had, the row's own prefab stands in, but
  // still gets the clash tag and the clash label position.
  Ref<engine::Node> model = clash ? PrefabManager::GetMapBuilding("M_diguoshendian") : nullptr;
  if (!model) model = PrefabManager::GetMapBuilding(row->Prefab);
  if (!model) return nullptr;
  model->SetPosition(position);
  model->tag = clash ? TEMPLE_CLASH_TAG : TEMPLE_TAG;
  // A model that already has a levelInfo child keeps it as it is, position included.
  if (!model->Find("levelInfo")) {
    auto& label = model->AddChild("levelInfo");
    label.AddComponent<UILevelInfo>().SetLevelGroupVisible(false);
    if (clash) {
      label.SetLocalPosition(TEMPLE_CLASH_LEVEL_POS);
    } else if (const auto found = TempleLevelOffsets().find(row->Prefab);
               found != TempleLevelOffsets().end()) {
      label.SetLocalPosition(found->second);
    }
  }
  // Overwrites an earlier entry, so that after ChangeTemple the lookup in TempleObject gives the
  // new model.
  templeDict_[tid] = model;
  return model;
}

// Once for the scene: a reply that comes before them, or finds no model, builds no more bases.
void WorldSceneLogic::InitTemples() {
  if (std::exchange(templesBuilt_, true)) return;
  // The clash choice and the filter below both read kingdom_, so it must be set before the first
  // call; later calls return above.
  const bool clash = WorldCommon::KingdomIsClashEnemy(kingdom_);
  for (const auto& row : Config::TempleHash()) {
    if (!WorldCommon::TempleBelongtoKingdom(kingdom_, *row)) continue;
    Vector3 at = GameUtils::Location2Point(static_cast<float>(row->X), static_cast<float>(row->Y));
    at.y = 0.5f;
    // Only ForbidArea 6 gets a four by four base, and only there does the world capital get its
    // own; any other size gets the three by three one.
    const char* base = row->ForbidArea != 6 ? "jianzhudizuo_3X3"
                       : row->Id == Config::TempleIds().WorldCapitalTempleId
                           ? "shijiejianzhudizuo_4X4"
                           : "jianzhudizuo_4X4";
    // The base isn't kept in templeDict_, so ChangeTemple swaps the temple and leaves the base
    // standing.
    if (const auto plinth = PrefabManager::GetMapBuilding(base)) plinth->SetPosition(at);
    BuildTemple(row->Id, clash, at);
  }
}

Ref<engine::Node> WorldSceneLogic::ChangeTemple(engine::Node& old, const std::string& tid,
                                                bool clash) {
  // Read before Dispose, since the new model takes over this position; the caller must not use old
  // afterwards.
  const Vector3 at = old.Position();
  old.Dispose();
  const auto made = BuildTemple(tid, clash, at);
  return made;
}

Ref<engine::Node> WorldSceneLogic::TempleObject(const std::string& tid) const {
  const auto found = templeDict_.find(tid);
  return found == templeDict_.end() ? nullptr : found->second;
}

// On a hit xy is moved to the temple's centre tile, otherwise it is left alone. With a temple at
// (500, 500) and ForbidArea 6, tile (501, 499) returns its id, while (503, 500) returns none but
// sets inForbid.
std::optional<std::string> WorldSceneLogic::GetTemple(int& xy, bool& inForbid) const {
  inForbid = false;
  const Tile t = TileOf(xy);
  for (const auto& row : Config::TempleHash()) {
    if (!WorldCommon::TempleBelongtoKingdom(kingdom_, *row)) continue;
    if (InForbidArea(t, *row)) inForbid = true;
    if (InFootprint(t, *row)) {
      xy = GameUtils::EncodeLocation(row->X, row->Y);
      return row->Id;
    }
  }
  return std::nullopt;
}

// Finds the key under which the element covering a tile is stored. For 100200 it tries that key
// first, then 101200, 100201 and 101201 for a two by two element; with no match the tile itself
// comes back.
int WorldSceneLogic::GetElementXy(int xy) const {
  if (infoDict_.contains(xy)) return xy;
  const Tile t = TileOf(xy);
  const auto is4At = [this](int at) {
    const auto found = infoDict_.find(at);
    return found != infoDict_.end() && Is4GridInfo(&found->second);
  };
  // The guards keep the search on the map: past the last y, adding 1 would no longer mean the next
  // tile in the same column.
  if (t.x < MAX_POS && is4At(xy + 1000)) return xy + 1000;
  if (t.y < MAX_POS && is4At(xy + 1)) return xy + 1;
  if (t.x < MAX_POS && t.y < MAX_POS && is4At(xy + 1001)) return xy + 1001;
  return xy;
}

bool WorldSceneLogic::IsTempleForbid(int xy) const {
  const Tile t = TileOf(xy);
  return std::ranges::any_of(Config::TempleHash(), [&](const auto& row) {
    return WorldCommon::TempleBelongtoKingdom(kingdom_, *row) && InForbidArea(t, *row);
  });
}

bool WorldSceneLogic::IsTempleSpecial(int xy) const {
  const Tile t = TileOf(xy);
  return std::ranges::any_of(Config::TempleHash(),
                             [&](const auto& row) { return InSpecialArea(t, *row); });
}

// A square around tile (500, 500), sized by the row found under one less than DangerAreaMinLevel.
// A border length of 100 covers 400 to 600 on both axes; a missing row or a length of 0 means no
// danger area.
bool WorldSceneLogic::IsDangerArea(int xy) const {
  const auto row =
      Config::ResourceDistributionList().Find(Config::Constants().DangerAreaMinLevel - 1);
  const int h = row ? row->OuterBorderLength : 0;
  if (h <= 0) return false;
  const Tile t = TileOf(xy);
  return 500 - h <= t.x && t.x <= 500 + h && 500 - h <= t.y && t.y <= 500 + h;
}

bool WorldSceneLogic::IsXyAvailable(int xy) const {
  const int e = GetElementXy(xy);
  if (forbidXys_.contains(e) || IsTempleForbid(e)) return false;
  if (placeMode_ == PlaceMode::UNION_CASTLE && IsTempleSpecial(e)) return false;
  const auto info = infoDict_.find(e);
  if (info == infoDict_.end()) return true;
  // An occupied tile is free only for a transfer, and only if the player's own castle is on it, so
  // a city can move to a place that overlaps its present one.
  if (placeMode_ != PlaceMode::TRANSFER) return false;
  const auto castle = As<proto::WorldCastle>(info->second);
  return castle && castle->uid == Data::User()->uid;
}

bool WorldSceneLogic::IsXyAvailable4Grid(int xy) const {
  // Refuses x = 0 and y = 0, where the block would leave the map: 5000 - 1 is 4999, a tile of
  // another column.
  if (xy < 1000 || xy % 1000 == 0) return false;
  // xy is the corner with the highest x and y, as GetElementXy expects: 100200 also needs 100199,
  // 99200 and 99199.
  return IsXyAvailable(xy) && IsXyAvailable(xy - 1) && IsXyAvailable(xy - 1000) &&
         IsXyAvailable(xy - 1001);
}

}  // namespace torvane::world
