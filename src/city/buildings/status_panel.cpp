/*
 * Runs the panel that floats over one city building: its name, its job bar, its bubble or lock,
 * and what a tap on it does. RefreshState takes a snapshot of the status and the menu, then draws
 * it; TimeProgress compares that snapshot with the current status and redraws when they differ.
 * HitHandle acts on the same snapshot, so a tap does what the panel shows. Static buildings are
 * known by bid_ alone and get their status from StatusOfStatic, the others from their building
 * record.
 */
#include "city/buildings/status_panel.h"

#include "base/numbers.h"
#include "city/buildings/jobs.h"
#include "city/buildings/menu_entries.h"
#include "city/param_keys.h"
#include "city/scene/building_control.h"
#include "city/scene/city_scene_logic.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/texts.h"
#include "engine/camera.h"
#include "rules/academy_common.h"
#include "rules/things.h"
#include "toolkit/root_area.h"
#include "ui/camera/camera_control.h"
#include "ui/param_keys.h"
#include "ui/ports/guide.h"
#include "ui/ports/main_screen.h"
#include "ui/screen.h"
#include "ui/ui_uitls.h"

namespace torvane::city {
namespace {

// At this field of view a building's height is the panel's.
constexpr float kUnscaledFov = 18;
// The bar always shows a sliver.
constexpr float kLeastProgress = 2;

constexpr const char* kCollectResourceGuide = "900031";
constexpr const char* kCollectSoldierGuide = "900041";
constexpr const char* kRelicGuide = "900061";

// The guides on collecting are offered once in a run.
struct OfferedGuides {
  // The flags are reached through Inst, so all panels share them: once one building has offered a
  // guide, no other offers it again.
  bool collectResource = false;
  bool collectSoldier = false;
};

// While another guide is open the flag stays unset, so a later announcement can still make the
// offer.
void OfferGuideOnce(const char* guideId, bool& offered) {
  const auto guide = Find<GuidePort>();
  if (offered || (guide && guide->IsOpen())) return;
  offered = true;
  SendNotifiaction(NotificationType::CHECK_TRIGGER_GUIDE, {{kGuideId, guideId}});
}

void SuggestNpcTip(const std::string& tipId) {
  if (const auto screen = Find<MainScreen>()) screen->CheckNpcGuiderVisiable(false, {tipId});
}

// ResourceFullTime is in hours and the start in seconds: with 10 hours, a production started at
// 1000 is full at 37000. A resource without a production record counts as not full.
bool IsStoreFull(const std::string& resId) {
  const auto production = Data::ResourceProductionByResId(resId);
  const int64_t fullTime =
      int64_t{Config::Constants().ResourceFullTime} * GameUtils::kSecondsPerHour;
  return production && GameUtils::SecondsUntil(production->startTime + fullTime) == 0;
}

}  // namespace

// The bid is worked out from ViewParam and not from bid_, so the answer does not depend on
// BeforeData having run. Each list names the data behind that building's status. TimeProgress
// would also notice a change in a type left out here, but not before its next call.
std::vector<DataType> BuildingInfoWorldView::DataInterests() const {
  using enum DataType;
  const auto building = Data::BuildingById(ViewParam.Get(kBuildingId));
  const std::string bid = building ? building->bid : ViewParam.Get(kBid);
  const auto& ids = Config::BuildingIds();
  if (bid == ids.BarracksId) return {BUILDINGS, SOLDIER_RECRUITS, SOLDIERS};
  if (bid == ids.HospitalId) return {BUILDINGS, SOLDIER_HEALS, SOLDIERS};
  if (bid == ids.BlacksmithId) return {BUILDINGS, ARMORS};
  if (bid == ids.AcademyId) return {BUILDINGS, TECHNOLOGYS};
  if (bid == ids.EmbassyId) return {BUILDINGS, TARGET_TROOPSS};
  if (bid == ids.SummonId) return {BUILDINGS, HERO_CALL_LOG};
  if (bid == ids.EvilCaveId) return {BUILDINGS, EVIL_DRAGON_LOG};
  if (bid == ids.PrisonId) return {BUILDINGS, PRISONERS};
  if (bid == ids.AltarId) return {BUILDINGS, USER_BUFF_TEMPORARYS};
  if (bid == ids.OnlineRewardId) return {USER_PERSONAL_DATA, DAILY_LOG};
  if (bid == ids.GovernCenterId) return {USER_PERSONAL_DATA, SUPPLY_DEPOTS};
  if (bid == ids.ActivityCenterId) return {BUILDINGS, PUB_TASKS};
  if (bid == ids.RelicId) return {BARBARIAN_GOODSS};
  if (bid == ids.MarketId) return {BUILDINGS, MARKETS, ADVANCE_MARKETS};
  if (bid == ids.WarehouseId) return {BUILDINGS, TREASURE_FRAGMENTS, TREASURES};
  if (bid == ids.TreasureTroveId) return {BUILDINGS, USER_PERSONAL_DATA};
  if (bid == ids.ArenaId) return {BUILDINGS, COLOSSEUM};
  // This covers every building that yields a resource, so the five kinds need no lines of their
  // own.
  if (!UICommon::GetResourceId(bid).empty()) return {BUILDINGS, RESOURCE_PRODUCTIONS};
  return {BUILDINGS};
}

void BuildingInfoWorldView::BeforeData() {
  UI->SetName("BuildingInfoWorld");
  const auto args = ReadArgs<Args>();
  bid_ = args.bid;
  // A given bid wins and leaves the id at 0. Otherwise the id leads and bid_ is read from the
  // building's record, which must happen before the name is looked up by bid_.
  buildingId_ = bid_.empty() ? args.buildingId : 0;
  if (const auto building = Data::BuildingById(buildingId_)) bid_ = building->bid;
  UI->buildingName.SetText(IsStatic() ? Config::StaticBuildingHash()[bid_]->Name
                                      : Config::BuildingHash()[bid_]->Name);
  Inst<GameNotification>().AddObserver(NotificationType::UNION_ENTER_OR_EXIST,
                                       {this, &BuildingInfoWorldView::OnUnionChange});
}

void BuildingInfoWorldView::Handle() {
  // The scene gets the tap first, with this panel as its argument; HitHandle is not called
  // directly.
  UI->onClick.Set(this, [this] {
    if (const auto scene = Find<CitySceneLogic>()) scene->TapOnInfoWorld(*this);
  });
  UI->SetOpaque(false);
}

void BuildingInfoWorldView::OnUnionChange(const Params&) {
  // Membership of an alliance matters for asking help with a running job, so idle panels have
  // nothing to redo.
  if (status_.IsBusy()) RefreshState();
}

// A building that is no longer in the data gives an empty status.
BuildingStatus BuildingInfoWorldView::CurrentStatus() const {
  if (IsStatic()) return StatusOfStatic(bid_);
  const auto building = Data::BuildingById(buildingId_);
  return building ? StatusOf(*building) : BuildingStatus{};
}

// The status has to come first: the menu is chosen by its state, and the three steps after it read
// status_.
void BuildingInfoWorldView::RefreshState() {
  if (!IsViewAvailable()) return;
  status_ = CurrentStatus();
  menuData_ = IsStatic() ? MainCommon::CheckStaticMenu(bid_)
                         : MainCommon::CheckNormalMenu(buildingId_, status_.state);
  ShowStatus();
  ShowTimes();
  Announce();
}

void BuildingInfoWorldView::TimeProgress() {
  // Much of a status depends on the clock: a job ends, a cool-down passes, a new day begins.
  if (CurrentStatus() == status_) return ShowTimes();
  RefreshState();
  // This is reached only after a change of status, so the tip is not repeated at every tick.
  if (bid_ == Config::BuildingIds().SummonId && status_.sign) {
    SuggestNpcTip(Config::NPCTipIds().SummonHeroId);
  }
}

// Two displays are set independently: the job bar by IsBusy, and the spot above the building by
// the sign, the countdown or the lock, in that order. A busy building can therefore wear a bubble
// as well.
void BuildingInfoWorldView::ShowStatus() {
  UI->progressing.Select(status_.IsBusy());
  if (status_.IsBusy()) ShowJobIcon();

  const auto& ids = Config::BuildingIds();
  if (status_.sign) {
    UI->status.Select("tips");
    UI->statusIcon.InitWithSign(status_.sign);
  } else if (status_.state == BuildingState::TIMETICK) {
    UI->status.Select("timeTick");
  } else {
    // These two can be in the LOCK state without showing a lock.
    const bool wearsLock = bid_ != ids.OnlineRewardId && bid_ != ids.DragonCaveId;
    UI->status.Select(status_.state == BuildingState::LOCK && wearsLock ? "lock" : "none");
  }

  // A tap now acts at once, so an open menu would be out of date.
  const bool tapActs =
      status_.state == BuildingState::COLLECTABLE || status_.isFree || status_.isHelp;
  const auto scene = Find<CitySceneLogic>();
  // Static buildings are left out because HitStatic does not act on COLLECTABLE.
  if (tapActs && !IsStatic() && scene && BuildingObject) scene->HideMenu(BuildingObject->name);
}

// Upgrading is tested first, since any building can be upgraded, and only then does the kind of
// building tell what its queue holds. In the next three branches queueId must name an existing
// record of that kind, as its field is read directly. Any other busy building gets the healing
// icon.
void BuildingInfoWorldView::ShowJobIcon() {
  const auto& ids = Config::BuildingIds();
  if (status_.state == BuildingState::UPGRADING) {
    UI->upgradeIcon.InitWithUpgrades("upgrade");
  } else if (bid_ == ids.AcademyId) {
    UI->upgradeIcon.InitWithTech(Data::TechnologyById(status_.queueId)->tid);
  } else if (bid_ == ids.BarracksId) {
    UI->upgradeIcon.InitWithSoldier(Data::SoldierRecruitById(status_.queueId)->sid);
  } else if (bid_ == ids.BlacksmithId) {
    UI->upgradeIcon.InitWithArmor(Data::ArmorById(status_.queueId)->aid);
  } else {
    UI->upgradeIcon.InitWithUpgrades("heal");
  }
}

// The time left is computed afresh from the end time at each call, so missed ticks do not add up
// to an error.
void BuildingInfoWorldView::ShowTimes() {
  const int left = GameUtils::SecondsUntil(status_.stateEndTime);
  if (status_.IsBusy()) {
    UIUitls::SetTimeLeft(UI->progress, UI->progress, left, status_.totalTime, kLeastProgress);
  } else if (status_.state == BuildingState::TIMETICK) {
    UI->timeHeadLabel.SetText(GameUtils::FormatLeftTime(left));
  }
  // For this kind of sign the name is a resource id, which IsStoreFull needs. The ring stops once
  // the store is full, though the bubble stays.
  const bool hasYield = status_.sign.kind == StatusSign::Kind::Resource;
  UI->statusIcon.ShowProgressRing(hasYield && !IsStoreFull(status_.sign.name));
}

// The relic guide is sent at every refresh while there are boxes, whatever the state. The rest
// applies only when something can be collected, and the two collecting guides go out once in a
// run.
void BuildingInfoWorldView::Announce() const {
  const auto& ids = Config::BuildingIds();
  if (bid_ == ids.RelicId && !Data::BarbarianGoodss().empty()) {
    SendNotifiaction(NotificationType::CHECK_TRIGGER_GUIDE,
                     {{kGuideId, kRelicGuide}, {kTrigImmediately, true}});
  }
  if (status_.state != BuildingState::COLLECTABLE) return;
  if (bid_ == ids.BarracksId) {
    OfferGuideOnce(kCollectSoldierGuide, Inst<OfferedGuides>().collectSoldier);
    SuggestNpcTip(Config::NPCTipIds().GetSoldierId);
  } else if (bid_ == ids.HospitalId) {
    SuggestNpcTip(Config::NPCTipIds().GetWoundedSoldierId);
  } else if (bid_ == ids.ResourceRockId) {
    OfferGuideOnce(kCollectResourceGuide, Inst<OfferedGuides>().collectResource);
  }
}

void BuildingInfoWorldView::SetBuildingHeight(float height) {
  buildingHeight_ = height;
  ResetScale();
}

// A wider field of view makes buildings look smaller, so the height shrinks with it: a building
// height of 100 gives 100 at a field of view of 18 and 50 at 36. The main camera's value stands in
// while NormalFov is not above 0.
void BuildingInfoWorldView::ResetScale() {
  const auto control = Find<CameraControl>();
  if (!control) return;
  const float fov =
      control->NormalFov() > 0 ? control->NormalFov() : engine::Camera::Main()->fieldOfView;
  UI->SetHeight(buildingHeight_ * kUnscaledFov / fov);
  // The position is set after the height so that it fits the new size.
  ResetPosition();
}

std::optional<engine::Rect> BuildingInfoWorldView::NameArea() {
  // The bounds are brought up to date first, or the area could be that of an earlier layout.
  UI->EnsureBoundsCorrect();
  const toolkit::Widget& name = UI->buildingName;
  if (!name.IsShown()) return std::nullopt;
  return toolkit::RootArea(name);
}

// The order of the branches is the priority of a tap: collecting goes before finishing for free,
// that before asking for help, and the menu comes last. With a single menu entry the menu is
// skipped and the entry acts at once.
void BuildingInfoWorldView::HitHandle(const std::string& pointMenuId) {
  MusicUtils::PlayDefaultSound();
  if (IsStatic()) {
    HitStatic();
  } else if (status_.state == BuildingState::COLLECTABLE) {
    Collect();
  } else if (status_.isFree) {
    SendCommand(CommandType::UPGRADE_COMPLETE, {{kBuildingId, buildingId_}});
  } else if (status_.isHelp) {
    AskForHelp();
  } else if (menuData_.size() == 1) {
    OneMenuClick(menuData_.front());
  } else {
    const Params params{{kBuildingId, buildingId_},
                        {kBuildingState, status_.state},
                        {kQueueId, status_.queueId},
                        {kPointMenuId, pointMenuId}};
    // The menu opens later, from the flash, so the action holds a copy of the parameters as they
    // were at the tap.
    FlashThen({this, [this, params] { OpenMenu(params); }});
  }
}

// A lock is explained at once, without the flash. Otherwise a building without a MenuFunc opens
// its function, a menu with nothing but "detail" goes straight there, and a longer one opens. An
// empty menu gives the flash and nothing more.
void BuildingInfoWorldView::HitStatic() {
  if (status_.state == BuildingState::LOCK) return ExplainLock(bid_, status_.unlockLevel);
  FlashThen({this, [this] {
               if (Config::StaticBuildingHash()[bid_]->MenuFunc.empty()) {
                 OpenStaticFunction(bid_);
               } else if (menuData_ == std::vector<std::string>{"detail"}) {
                 OneMenuClick(menuData_.front());
               } else if (!menuData_.empty()) {
                 OpenMenu({{kBid, bid_}});
               }
             }});
}

// Whatever is not named here is taken for a resource building, so a new collectable kind needs its
// own line before the last one.
void BuildingInfoWorldView::Collect() const {
  const auto& ids = Config::BuildingIds();
  const Params params{{kBuildingId, buildingId_}};
  if (bid_ == ids.BarracksId) return SendCommand(CommandType::GET_SOLDIER, params);
  if (bid_ == ids.HospitalId) return SendCommand(CommandType::GET_WOUNDED_SOLDIER, params);
  if (bid_ == ids.BlacksmithId) return SendCommand(CommandType::GET_FORGE_ARMOR, params);
  if (bid_ == ids.TreasureTroveId) return SendCommand(CommandType::GET_DEPOSIT);
  SendCommand(CommandType::GET_RESOURCE_PRODUCE, params);
}

void BuildingInfoWorldView::AskForHelp() {
  // The offer of help is out of date if the player has left the alliance, so the panel is redrawn
  // and nothing is sent.
  if (Data::User()->unionId < 1) return RefreshState();
  // An academy's queue can hold several technologies, and one tap asks for all of them. Every
  // other job, including an upgrade of the academy itself, is a single request.
  if (status_.state != BuildingState::QUEUE || bid_ != Config::BuildingIds().AcademyId) {
    return AskUnionHelp(buildingId_, bid_, status_.queueId);
  }
  // The alliance sends each after the reply to the one before.
  for (const auto& technology : AcademyCommon::GetTechnologysInQueue()) {
    // A helpId of 0 means that no help has been asked yet: with 0, 5 and 0 in the queue, the first
    // and the third are sent.
    if (technology->helpId == 0) AskUnionHelp(buildingId_, bid_, technology->id);
  }
}

void BuildingInfoWorldView::OneMenuClick(const std::string& menuId) const {
  // "detail" is the one entry that works without a menu; any other id is ignored.
  if (menuId != "detail") return;
  OpenFull(ViewId::BuildLevelDetailView, {{kBuildingId, buildingId_}});
  if (const auto camera = Find<CameraControl>()) camera->FocusCamera(WorldPosition(), bid_);
}

void BuildingInfoWorldView::OpenMenu(const Params& params) const {
  const auto scene = Find<CitySceneLogic>();
  if (scene && BuildingObject) scene->CreateMenuView(*BuildingObject, params);
}

// Runs the action through the building's grey flash. Without a scene or a control the action is
// dropped.
void BuildingInfoWorldView::FlashThen(Action act) {
  const auto scene = Find<CitySceneLogic>();
  const auto control = BuildingObject ? BuildingObject->GetComponent<BuildingControl>() : nullptr;
  // This return must stay ahead of setting ClickInterval, because the flag is cleared only from
  // the flash started below.
  if (!scene || !control) return;
  // The flag is raised before the flash starts and lowered by its second action, which is tied to
  // the scene and not to this panel.
  scene->ClickInterval = true;
  // An action that throws must not leave the city deaf to taps.
  control->SetGray({this, [act] { Guarded(act); }},
                   {&*scene, [scene] { scene->ClickInterval = false; }});
}

}  // namespace torvane::city
