// The start of the scene, and the objects that stand on its lands.
#include "city/scene/city_scene_logic.h"

#include "base/log.h"
#include "city/buildings/status_panel.h"
#include "city/castle/castle_common.h"
#include "city/param_keys.h"
#include "city/scene/building_control.h"
#include "city/scene/building_models.h"
#include "config/tables/buildings.h"
#include "core/game_notification.h"
#include "core/log_manager.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "rules/building_common.h"
#include "services/analytics_service.h"
#include "services/icon_manager.h"
#include "services/prefab_manager.h"
#include "services/purchase_manager.h"
#include "ui/camera/camera_control.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/gestures.h"
#include "ui/param_keys.h"
#include "ui/ports/guide.h"
#include "ui/scene_overlays.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::city {
namespace {

// Of two records on one land, the later.
Ptr<proto::Building> BuildingOn(const std::string& landId) {
  Ptr<proto::Building> found;
  for (const auto& building : Data::Buildings()) {
    // There is no early exit, so that a later record on the same land replaces an earlier one.
    if (building->land == landId) found = building;
  }
  return found;
}

void RemoveDefaultBuildings() {
  for (auto& placeholder : engine::Scenes::FindAllWithTag("DefaultBuilding")) placeholder.Dispose();
}

void AnnounceLandsPlaced() {
  SendNotifiaction(NotificationType::CHECK_FORCE_GUIDE,
                   {{kSceneName, engine::Scenes::ActiveName()}});
}

}  // namespace

void CitySceneLogic::Awake() {
  // Registered under the interface and under the class itself, as LoadCastleAppearance looks up
  // the class when a download ends.
  Provide<CityScene>(this);
  Provide<CitySceneLogic>(this);
  IconManager::inst().DoInit();
}

void CitySceneLogic::Start() {
  // Reading the flag also clears it, so coming back to the city later skips the first-time steps.
  if (std::exchange(Inst<CityParams>().isFirstEnter, false)) EnterForTheFirstTime();

  auto& hub = Inst<GameNotification>();
  hub.AddObserver(NotificationType::PAN_GESTURE_DONE, {this, &CitySceneLogic::PanGestureDone});
  hub.AddObserver(NotificationType::SCALE_GESTURE_DONE, {this, &CitySceneLogic::ScaleGestureDone});
  ObserveData();
  Inst<GestureManager>().TapCallback({this, &CitySceneLogic::TapGestureCallback});

  InitStaticBuildings();
  RemoveDefaultBuildings();
  // Behind the clouds the lands are placed over many frames while a second routine opens the
  // clouds. Without them nothing would hide a half-built city, so everything is placed and checked
  // within this call.
  if (UICloudVorleLoad::Exist()) {
    StartRoutine(InitCityData());
    StartRoutine(InitLater());
  } else {
    for (const auto& landId : Config::LandHash().Keys()) PlaceLand(landId);
    AnnounceLandsPlaced();
    CheckEverything();
  }
  // With the clouds no land has been placed yet, as InitCityData begins by waiting a frame; the
  // panels that exist by now are those of the fixed buildings.
  RestoreCamera();

  RestoreAllUI();
  GameTips::EnableTip();
  ClearConfirmUI();
  Inst<Connection>().EnableHeart();
  ReportToOutsideServices();
}

void CitySceneLogic::EnterForTheFirstTime() {
  Inst<AnalyticsService>().FB_ActivateApp();
  CloseAll();
  Inst<LogManager>().CheckLoginPoint(LogManager::CPTYPE_FIRST_ENTER_CITY_SCENE);
  if (const auto guide = Find<GuidePort>()) guide->InitGuide();
}

void CitySceneLogic::ReportToOutsideServices() {
  Inst<AnalyticsService>().Tq_castleLevel(BuildingCommon::CastleLevel());
  if (const auto purchases = Inst<GameSystem>().GetManager<PurchaseManager>()) purchases->Init();
  const auto batteries = Data::GetBuildingsByBid(Config::BuildingIds().BatteryId);
  if (!batteries.empty()) Inst<AnalyticsService>().Tq_turret_level_upto(batteries.front()->level);
}

void CitySceneLogic::OnDestroy() {
  // The callbacks point at this object and must not outlive it. InstIfMade keeps the manager from
  // being created just to be told so.
  if (auto* const gestures = InstIfMade<GestureManager>()) gestures->RemoveCallbacks();
  Guarded([] { DestroyAllUI(); });
}

void CitySceneLogic::RestoreCamera() {
  const auto& cache = Inst<LocalCache>();
  const auto camera = Find<CameraControl>();
  // A zero position and a zero field of view both stand for nothing saved, and leave the camera as
  // the scene has it.
  if (cache.CityCameraPosition != Vector3(0)) {
    camera->GetNode().SetPosition(cache.CityCameraPosition);
  }
  if (cache.CityFieldOfView > 0) {
    camera->SetFieldOfView(cache.CityFieldOfView);
    // A restored field of view has the same consequences as a pinch by the player: the panels'
    // scale and the static shadows have to follow.
    ScaleGestureDone({});
  }
  ResetWorldUIPosition();
}

// One building a frame, so that the clouds keep moving.
Routine CitySceneLogic::InitCityData() {
  co_await engine::NextFrame();
  // The keys are held in a list of the routine's own, since the loop goes on over many frames.
  const std::vector<std::string> lands = Config::LandHash().Keys();
  for (const auto& landId : lands) {
    PlaceLand(landId);
    // Only lands with a building cost a frame. With 12 buildings on 30 lands the loop waits 12
    // times, and the free plots are added along the way.
    if (BuildingOn(landId)) co_await engine::NextFrame();
  }
  AnnounceLandsPlaced();
  // Set last, because InitCityDataAfterCloud takes it as the sign that every land has its object.
  beforeInitDone_ = true;
}

Routine CitySceneLogic::InitLater() {
  co_await engine::EndOfFrame();
  // The check of the city starts from the clouds' callback, not from here, as the clouds and the
  // placing can finish in either order.
  UICloudVorleLoad::Inst().Open({this, [this] { StartRoutine(InitCityDataAfterCloud()); }});
}

// Waits for the slower of the two: it is started by the clouds and then held until the lands are
// placed. The locks and upgrade marks need all objects to be there.
Routine CitySceneLogic::InitCityDataAfterCloud() {
  while (!beforeInitDone_) co_await engine::NextFrame();
  CheckEverything();
}

void CitySceneLogic::CheckEverything() {
  CheckLandLock();
  CheckAllBuildingUpdatable();
  CheckBuildingState();
  SendNotifiaction(NotificationType::REFRESH_STATIC_SHADOW);
}

void CitySceneLogic::PlaceLand(const std::string& landId) {
  if (const auto building = BuildingOn(landId)) {
    AddBuildingObject(*building);
  } else {
    AddLandObject(landId);
  }
}

void CitySceneLogic::AddLandObject(const std::string& landId) {
  // A land's allowed buildings are compared as a whole with each resource kind, so a plot counts
  // as a field only if that one id is all it allows.
  const bool isField = IsResourceBuilding(Config::LandHash()[landId]->AllowBuildings);
  const auto plot = PrefabManager::GetBuilding(isField ? "resLand" : "land");
  plot->SetPosition(LandPosition(landId));
  plot->name = LandName(landId);
  // BuildingChange tells a plot from a building by this tag, and so knows whether a building is
  // new.
  plot->tag = LAND_TAG;
  plot->AddComponent<LandControl>();
  // Nothing is disposed of here, unlike in PlaceModel, so this is meant for a land that holds no
  // object yet.
  landObjectDict_[landId] = plot;
}

// What stood on the land goes only once the model has loaded.
Ref<engine::Node> CitySceneLogic::PlaceModel(const proto::Building& building) {
  // A copy, because a castle with a look of its own gets another badge offset below.
  LocalBuildingConfig config = LocalConfigOf(building.bid);
  Ref<engine::Node> model;
  if (building.bid == Config::BuildingIds().CastleId) {
    model = LoadCastleAppearance(Data::City()->castleAppearance);
  }
  // Such a look is the same at every level and has its own fixed position. Its single badge offset
  // serves all levels, since BuildingControl falls back on the first one.
  if (model) {
    model->SetPosition(CASTLE_APPEARANCE_POSSITION);
    config.LevelTextOffsetArray = {CASLTE_APPEARANCE_LEVEL_POSITION};
  } else if ((model = LoadBuildingModel(building.bid, building.level))) {
    model->SetPosition(LandPosition(building.land));
  } else {
    LogError("building is null,bid:{0}", building.bid);
    // Nothing has been changed up to here, so after a failed load the land keeps its old object,
    // name and decoration.
    return nullptr;
  }

  // Puts the new model in the dictionary and disposes of the one it replaces, be it a plot or an
  // older model. On a land without an entry the old value is empty and there is nothing to remove.
  std::exchange(landObjectDict_[building.land], model).Dispose();
  model->name = BuildingName(building.id);
  model->tag = BUILDING_TAG;
  auto& control = model->AddComponent<BuildingControl>();
  // Init has to come first: the badge and the marker are placed when they are made, by the offsets
  // it stores.
  control.Init(building.bid, config.LevelTextOffsetArray, config.UpgradingOffset);
  control.SetLevel(building.level);
  control.UpgradingVisible(building.state == proto::Building::BuildingState::STATE_UPGRADING);
  CreateBuildingAssets(building.land, building.bid, building.level);
  return model;
}

Ref<engine::Node> CitySceneLogic::AddBuildingObject(const proto::Building& building) {
  const auto model = PlaceModel(building);
  if (!model) return nullptr;
  // A building gets one panel, so an earlier one under the same id goes before the new one is
  // made. If the model fails to load, the earlier panel is left alone.
  buildingInfoViewDict_[building.id].Dispose();
  buildingInfoViewDict_[building.id] =
      &CreateInfoView(*model, building.bid, {{kBuildingId, building.id}});
  return model;
}

void CitySceneLogic::InitStaticBuildings() {
  for (engine::Node* object : engine::Scenes::Roots()) {
    const std::string bid = StaticBuildingKind(object->name).value_or("");
    if (bid.empty()) continue;
    // The new name carries the kind after its prefix, where Bid can read it back from the object.
    object->name = StaticBuildingName(bid);
    object->tag = STATIC_BUILDING_TAG;
    // Init is not called, and no level is set, so a fixed building has no badge.
    object->AddComponent<BuildingControl>();
    // Only a model with a child of this name gets the moving guard.
    if (const auto soldier = object->Find("soldier")) soldier->AddComponent<HiddenCaveSoldier>();
    staticBuildingInfoViewDict_[bid] = &CreateInfoView(*object, bid, {{kBid, bid}});
  }
  PlaceDragon();
}

// Both kinds of panel are made here and differ only in the parameters, which name the building by
// its id or by its kind.
BuildingInfoWorldView& CitySceneLogic::CreateInfoView(engine::Node& object, const std::string& bid,
                                                      Params params) {
  auto& view = CreateWorldUI<BuildingInfoWorldView>(object.Position(), params);
  view.SetNameVisible(false);
  view.BuildingObject = &object;
  view.SetBuildingHeight(BuildingHeightOf(bid));
  return view;
}

Ref<engine::Node> CitySceneLogic::ObjectOnLand(const std::string& landId) const {
  // A search instead of the index operator, which would add an empty entry for each unknown land.
  // The lookups below do the same.
  const auto found = landObjectDict_.find(landId);
  return found == landObjectDict_.end() ? nullptr : found->second;
}

Ref<BuildingControl> CitySceneLogic::ControlOnLand(const std::string& landId) const {
  const auto object = ObjectOnLand(landId);
  // Null for a plot too, since a plot carries a LandControl instead. Callers can thus use the
  // result as a test for a building.
  return object ? object->GetComponent<BuildingControl>() : nullptr;
}

Ref<BuildingInfoWorldView> CitySceneLogic::InfoView(int64_t buildingId) const {
  const auto found = buildingInfoViewDict_.find(buildingId);
  return found == buildingInfoViewDict_.end() ? nullptr : found->second;
}

Ref<BuildingInfoWorldView> CitySceneLogic::StaticInfoView(const std::string& bid) const {
  const auto found = staticBuildingInfoViewDict_.find(bid);
  return found == staticBuildingInfoViewDict_.end() ? nullptr : found->second;
}

// Hands the panel out as a plain view, for callers that know only the interface.
Ref<IView> CitySceneLogic::BuildingInfoView(int64_t buildingId) const {
  return InfoView(buildingId);
}

Ref<IView> CitySceneLogic::StaticBuildingInfoView(const std::string& bid) const {
  return StaticInfoView(bid);
}

std::vector<Ref<BuildingInfoWorldView>> CitySceneLogic::AllInfoViews() const {
  std::vector<Ref<BuildingInfoWorldView>> views;
  for (const auto& [id, view] : buildingInfoViewDict_) views.push_back(view);
  for (const auto& [bid, view] : staticBuildingInfoViewDict_) views.push_back(view);
  // Entries that hold no panel are dropped, so callers can use each result without a test.
  std::erase(views, nullptr);
  return views;
}

void CitySceneLogic::PanGestureDone(const Params&) {
  const auto camera = Find<CameraControl>();
  // A close-up is a view's, not the player's: the next entry would start in it.
  if (!camera->IsFocus()) Inst<LocalCache>().CityCameraPosition = camera->GetNode().Position();
  SendNotifiaction(NotificationType::REFRESH_STATIC_SHADOW);
}

void CitySceneLogic::ScaleGestureDone(const Params&) {
  SendNotifiaction(NotificationType::REFRESH_STATIC_SHADOW);
  // The panels stand in the world, so a change of the field of view alters their size on the
  // screen until their scale is reset.
  for (const auto& view : AllInfoViews()) view->ResetScale();
}

bool CitySceneLogic::OfficerAppointAvailable(proto::CityOfficer::OfficerPosition position) const {
  return CastleCommon::OfficerAppointAvailable(position, 0, false);
}

}  // namespace torvane::city
