// The window of tiles around the view centre that the server is asked for, and what leaves it.
#include <utility>

#include "base/log.h"
#include "base/text.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "engine/scene.h"
#include "net/network_manager.h"
#include "proto/map_elements.h"
#include "ui/scene_names.h"
#include "world/param_keys.h"
#include "world/scene/world_scene_logic.h"
#include "world/terrain/map_data.h"
#include "world/troops/foot_print.h"

namespace torvane::world {
namespace {

// Both edges count, so the square is 2 * RANGE + 1 tiles a side. It is not cut at the map's edge;
// loops that need real tiles clamp their own bounds.
bool InSquare(int x, int y, int cx, int cy) {
  return cx - RANGE <= x && x <= cx + RANGE && cy - RANGE <= y && y <= cy + RANGE;
}

}  // namespace

// Does nothing while another scene is active; GetMapElementsNow skips that check.
void WorldSceneLogic::GetMapElements(const Params&) {
  if (engine::Scenes::ActiveName() == kWorldScene) GetMapElementsNow();
}

// Works on the difference between two squares: tiles in the new window but not the old are asked
// for, and tiles in the old but not the new are dropped. If the centre moves from x = 100 to 101,
// one new column is requested and one old column removed. Both loops need the old centre, so
// lastPos_ changes only after them.
void WorldSceneLogic::GetMapElementsNow() {
  const Vector2 centre = CenterPos();
  const int cx = GetLocation(centre.x, true), cy = GetLocation(centre.y, false);
  const int c = GameUtils::EncodeLocation(cx, cy);
  SendNotifiaction(NotificationType::SET_CENTER_POS, {{kXy, c}});
  if (terrainReady_) {
    MapData::Inst().CreateLand(static_cast<int16_t>(centre.x), static_cast<int16_t>(centre.y), true,
                               InWorldKingdom());
    MapData::Inst().CreateTree(static_cast<int16_t>(centre.x), static_cast<int16_t>(centre.y));
  }
  // Marches and borders are not tied to a single tile, so they are judged against the new centre
  // here and not by the tile loop below.
  CheckRemoveTroops(c);
  proto::GetMapElementsReq request{.kingdom = kingdom_, .centerXy = c};
  RemoveTerritorys(cx, cy);

  const int px = static_cast<int>(lastPos_.x), py = static_cast<int>(lastPos_.y);
  // After a reply that came with an error, what its tiles hold is unknown: every tile of the
  // window is asked for again, while what stands on the map stays until the answer replaces it.
  const bool askAll = std::exchange(windowUnanswered_, false);
  // Tiles are numbered from 1 to MAX_POS, so near an edge the window is cut short and no location
  // off the map is sent.
  for (int x = std::max(cx - RANGE, 1); x <= std::min(cx + RANGE, MAX_POS); ++x) {
    for (int y = std::max(cy - RANGE, 1); y <= std::min(cy + RANGE, MAX_POS); ++y) {
      if (askAll || !InSquare(x, y, px, py)) {
        request.xys.push_back(GameUtils::EncodeLocation(x, y));
      }
    }
  }
  for (int x = std::max(px - RANGE, 1); x <= std::min(px + RANGE, MAX_POS); ++x) {
    for (int y = std::max(py - RANGE, 1); y <= std::min(py + RANGE, MAX_POS); ++y) {
      if (InSquare(x, y, cx, cy)) continue;
      const int l = GameUtils::EncodeLocation(x, y);
      // This dictionary is keyed by union, not by tile, so the union's id is taken from the record
      // before the tile's object is removed.
      if (const auto info = InfoAt(l)) {
        if (const auto castle = As<proto::WorldUnionCastle>(*info)) {
          unionCastleXyDict_.erase(castle->unionId);
        }
      }
      RemoveObject(l, false);
      forbidXys_.erase(l);
    }
  }
  // The window counts as asked for from here, before any reply. A failed request would therefore
  // never be repeated by itself, which is why OnElementReply sets windowUnanswered_.
  lastPos_ = {static_cast<float>(cx), static_cast<float>(cy)};
  // The ground and what stands on it have moved under the picture of their shadows.
  RefreshStaticShadow();
  // An unmoved centre adds no tiles, so nothing is sent and IsFirstGetEle_ keeps its value for the
  // first real request.
  if (request.xys.empty()) return;
  request.enterMap = IsFirstGetEle_;
  Inst<NetworkManager>().HandleProcessAnyCode<proto::GetMapElementsResp>(
      this, MsgId::ID_GET_MAP_ELEMENTS, request,
      [this, request](const proto::GetMapElementsResp& reply) { OnElementReply(request, reply); });
  IsFirstGetEle_ = false;
}

// Every reply under this id reaches the latest request's handler, so a reply is read against the
// window as it stands now, not against the request that it answers.
void WorldSceneLogic::OnElementReply(const proto::GetMapElementsReq& request,
                                     const proto::GetMapElementsResp& reply) {
  lastReq_ = request;
  if (engine::Scenes::ActiveName() != kWorldScene) return;
  // An error starts no retry; it only marks the window, and the next GetMapElementsNow asks for
  // all of it.
  if (reply.code != RetCode::SUCCESS) {
    LogError("the map's elements came with the code {0}", static_cast<int>(reply.code));
    windowUnanswered_ = true;
    return;
  }
  ProcessElementResp(reply);
}

// Measures against the centre last processed by GetMapElementsNow, not against where the camera is
// at this moment.
bool WorldSceneLogic::InWindow(int xy) const {
  const Vector2 tile = GameUtils::DecodeLocation(xy);
  return InSquare(static_cast<int>(tile.x), static_cast<int>(tile.y), static_cast<int>(lastPos_.x),
                  static_cast<int>(lastPos_.y));
}

// Ids are gathered first and removed afterwards, so that the dictionary is not changed while the
// loop walks it.
void WorldSceneLogic::CheckRemoveTroops(int centerXy) {
  std::vector<int64_t> gone;
  for (const auto& [id, line] : troopsFootDict_) {
    if (line && line->CheckRemoveTroops(centerXy)) gone.push_back(id);
  }
  for (const int64_t id : gone) RemoveTroops(id);
}

// One tile inside the new window is enough to keep a whole border; a border without tiles is
// removed.
void WorldSceneLogic::RemoveTerritorys(int cx, int cy) {
  std::vector<int64_t> gone;
  for (const auto& [unionId, border] : territoryDict_) {
    const bool stays = std::ranges::any_of(border->Xys(), [&](int xy) {
      const Vector2 tile = GameUtils::DecodeLocation(xy);
      return InSquare(static_cast<int>(tile.x), static_cast<int>(tile.y), cx, cy);
    });
    if (!stays) gone.push_back(unionId);
  }
  for (const int64_t unionId : gone) RemoveTerritory(unionId);
}

void WorldSceneLogic::ResetWindow() {
  std::vector<int> locations;
  for (const auto& [xy, info] : infoDict_) locations.push_back(xy);
  for (const int xy : locations) RemoveObject(xy, false);
  std::vector<int64_t> troops;
  for (const auto& [id, line] : troopsFootDict_) troops.push_back(id);
  for (const int64_t id : troops) RemoveTroops(id);
  // A centre far off the map shares no tile with the next window, so the next request covers that
  // window in full.
  lastPos_ = {-1000, 1000};
}

// Unlike ReloadMapItems, which keeps what stands and asks only for what is missing, this empties
// the window first so that every tile is requested anew.
void WorldSceneLogic::RefreshMap() {
  ResetWindow();
  GetMapElements();
}

void WorldSceneLogic::ReloadMapItems() { GetMapElements(); }

// Takes away what has run out by the clock, without word from the server. The comparison is
// strict: an end time of 100 still holds at 100 and lapses at 101. Monsters and barbarians go
// entirely, while castles lose only their effects.
void WorldSceneLogic::CheckWorldObjectVisible() {
  const int now = GameUtils::NowUTC();
  std::vector<int> expired;
  for (const auto& [xy, info] : infoDict_) {
    if (const auto monster = As<proto::WorldMonster>(info)) {
      if (monster->endTime < now) expired.push_back(xy);
    } else if (const auto barbarian = As<proto::WorldBarbarian>(info)) {
      if (barbarian->endTime < now) expired.push_back(xy);
    } else if (const auto castle = As<proto::WorldCastle>(info)) {
      const auto o = ObjectAt(castle->xy);
      if (!o) continue;
      if (castle->protectEndTime < now) {
        if (const auto protect = o->Find("protect")) {
          protect->Dispose();
          if (now < castle->resourceProtectEndTime || now < castle->maintainProtectEndTime) {
            // A castle's name has the form type_xy_key, as Transfer builds it, so the third part
            // is the key of its look. Passing 0 as the first end time leaves only the other two
            // protections to be shown.
            const auto parts = Split(o->name, '_');
            CreateProtect(*o, parts.size() > 2 ? parts[2] : "", 0, castle->resourceProtectEndTime,
                          castle->maintainProtectEndTime, castle->greyProtect);
          }
        }
      }
      // The dragon has no end time of its own and leaves with the resource protection.
      if (castle->resourceProtectEndTime < now) {
        if (const auto child = o->Find("protect_resource")) child->Dispose();
        if (const auto child = o->Find(protectDragonNameInScene)) child->Dispose();
      }
      if (castle->maintainProtectEndTime < now) {
        if (const auto child = o->Find("protect_maintain")) child->Dispose();
      }
      if (castle->fireEndTime < now) {
        if (const auto child = o->Find("fire")) child->Dispose();
      }
    }
  }
  // Removal waits for the end of the walk over infoDict_.
  for (const int xy : expired) RemoveObject(xy, false);
}

}  // namespace torvane::world
