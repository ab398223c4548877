// What the scene's objects show of the player's state: locks, idle marks, the wall, the dragon.
#include "base/text.h"
#include "city/buildings/status_panel.h"
#include "city/scene/building_control.h"
#include "city/scene/city_scene_logic.h"
#include "city/scene/dragon_fly.h"
#include "city/scene/land_rules.h"
#include "config/tables/buildings.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/data_notification.h"
#include "engine/scene.h"
#include "rules/academy_common.h"
#include "rules/building_common.h"
#include "services/prefab_manager.h"
#include "ui/widgets/model_show.h"

namespace torvane::city {
namespace {

using std::ranges::any_of;

// Shared by PlaceDragon and the story flight, so that the flight ends where the appointed dragon
// sits.
constexpr Vector3 kPerch{3.99f, 38.29f, -239.78f};
constexpr std::string_view kStoryDragonId = "70000002";
constexpr Vector3 kStoryDragonStart{64.3f, 40, -104.2f};
constexpr Vector3 kPowerChestEffectPlace{150.9f, 29.4f, -87.8f};
constexpr int kHiddenCaveUnlockStage = 33020010;

const config::BuildingIds& Ids() { return Config::BuildingIds(); }

bool IsNormal(const proto::Building& building) {
  return building.state == proto::Building::BuildingState::STATE_NORMAL;
}

Ref<engine::Node> StaticObject(const std::string& bid) {
  return engine::Scenes::Find(CityScene::StaticBuildingName(bid));
}

// An absent object or child is passed over, so callers can hand in the result of a lookup
// unchecked.
void ShowChild(const Ref<engine::Node>& object, std::string_view name, bool shown) {
  if (const auto child = object ? object->FindDeep(name) : nullptr) child->SetActive(shown);
}

// Has the scene hold one object of that name, or none.
void KeepObject(std::string_view name, std::string_view path, bool wanted) {
  Ref<engine::Node> object = engine::Scenes::Find(name);
  if (!wanted) return object.Dispose();
  // An object already there is left alone, so repeated checks do not start its effect again. The
  // name is what the next call finds it by; without it, copies would pile up.
  if (!object && (object = engine::Instantiate(path))) object->name = name;
}

// A burning wall is also not a normal one: STATE_FIRE removes WallGood and keeps both WallBad and
// WallFire.
void CheckWallState() {
  using State = proto::WallState::StateType;
  const State state = Data::WallState()->state;
  KeepObject("WallGood", "Prefabs/BuildingAssets/chengqiang_hao", state == State::STATE_NORMAL);
  KeepObject("WallBad", "Prefabs/BuildingAssets/chengqiang_huai", state != State::STATE_NORMAL);
  KeepObject("WallFire", "Effects/wallfire", state == State::STATE_FIRE);
}

void CheckEvilCaveState() {
  const auto unlock = Config::CastleUnlockHash()[Config::CastleUnlockIds().OpenEvilCaveId];
  const auto cave = StaticObject(Ids().EvilCaveId);
  // The effect is added once, when the castle has reached the unlock level. The name given to it
  // below is what this test finds on later calls.
  if (!cave || cave->Find("mota_effect") || BuildingCommon::CastleLevel() < unlock->UnlockLevel) {
    return;
  }
  if (const auto effect = engine::Instantiate("Effects/mota_effect", cave.get())) {
    effect->name = "mota_effect";
  }
}

void CheckRankBuildingState() {
  const auto statues = StaticObject(Ids().RankId);
  if (!statues) return;
  const bool isOpen = BuildingCommon::CastleLevel() >= BuildingCommon::RANK_OPEN_CASTLE_LEVEL;
  for (const char* name : {"diaoxiang_right", "diaoxiang_left"}) {
    // Both statues have a child of this same name, so the search starts from each statue in turn
    // rather than from their common parent.
    ShowChild(statues->FindDeep(name), "diaoxiang_effect", isOpen);
  }
}

void CheckHiddenCaveState() {
  const auto cave = StaticObject(Ids().HiddenCaveId);
  // A stage that is not a number counts as 0 and keeps the cave closed. At exactly 33020010 it is
  // open, and an endTime of 0 then shows "idle" and hides "soldier".
  const bool isOpen =
      ParseInt(Data::UserChallengeLog()->stage).value_or(0) >= kHiddenCaveUnlockStage;
  const bool isInUse = Data::Shelter()->endTime > 0;
  ShowChild(cave, "soldier", isOpen && isInUse);
  ShowChild(cave, "idle", isOpen && !isInUse);
}

}  // namespace

// Ties each kind of data to the checks that read it. A change to BUILDINGS runs the broad pass of
// CheckBuildingState, because castle level and building state feed many of the marks; the other
// kinds run a single check.
void CitySceneLogic::ObserveData() {
  Inst<GameNotification>().AddObserver(NotificationType::LAZY_LOGIN_COMPLETE,
                                       {this, &CitySceneLogic::CheckBuildingStateWhenLazy});
  const auto observe = [this](const DataNotification::Kinds& kinds, Action check) {
    // The kind that changed is dropped: the checks take no arguments and read the store afresh, so
    // they can also be called directly.
    Inst<DataNotification>().AddObservers(kinds, {this, [check](DataType) { check(); }});
  };
  using enum DataType;
  observe({CITY, GOODSS}, {this, &CitySceneLogic::CheckAllBuildingUpdatable});
  observe({WALL_STATE}, {this, [] { CheckWallState(); }});
  observe({USER_PERSONAL_DATA}, {this, &CitySceneLogic::CheckTreasureTroveState});
  observe({SHELTER}, {this, [] { CheckHiddenCaveState(); }});
  observe({BUILDINGS}, {this, &CitySceneLogic::CheckBuildingState});
  observe({SOLDIERS, SOLDIER_HEALS}, {this, &CitySceneLogic::CheckHospitalState});
  observe({SOLDIER_RECRUITS}, {this, &CitySceneLogic::CheckBarracksState});
  observe({TECHNOLOGYS}, {this, &CitySceneLogic::CheckAcademyState});
  observe({ARMORS}, {this, &CitySceneLogic::CheckBlackSmithState});
  observe({DRAGONS}, {this, &CitySceneLogic::PlaceDragon});
  observe({USER_BUFF_TEMPORARYS}, {this, &CitySceneLogic::CheckAltarState});
  observe({PUB_TASKS}, {this, &CitySceneLogic::CheckPubState});
}

void CitySceneLogic::CheckBuildingStateWhenLazy(const Params&) {
  for (const auto& bid : {Ids().RelicId, Ids().OnlineRewardId, Ids().ArenaId}) {
    RefreshBuildingState(bid);
  }
}

void CitySceneLogic::RefreshBuildingState(const std::string& bid) {
  if (const auto view = StaticInfoView(bid)) view->RefreshState();
}

// A land that allows nothing keeps its lock, and the lands after it are still checked: ending the
// pass there would leave their locks as an older castle level had them.
void CitySceneLogic::CheckLandLock() {
  for (const auto& [landId, object] : landObjectDict_) {
    // Objects without a LandControl are skipped before LockOfLand is asked.
    const auto plot = object ? object->GetComponent<LandControl>() : nullptr;
    if (const auto lock = plot ? LockOfLand(landId) : std::nullopt) plot->SetLockType(*lock);
  }
}

// One change can affect many marks, as resources and queues are shared. With one queue allowed and
// one building upgrading, 1 < 1 fails and no building keeps its mark.
void CitySceneLogic::CheckAllBuildingUpdatable() {
  for (const auto& building : Data::Buildings()) {
    if (const auto control = ControlOnLand(building->land)) {
      control->Updatable(IsBuildingUpdatable(*building));
    }
  }
}

void CitySceneLogic::CheckBuildingState() {
  CheckWallState();
  CheckBarracksState();
  CheckAcademyState();
  CheckHospitalState();
  CheckBlackSmithState();
  CheckAltarState();
  CheckEvilCaveState();
  CheckRankBuildingState();
  CheckHiddenCaveState();
  CheckTreasureTroveState();
  CheckPubState();
}

// The model is reached through the info view, so a building without a view gets null here, and the
// idle marks pass it by. The view must exist before a check can mark the building.
Ref<engine::Node> CitySceneLogic::ModelOf(const proto::Building& building) const {
  const auto view = InfoView(building.id);
  return view ? view->BuildingObject : nullptr;
}

void CitySceneLogic::SetIdleState(const proto::Building& building, bool idle) {
  if (const auto model = ModelOf(building)) IdleChecker::Idle(*model, idle);
}

void CitySceneLogic::SetIdleState(const std::string& bid, bool idle) {
  for (const auto& building : Data::GetBuildingsByBid(bid)) SetIdleState(*building, idle);
}

// Judged for each barracks by its own id, so one can look idle while another is recruiting. One
// that is upgrading is not idle either.
void CitySceneLogic::CheckBarracksState() {
  for (const auto& barracks : Data::GetBuildingsByBid(Ids().BarracksId)) {
    SetIdleState(*barracks, IsNormal(*barracks) && !Data::SoldierRecruitByBuildingId(barracks->id));
  }
}

void CitySceneLogic::CheckAcademyState() {
  for (const auto& academy : Data::GetBuildingsByBid(Ids().AcademyId)) {
    // The technology queue is not tied to one building, so academies in the normal state share the
    // same answer.
    SetIdleState(*academy, IsNormal(*academy) && !AcademyCommon::IsTecQueueFull());
  }
}

// Idle here means there is something to do: wounded soldiers are waiting and no healing is under
// way. With 12 wounded and no heals the mark shows, and starting a heal takes it away.
void CitySceneLogic::CheckHospitalState() {
  const bool hasWounded =
      any_of(Data::Soldiers(), [](const auto& soldier) { return soldier->woundedCount > 0; });
  SetIdleState(Ids().HospitalId, hasWounded && Data::SoldierHeals().empty());
}

// The smith's and the altar's "idle" looks are the glow of their work.
void CitySceneLogic::CheckBlackSmithState() {
  SetIdleState(Ids().BlacksmithId, any_of(Data::Armors(), [](const auto& armor) {
                 return armor->state == proto::Armor::ArmorState::STATE_FORGING;
               }));
}

void CitySceneLogic::CheckAltarState() {
  SetIdleState(Ids().AltarId, any_of(Data::UserBuffTemporarys(), [](const auto& buff) {
                 return buff->buffType == proto::UserBuffTemporary::BuffType::BUFF_TYPE_ALTAR &&
                        buff->endTime > GameUtils::NowUTC();
               }));
}

void CitySceneLogic::CheckTreasureTroveState() {
  const bool hasDeposit = !Data::UserPersonalData()->basicInterestId.empty();
  for (const auto& trove : Data::GetBuildingsByBid(Ids().TreasureTroveId)) {
    ShowChild(ModelOf(*trove), "zuanshi_effect", hasDeposit);
  }
}

// Needs both the view's own state to be IDLE and no pub task with an end time set; a task whose
// endTime is 0 does not count as running.
void CitySceneLogic::CheckPubState() {
  const auto view = StaticInfoView(Ids().ActivityCenterId);
  if (!view) return;
  const bool isBusy = any_of(Data::PubTasks(), [](const auto& task) { return task->endTime > 0; });
  ShowChild(view->BuildingObject, "idle", view->State() == BuildingState::IDLE && !isBusy);
}

void CitySceneLogic::PlaceDragon() {
  const auto& dragons = Data::Dragons();
  const auto appointed = std::ranges::find_if(dragons, [](const auto& dragon) {
    return dragon->position == proto::Dragon::DragonPosition::POSITION_MILITARY;
  });
  // An empty id stands for no dragon in the military post, and the egg is shown instead. If
  // several held the post, the first in the list would be taken.
  const std::string gid = appointed == dragons.end() ? "" : (*appointed)->gid;
  // The first call always goes on, since an unset optional differs even from an empty string; that
  // is how the egg gets placed at the start. Later calls with the same dragon leave the model as
  // it is.
  if (std::exchange(currentDragonId_, gid) == gid) return;

  // The old model is found by name, so it must go before the new one is given the same name.
  engine::Scenes::Find("dragon").Dispose();
  const auto model =
      gid.empty() ? PrefabManager::GetBuilding("Longdan") : PrefabManager::GetDragon(gid);
  if (!model) return;
  model->name = "dragon";
  model->SetPosition(kPerch);
  // Every dragon's model is drawn at one size, the whelp's too, so none is scaled here.
  if (!gid.empty()) model->AddComponent<ModelShow>();
}

void CitySceneLogic::SetPowerChestEffect(bool visible) {
  const auto chest = StaticObject(Ids().PowerChestId);
  const auto effect = chest ? chest->FindDeep("baoxiang_effect") : nullptr;
  if (!effect) return;
  // Set before the effect is switched on, so that it does not appear elsewhere first.
  effect->SetPosition(kPowerChestEffectPlace);
  effect->SetActive(visible);
}

// This dragon is separate from the one PlaceDragon keeps: currentDragonId_ is not touched, and
// DragonFly destroys it as it nears the perch.
void CitySceneLogic::stroyLineFlyDragon() {
  const auto dragon = PrefabManager::GetDragon(kStoryDragonId);
  if (!dragon) return;
  dragon->SetPosition(kStoryDragonStart);
  dragon->AddComponent<DragonFly>().JustUseFly(kPerch);
}

}  // namespace torvane::city
