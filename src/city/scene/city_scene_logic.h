// The behaviour that runs the city: it puts a plot or a building on every land, keeps them in step
// with the store, and answers taps. The city's own screens find it with Find<CitySceneLogic>(),
// which is null in other scenes; other features use the port CityScene.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/params.h"
#include "base/routine.h"
#include "engine/node.h"
#include "proto/fwd.h"
#include "ui/ports/city_scene.h"

namespace torvane {
struct TapGesture;
}

namespace torvane::city {

class BuildingControl;
class BuildingInfoWorldView;
class FingerView;
class MenuView;

class CitySceneLogic : public engine::Behaviour, public CityScene {
 public:
  // Taps and the menu (taps.cpp).

  void TapOnLand(engine::Node& plot) override;
  void TapOnBuilding(engine::Node& building, bool menuWasVisible = false) override;
  void TapOnStaticBuilding(engine::Node& building, bool menuWasVisible = false) override;
  void TapOnInfoWorld(BuildingInfoWorldView& view);
  void CreateMenuView(engine::Node& building, Params params);
  bool IsMenuVisible() const override;
  void HideMenu() override;
  // Only if it belongs to the scene object of this name.
  void HideMenu(const std::string& objectName);
  void HideBuildingName();

  // Taps on the scene are ignored while this is set.
  bool ClickInterval = false;

  // Pointing the player to a place (pointing.cpp).

  void GotoBuild(int ownlevel, const std::string& bid, int64_t buildingId = 0,
                 bool onlyShowFinger = false) override;
  void GotoStaticBuild(const std::string& bid) override;

  // Moving a building to another land (moving.cpp).

  void MoveBuilding(int64_t buildingId);
  void EndMoveBuilding() override;
  bool IsMoveBuilding() const { return moveBuildingId_ > 0; }

  // Changes that are already in the store, and previews (building_changes.cpp).

  void BuildingChange(int64_t buildingId) override;
  void BuildingCancel(int64_t buildingId);
  void CastleChangeAppearance() override;
  // Shows a new building of the kind in place of the plot; false if the kind has no model. Without
  // a kind, shows the plot again.
  bool TemporaryAddBuildingObject(const std::string& landId, const std::string& bid = "");
  static bool CanGetModel(const std::string& bid);
  // Shows the castle in an appearance, or plain without one. Without a kind, as it really is again.
  void TemporaryChangeCastleAppearance(const std::string& landId, const std::string& bid = "",
                                       const std::string& appearanceId = "");
  // Shows the appearance's model anew wherever it is shown, now that it has been fetched.
  void CastleAppearanceFetched(const std::string& appearanceId);

  // Marks on the scene's objects (status_marks.cpp).

  void CheckAllBuildingUpdatable();
  void RefreshBuildingState(const std::string& bid) override;
  void SetPowerChestEffect(bool visible) override;
  void stroyLineFlyDragon() override;
  bool OfficerAppointAvailable(proto::CityOfficer::OfficerPosition position) const override;

  Ref<IView> BuildingInfoView(int64_t buildingId) const override;
  Ref<IView> StaticBuildingInfoView(const std::string& bid) const override;
  // The plot or the building on a land.
  Ref<engine::Node> ObjectOnLand(const std::string& landId) const;

 private:
  // The sorting order of the menu and the finger among the world views.
  static constexpr int kOverPanelsOrder = 1000;

  // What the finger of GotoBuild points at, until the next tap.
  struct FingerClick {
    std::string bid;
    int64_t buildingId = 0;
  };

  // city_scene_logic.cpp
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void EnterForTheFirstTime();
  // Each start: the castle's and the battery's levels, and the store.
  void ReportToOutsideServices();
  void RestoreCamera();
  Routine InitCityData();
  Routine InitLater();
  Routine InitCityDataAfterCloud();
  void PlaceLand(const std::string& landId);
  void CheckEverything();
  void InitStaticBuildings();
  void AddLandObject(const std::string& landId);
  Ref<engine::Node> AddBuildingObject(const proto::Building& building);
  Ref<engine::Node> PlaceModel(const proto::Building& building);
  BuildingInfoWorldView& CreateInfoView(engine::Node& object, const std::string& bid,
                                        Params params);
  Ref<BuildingControl> ControlOnLand(const std::string& landId) const;
  Ref<BuildingInfoWorldView> InfoView(int64_t buildingId) const;
  Ref<BuildingInfoWorldView> StaticInfoView(const std::string& bid) const;
  std::vector<Ref<BuildingInfoWorldView>> AllInfoViews() const;
  // While the menu is up, the level badges under it.
  void CoverLevels(bool covered);
  void PanGestureDone(const Params&);
  void ScaleGestureDone(const Params&);

  // taps.cpp
  void TapGestureCallback(const TapGesture& gesture);
  void TapOn(engine::Node& object, bool menuWasVisible);
  bool IsSecondTap(const engine::Node& object, bool menuWasVisible) const;
  Routine OfferToBuild(Ref<engine::Node> plot);

  // pointing.cpp
  void PointToPosition(Vector3 position);
  void HideFinger();
  void OnFingerTimeout();

  // moving.cpp
  void HandleMoveBuilding(const std::string& targetLand);
  void SwapLands(const proto::Building& moved, const std::string& target);
  void FollowModel(const proto::Building& building, engine::Node& model);

  // building_changes.cpp
  void ShowNewBuilding(const proto::Building& building);
  void ShowFinishedBuilding(const proto::Building& building, engine::Node& model);
  Ref<engine::Node> ChangeBuildingObject(const proto::Building& building);
  void RiseFromTheGround(int64_t buildingId, engine::Node& model);

  // status_marks.cpp
  void ObserveData();
  void CheckBuildingStateWhenLazy(const Params&);
  void CheckLandLock();
  void CheckBuildingState();
  void CheckBarracksState();
  void CheckAcademyState();
  void CheckHospitalState();
  void CheckBlackSmithState();
  void CheckAltarState();
  void CheckTreasureTroveState();
  void CheckPubState();
  void SetIdleState(const proto::Building& building, bool idle);
  void SetIdleState(const std::string& bid, bool idle);
  Ref<engine::Node> ModelOf(const proto::Building& building) const;
  void PlaceDragon();

  std::map<std::string, Ref<engine::Node>> landObjectDict_;
  std::map<int64_t, Ref<BuildingInfoWorldView>> buildingInfoViewDict_;
  std::map<std::string, Ref<BuildingInfoWorldView>> staticBuildingInfoViewDict_;
  bool beforeInitDone_ = false;  // behind the clouds, every land has been placed

  Ref<MenuView> menuView_;
  Ref<FingerView> finger_;
  FingerClick fingerClick_;
  Ref<engine::Node> temporaryBuilding_;
  // The castle's preview: its land, kind and appearance.
  std::string previewLand_, previewBid_, previewAppearance_;

  int64_t moveBuildingId_ = 0;
  std::vector<Ref<engine::Node>> moveEffects_;

  // Empty for the egg; none until the perch has been filled.
  std::optional<std::string> currentDragonId_;
};

}  // namespace torvane::city
