// Showing what has happened to a building, and previewing what might.
#include "city/buildings/status_panel.h"
#include "city/scene/building_control.h"
#include "city/scene/building_models.h"
#include "city/scene/city_scene_logic.h"
#include "config/tables/buildings.h"
#include "core/game_notification.h"
#include "data/data.h"
#include "engine/tween.h"
#include "rules/building_common.h"
#include "rules/lists.h"
#include "ui/tips.h"

namespace torvane::city {
namespace {

// A model that rises starts 5 units under its place and climbs back in 0.6 seconds.
constexpr Vector3 kRiseDepth{0, 5, 0};
constexpr float kRiseSeconds = 0.6f;

// The castle and the fortifications are part of the terrain.
bool CanRise(const std::string& bid) {
  const auto& ids = Config::BuildingIds();
  return bid != ids.CastleId && bid != ids.WallId && bid != ids.WatchTowerId &&
         bid != ids.BatteryId;
}

void Congratulate(MessageKey key, const std::string& bid) {
  Tips(key, TIPSICON::NORMAL, Config::BuildingHash()[bid]->Name);
}

// The badge is a node of its own, not a child of the model, so switching off the model alone would
// leave the shield hanging in the air.
void ShowWithBadge(engine::Node& model, bool visible) {
  model.SetActive(visible);
  if (const auto control = model.GetComponent<BuildingControl>()) control->LevelVisible(visible);
}

}  // namespace

void CitySceneLogic::BuildingChange(int64_t buildingId) {
  const auto building = Data::BuildingById(buildingId);
  // The object on the land decides what is shown: a plot means that the building is new, a
  // building in any state but normal gets its upgrading marker, and a building back in the normal
  // state has finished its work. With no record or no object nothing is shown, but the upgrade
  // marks are still brought up to date.
  if (const auto object = building ? ObjectOnLand(building->land) : nullptr) {
    if (object->tag != BUILDING_TAG) {
      ShowNewBuilding(*building);
    } else if (building->state != proto::Building::BuildingState::STATE_NORMAL) {
      ControlOnLand(building->land)->UpgradingVisible(true);
    } else {
      ShowFinishedBuilding(*building, *object);
    }
  }
  CheckAllBuildingUpdatable();
}

void CitySceneLogic::ShowNewBuilding(const proto::Building& building) {
  const auto model = AddBuildingObject(building);
  if (!model) return;
  if (building.level > 0) {
    // The burst takes its place from the model's position, so it has to start before
    // RiseFromTheGround puts the model 5 units lower. A building of level 0 gets neither burst nor
    // message, but it rises all the same.
    PlayBuildingEffect(building.bid, *model);
    Congratulate(MessageKey::Building_buildSuccess, building.bid);
  }
  RiseFromTheGround(building.id, *model);
  CheckBuildingState();
  // The locks on free plots follow the castle's limits, so they are looked at again when a kind
  // that may stand more than once has gained a building.
  if (Config::BuildingHash()[building.bid]->MaxNumber > 1) CheckLandLock();
}

void CitySceneLogic::ShowFinishedBuilding(const proto::Building& building, engine::Node& model) {
  // Level 1 is reported as built, level 2 and above as upgraded.
  Congratulate(
      building.level > 1 ? MessageKey::Common_upgradeSuccess : MessageKey::Building_buildSuccess,
      building.bid);
  // Everything that needs the old model comes before ChangeBuildingObject, which disposes of it:
  // after a change of model neither this reference nor the control taken from it may be used.
  PlayBuildingEffect(building.bid, model);
  const auto control = model.GetComponent<BuildingControl>();
  control->UpgradingVisible(false);
  control->SetLevel(building.level);
  // Only some levels bring another model; at the others the new number on the badge is the whole
  // change. If the new model fails to load, the old one stays, already with its new number.
  if (HasItem(ModelChangeLevels(building.bid), building.level)) {
    const auto grown = ChangeBuildingObject(building);
    if (grown && CanRise(building.bid)) RiseFromTheGround(building.id, *grown);
  }
  if (building.bid == Config::BuildingIds().CastleId) CheckLandLock();
}

// Only hides the marker. A land that holds a plot has no BuildingControl, so nothing happens
// there.
void CitySceneLogic::BuildingCancel(int64_t buildingId) {
  const auto building = Data::BuildingById(buildingId);
  if (const auto control = building ? ControlOnLand(building->land) : nullptr) {
    control->UpgradingVisible(false);
  }
}

Ref<engine::Node> CitySceneLogic::ChangeBuildingObject(const proto::Building& building) {
  const auto old = ObjectOnLand(building.land);
  // This has to be read before PlaceModel, which disposes of the old object. The new model comes
  // up visible, and would stand inside the preview if it were not hidden again together with its
  // badge.
  const bool isBehindPreview = old && !old->IsActiveSelf();
  const auto model = PlaceModel(building);
  if (!model) return nullptr;
  if (isBehindPreview) ShowWithBadge(*model, false);
  // The status panel outlives the model, so it is pointed at the new one; AddBuildingObject, by
  // contrast, makes a new panel.
  if (const auto view = InfoView(building.id)) view->BuildingObject = model;
  CheckBuildingState();
  return model;
}

void CitySceneLogic::RiseFromTheGround(int64_t buildingId, engine::Node& model) {
  // Taps are held off from here until the tween completes.
  ClickInterval = true;
  const auto view = InfoView(buildingId);
  // The panel may also be making way for an open view, which goes by its visibility.
  if (view) view->GetUI().SetAlpha(0);
  const Vector3 place = model.Position();
  // A model placed at height 2 starts at -3 and ends at 2 again. Its badge and upgrading marker
  // were already set from the final place, and stay there during the climb.
  model.SetPosition(place - kRiseDepth);
  // It is the scene's tween, so that taps come back even if the model is replaced on its way up.
  const auto lift = [rising = Ref(&model)](Vector3 position) {
    if (rising) rising->SetPosition(position);
  };
  // The static shadows are refreshed only now that the model has reached its final place. The
  // panel gets its alpha back here, and its visibility is never touched.
  const auto finish = [this, view] {
    ClickInterval = false;
    if (view) view->GetUI().SetAlpha(1);
    SendNotifiaction(NotificationType::REFRESH_STATIC_SHADOW);
  };
  engine::TweenTo(place - kRiseDepth, place, kRiseSeconds, {this, lift}).OnComplete({this, finish});
}

void CitySceneLogic::CastleAppearanceFetched(const std::string& appearanceId) {
  // The preview and the city's own castle are checked separately, as both can be waiting for the
  // same look. A preview that has ended has no temporary building, and so is not brought back by a
  // late download.
  if (previewAppearance_ == appearanceId && temporaryBuilding_) {
    TemporaryChangeCastleAppearance(previewLand_, previewBid_, appearanceId);
  }
  if (Data::City()->castleAppearance == appearanceId) CastleChangeAppearance();
}

// The castle is rebuilt at any level: a castle that puts its look off above its last model change
// would otherwise go on wearing the look. Its upgrading marker stays while it is upgrading.
void CitySceneLogic::CastleChangeAppearance() {
  const auto castles = Data::GetBuildingsByBid(Config::BuildingIds().CastleId);
  // If the castle has not been placed yet there is nothing to change: PlaceModel asks for the
  // city's look by itself when its turn comes.
  if (castles.empty() || !ObjectOnLand(castles.front()->land)) return;
  const proto::Building& castle = *castles.front();
  if (const auto model = ChangeBuildingObject(castle)) PlayBuildingEffect(castle.bid, *model);
  // The new model has a new BuildingControl, whose badge does not carry the upgrade mark yet.
  CheckAllBuildingUpdatable();
}

// An empty bid ends the preview: the temporary model goes and the land's own object is shown
// again. The result is false only when a model was asked for and could not be loaded, and then the
// land's object stays visible too.
bool CitySceneLogic::TemporaryAddBuildingObject(const std::string& landId, const std::string& bid) {
  temporaryBuilding_.Dispose();
  if (!bid.empty()) temporaryBuilding_ = LoadBuildingModel(bid, 1);
  if (temporaryBuilding_) {
    temporaryBuilding_->SetParent(&GetNode());
    temporaryBuilding_->SetPosition(LandPosition(landId));
    IdleChecker::Idle(*temporaryBuilding_, false);
  }
  if (const auto object = ObjectOnLand(landId)) object->SetActive(!temporaryBuilding_);
  return bid.empty() || temporaryBuilding_;
}

// Finds out by really loading the level 1 model and throwing it away again, so it costs as much as
// a load.
bool CitySceneLogic::CanGetModel(const std::string& bid) {
  Ref<engine::Node> model = bid.empty() ? nullptr : LoadBuildingModel(bid, 1);
  const bool loaded = static_cast<bool>(model);
  model.Dispose();
  return loaded;
}

void CitySceneLogic::TemporaryChangeCastleAppearance(const std::string& landId,
                                                     const std::string& bid,
                                                     const std::string& appearanceId) {
  // The request is kept so that CastleAppearanceFetched can repeat it when the look arrives. An
  // empty bid clears the look and shows the castle with its badge again.
  previewLand_ = landId;
  previewBid_ = bid;
  previewAppearance_ = bid.empty() ? "" : appearanceId;
  temporaryBuilding_.Dispose();
  if (const auto castle = ObjectOnLand(landId)) ShowWithBadge(*castle, bid.empty());
  if (bid.empty()) return;

  // A look of its own has a fixed position, not that of the land. Until it can be loaded, the
  // shipped model of the highest level stands in for it, on the land's position.
  if ((temporaryBuilding_ = LoadCastleAppearance(appearanceId))) {
    return temporaryBuilding_->SetPosition(CASTLE_APPEARANCE_POSSITION);
  }
  temporaryBuilding_ = LoadBuildingModel(bid, BuildingCommon::GetBuildingMaxLevel(bid));
  if (temporaryBuilding_) temporaryBuilding_->SetPosition(LandPosition(landId));
}

}  // namespace torvane::city
