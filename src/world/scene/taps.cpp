// Taps on the map: what lies under the finger, the markers of the selection, and where the tile
// menu is anchored.
#include <algorithm>

#include "config/tables/constants.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "proto/login.h"
#include "proto/map_elements.h"
#include "proto/user_records.h"
#include "rules/map_type.h"
#include "services/prefab_manager.h"
#include "toolkit/root.h"
#include "ui/camera/camera_control.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/gestures.h"
#include "ui/param_keys.h"
#include "ui/ports/main_screen.h"
#include "ui/scene_names.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/world_checks.h"
#include "world/menu/world_menu_view.h"
#include "world/param_keys.h"
#include "world/scene/world_scene_logic.h"
#include "world/troops/marching_troops_action.h"
#include "world/troops/monster_walk.h"

namespace torvane::world {
namespace {

constexpr Color kGray{0.5f, 0.5f, 0.5f, 1};
constexpr float kGraySeconds = 0.15f;
// The tile menu's box around its anchor, in UI units, y from the top; a row of actions wider than
// it widens it, so that the last action does not stay under the main screen's side buttons.
constexpr Vector2 kMenuMin{-169, -288}, kMenuMax{169, 110};
constexpr float kActionWidth = 88, kActionGap = 6;

float MenuHalfWidth(int actions) {
  const float row = actions * kActionWidth + std::max(0, actions - 1) * kActionGap;
  return std::max(kMenuMax.x, row / 2);
}

bool IsPlaceGrid(const engine::Node& node) {
  return node.name == "PlaceGrid" || node.name == "PlaceGrid4";
}

std::optional<engine::RaycastHit> CastRay(Vector2 screen) {
  return engine::Raycast(engine::Camera::Main()->ScreenPointToRay(screen));
}

// The grid may lie over an element, which must not keep the finger from it.
bool HitsPlaceGrid(Vector2 screen) {
  return std::ranges::any_of(
      engine::RaycastAll(engine::Camera::Main()->ScreenPointToRay(screen)),
      [](const engine::RaycastHit& hit) { return hit.node && IsPlaceGrid(*hit.node); });
}

// A model may have its collider on one of its parts.
Ref<engine::Node> Tagged(Ref<engine::Node> node) {
  while (node && node->Parent() && node->tag.empty()) node = node->Parent();
  return node;
}

// The monster whose model, or a part of one, is `node`: it walks about its home tile.
Ref<engine::Node> Wanderer(Ref<engine::Node> node) {
  for (; node; node = node->Parent()) {
    if (node->GetComponent<MonsterWalk>()) return node;
  }
  return nullptr;
}

}  // namespace

void WorldSceneLogic::TapGestureCallback(const TapGesture& gesture) {
  if (engine::Input::IsOverUi()) return;
  selectedTroopsObject_ = nullptr;
  if (placeMode_ != PlaceMode::NONE) {
    if (gesture.State == GestureState::POSSIBLE && !placementSelected_) {
      if (HitsPlaceGrid(gesture.Position)) {
        menuShown_ = false;
        placementSelected_ = true;
      }
    } else if (gesture.State == GestureState::ENDED) {
      placementSelected_ = false;
      if (HitsPlaceGrid(gesture.Position)) {
        menuShown_ = true;
      } else if (CastRay(gesture.Position)) {
        ExitPlaceMode();
      }
    }
    return;
  }
  if (gesture.State != GestureState::ENDED) return;
  const auto hit = CastRay(gesture.Position);
  if (!hit || !hit->node) {
    if (menuShown_) HideMenuNow();
    return;
  }
  if (hit->node->name == "dragon") return;
  MusicUtils::PlayDefaultSound();
  if (selectedGrid_) selectedGrid_->SetActive(false);
  if (selectedCircle_) selectedCircle_->SetActive(false);
  if (selectedMapBuilding_) LevelInfoVisible(selectedMapBuilding_.get(), true);

  int xy = Point2Location(hit->point.x, hit->point.z);
  // A wandering beast walks out to the corners of its home tile, so the part of it under the finger
  // may stand over a neighbouring tile: the tap is still the beast's. Only when it stands over
  // another element's tile does that element, on the ground under the finger, take the tap.
  if (const Ref<engine::Node> beast = Wanderer(hit->node)) {
    const auto home = std::ranges::find_if(
        elementDict_, [&](const auto& each) { return each.second.get() == beast.get(); });
    if (home != elementDict_.end()) xy = home->first;
    const auto ground = engine::Camera::Main()->ScreenPointToRay(gesture.Position).HitGround();
    if (ground) {
      const int under = Point2Location(ground->x, ground->z);
      if (const auto info = InfoAt(GetElementXy(under)); info && !As<proto::WorldMonster>(*info)) {
        xy = under;
      }
    }
  }
  bool inForbid = false;
  if (GetTemple(xy, inForbid)) {
    if (infoDict_.contains(xy)) ClickOnElement(xy);
    return;
  }
  const int key = GetElementXy(xy);
  if (const auto info = InfoAt(key); info && As<proto::WorldMonster>(*info)) {
    menuShown_ = false;
    selectedXy_ = key;
    Params params{{kXy, key}, {kKingdom, kingdom_}};
    PutElementInfo(params, *info);
    OpenFull(ViewId::MonsterInfoView, params);
    return;
  }
  const Ref<engine::Node> tagged = Tagged(hit->node);
  if (tagged && tagged->tag == TROOPS_TAG) {
    selectedTroopsObject_ = tagged;
    jumpToTroopsMenuShow_ = false;
    if (const auto action = tagged->GetComponent<MarchingTroopsAction>();
        action && action->troopsData) {
      CameraPosition(tagged->Position());
      ShowMenu(tagged->Position(), {{kKingdom, kingdom_},
                                    {kXy, action->troopsData->targetXy},
                                    {kElementInfo, Params::Value(action->troopsData)},
                                    {kIsTroop, true}});
    }
    return;
  }
  selectedTroopsObject_ = nullptr;
  if (inForbid) {
    if (menuShown_) HideMenuNow();
    return;
  }
  // Models on the map take taps too: a tap on one is a tap on the tile under it, so that its
  // element's menu opens rather than one for no tile at all.
  ClickOnElement(xy);
}

void WorldSceneLogic::ClickOnElement(int xy) {
  const int key = GetElementXy(xy);
  const auto info = InfoAt(key);
  if (!info && menuShown_) return HideMenuNow();
  Params params{{kXy, key}, {kKingdom, kingdom_}};
  if (info) PutElementInfo(params, *info);
  selectedXy_ = key;
  if (!info) {
    Vector3 at = Location2Point(key);
    at.y = 0.3f;
    ShowMarker(selectedGrid_, "Prefabs/Map/grid", at);
  } else if (As<proto::WorldMonster>(*info)) {
    menuShown_ = false;
    OpenFull(ViewId::MonsterInfoView, params);
    return;
  } else if (const auto vortex = As<proto::WorldVortex>(*info)) {
    HideMenuNow();
    if (!InMyKingdom()) return ReportNetError(RetCode::TROOPS_TARGET_KINGDOM_DIFF);
    if (!TroopsCommon::CheckTroopsValid(TroopsCommon::Task::TASK_RALLY, key)) return;
    if (vortex->unionId == Data::User()->unionId) {
      if (kingdom_ != Data::User()->kingdom) {
        return Tips(MessageKey::March_targetKingdomDiff, TIPSICON::ALERT);
      }
      Confirm(MessageKey::WorldScene_rallyVortex,
              {this,
               [this, key] {
                 OpenWindow(ViewId::RallyTimeChooseView,
                            {{kKingdom, kingdom_},
                             {kTargetXy, key},
                             {kTargetMapType, static_cast<int32_t>(MAP_TYPE::VORTEX)}});
               }},
              {}, Config::Constants().VortexRallyNumber);
      return;
    }
    return Tips(MessageKey::WorldScene_uniqueVortex, TIPSICON::ALERT);
  }
  const Vector3 anchor =
      Is4GridInfo(info ? &*info : nullptr) ? Location2CastlePoint(key) : Location2Point(key);
  if (info) ShowMarker(selectedCircle_, "Prefabs/Map/selected", {anchor.x, 0.1f, anchor.z});
  Ref<engine::Node> object = ObjectAt(key);
  if (!object && info) {
    if (const auto temple = As<proto::WorldTemple>(*info)) {
      object = TempleObject(temple->tid);
      if (!object) return;
    }
  }
  selectedMapBuilding_ = object;
  if (!object) return ShowMenu(anchor, params);
  SetBuildingGray(*object, true, {this, [this, object, anchor, params] {
                                    LevelInfoVisible(object.get(), false);
                                    ShowMenu(anchor, params);
                                    if (object) SetBuildingGray(*object, false, {});
                                  }});
}

void WorldSceneLogic::ShowMarker(Ref<engine::Node>& marker, std::string_view path,
                                 Vector3 position) {
  if (!marker) marker = engine::Instantiate(path);
  if (!marker) return;
  marker->SetActive(true);
  marker->SetPosition(position);
}

void WorldSceneLogic::ShowMenu(Vector3 anchor, Params params) {
  menuShown_ = true;
  menuAnchor_ = anchor;
  menuParams_ = std::move(params);
  if (menuView_) {
    menuView_->Show(true);
    menuView_->Init(anchor, menuParams_);
  } else {
    menuView_ = &CreateWorldUI<WorldMenuView>(anchor, menuParams_);
  }
  // Over the labels of the map and the main screen's panels.
  menuView_->GetUI().SetSortingOrder(1000);
  const auto camera = engine::Camera::Main();
  const auto control = Find<CameraControl>();
  if (!camera || !control) return;
  const Vector3 screen = camera->WorldToScreenPoint(anchor);
  const Vector2 ui =
      toolkit::GetRoot().GlobalToLocal({screen.x, Inst<engine::Loop>().ScreenSize().y - screen.y});
  // The row of actions at the menu's foot reaches below the box; where one of the main screen's
  // buttons over the bottom bar would lie under it, the box reaches as far, so that the map moves
  // the actions clear of it.
  const float half = MenuHalfWidth(menuView_->ShownActions());
  const auto& menu = menuView_->GetUI();
  const float foot = (1 - menu.Pivot().y) * menu.Height();
  Vector2 max{half, kMenuMax.y};
  const auto main = Find<MainScreen>();
  if (foot > max.y && main &&
      main->ButtonsOverBarWithin({ui.x - half, ui.y + max.y, 2 * half, foot - max.y})) {
    max.y = foot;
  }
  // The name plate and the coordinates along its top keep below the bars there.
  auto head = menuView_->HeadArea();
  if (head) head->x += ui.x, head->y += ui.y;
  control->AdjustCameraPosition(anchor, ui + Vector2(-half, kMenuMin.y), ui + max,
                                std::max(0.f, foot - max.y), head);
}

// Every way of closing the menu ends here, the back key's and another screen's among them: the
// menu stood in place of the tapped thing's name, which comes back.
void WorldSceneLogic::HideMenuNow() {
  menuShown_ = false;
  if (menuView_) menuView_->Show(false);
  if (selectedGrid_) selectedGrid_->SetActive(false);
  if (selectedCircle_) selectedCircle_->SetActive(false);
  LevelInfoVisible(selectedMapBuilding_.get(), true);
}

bool WorldSceneLogic::IsMenuVisible() const { return menuShown_; }

void WorldSceneLogic::SyncMenuView() {
  if (!menuView_) return;
  if (menuView_->Show() != menuShown_) menuView_->Show(menuShown_);
  if (!menuShown_) return;
  menuView_->ResetXy(menuAnchor_, placeMode_ != PlaceMode::NONE ? placeXy_ : -1);
}

void WorldSceneLogic::HideMenu() { HideMenuNow(); }

void WorldSceneLogic::HideMenuOnXy(int xy) {
  Ref<engine::Node> object = ObjectAt(xy);
  if (!object) {
    if (const auto info = InfoAt(xy)) {
      if (const auto temple = As<proto::WorldTemple>(*info)) object = TempleObject(temple->tid);
    }
  }
  LevelInfoVisible(object.get(), true);
  HideMenuNow();
}

void WorldSceneLogic::ShowTroopsMenu(Vector3 position) {
  if (selectedGrid_) selectedGrid_->SetActive(false);
  if (selectedCircle_) selectedCircle_->SetActive(false);
  LevelInfoVisible(selectedMapBuilding_.get(), true);
  if (!selectedTroopsObject_) return;
  const auto action = selectedTroopsObject_->GetComponent<MarchingTroopsAction>();
  if (!action || !action->troopsData) return;
  ShowMenu(position, {{kKingdom, kingdom_},
                      {kXy, action->troopsData->targetXy},
                      {kElementInfo, Params::Value(action->troopsData)},
                      {kIsTroop, true}});
}

void WorldSceneLogic::LevelInfoVisible(engine::Node* object, bool visible) {
  if (!object) return;
  if (const auto label = object->Find("levelInfo")) label->SetActive(visible);
}

void WorldSceneLogic::SetBuildingGray(engine::Node& object, bool gray, Action onDone) {
  engine::TweenTint(object, gray ? kGray : Color::White(), kGraySeconds).OnComplete(onDone);
}

void WorldSceneLogic::GetMyBattleResult(const Params& params) {
  if (engine::Scenes::ActiveName() != kWorldScene) return;
  const auto mail = params.Get(kUnreadMail);
  if (!mail || mail->troopId <= 0) return;
  const auto marker = PrefabManager::GetPrefab("Prefab/MapBuildings", "BattleResultInfo");
  if (!marker) return;
  marker->name = "BattleResultInfo";
  using enum proto::MapType;
  const auto type = static_cast<proto::MapType>(mail->mapType);
  const bool wide = type == MAP_TYPE_CASTLE || type == MAP_TYPE_UNION_CASTLE ||
                    type == MAP_TYPE_MONSTER || type == MAP_TYPE_TRIAL || type == MAP_TYPE_TEMP;
  const Vector3 at = Location2Point(mail->happenXy) + Vector3(wide ? -3 : -9, 9, 8);
  marker->SetPosition(at);
  if (const auto won = marker->Find("win")) won->SetActive(mail->win);
  if (const auto lost = marker->Find("lose")) lost->SetActive(!mail->win);
  // It rises for two seconds and fades from the first, then goes.
  engine::TweenMove(*marker, at + Vector3(0, 6, 0), 2).OnComplete({marker.get(), [marker] {
                                                                     if (marker) marker->Dispose();
                                                                   }});
  engine::Sequence(marker.get())
      .AppendInterval(1)
      .Append(engine::TweenTint(*marker, Color::White().WithAlpha(0), 0.8f));
}

}  // namespace torvane::world
