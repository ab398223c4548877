/*
 * Fills, animates and answers the menu of a tapped building. SetData reads the arguments and gets
 * the ids, then ShowEntries puts them in slots, points the finger, adds tips and drops the slots
 * in. A click hides the menu and is routed by id to a command, a special view or a row of the
 * destination table. The same view serves one building after another, so each opening must reset
 * the ids, state, tweens and landing count left by the last one. Slots and ids share one index,
 * which SlotOf relies on.
 */
#include "city/buildings/menu_view.h"

#include <algorithm>
#include <array>

#include "city/buildings/jobs.h"
#include "city/buildings/menu_entries.h"
#include "city/param_keys.h"
#include "city/scene/city_scene_logic.h"
#include "config/tables/buildings.h"
#include "config/tables/menus.h"
#include "config/tables/purchases.h"
#include "data/local_cache.h"
#include "data/ui_context.h"
#include "rules/blacksmith_common.h"
#include "rules/building_common.h"
#include "rules/lists.h"
#include "ui/camera/camera_control.h"
#include "ui/param_keys.h"
#include "ui/ports/guide.h"
#include "ui/screen.h"

namespace torvane::city {
namespace {

// An entry that only opens a view, with the building's id unless the view is not about it.
struct Destination {
  // Views of string literals, which live for the whole program, so the table can be constexpr and
  // own nothing.
  std::string_view menuId;
  ViewId view;
  std::string_view type = {};  // the view's "type", if it takes one
  bool takesBuilding = true;
};

// MenuClick searches this only after its own branches, so a row for an id that is handled there
// would never be reached.
constexpr std::array kDestinations = std::to_array<Destination>({
    {"train", ViewId::BarracksView},
    {"heal", ViewId::HealView},
    {"formation", ViewId::BattalionSaverView},
    {"rally", ViewId::MassView, {}, false},
    {"research", ViewId::TechnologyView},
    {"defence", ViewId::WallDefenceView},
    {"boost", ViewId::AltarBoostView},
    {"recipe", ViewId::MillMainView},
    {"forge", ViewId::ForgeView, "forge"},
    {"storage", ViewId::StoreroomView, "armor"},
    {"treasure", ViewId::TreasureView},
    {"investment", ViewId::DiamondBankView},
    {"supply", ViewId::SupplyView},
    {"reinforce", ViewId::EmbassyView},
    {"alert", ViewId::EnemyAlertView},
    {"prisoner", ViewId::PrisonerView},
    {"appoint", ViewId::AppointOfficerView},
    {"outline", ViewId::CastleOutlineView},
    {"train_dragon", ViewId::DragonView},
    {"garrison", ViewId::DragonAppointView},
    {"auras", ViewId::AurasView},
    {"largess", ViewId::PayTributeView},
    {"sign", ViewId::DailyRewardNewView, {}, false},
    {"lucky", ViewId::LuckyWheelView},
});

// Without a union, these lead to the join view instead of their own action.
constexpr std::array<std::string_view, 4> kUnionEntries{"help", "rally", "supply", "reinforce"};

// Indexed by slot, as are the seconds below. The first entry falls from 45 above in 0.15 seconds;
// the fourth and fifth have a duration of 0.
constexpr std::array<float, UIMenu::MAX_MENU_NUMBER> kDropHeights{45, 40, 35, 30, 25};
constexpr std::array<float, UIMenu::MAX_MENU_NUMBER> kDropSeconds{0.15f, 0.1f, 0.05f, 0, 0};

// The entry that a jump from elsewhere is heading for, if this is its kind of building; else "".
std::string EntryFor(const Params& context, const std::string& bid) {
  const auto& kinds = Config::BuildingIds();
  const auto& menus = Config::MenuIds();
  // Returns a string by value, so the temporaries made from literals such as "research" do not
  // outlive their use.
  const auto at = [&](const std::string& kind, const std::string& entry) {
    return bid == kind ? entry : "";
  };
  switch (context.Get(kContextType)) {
    case ContextType::UPGRADE_BUILDING: {
      const auto value = context.Get(kContextValue);
      // A jump that names no kind fits whichever building was tapped: bid is then compared with
      // itself, so the upgrade entry is returned.
      return at(!value.Id.empty() ? value.Id : bid, menus.UpgradeId);
    }
    case ContextType::UPGRADE_TECHNIC:
      return at(kinds.AcademyId, "research");
    case ContextType::TRAIN_SOLDIER:
      return at(kinds.BarracksId, "train");
    case ContextType::FORMATION_SET:
      return at(kinds.MassId, menus.FormationId);
    case ContextType::APPOINT_HERO:
      return at(kinds.CastleId, menus.AppointId);
    case ContextType::HEALING:
      return at(kinds.HospitalId, "heal");
    case ContextType::FUSE_OR_DIGG_TREASURE:
      return at(kinds.WarehouseId, "treasure");
    case ContextType::TRANSPORT:
      return at(kinds.EmbassyId, "supply");
    case ContextType::FORGE_ARMOR:
      return at(kinds.BlacksmithId, "forge");
    case ContextType::UPGRADE_ARMOR_OR_FUSE_GEM:
      return at(kinds.BlacksmithId, "storage");
    default:
      return "";
  }
}

}  // namespace

void MenuView::SetData() {
  const auto args = ReadArgs<Args>();
  bid_ = args.bid;
  // A non-empty kind means a fixed building. The other branch has to find the kind from the
  // building's id.
  if (bid_.empty()) {
    buildingId_ = args.buildingId;
    queueId_ = args.queueId;
    buildingState_ = args.buildingState;
    if (const auto building = Data::BuildingById(buildingId_)) bid_ = building->bid;
    menuData_ = MainCommon::CheckNormalMenu(buildingId_, buildingState_);
  } else {
    // Clears what the previous building left, or later clicks would carry its ids.
    buildingId_ = queueId_ = 0;
    buildingState_ = BuildingState::NONE;
    menuData_ = MainCommon::CheckStaticMenu(bid_);
  }
  ShowEntries();
}

void MenuView::ShowEntries() {
  const int count = static_cast<int>(menuData_.size());
  if (count < 1 || count > UIMenu::MAX_MENU_NUMBER) LogError("menu number error:{0}", count);
  // Seven entries would log an error and show the first five; the rest get no slot.
  Number = std::min(count, UIMenu::MAX_MENU_NUMBER);
  UI->number.SelectIndex(Number - 1);

  for (int i = 0; i < UIMenu::MAX_MENU_NUMBER; ++i) {
    UIMenuIcon& slot = UI->Slot(i);
    // A drop still running from the last opening would go on moving a reused slot. This is done
    // for hidden slots too, before they are skipped.
    engine::KillTweens(&slot);
    slot.SetOffset({0, 0});
    if (i >= Number) continue;
    slot.InitWithMenu(menuData_[i]);
    // The id is captured by value because menuData_ is replaced at the next opening.
    slot.onClick.Set(this, [this, id = menuData_[i]](toolkit::EventContext& event) {
      if (!UICommon::MultiTouchCheck(event)) MenuClick(id);
    });
  }
  // The finger goes where the entries will land.
  PointFromContext();
  ShowTipIcons();
  // Has to be zeroed before the first drop starts, since each finished drop adds to it.
  landedEntries_ = 0;
  for (int i = 0; i < Number; ++i) DropIn(UI->Slot(i), i);
}

void MenuView::DropIn(UIMenuIcon& slot, int index) {
  const Vector2 above{0, -kDropHeights.at(index)};
  // Placed above at once, so the entry is not seen at rest before its fall begins.
  slot.SetOffset(above);
  engine::TweenTo(above, {0, 0}, kDropSeconds.at(index), {&slot, &toolkit::Widget::SetOffset})
      .SetEase(engine::Ease::InOutBounce)
      .OnComplete({this, [this] {
                     // Counts landings across all slots: with four entries the first three return
                     // here, and the fourth tells the guide that the menu is open.
                     if (++landedEntries_ < Number) return;
                     if (const auto guide = Find<GuidePort>()) guide->CheckOpenMenu(*this);
                   }});
}

// Uses up the context of a jump from elsewhere. The old finger goes even when there is no context.
// Without a player's building the context is kept; with one, it is cleared even if the jump was
// meant for another kind, because the entry is then "" and not "train".
void MenuView::PointFromContext() {
  HideFinger();
  auto& cache = Inst<LocalCache>();
  if (!cache.UIContextParams || !Data::BuildingById(buildingId_)) return;
  const std::string entry = EntryFor(*cache.UIContextParams, bid_);
  if (const auto slot = SlotOf(entry)) Finger(*UI, *slot, Direct::CENTER);
  // The barracks go on to open the soldier's tab with it.
  if (entry != "train") cache.ClearUIContextParams();
}

void MenuView::ShowTipIcons() {
  const auto storage = SlotOf("storage");
  // The slot is tested first, so the armors are searched only for a menu that has the storage
  // entry.
  if (storage && std::ranges::any_of(Data::Armors(), [](const auto& armor) {
        return BlacksmithCommon::ArmorIsCanUpgrade(armor->aid);
      })) {
    storage->SetTipIcon(UIUitls::IconPath("Upgrades", "upgrade"));
  }
}

Ref<UIMenuIcon> MenuView::SlotOf(std::string_view menuId) const {
  const int index = IndexOf(menuData_, menuId);
  // The list can be longer than the slots: a sixth id has index 5, which is not below Number, and
  // so has no slot.
  return index >= 0 && index < Number ? &UI->Slot(index) : nullptr;
}

Ref<toolkit::Widget> MenuView::ObjectForGuide(std::string_view menuId) const {
  return SlotOf(menuId);
}

// Keeps the price of finishing now in step with the time left. A hidden menu is skipped, and so is
// one without that entry.
void MenuView::TimeProgress() {
  if (!UI->IsVisible()) return;
  if (const auto slot = SlotOf(Config::MenuIds().InstantId)) {
    slot->RefreshNumber(std::max(0, InstantPrice()));
  }
}

// An upgrade is priced by the building's own end time, other work by its job's end time and the
// rate of its kind. With no building, job or kind the price is 0.
int MenuView::InstantPrice() const {
  const auto building = Data::BuildingById(buildingId_);
  if (!building) return 0;
  if (buildingState_ == BuildingState::UPGRADING) {
    return BuildingCommon::BuildingRealDiamond(GameUtils::SecondsUntil(building->stateEndTime));
  }
  const auto job = JobAt(*building);
  const auto kind = JobKindOf(bid_);
  return job && kind ? kind->diamondsFor(GameUtils::SecondsUntil(job->endTime)) : 0;
}

// The menu is hidden before the id is looked at, so it closes even for an id that matches no
// branch. The union test comes first because it must override the usual handling of "help" and the
// three table entries.
void MenuView::MenuClick(const std::string& menuId) {
  UI->SetVisible(false);
  HideFinger();
  if (const auto scene = Find<CitySceneLogic>()) scene->HideBuildingName();

  Params params{{kBuildingId, buildingId_}};
  if (HasItem(kUnionEntries, menuId) && Data::User()->unionId < 1) {
    OpenFull(ViewId::UnionJoinView);
  } else if (menuId == "detail") {
    OpenCloseUp(ViewId::BuildLevelDetailView, params);
  } else if (menuId == "upgrade") {
    params.Add(kType, "upgrade");
    OpenCloseUp(ViewId::BuildUpgradeView, params);
  } else if (menuId == "appearance") {
    OpenCloseUp(ViewId::AppearanceNewView, params);
  } else if (menuId == "instant") {
    FinishNow();
  } else if (menuId == "accelerate") {
    SpeedUp();
  } else if (menuId == "help") {
    AskForHelp();
  } else if (menuId == "collect") {
    SendCommand(CommandType::GET_RESOURCE_PRODUCE, params);
  } else if (menuId == "epitaph") {
    OpenWindow(ViewId::EpitaphView, params);
  } else if (menuId == "subscription") {
    OpenFull(ViewId::ShopNewView, {{kCategory, Config::PurchaseCategoryIds().SupplyDepotId}});
  } else if (const auto destination =
                 std::ranges::find(kDestinations, menuId, &Destination::menuId);
             destination != kDestinations.end()) {
    // Rally and sign open with no building id, as their rows set takesBuilding to false.
    if (!destination->takesBuilding) params = {};
    if (!destination->type.empty()) params.Add(kType, destination->type);
    OpenFull(destination->view, params);
  }
}

void MenuView::OpenCloseUp(ViewId view, const Params& params) const {
  // The camera moves only if the view did open.
  if (!OpenFull(view, params)) return;
  if (const auto camera = Find<CameraControl>()) camera->FocusCamera(WorldPosition(), bid_);
}

// An upgrade is identified by the building alone. Queued work also sends the queue id, under the
// key that its kind names. In other states nothing is sent.
void MenuView::FinishNow() const {
  Params params{{kBuildingId, buildingId_}};
  if (buildingState_ == BuildingState::UPGRADING) {
    SendCommand(CommandType::UPGRADE_COMPLETE, params);
  } else if (const auto kind = JobKindOf(bid_); kind && buildingState_ == BuildingState::QUEUE) {
    params.Add(kind->idKey, queueId_);
    SendCommand(kind->complete, params);
  }
}

void MenuView::SpeedUp() const {
  if (buildingState_ == BuildingState::UPGRADING) {
    // For an upgrade the building's id goes in as the queue id: building 12 sends 12, whatever
    // queueId_ holds.
    OpenFull(ViewId::BuildSpeedView, {{kQueueId, buildingId_}});
  } else if (const auto kind = JobKindOf(bid_); kind && buildingState_ == BuildingState::QUEUE) {
    OpenFull(kind->speedView, {{kQueueId, queueId_}});
  }
}

void MenuView::AskForHelp() const {
  // Help is asked only for work in progress; in other states the click just closes the menu.
  if (buildingState_ == BuildingState::UPGRADING || buildingState_ == BuildingState::QUEUE) {
    AskUnionHelp(buildingId_, bid_, queueId_);
  }
}

}  // namespace torvane::city
