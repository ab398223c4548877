// Placement mode: moving the city, or placing an alliance castle or a vortex, by dragging a grid.
#include <deque>
#include <utility>

#include "config/tables/buffs.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/host_login_data.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/item_records.h"
#include "proto/map_elements.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "rules/activity_common.h"
#include "rules/bag_common.h"
#include "rules/building_common.h"
#include "rules/role_hud.h"
#include "rules/world_common.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "world/menu/world_menu_view.h"
#include "world/param_keys.h"
#include "world/scene/world_scene_logic.h"

namespace torvane::world {
namespace {

constexpr Color kGridFree = Color::Rgb(0x3fe06a);
constexpr Color kGridTaken = Color::Rgb(0xf04a3a);
// Counts distinct tiles tried. Away from the edges the rings hold 1, 9, 25, 49, 81 and 121 tiles
// in total, so 120 reaches five tiles out in each direction, less one tile.
constexpr int kSearchLimit = 120;

// EnterPlaceMode shows the plane and ExitPlaceMode hides it; a scene without the node or its child
// is left as it is.
void SetPlaneVisible(bool visible) {
  if (const auto plane = engine::Scenes::Find("Plane")) {
    if (const auto look = plane->Find("look")) look->SetActive(visible);
  }
}

bool HeldOne(const std::string& gid) {
  const auto goods = Data::GoodsByGid(gid);
  return goods && goods->number > 0;
}

// Carries the chosen item and whether the bag holds one, which decides in ConfirmPlacement between
// using it and buying it.
struct TransferGoods {
  std::string gid;
  bool held = false;
};

// The first matching case wins: the battleground pass for a foreign world kingdom, then a novice
// teleport, then the advanced or the kingdom teleport. For a foreign kingdom the advanced one
// serves only while the clash is open and that kingdom takes part.
TransferGoods ChooseTransferGoods(const std::string& kingdom) {
  const auto& ids = Config::GoodsIds();
  const bool otherKingdom = kingdom != Data::City()->kingdom;
  if (otherKingdom && WorldCommon::IsWorldKingdom(kingdom)) {
    return {ids.WorldBattlegroundPassId, HeldOne(ids.WorldBattlegroundPassId)};
  }
  // Chosen only when one is held, so a novice teleport is never put up for purchase; the other
  // items may come back with held false.
  if (RoleCommon::CanUseNoviceTeleport() && HeldOne(ids.NoviceTeleportId)) {
    return {ids.NoviceTeleportId, true};
  }
  std::string gid = ids.AdvanceTeleportId;
  if (otherKingdom &&
      (!ActivityCommon::KingdomClashIsOpen() || !ActivityCommon::KingdomIsAttendWar(kingdom))) {
    gid = ids.KingdomTeleportId;
  }
  return {gid, HeldOne(gid)};
}

}  // namespace

// Tells the player the reason itself before it returns false, so a caller only has to stop.
bool WorldSceneLogic::CanTransferCastle(int xy) const {
  using Troops = proto::Troops;
  // Each troop must be at rest and outside a rally; a single one that is not bars the move.
  for (const auto& troop : Data::Troopss()) {
    if (troop->state != Troops::TroopState::STATE_STAY ||
        troop->task == Troops::TroopTask::TASK_RALLY) {
      ReportNetError(RetCode::TRANSFER_TROOPS_NOT);
      return false;
    }
  }
  const int novice = Config::Constants().NoviceCastleLevel;
  // Only a castle below the novice level is kept out of danger areas: with a limit of 6, level 5
  // is refused and level 6 passes.
  if (BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId) < novice &&
      IsDangerArea(xy)) {
    Alert(MessageKey::WorldScene_noviceTransferTip, {}, novice);
    return false;
  }
  if (InMyKingdom()) return true;
  // Stricter than the loop above: on another kingdom's map even a resting troop bars the move.
  if (!Data::Troopss().empty()) {
    ReportNetError(RetCode::TRANSFER_TROOPS_NOT);
    return false;
  }
  const int now = GameUtils::NowUTC();
  for (const auto& buff : Data::UserBuffTemporaryListByBuffId(Config::BuffIds().ArmyATKRateId)) {
    if (buff->buffType == proto::UserBuffTemporary::BuffType::BUFF_TYPE_FURY &&
        buff->endTime > now) {
      Tips(MessageKey::WorldScene_transferInFury, TIPSICON::ALERT);
      return false;
    }
  }
  return true;
}

// Prepares a movable copy of the city and hands it to EnterPlaceMode. Nothing is sent to the
// server until the player confirms, so the real city is only hidden and ExitPlaceMode can bring it
// back.
void WorldSceneLogic::Transfer(int xy, int goodsNumber) {
  if (!CanTransferCastle(xy)) return;
  if (selectedGrid_) selectedGrid_->SetActive(false);
  const auto city = Data::City();
  if (InMyKingdom()) {
    if (const auto own = ObjectAt(city->xy)) own->SetActive(false);
    RefreshStaticShadow();
  }
  placeMode_ = PlaceMode::TRANSFER;
  std::string key;
  GameObjectPool* pool = nullptr;
  // The assignment inside the condition is intended: an appearance without a pool leaves pool
  // null, and the standard look for the castle's level is used instead, or that of level 1 when no
  // castle building is listed.
  if (!city->castleAppearance.empty() && (pool = CastlePool(city->castleAppearance))) {
    key = city->castleAppearance;
  } else {
    const auto castles = Data::GetBuildingsByBid(Config::BuildingIds().CastleId);
    key = StandardCastleFaceId(castles.empty() ? 1 : castles.front()->level);
    pool = CastlePool(key);
  }
  if (pool) {
    placeObject_ = &pool->New();
    placeObject_->name = Format("{0}_{1}_{2}", WorldTypeName(WorldType::Caslte), city->xy, key);
    LevelInfoVisible(placeObject_.get(), false);
    placeObject_->tag = CASTLE_TAG;
    // The pointer goes onto the copy, which is why ExitPlaceMode has to deal with myPointer_
    // before disposing of it.
    CreateMyPointer(*placeObject_);
    // Taps and drags go through it to the grid beneath.
    placeObject_->SetCollider(std::nullopt);
  }
  EnterPlaceMode(xy, true, goodsNumber);
}

// The mode and the object are set before EnterPlaceMode, which relies on both. The goods number of
// 0 keeps any count off the menu.
void WorldSceneLogic::DeployUnionCastle() {
  const int xy = FindXyForDeploySthInCenter();
  placeMode_ = PlaceMode::UNION_CASTLE;
  placeObject_ = &poolDict_.at(WorldType::UnionCastle).New();
  placeObject_->name = "placeObject";
  placeObject_->SetCollider(std::nullopt);
  EnterPlaceMode(xy, true, 0);
  CameraPosition(Location2Point(xy));
}

void WorldSceneLogic::DeployUnionVortex() {
  const int xy = FindXyForDeploySthInCenter();
  placeMode_ = PlaceMode::UNION_VORTEX;
  placeObject_ = &poolDict_.at(WorldType::Vortex).New();
  placeObject_->name = "placeObject";
  placeObject_->SetCollider(std::nullopt);
  // The vortex stands on a single tile, though its starting place comes from the same search for a
  // 2 x 2 space.
  EnterPlaceMode(xy, false, 0);
  CameraPosition(Location2Point(xy));
}

// Expects placeMode_ and placeObject_ to be set by the caller and returns early without an object.
// It puts the grid under the object, colours it, and leaves the menu for the end of the frame.
void WorldSceneLogic::EnterPlaceMode(int xy, bool is4Grid, int goodsNumber) {
  placementSelected_ = false;
  if (!placeObject_) return;
  SetPlaneVisible(true);
  const Vector3 at = ElementPoint(xy, is4Grid);
  placeObject_->SetPosition(at);
  if (!placeGrid_) placeGrid_ = engine::Instantiate("Prefabs/Map/placegrid");
  // Without the prefab a bare node stands in, so that the position, name and validity of the grid
  // still work.
  if (!placeGrid_) placeGrid_ = &engine::CreateNode("placegrid");
  placeGrid_->SetActive(true);
  // The name is state, not a label: MovePlacement and EndMovePlacement read the grid's size from
  // it, and the tap code recognises the grid by it. Renaming it here means changing them too.
  placeGrid_->name = is4Grid ? "PlaceGrid4" : "PlaceGrid";
  placeGrid_->SetPosition({at.x, 0.2f, at.z});
  placeGrid_->SetLocalScale(is4Grid ? Vector3(19, 1, 19) : Vector3(9, 1, 9));
  placeXy_ = xy;
  CheckPlaceValid(xy, is4Grid);
  transferGoodsNumber_ = goodsNumber;
  engine::AtEndOfFrame({this, [this, xy, at] {
                          // Placement may have ended before this runs, and then there is no object
                          // to anchor a menu to.
                          if (placeMode_ == PlaceMode::NONE || !placeObject_) return;
                          ShowMenu(placeObject_->Position(), {{kXy, xy}, {kKingdom, kingdom_}});
                          if (menuView_ && transferGoodsNumber_ > 0) {
                            menuView_->SetTransferGoodsNumber(transferGoodsNumber_);
                          }
                          (void)at;
                        }});
  RefreshStaticShadow();
}

// Keeps the answer in placeGridValid_ as well as in the tint, so that PlaceGridIsValid need not
// test the tiles again.
void WorldSceneLogic::CheckPlaceValid(int xy, bool is4Grid) {
  if (!placeGrid_) return;
  const bool free = is4Grid ? IsXyAvailable4Grid(xy) : IsXyAvailable(xy);
  placeGridValid_ = free;
  placeGrid_->SetTint(free ? kGridFree : kGridTaken);
}

// Empty means that no grid is out, which is different from a grid on taken ground.
std::optional<bool> WorldSceneLogic::PlaceGridIsValid() const {
  return placeGrid_ ? placeGridValid_ : std::nullopt;
}

// Searches breadth first from the view centre, so nearer rings are tried before farther ones and
// the first free 2 x 2 place is returned.
int WorldSceneLogic::FindXyForDeploySthInCenter() const {
  const Vector2 centre = const_cast<WorldSceneLogic*>(this)->CenterPos();
  const int sx = GetLocation(centre.x, true), sy = GetLocation(centre.y, false);
  const int start = GameUtils::EncodeLocation(sx, sy);
  std::deque<int> queue{start};
  std::set<int> visited;
  while (!queue.empty() && std::ssize(visited) < kSearchLimit) {
    const int xy = queue.front();
    queue.pop_front();
    if (IsXyAvailable4Grid(xy)) return xy;
    // Marked when taken from the queue, not when added, so a tile may wait there several times;
    // the set still counts it once towards the limit.
    visited.insert(xy);
    const Vector2 tile = GameUtils::DecodeLocation(xy);
    const int x = static_cast<int>(tile.x), y = static_cast<int>(tile.y);
    for (int nx = x - 1; nx <= x + 1; ++nx) {
      for (int ny = y - 1; ny <= y + 1; ++ny) {
        if (nx < 1 || nx > MAX_POS || ny < 1 || ny > MAX_POS) continue;
        const int next = GameUtils::EncodeLocation(nx, ny);
        if (!visited.contains(next)) queue.push_back(next);
      }
    }
  }
  // Nothing free near the centre: two tiles on, kept on the map, since a tile past its edge would
  // be sent as a location off the map.
  return GameUtils::EncodeLocation(std::clamp(sx + 2, 1, MAX_POS), sy);
}

// Finds where the finger's ray meets the ground at y = 0. From a height of 100 with a downward
// slope of -0.5, t is 200. It returns false when the drag is not for the grid or the ray misses
// the ground.
bool WorldSceneLogic::TakeDrag(Vector2 screenPoint) {
  if (placeMode_ == PlaceMode::NONE || !placementSelected_) return false;
  const auto camera = engine::Camera::Main();
  const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
  // A ray almost level with the ground would make the division below blow up; a negative t means
  // that the ground lies behind the camera.
  if (std::abs(ray.direction.y) < 1e-6f) return false;
  const float t = -ray.origin.y / ray.direction.y;
  if (t < 0) return false;
  const Vector3 point = ray.origin + t * ray.direction;
  return MovePlacement({point.x, 0, point.z});
}

// The object follows the finger freely while the grid snaps to tiles, so the player sees where it
// would land. placeXy_ and the colour follow the grid.
bool WorldSceneLogic::MovePlacement(Vector3 point) {
  if (!placementSelected_) return false;
  if (placeObject_) placeObject_->SetPosition(point);
  if (!placeGrid_) return true;
  const bool is4 = placeGrid_->name == "PlaceGrid4";
  // The 2 x 2 grid is centred on a corner between tiles, so the point is shifted to the anchor
  // tile: (200, 300) is looked up as (195, 305).
  const int xy = is4 ? Point2Location(point.x - 5, point.z + 5) : Point2Location(point.x, point.z);
  const Vector3 at = ElementPoint(xy, is4);
  placeGrid_->SetPosition({at.x, 0.2f, at.z});
  placeXy_ = xy;
  CheckPlaceValid(xy, is4);
  return true;
}

// Also reached after a pan of the map in placement mode, which EndMovePlacement tells apart from a
// drag of the grid.
void WorldSceneLogic::OnDragEnded() {
  if (placeMode_ != PlaceMode::NONE) EndMovePlacement();
}

void WorldSceneLogic::EndMovePlacement() {
  // Reads and clears the flag in one step; the next drag moves the grid only after a new touch on
  // it.
  const bool dragged = std::exchange(placementSelected_, false);
  menuShown_ = true;
  if (!placeObject_ || !placeGrid_) return;
  // The object gives up its free position and settles on the tile that the grid had snapped to.
  placeObject_->SetPosition(placeGrid_->Position());
  menuAnchor_ = placeGrid_->Position();
  const int xy = Point2Location(placeGrid_->Position().x, placeGrid_->Position().z);
  // The 2 x 2 grid stands on the corner of its anchor tile.
  placeXy_ =
      placeGrid_->name == "PlaceGrid4" ? Point2Location(menuAnchor_.x - 5, menuAnchor_.z + 5) : xy;
  // Set in both cases, so that the stored parameters match the grid even when ShowMenu is not
  // called.
  menuParams_.Set(kXy, placeXy_);
  // A grid dropped near the screen's edge brings the camera along, as a tap does, so that its menu
  // shows whole; a pan of the map itself leaves the camera where the player put it.
  if (dragged) {
    ShowMenu(menuAnchor_, menuParams_);
    if (menuView_ && transferGoodsNumber_ > 0) {
      menuView_->SetTransferGoodsNumber(transferGoodsNumber_);
    }
  }
  RefreshStaticShadow();
}

// The union placements go straight to their commands. Only a city move continues past the switch,
// where the item is chosen and the player is asked first.
void WorldSceneLogic::ConfirmPlacement(int xy, const std::string& kingdom) {
  switch (placeMode_) {
    case PlaceMode::UNION_VORTEX:
      // Once the vortex stands, the command's reply ends placement mode.
      return SendCommand(CommandType::SUMMON_VERTEX, {{kXy, xy}, {kKingdom, kingdom}});
    case PlaceMode::UNION_CASTLE:
      return SendCommand(CommandType::DEPLOY_UNION_CASTLE, {{kXy, xy}, {kKingdom, kingdom}});
    case PlaceMode::NONE:
      return;
    case PlaceMode::TRANSFER:
      break;
  }
  const TransferGoods goods = ChooseTransferGoods(kingdom);
  MessageKey text = MessageKey::Transfer_troopsTip;
  // The warning for a special area has two forms, depending on whether the city's protection is
  // still running.
  if (WorldCommon::IsTempleSpecialAllIn4Grid(xy, kingdom)) {
    text = Data::City()->protectEndTime > GameUtils::NowUTC()
               ? MessageKey::Transfer_invalidProtection
               : MessageKey::Transfer_toSpecialArea;
  }
  // Declining ends placement mode altogether and does not return to dragging.
  const Action no{this, [this] { ExitPlaceMode(); }};
  if (goods.held) {
    Confirm(
        text,
        {this, [this, gid = goods.gid, xy, kingdom] { ConfirmTransfer(gid, xy, kingdom, false); }},
        no);
    return;
  }
  // The price is checked before the question is asked: at a price of 500, 499 diamonds end the
  // placement and 500 go on. An item without a shop entry skips this check.
  if (const auto shop = BagCommon::GetAnyShopItemByGid(goods.gid);
      shop && shop->Price > Data::User()->diamond) {
    ReportNetError(RetCode::DIAMOND_SHORTAGE);
    return ExitPlaceMode();
  }
  Confirm(text,
          {this, [this, gid = goods.gid, xy, kingdom] { ConfirmTransfer(gid, xy, kingdom, true); }},
          no);
}

void WorldSceneLogic::ConfirmTransfer(const std::string& gid, int xy, const std::string& kingdom,
                                      bool buyAndUse) {
  Params params{{kGid, gid}, {kTargetXy, xy}, {kKingdom, kingdom}, {kBuyAndUse, buyAndUse}};
  // A map entered without a host of its own is served by this connection: a move to another
  // server would have no address to go to, and the move would never be made.
  const bool sameServer = kingdom == Data::City()->kingdom || otherKingHost_.empty() ||
                          otherKingHost_ == Inst<HostLoginData>().CurrentHost();
  if (sameServer) return SendCommand(CommandType::TRANSFER, params);
  params.Set(kOtherKingHost, otherKingHost_);
  SendCommand(CommandType::TRANSFER_OTHERKINGHOST, params);
}

// The city is restored first because that step depends on placeMode_, which is cleared right
// after. The condition mirrors the one in Transfer that hid the city.
void WorldSceneLogic::ExitPlaceMode() {
  if (placeMode_ == PlaceMode::TRANSFER && InMyKingdom()) {
    if (const auto own = ObjectAt(Data::City()->xy)) {
      own->SetActive(true);
      CreateMyPointer(*own);
    }
    RefreshStaticShadow();
  }
  placeMode_ = PlaceMode::NONE;
  SetPlaneVisible(false);
  // If the pointer still hangs on the object, it is forgotten before the object goes, so that
  // myPointer_ does not refer to a disposed node.
  if (placeObject_ && placeObject_->Find("mypointer")) myPointer_ = nullptr;
  placeObject_.Dispose();
  placeGrid_.Dispose();
  placeGridValid_.reset();
  // No tile; SyncMenuView passes the same -1 to the menu outside placement.
  placeXy_ = -1;
  HideMenuNow();
}

// Looks only at this one tile: it must not be forbidden or belong to a temple, and no element may
// be recorded on it.
bool WorldSceneLogic::OccupyGridIsAvailable(int xy) const {
  if (forbidXys_.contains(xy) || IsTempleForbid(xy) || IsTempleSpecial(xy)) return false;
  return !infoDict_.contains(xy);
}

}  // namespace torvane::world
