// The behaviour that runs the world map: it asks the server for the tiles around the camera, keeps
// one object per element in view, draws marches and battles, and answers taps and placement. Other
// features use the port WorldScene; the map's own code finds it with Find<WorldSceneLogic>(), which
// is null in other scenes.
//
// A tile (x, y), 1 to 1000 each, is 10 by 10 units centred on (5005 - 10x, 0, 10y - 5005). Cities,
// monsters, alliance castles, temples and trials cover the 2 x 2 block whose tile with the largest
// x and y is their location, and stand on the corner that the block's four tiles share.
//
// Threads: main thread only.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/params.h"
#include "base/ptr.h"
#include "base/routine.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "proto/map.h"
#include "services/game_object_pool.h"
#include "ui/camera/camera_control.h"
#include "ui/ports/life_cycle.h"
#include "ui/ports/world_scene.h"
#include "world/scene/territory_action.h"

namespace torvane {
struct TapGesture;
}

namespace torvane::world {

class FootPrint;
class MarchingTroopsAction;
class UILevelInfo;
class WorldMenuView;

// The kinds of map elements; object names carry the member names as spelled here.
enum class WorldType {
  Caslte = 0,
  WoodMine = 1,
  RockMine = 2,
  IronMine = 3,
  FoodMine = 4,
  DiamondMine = 5,
  Treasure = 6,
  Babarian = 7,
  TroopsOccupy = 8,
  TroopsMarching = 9,
  UnionCastle = 10,
  FootPrint = 11,
  Vortex = 12,
  Monster = 13,
  TroopsOccupyMySelf = 14,
  Trail = 15,
};
std::string_view WorldTypeName(WorldType type);
std::optional<WorldType> WorldTypeFromName(std::string_view name);

enum class PlaceMode { NONE = 0, TRANSFER = 1, UNION_CASTLE = 2, UNION_VORTEX = 3 };

// One record of what stands at a location.
using ElementInfo =
    std::variant<Ptr<proto::WorldCastle>, Ptr<proto::WorldMine>, Ptr<proto::WorldMonster>,
                 Ptr<proto::WorldBarbarian>, Ptr<proto::WorldTreasure>,
                 Ptr<proto::WorldOccupyTroop>, Ptr<proto::WorldUnionCastle>,
                 Ptr<proto::WorldVortex>, Ptr<proto::WorldTemple>, Ptr<proto::WorldTrial>>;

template <class T>
Ptr<T> As(const ElementInfo& info) {
  const auto* held = std::get_if<Ptr<T>>(&info);
  return held ? *held : nullptr;
}

// The element's record as a Params value, for the views that "elementInfo" reaches.
void PutElementInfo(Params& params, const ElementInfo& info);

inline constexpr std::string_view TROOPS_TAG = "MarchingTroops";
inline constexpr std::string_view MONSTER_TAG = "WorldMonster";
inline constexpr std::string_view CASTLE_TAG = "WorldCastle";
inline constexpr std::string_view RESOURCE_TAG = "WorldResource";
inline constexpr std::string_view TREASURE_TAG = "WorldTreasure";
inline constexpr std::string_view BABARIAN_TAG = "WorldBabarian";
inline constexpr std::string_view UNION_CASTLE_TAG = "WorldUnionCastle";
inline constexpr std::string_view UNION_VORTEX_TAG = "WorldVortex";
inline constexpr std::string_view TEMPLE_TAG = "Temple";
inline constexpr std::string_view TRIAL_TAG = "WorldTrial";
inline constexpr std::string_view CASTLE_CLASH_TAG = "WorldCastleClash";
inline constexpr std::string_view TEMPLE_CLASH_TAG = "TempleClash";
inline constexpr std::string_view CASTLE_SIGN_NAME = "castle_sign";
inline constexpr std::string_view protectDragonNameInScene = "protect_dragon";
inline constexpr int POOL_SIZE = 5;
inline constexpr int MAX_POS = 1000;
inline constexpr int RANGE = 14;
// Seconds for which a battle is shown from its start.
inline constexpr int BATTLE_TIME = 8;

class WorldSceneLogic : public engine::Behaviour,
                        public WorldScene,
                        public MapSubscription,
                        public CameraListener {
 public:
  // Coordinates (world_scene_logic.cpp).

  static Vector3 Location2Point(int xy);
  static Vector3 Location2CastlePoint(int xy);
  // The tile coordinate of a scene coordinate, 1..1000.
  static int GetLocation(float coordinate, bool isX);
  static int Point2Location(float x, float z);
  static Vector3 ElementPoint(int xy, bool is4Grid) {
    return is4Grid ? Location2CastlePoint(xy) : Location2Point(xy);
  }

  // The view centre (x, z), which it also records.
  Vector2 CenterPos();
  void SetCenterPos();
  bool InMyKingdom() const;
  bool InWorldKingdom() const;

  // The camera (world_scene_logic.cpp).

  void CameraPosition(int xy, bool clearSelectTroops) override;
  void CameraPosition(Vector3 point);
  void Position2Troops(const proto::MarchingTroops& troop, bool menuTrigger);

  // The port.
  void JumpToMyTroops(const proto::Troops& troops, bool menuTrigger) override;
  const std::string& Kingdom() const override { return kingdom_; }
  // The host that serves the kingdom shown, when it is not the current one.
  const std::string& OtherKingHost() const { return otherKingHost_; }
  void DeployUnionVortex() override;
  void DeployUnionCastle() override;
  bool IsMenuVisible() const override;
  void HideMenu() override;
  std::optional<Request> LastRequest() const override;
  bool IsFirstGetEle() const override { return IsFirstGetEle_; }
  void ReloadFromScratch() override;

  // The window of requested tiles (map_window.cpp).

  void GetMapElements(const Params& = {});
  void RefreshMap();
  void ReloadMapItems();

  // Element objects (element_objects.cpp).

  void RemoveObject(int xy, bool checkBattle);
  Ref<engine::Node> ObjectAt(int xy) const;
  std::optional<ElementInfo> InfoAt(int xy) const;
  const std::map<int, ElementInfo>& Infos() const { return infoDict_; }
  // The border of each alliance's territory that the map shows, with its tiles.
  const std::map<int64_t, Ref<TerritoryAction>>& Territories() const { return territoryDict_; }
  static std::string StandardCastleFaceId(int level);
  // Shows the castle in another look at the city's tile while the appearance views preview one;
  // with level 0 and no appearance, the city as it is again.
  void TemporaryAddCastle(int xy, int level, const std::string& appearance = "") override;

  // Temples and tile tests (temples.cpp).

  bool IsXyAvailable(int xy) const;
  bool IsXyAvailable4Grid(int xy) const;
  bool IsTempleForbid(int xy) const;
  bool IsTempleSpecial(int xy) const;
  bool IsDangerArea(int xy) const;
  int GetElementXy(int xy) const;
  // The temple whose footprint holds the tile, which it moves to the temple's; and whether any
  // temple's forbidden area holds it.
  std::optional<std::string> GetTemple(int& xy, bool& inForbid) const;
  Ref<engine::Node> TempleObject(const std::string& tid) const;

  // Element replies and change pushes (element_replies.cpp).

  void ProcessElementResp(const proto::GetMapElementsResp& resp);
  void MapElementChange(const proto::MapElementNotify& notify);
  void RemoveTerritory(int64_t unionId);

  // Taps (taps.cpp).

  void TapGestureCallback(const TapGesture& gesture);
  void ShowMenu(Vector3 anchor, Params params);
  void HideMenuOnXy(int xy);
  // The tile that the last tap selected, and whether a menu would show there.
  std::optional<int> SelectedXy() const { return selectedXy_; }

  // Marches and battles (troops/).

  Ref<FootPrint> LocateMarchingTroops(const Ptr<proto::MarchingTroops>& troop, bool save);
  void RemoveTroops(int64_t troopId);
  void LocateBattleTroops(const Ptr<proto::WorldBattle>& battle);
  void RemoveBattleTroops(int64_t battleId);
  Ref<FootPrint> TroopLine(int64_t troopId) const;
  // The marches on their way that the map draws, by troop.
  const std::map<int64_t, Ref<FootPrint>>& Marches() const { return troopsFootDict_; }
  Ref<MarchingTroopsAction> BattleGroup(int64_t battleId) const;
  void AddTemporaryTroopEffect(int xy, const std::string& effectId) override;
  void RemoveTemporaryTroopEffect() override;

  // Placement mode (placement.cpp).

  PlaceMode GetPlaceMode() const { return placeMode_; }
  void Transfer(int xy, int goodsNumber) override;
  bool MovePlacement(Vector3 point);
  void EndMovePlacement();
  void ConfirmPlacement(int xy, const std::string& kingdom);
  void ExitPlaceMode() override;
  bool OccupyGridIsAvailable(int xy) const;
  // Whether the grid is green; nullopt without one.
  std::optional<bool> PlaceGridIsValid() const;
  Ref<engine::Node> PlaceGrid() const { return placeGrid_; }
  int PlaceXy() const { return placeXy_; }

 private:
  friend class FootPrint;
  friend class MarchingTroopsAction;

  void Awake() override;
  void Start() override;
  // A drag that begins on the placement grid moves it instead of the camera.
  bool TakeDrag(Vector2 screenPoint) override;
  void OnCameraDragged() override { SetCenterPos(); }
  void OnDragEnded() override;
  void Update() override;
  void OnDestroy() override;

  Routine InitPosition();
  Routine PositionUser();
  Routine InitLater();
  void InitWorldDataAfterCloud();
  void ScaleGestureDone(const Params&);

  // map_window.cpp
  void GetMapElementsNow();
  // Drops every element and march, so that the next window asks for all its tiles.
  void ResetWindow();
  void OnElementReply(const proto::GetMapElementsReq& request,
                      const proto::GetMapElementsResp& reply);
  void CheckRemoveTroops(int centerXy);
  void RemoveTerritorys(int cx, int cy);
  void CheckWorldObjectVisible();
  bool InWindow(int xy) const;

  // element_objects.cpp
  void InitModelName();
  void InitObjectPool();
  void AfterLocateGameObject(engine::Node& go, int xy, WorldType type);
  Ref<engine::Node> LocateGameObject(int xy, WorldType type);
  Ref<engine::Node> LocateCastle(const proto::WorldCastle& castle, bool newAdded);
  void CreateProtect(engine::Node& parent, const std::string& faceId, int protectEndTime,
                     int resourceProtectEndTime, int maintainProtectEndTime, bool greyProtect);
  void InitDragon(engine::Node& parent);
  void TransferEffect(engine::Node& go);
  void CreateMyPointer(engine::Node& go);
  void CreateCastleTopSign(engine::Node& go, const std::string& signId, bool isMyself);
  bool CheckSameUnion(int64_t otherUnionId) const;
  Ref<engine::Node> LocateMine(const proto::WorldMine& mine);
  void CollectingMineObject(engine::Node& go, const proto::WorldMine& mine, WorldType type);
  Ref<engine::Node> LocateMonster(const proto::WorldMonster& monster);
  Ref<engine::Node> LocateSpecialTreasure(int xy);
  void CollectingObject(engine::Node& go, WorldType type, bool isCollecting, bool isDestroyState);
  void LocateTentsByUid(int64_t uid, int xy, bool isNotify);
  void CheckTempleState(engine::Node& temple, proto::WorldTemple::TempleState state);
  Ref<engine::Node> NewMonsterFromPool(const std::string& mid, int xy, bool& isEmpty);
  void RebuildElementWhenDisapear(MarchingTroopsAction& troopsAction);
  GameObjectPool* CastlePool(const std::string& key);
  GameObjectPool* MonsterPool(const std::string& mid);

  // temples.cpp
  void InitTemples();
  Ref<engine::Node> ChangeTemple(engine::Node& old, const std::string& tid, bool clash);
  Ref<engine::Node> BuildTemple(const std::string& tid, bool clash, Vector3 position);
  static bool Is4GridInfo(const ElementInfo* info);

  // element_replies.cpp
  struct Reading;
  void ShowCastle(const Ptr<proto::WorldCastle>& castle, bool newAdded);
  void ShowMine(const Ptr<proto::WorldMine>& mine);
  void ShowMonster(const Ptr<proto::WorldMonster>& monster);
  void ShowBarbarian(const Ptr<proto::WorldBarbarian>& barbarian);
  void ShowTreasure(const Ptr<proto::WorldTreasure>& treasure);
  void ShowUnionCastle(const Ptr<proto::WorldUnionCastle>& castle, bool isPush);
  void ShowVortex(const Ptr<proto::WorldVortex>& vortex, bool withLabel);
  void ShowTemple(const Ptr<proto::WorldTemple>& temple, bool isPush);
  void ShowTerritories(const std::vector<Ptr<proto::WorldUnionTerritory>>& territories,
                       bool isPush);
  void SetLevelInfo(engine::Node* go, int level, bool isMySide, const ElementInfo& info);
  void RefreshStaticShadow();

  // taps.cpp
  void ClickOnElement(int xy);
  void HideMenuNow();
  // The tile menu follows menuShown_, its anchor and, during placement, the grid's tile.
  void SyncMenuView();
  void ShowTroopsMenu(Vector3 position);
  void LevelInfoVisible(engine::Node* object, bool visible);
  void SetBuildingGray(engine::Node& object, bool gray, Action onDone);
  void GetMyBattleResult(const Params& params);
  void ShowMarker(Ref<engine::Node>& marker, std::string_view path, Vector3 position);

  // placement.cpp
  bool CanTransferCastle(int xy) const;
  int FindXyForDeploySthInCenter() const;
  void EnterPlaceMode(int xy, bool is4Grid, int goodsNumber);
  void CheckPlaceValid(int xy, bool is4Grid);
  void ConfirmTransfer(const std::string& gid, int xy, const std::string& kingdom, bool buyAndUse);

  // troops/
  Ref<FootPrint> LocateFootPrint(const Ptr<proto::MarchingTroops>& troop, bool save);

  Vector2 focusPositionOffset_{-64, 112};
  Ref<engine::Node> selectedGrid_, selectedCircle_, myPointer_;
  Ref<engine::Node> selectedMapBuilding_;
  std::optional<int> selectedXy_;
  bool menuShown_ = false;
  Ref<WorldMenuView> menuView_;
  Vector3 menuAnchor_{0};
  Params menuParams_;

  std::map<int, Ref<engine::Node>> elementDict_;
  std::map<int, ElementInfo> infoDict_;
  std::map<int64_t, Ref<FootPrint>> troopsFootDict_;
  std::map<int64_t, Ref<MarchingTroopsAction>> battleTroopsDict_;
  std::map<int64_t, int> unionCastleXyDict_;
  std::map<int64_t, Ref<TerritoryAction>> territoryDict_;
  std::map<WorldType, GameObjectPool> poolDict_, poolSpecialDict_;
  std::map<std::string, GameObjectPool> monsterPoolDict_, castlePoolDict_;
  std::map<WorldType, std::string> modelNameDict_;
  std::map<std::string, Ref<engine::Node>> templeDict_;
  bool templesBuilt_ = false;
  // The appearance each city was asked to show in, beside its object's name.
  std::map<int, std::string> requestedFace_;

  PlaceMode placeMode_ = PlaceMode::NONE;
  Ref<engine::Node> placeObject_, placeGrid_;
  bool placementSelected_ = false;
  int placeXy_ = -1;
  std::optional<bool> placeGridValid_;
  int transferGoodsNumber_ = 0;

  Ref<engine::Node> selectedTroopsObject_;
  bool jumpToTroopsMenuShow_ = false;
  Ref<engine::Node> temporaryCastle_;
  Vector2 lastPos_{-1000, -1000};
  std::string kingdom_, otherKingHost_;
  std::set<int> forbidXys_;
  float timeElapse_ = 0;
  Vector3 cameraPos_{0};
  bool IsFirstGetEle_ = true;
  std::optional<proto::GetMapElementsReq> lastReq_;
  // A reply came with an error: the next window request asks for every tile.
  bool windowUnanswered_ = false;
  Ref<FootPrint> fakeTroop_;
  bool positionDone_ = false;
  bool terrainReady_ = false;
};

// The castle levels at which the standard castle's model changes.
inline constexpr int castleChangeLevels[] = {0, 7, 13, 19, 25};

}  // namespace torvane::world
