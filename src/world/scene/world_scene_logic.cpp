// The scene's life cycle, its coordinates and its camera.
#include "world/scene/world_scene_logic.h"

#include "world/param_keys.h"

#include <cmath>

#include "base/log.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "net/network_manager.h"
#include "proto/city_records.h"
#include "proto/map_elements.h"
#include "proto/user_records.h"
#include "ui/camera/camera_control.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/gestures.h"
#include "ui/scene_overlays.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "world/terrain/map_data.h"
#include "world/troops/foot_print.h"
#include "world/watchtower/troop_jumps.h"

namespace torvane::world {
namespace {

// Where the camera stands reads back as this point: a little further than the offset it is placed
// by, so that a camera placed over a tile's centre still reads that tile.
constexpr Vector2 kCenterReadOffset{65.6f, -113.5f};
// World units; ten is the width of one tile, the step by which GetLocation divides.
constexpr float kTerrainCatchUpX = 10;
constexpr float kTerrainCatchUpHeight = 1;

// Indexed by the value of WorldType, so the order must follow the enum. InitLater matches these
// spellings against the names of scene objects, so a changed spelling must change there too.
constexpr std::string_view kWorldTypeNames[] = {
    "Caslte",   "WoodMine", "RockMine",           "IronMine",       "FoodMine",    "DiamondMine",
    "Treasure", "Babarian", "TroopsOccupy",       "TroopsMarching", "UnionCastle", "FootPrint",
    "Vortex",   "Monster",  "TroopsOccupyMySelf", "Trail"};

}  // namespace

std::string_view WorldTypeName(WorldType type) { return kWorldTypeNames[static_cast<int>(type)]; }

// Exact match only: "Trail" gives the type with value 15, an unknown name gives none.
std::optional<WorldType> WorldTypeFromName(std::string_view name) {
  for (int i = 0; i < std::ssize(kWorldTypeNames); ++i) {
    if (kWorldTypeNames[i] == name) return static_cast<WorldType>(i);
  }
  return std::nullopt;
}

// Visiting the variant stores the concrete record under kElementInfo, not the variant, so a reader
// must ask for the record's own type.
void PutElementInfo(Params& params, const ElementInfo& info) {
  std::visit([&](const auto& record) { params.Set(kElementInfo, Params::Value(record)); }, info);
}

// Coordinates.

Vector3 WorldSceneLogic::Location2Point(int xy) { return GameUtils::Location2Point(xy, false); }

Vector3 WorldSceneLogic::Location2CastlePoint(int xy) {
  return GameUtils::Location2Point(xy, true);
}

// World x runs against tile x, hence the sign change, while z runs with tile y. A z of 0 gives
// 5000 / 10 + 1 = 501, and an x of 4995 gives tile 1. Points off the map are clamped to its edge
// tiles.
int WorldSceneLogic::GetLocation(float coordinate, bool isX) {
  const float t = (isX ? -coordinate : coordinate) + 5000;
  const int tile = static_cast<int>(t / 10) + 1;
  return std::clamp(tile, 1, MAX_POS);
}

int WorldSceneLogic::Point2Location(float x, float z) {
  return GameUtils::EncodeLocation(GetLocation(x, true), GetLocation(z, false));
}

// More than a getter: it also stores the camera's position in cameraPos_, against which Update
// measures how far the camera has moved.
Vector2 WorldSceneLogic::CenterPos() {
  cameraPos_ = engine::Camera::Main()->GetNode().Position();
  return {cameraPos_.x + kCenterReadOffset.x, cameraPos_.z + kCenterReadOffset.y};
}

void WorldSceneLogic::SetCenterPos() {
  const Vector2 centre = CenterPos();
  SendNotifiaction(NotificationType::SET_CENTER_POS, {{kXy, Point2Location(centre.x, centre.y)}});
}

bool WorldSceneLogic::InMyKingdom() const { return kingdom_ == Data::City()->kingdom; }

bool WorldSceneLogic::InWorldKingdom() const {
  return kingdom_ == Config::Constants().WorldBattleKingdom;
}

// The life cycle.

void WorldSceneLogic::Awake() {
  Provide<WorldScene>(this);
  Provide<WorldSceneLogic>(this);
  Provide<MapSubscription>(this);
  InitModelName();
  InitObjectPool();
  auto& hub = Inst<GameNotification>();
  // Each observer added here or in Start has its removal in OnDestroy; a new one needs the same.
  hub.AddObserver(NotificationType::PAN_GESTURE_DONE, {this, &WorldSceneLogic::GetMapElements});
  hub.AddObserver(NotificationType::MY_BATTLE_RESULT, {this, &WorldSceneLogic::GetMyBattleResult});
}

void WorldSceneLogic::Start() {
  const auto& params = Inst<WorldParams>();
  LogDebug("world params: kingdom {0}, xy {1}, transferDone {2}, deploy {3} {4}", params.kingdom,
           params.xy, params.transferDone, params.deployUnionCaslte, params.deployUnionVortex);
  Inst<GameNotification>().AddObserver(NotificationType::SCALE_GESTURE_DONE,
                                       {this, &WorldSceneLogic::ScaleGestureDone});
  Inst<GestureManager>().TapCallback({this, &WorldSceneLogic::TapGestureCallback});
  if (const auto camera = Find<CameraControl>()) camera->listener = this;
  MapData::Inst().Reset();
  // Called for its side effect alone: it gives cameraPos_ a first value.
  CenterPos();
  // Two separate routines: InitPosition may wait many frames for the server while InitLater waits
  // for the map's trees.
  StartRoutine(InitPosition());
  StartRoutine(InitLater());
  // ScaleGestureDone saves this value; 0 or less counts as nothing saved and leaves the camera's
  // own view.
  if (const float fov = Inst<LocalCache>().WorldFieldOfView; fov > 0) {
    if (const auto camera = Find<CameraControl>()) camera->SetFieldOfView(fov);
    ResetWorldUIPosition();
    RefreshStaticShadow();
  }
  RestoreAllUI();
  ClearConfirmUI();
  Inst<Connection>().EnableHeart();
  GameTips::EnableTip();
}

void WorldSceneLogic::OnDestroy() {
  // Asks only for instances that already exist, so that teardown doesn't create them anew.
  if (auto* const hub = InstIfMade<GameNotification>()) {
    hub->RemoveObserver({this, &WorldSceneLogic::GetMapElements});
    hub->RemoveObserver({this, &WorldSceneLogic::ScaleGestureDone});
    hub->RemoveObserver({this, &WorldSceneLogic::GetMyBattleResult});
  }
  if (auto* const gestures = InstIfMade<GestureManager>()) gestures->RemoveCallbacks();
  // Runs last and keeps the exception in, so a failure in the UI can't stop the observers and
  // callbacks from being removed.
  try {
    DestroyAllUI();
  } catch (const std::exception& error) {
    LogError("DestroyAllUI error:{0}", error.what());
  }
}

// Settles which kingdom and tile the scene opens on: the place asked for in WorldParams, or the
// player's own city when its xy is negative. A request without a kingdom means the city's kingdom.
Routine WorldSceneLogic::InitPosition() {
  auto& params = Inst<WorldParams>();
  // Must be copied before params is reset below, which would wipe it.
  otherKingHost_ = params.otherKingHost;
  const auto city = Data::City();
  int target = 0;
  if (params.xy >= 0) {
    target = params.xy;
    kingdom_ = params.kingdom.empty() ? city->kingdom : params.kingdom;
    params = {};
  } else {
    target = city->xy;
    kingdom_ = city->kingdom;
  }
  LogDebug("world map of kingdom {0}, the city's kingdom {1}", kingdom_, city->kingdom);
  const bool destroyed = Data::WallState()->state == proto::WallState::StateType::STATE_DESTROYED;
  // A new place is sought only when the player's own kingdom is on view. A city with no kingdom
  // passes too, since kingdom_ was then set to the same empty name.
  if (InMyKingdom() && (city->kingdom.empty() || city->xy == 0 || destroyed)) {
    co_await PositionUser();
    // Fetched again, because city was read before the wait and the reply brings a new place.
    target = Data::City()->xy;
    kingdom_ = Data::City()->kingdom;
  }
  // Comes last because it also requests map elements, which needs the final kingdom and target.
  CameraPosition(Location2Point(target));
}

// The city was destroyed or has no place: the server gives it a new one.
Routine WorldSceneLogic::PositionUser() {
  CloseAll();
  Inst<WorldParams>() = {.kingdom = Data::City()->kingdom, .xy = kOwnCityXy, .transferDone = true};
  // Must be cleared before the request goes out, as the reply sets it and the loop at the end
  // waits for it.
  positionDone_ = false;
  // A failed reply still ends the wait, but says why first.
  const auto send = [this] {
    Inst<NetworkManager>().HandleProcessAnyCode<proto::CommonResp>(
        this, MsgId::ID_POSITION_USER, proto::PositionUserReq{},
        [this](const proto::CommonResp& reply) {
          if (reply.code != RetCode::SUCCESS) ReportNetError(reply.code);
          positionDone_ = true;
          Inst<LocalCache>().ShowedBeatedUITip = false;
        });
  };
  const bool destroyed = Data::WallState()->state == proto::WallState::StateType::STATE_DESTROYED;
  // The tip is for a destroyed city whose owner hasn't seen it yet; otherwise the request goes at
  // once. The tip has no close button because only confirming it sends the request that ends the
  // wait.
  if (Inst<LocalCache>().ShowedBeatedUITip || !destroyed) {
    send();
  } else {
    ConfirmTip(LocaleText(LocaleKey::World_beatedToFly), {this, send}, /*hideCloseButton=*/true);
  }
  while (!positionDone_) co_await engine::NextFrame();
}

Routine WorldSceneLogic::InitLater() {
  co_await engine::EndOfFrame();
  while (!MapData::Inst().IsReadMapTree()) co_await engine::NextFrame();
  // The temples are built when the cloud view calls back; this routine doesn't wait for that and
  // goes on to the terrain.
  if (UICloudVorleLoad::Exist()) {
    UICloudVorleLoad::Inst().Open({this, [this] { InitWorldDataAfterCloud(); }});
  } else {
    InitWorldDataAfterCloud();
  }
  // The terrain has waited for its files; now it is drawn once for where the camera is.
  terrainReady_ = true;
  // Also resets cameraPos_, so Update measures from the place drawn here. World coordinates stay
  // within about 5000 either way, so they fit in 16 bits.
  const Vector2 centre = CenterPos();
  MapData::Inst().CreateLand(static_cast<int16_t>(centre.x), static_cast<int16_t>(centre.y), true,
                             InWorldKingdom());
  MapData::Inst().CreateTree(static_cast<int16_t>(centre.x), static_cast<int16_t>(centre.y));
  // Elements may have arrived before the trees existed, so the trees under them are hidden now.
  for (const auto& [xy, object] : elementDict_) {
    if (!object) continue;
    // The type is the part of the name before the first underscore; a name that matches no type is
    // treated as a one-tile element.
    const auto type = WorldTypeFromName(Split(object->name, '_').front());
    const bool is4 = type == WorldType::Caslte || type == WorldType::UnionCastle ||
                     type == WorldType::Trail || type == WorldType::Monster;
    // Half the width of what the element covers: 5 for one tile of 10 units, 10 for two.
    MapData::Inst().TreeVisible(ElementPoint(xy, is4), is4 ? 10 : 5, false);
  }
  SetCenterPos();
}

void WorldSceneLogic::InitWorldDataAfterCloud() { InitTemples(); }

void WorldSceneLogic::ScaleGestureDone(const Params&) {
  if (const auto camera = Find<CameraControl>()) {
    Inst<LocalCache>().WorldFieldOfView = camera->NormalFov();
  }
  RefreshStaticShadow();
}

void WorldSceneLogic::Update() {
  const Vector3 camera = engine::Camera::Main()->GetNode().Position();
  if (terrainReady_ && (std::abs(camera.x - cameraPos_.x) > kTerrainCatchUpX ||
                        std::abs(camera.y - cameraPos_.y) > kTerrainCatchUpHeight)) {
    MapData::Inst().CreateLand(static_cast<int16_t>(camera.x + kCenterReadOffset.x),
                               static_cast<int16_t>(camera.z + kCenterReadOffset.y), false,
                               InWorldKingdom());
  }
  // While a troop is selected the camera is moved onto it each frame, and an open menu moves with
  // it.
  if (selectedTroopsObject_) {
    const Vector3 at = selectedTroopsObject_->Position();
    // The flag asks for the menu once; clearing it keeps a menu the player closes from opening
    // again next frame.
    if (!menuShown_ && jumpToTroopsMenuShow_) {
      ShowTroopsMenu(at);
      jumpToTroopsMenuShow_ = false;
    }
    if (menuShown_) menuAnchor_ = at;
    CameraPosition(at);
  } else if (menuShown_ && menuParams_.Get(kIsTroop)) {
    HideMenuNow();
  }
  SyncMenuView();
  timeElapse_ += engine::Time::DeltaTime();
  if (timeElapse_ > 1) {
    CheckWorldObjectVisible();
    timeElapse_ = 0;
  }
  // Walks a copy, so that a line which changes troopsFootDict_ during CheckActive can't break the
  // loop.
  for (const auto& [id, line] : std::map(troopsFootDict_)) {
    if (line) line->CheckActive();
  }
}

// The camera.

void WorldSceneLogic::CameraPosition(Vector3 point) {
  auto& camera = engine::Camera::Main()->GetNode();
  const Vector3 now = camera.Position();
  // Keeps the camera's height, so a jump doesn't change the zoom. The offset places the camera so
  // that it looks at the point instead of standing over it.
  camera.SetPosition({point.x + focusPositionOffset_.x, now.y, point.z + focusPositionOffset_.y});
  ResetWorldUIPosition();
  GetMapElements();
}

void WorldSceneLogic::CameraPosition(int xy, bool clearSelectTroops) {
  // Without this, Update would pull the camera back to the selected troop on the next frame.
  if (clearSelectTroops) selectedTroopsObject_ = nullptr;
  CameraPosition(Location2Point(xy));
}

// A staying troop is shown at its target and one just out of battle at its xy, both as fixed
// points; any other is followed through its model on the march line.
void WorldSceneLogic::Position2Troops(const proto::MarchingTroops& troop, bool menuTrigger) {
  using State = proto::MarchingTroops::TroopState;
  if (troop.state == State::STATE_STAY) {
    return CameraPosition(ElementPoint(troop.targetXy, troop.target4Grid));
  }
  // A battleStartTime of 0 means no battle; a battle that began exactly BATTLE_TIME ago still
  // counts.
  if (troop.state == State::STATE_RETURN && troop.battleStartTime > 0 &&
      GameUtils::NowUTC() - troop.battleStartTime <= BATTLE_TIME) {
    return CameraPosition(ElementPoint(troop.xy, troop.source4Grid));
  }
  const auto line = LocateFootPrint(MakePtr<proto::MarchingTroops>(troop), true);
  const auto model = line ? line->GetOrAddTroops(MakePtr<proto::MarchingTroops>(troop)) : nullptr;
  // Without a line or a model the camera and the present selection stay as they are.
  if (!model) return;
  // From here on Update follows the model; the flag lets it open the menu if the call below
  // hasn't.
  selectedTroopsObject_ = model;
  jumpToTroopsMenuShow_ = menuTrigger;
  CameraPosition(model->Position());
  if (menuTrigger) ShowTroopsMenu(model->Position());
}

void WorldSceneLogic::JumpToMyTroops(const proto::Troops& troops, bool menuTrigger) {
  WorldCommon::JumpToMyTroops(troops, menuTrigger);
}

// None until a first request has been made; the result is a copy, so it doesn't follow later
// requests.
std::optional<MapSubscription::Request> WorldSceneLogic::LastRequest() const {
  if (!lastReq_) return std::nullopt;
  return Request{.kingdom = lastReq_->kingdom, .centerXy = lastReq_->centerXy};
}

void WorldSceneLogic::ReloadFromScratch() {
  // Set before the reload, so that the reload already runs as a first fetch.
  IsFirstGetEle_ = true;
  ReloadMapItems();
}

}  // namespace torvane::world
