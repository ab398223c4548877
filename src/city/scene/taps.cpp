// Taps on plots and buildings, and the menu of a building.
#include "base/text.h"
#include "city/buildings/menu_view.h"
#include "city/buildings/status_panel.h"
#include "city/param_keys.h"
#include "city/scene/building_control.h"
#include "city/scene/building_models.h"
#include "city/scene/city_scene_logic.h"
#include "city/scene/land_rules.h"
#include "config/tables/menus.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/ui_context.h"
#include "engine/camera.h"
#include "engine/tween.h"
#include "toolkit/root.h"
#include "ui/camera/camera_control.h"
#include "ui/gestures.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::city {
namespace {

// How far the menu reaches from its building: to either side for each entry, and up and down.
constexpr float kMenuReachPerEntry = 70;
constexpr float kMenuReachY = 132;

}  // namespace

void CitySceneLogic::TapGestureCallback(const TapGesture& gesture) {
  if (gesture.State != GestureState::ENDED || engine::Input::IsOverUi() || ClickInterval) return;
  if (HasOpenedView()) return;  // the scene shows through some, but only as their backdrop
  const bool menuWasVisible = IsMenuVisible();
  HideMenu();
  const auto hit = engine::Raycast(engine::Camera::Main()->ScreenPointToRay(gesture.Position));
  Ref<engine::Node> object = hit ? hit->node : nullptr;
  // A model may have its collider on one of its parts.
  while (object && object->Parent() && object->tag.empty()) object = object->Parent();
  if (object) TapOn(*object, menuWasVisible);
}

void CitySceneLogic::TapOnInfoWorld(BuildingInfoWorldView& view) {
  if (ClickInterval) return;
  const bool menuWasVisible = IsMenuVisible();
  HideMenu();
  if (view.BuildingObject) TapOn(*view.BuildingObject, menuWasVisible);
}

void CitySceneLogic::TapOn(engine::Node& object, bool menuWasVisible) {
  if (object.tag == LAND_TAG) {
    TapOnLand(object);
  } else if (object.tag == BUILDING_TAG) {
    TapOnBuilding(object, menuWasVisible);
  } else if (object.tag == STATIC_BUILDING_TAG) {
    TapOnStaticBuilding(object, menuWasVisible);
  }
}

void CitySceneLogic::TapOnLand(engine::Node& plot) {
  MusicUtils::PlayDefaultSound();
  HideFinger();
  Inst<LocalCache>().ClearUIContextParams();
  if (IsMoveBuilding()) return HandleMoveBuilding(LandId(plot.name));

  const auto control = plot.GetComponent<LandControl>();
  if (control && control->LockType() != LandControl::LOCK_TYPE::NONE) {
    Tips(MessageKey::BuildingInfoWorld_castleUnlock, TIPSICON::ALERT,
         CastleLevelThatUnlocks(control->LockType()));
    fingerClick_ = {};
    return;
  }
  ClickInterval = true;
  SetModelGray(plot, true);
  // Not the tint's own completion: a push may replace the plot meanwhile, and taps must come back.
  StartRoutine(OfferToBuild(&plot));
}

Routine CitySceneLogic::OfferToBuild(Ref<engine::Node> plot) {
  while (plot && engine::IsTweening(plot.get())) co_await engine::NextFrame();
  ClickInterval = false;
  const FingerClick pointed = std::exchange(fingerClick_, {});
  if (!plot) co_return;
  SetModelGray(*plot, false);

  const std::string landId = LandId(plot->name);
  const std::string bid = CheckUniqueBuilding(landId);
  Params params{{kLandId, landId}};
  // Only the closing of a view brings the camera back from a close-up, so without the view that
  // lists or builds the kinds the camera would stay on the plot, and the plot would keep a preview.
  if (bid.empty()) {
    if (!pointed.bid.empty()) params.Set(kPointBid, pointed.bid);
    if (!OpenFull(ViewId::BuildView, params)) co_return;
  } else if (TemporaryAddBuildingObject(landId, bid)) {
    params.Set(kBid, bid);
    params.Set(kType, "build");
    if (!OpenFull(ViewId::BuildUpgradeView, params)) {
      TemporaryAddBuildingObject(landId);
      co_return;
    }
  } else {
    Tips(MessageKey::Upgrade_force);
    co_return;
  }
  Find<CameraControl>()->FocusCamera(plot->Position(), bid);
}

bool CitySceneLogic::IsSecondTap(const engine::Node& object, bool menuWasVisible) const {
  return menuWasVisible && menuView_ && menuView_->GOName == object.name;
}

void CitySceneLogic::TapOnBuilding(engine::Node& building, bool menuWasVisible) {
  HideFinger();
  const int64_t id = BuildingId(building.name);
  if (const auto record = Data::BuildingById(id); record && IsMoveBuilding()) {
    return HandleMoveBuilding(record->land);
  }
  const bool isPointedAt = fingerClick_.buildingId > 0 && fingerClick_.buildingId == id;
  if (const auto view = InfoView(id); view && !IsSecondTap(building, menuWasVisible)) {
    view->HitHandle(isPointedAt ? Config::MenuIds().UpgradeId : "");
  }
  fingerClick_ = {};
}

void CitySceneLogic::TapOnStaticBuilding(engine::Node& building, bool menuWasVisible) {
  HideFinger();
  if (IsMoveBuilding()) return;
  const auto view = StaticInfoView(Bid(building.name));
  if (view && !IsSecondTap(building, menuWasVisible)) view->HitHandle("");
  fingerClick_ = {};
}

void CitySceneLogic::CreateMenuView(engine::Node& building, Params params) {
  // The scene reads the entry to point at; the menu finds it in the jump's context.
  const std::string pointMenuId = params.Get(kPointMenuId);
  params.Remove(kPointMenuId);
  auto& context = Inst<LocalCache>().UIContextParams;
  if (!context && pointMenuId == Config::MenuIds().UpgradeId) {
    context = Params{{kContextType, ContextType::UPGRADE_BUILDING}};
  }

  if (menuView_) {
    menuView_->Visible(true);
    menuView_->Init(building.Position(), params);
  } else {
    menuView_ = &CreateWorldUI<MenuView>(building.Position(), params);
  }
  menuView_->GOName = building.name;
  menuView_->GetUI().SetSortingOrder(kOverPanelsOrder);
  // The building's name shows over it with the menu, and keeps below the bars along the top.
  std::optional<engine::Rect> name;
  for (const auto& view : AllInfoViews()) {
    const bool own = view->BuildingObject == &building;
    view->SetNameVisible(own);
    if (own) name = view->NameArea();
  }
  CoverLevels(true);

  const Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(building.Position());
  const Vector2 centre =
      toolkit::GetRoot().GlobalToLocal({screen.x, Inst<engine::Loop>().ScreenSize().y - screen.y});
  const Vector2 reach{menuView_->Number * kMenuReachPerEntry, kMenuReachY};
  Find<CameraControl>()->AdjustCameraPosition(building.Position(), centre - reach, centre + reach,
                                              0, name);
}

bool CitySceneLogic::IsMenuVisible() const { return menuView_ && menuView_->GetUI().IsVisible(); }

void CitySceneLogic::HideMenu() {
  if (!IsMenuVisible()) return;
  menuView_->Visible(false);
  menuView_->HideFinger();
  HideBuildingName();
}

void CitySceneLogic::HideMenu(const std::string& objectName) {
  if (menuView_ && menuView_->GOName == objectName) HideMenu();
}

void CitySceneLogic::HideBuildingName() {
  for (const auto& view : AllInfoViews()) view->SetNameVisible(false);
  CoverLevels(false);
}

void CitySceneLogic::CoverLevels(bool covered) {
  for (const auto& view : AllInfoViews()) {
    if (!view->BuildingObject) continue;
    if (const auto control = view->BuildingObject->GetComponent<BuildingControl>()) {
      control->CoverLevel(covered);
    }
  }
}

}  // namespace torvane::city
