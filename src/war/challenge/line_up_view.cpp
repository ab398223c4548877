/*
 * Fills and keeps up the line-up panel: hero places, dragon place, soldier rows and the count
 * against their limit. The hero and dragon lists are sorted with the idle ones first and feed the
 * picker; what is chosen comes in through ChangeHero and ChangeDragon, which store it and then
 * show it. A change of heroes also fits the soldier rows to the capacity again. PrepareHeroSlots
 * has to run before the places are filled or BindLineUp hands them to the picker, and changed data
 * rebuilds a list but touches the picker only while it is open on that kind.
 */
#include "war/challenge/line_up_view.h"

#include <algorithm>
#include <cmath>

#include "config/tables/dragons.h"
#include "config/tables/heroes.h"
#include "config/tables/soldiers.h"
#include "core/game_utils.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "dragon/require_item.h"
#include "military/hero_buff_popup.h"
#include "proto/hero_records.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "rules/dragon_common.h"
#include "rules/hero_common.h"
#include "rules/sort_orders.h"
#include "rules/troops_common.h"
#include "ui/bubbles.h"
#include "ui/ui_uitls.h"

namespace torvane::war {
namespace {

using military::UITroopItem;
constexpr auto kNoTask = TroopsCommon::Task::TASK_TRANSPORT;

std::string SoldierType(const std::string& sid) {
  const auto row = Config::SoldierHash().Find(sid);
  return row ? row->Type : "";
}

}  // namespace

// The role names its leader by hid while callers hold the hero's id, so the hero is looked up
// first. False if either the hero or the role isn't there.
bool IsLeaderHero(int64_t heroId) {
  const auto hero = Data::HeroById(heroId);
  const auto role = Data::UserRole();
  return hero && role && hero->hid == role->leader;
}

std::vector<DataType> LineUpView::DataInterests() const {
  return {DataType::SOLDIERS, DataType::HEROS, DataType::DRAGONS};
}

void LineUpView::HandleDataChange(DataType type) {
  if (type == DataType::SOLDIERS) {
    RegisterDataHandler({this, &LineUpView::RefreshSoldiers});
  } else if (type == DataType::HEROS) {
    RegisterDataHandler({this, &LineUpView::RefreshHeros});
  } else {
    RegisterDataHandler({this, &LineUpView::RefreshDragons});
  }
}

std::vector<UITroopItem*> LineUpView::SoldierItems() const {
  return UI->soldierList.Rows<UITroopItem>();
}

std::string LineUpView::SoldiersText() const {
  return military::ChosenSoldiersText(SoldierItems());
}

// Heroes and the dragon.

void LineUpView::PrepareHeroSlots() {
  uiHeroAloneItems = {&UI->heroHole1, &UI->heroHole2, &UI->heroHole3};
  uiDragonAloneItem = &UI->dragonIcon;
  maxHeroNumber = TroopsCommon::MaxHeroMarchNumber();
  currHeroMarchNumber = TroopsCommon::CurrentHeroMarchNumber();
  // Sized once to the largest number of places, with zero for an empty one. ChangeHero writes up
  // to that number without growing the list.
  _heroIds.assign(maxHeroNumber, 0);
}

void LineUpView::BuildHeroList() {
  freeHeroList.assign(Data::Heros().begin(), Data::Heros().end());
  std::ranges::stable_sort(freeHeroList, [](const auto& a, const auto& b) {
    const bool idleA = HeroCommon::HeroIsIdle(a->id), idleB = HeroCommon::HeroIsIdle(b->id);
    // Idle heroes come before busy ones; the march order decides only between two of the same
    // state.
    if (idleA != idleB) return idleA;
    return TroopsCommon::MarchHeroCompare(kNoTask, a, b);
  });
}

void LineUpView::BuildDragonList() {
  freeDragonList.assign(Data::Dragons().begin(), Data::Dragons().end());
  // The stable sort keeps the data's order within the idle and the busy dragons. InitDragon relies
  // on the idle ones being in front.
  std::ranges::stable_sort(freeDragonList, [](const auto& a, const auto& b) {
    return DragonCommon::DragonIsIdle(a->id) && !DragonCommon::DragonIsIdle(b->id);
  });
}

void LineUpView::InitDragon(const std::string& cacheKey) {
  _dragonId = 0;
  const int64_t remembered = Inst<LocalCache>().GetDragonRecord(cacheKey);
  if (remembered > 0 && DragonCommon::DragonIsIdle(remembered)) {
    // The remembered dragon counts only while it is idle. Otherwise the first of the list is
    // enough to look at, since a busy one in front means that none is idle; the choice then stays
    // 0. The list has to be built before this.
    _dragonId = remembered;
  } else if (!freeDragonList.empty() && DragonCommon::DragonIsIdle(freeDragonList[0]->id)) {
    _dragonId = freeDragonList[0]->id;
  }
}

// Shows the ids without storing them; ChangeHero does the storing. A list shorter than the places
// leaves the rest empty.
void LineUpView::_setHero(const HeroIds& heroIds) {
  for (int i = 0; i < std::ssize(uiHeroAloneItems); ++i) {
    auto& slot = *uiHeroAloneItems[i];
    const int64_t id = i < std::ssize(heroIds) ? heroIds[i] : 0;
    if (id < 1) {
      slot.InitEmpty(smallSlots_);
      // A hero's place hides its name and band, which an emptied place shows again under its
      // label.
      slot.SetTitleBgVisible(true);
      // Empty places below the current march number invite a choice and the rest show the lock:
      // with a number of 2, places 0 and 1 are open and place 2 is locked.
      slot.selectTip.SetVisible(i < currHeroMarchNumber);
      slot.lockTip.SetVisible(i >= currHeroMarchNumber);
      continue;
    }
    slot.InitWithId(id, "", smallSlots_);
    DecorateHeroSlot(slot);
    slot.SetHeroAttrShow(true);
    slot.SetTitleVisible(false);
    slot.selectTip.SetVisible(false);
    slot.lockTip.SetVisible(false);
    slot.AloneItem().SetHState(IsLeaderHero(id) ? "leader" : "none");
  }
  HeroesShown();
}

void LineUpView::_setDragon(int64_t dragonId) {
  // A negative id stands for the chosen dragon, while 0 shows an empty place. The choice itself
  // isn't changed here.
  if (dragonId < 0) dragonId = _dragonId;
  uiDragonAloneItem->clearButton.SetVisible(dragonId >= 1);
  // Cleared before anything is shown, so that the talent bubble can't tell of the dragon shown
  // before if the place ends up empty or the new one isn't found.
  shownTalent_.clear();
  shownDragonId_ = 0;
  if (dragonId < 1) {
    const bool owns = !Data::Dragons().empty();
    // Without any dragon the place is locked and has no select tip; with one it is merely empty.
    UI->dragonControl.Select(owns ? "empty" : "lock");
    uiDragonAloneItem->InitEmpty(smallSlots_);
    uiDragonAloneItem->SetTitleBgVisible(true);
    uiDragonAloneItem->selectTip.SetVisible(owns);
    return;
  }
  UI->dragonControl.Select("normal");
  uiDragonAloneItem->InitWithId(dragonId, smallSlots_);
  uiDragonAloneItem->SetTitleVisible(false);
  uiDragonAloneItem->selectTip.SetVisible(false);
  if (const auto dragon = Data::DragonById(dragonId)) {
    const auto& talent = Config::DragonHash()[dragon->gid]->Talent;
    UI->dragonTalentIcon.InitWithDragonTalent(talent);
    UI->dragonTalentIcon.Data().SetByName("talent", talent);
    shownTalent_ = talent;
    shownDragonId_ = dragon->id;
  }
}

void LineUpView::ChangeHero(const HeroIds& heroIds) {
  UI->showChoose.Select("false");
  UI->chooseCom.FirstInitHero = false;
  // Surplus ids are dropped and missing ones become 0, so places left over from an earlier choice
  // are emptied.
  for (int i = 0; i < maxHeroNumber; ++i) _heroIds[i] = i < std::ssize(heroIds) ? heroIds[i] : 0;
  _setHero(_heroIds);
  ChangeHeroHandle();
}

void LineUpView::ChangeDragon(int64_t dragonId) {
  UI->showChoose.Select("false");
  UI->chooseCom.FirstInitDragon = false;
  _dragonId = dragonId;
  _setDragon(_dragonId);
}

void LineUpView::PlaySoldierEffect() {
  for (const int64_t id : _heroIds) {
    const auto hero = Data::HeroById(id);
    if (!hero) continue;
    // The trait is compared with the type of each row's soldier, so one hero may set off several
    // rows.
    const std::string& trait = Config::HeroHash()[hero->hid]->SoliderTrait;
    for (auto* item : SoldierItems()) {
      if (SoldierType(item->sid) == trait) item->t0.Play();
    }
  }
}

void LineUpView::RefreshHeros() {
  BuildHeroList();
  if (UI->showChoose.Is("true") && UI->chooseCom.UIType() == "hero") {
    UI->chooseCom.RefreshHeros(freeHeroList);
  }
}

void LineUpView::RefreshDragons() {
  BuildDragonList();
  if (UI->showChoose.Is("true") && UI->chooseCom.UIType() == "dragon") {
    UI->chooseCom.RefreshDragons(freeDragonList);
  }
}

// Soldiers.

void LineUpView::ChangeHeroHandle() {
  const int capacity = Capacity();
  const auto items = SoldierItems();
  int sum = 0;
  for (auto* item : items) {
    if (rowsOwnCapacity_) item->SetOwnNumber(capacity);
    item->SetMaxNumber(capacity);
    sum += item->Number();
  }
  // Too many soldiers are taken off in proportion to each row's number. With a capacity of 100 and
  // rows of 90 and 60, the surplus of 50 is split into 30 and 20, which leaves 60 and 40. Each cut
  // is rounded up, so the total may end a little below the capacity rather than above it.
  if (sum > capacity) {
    for (auto* item : items) {
      if (item->Number() <= 0) continue;
      const float cut = static_cast<float>(sum - capacity) * static_cast<float>(item->Number()) /
                        static_cast<float>(sum);
      item->SetNumber(item->Number() - static_cast<int>(std::ceil(cut)));
    }
  }
  UpdateTroopsAndCarry();
}

void LineUpView::UpdateTroopsAndCarry() {
  int sum = 0;
  for (auto* item : SoldierItems()) sum += item->Number();
  UI->leadSoldierLabel.SetText(UIUitls::OfLimit(sum, Capacity()));
  UI->carryGp.SetVisible(false);
}

void LineUpView::AutoSelectSoldiers() {
  const int capacity = Capacity();
  const auto items = SoldierItems();
  for (auto* item : items) {
    int others = 0;
    for (auto* other : items) {
      if (other != item) others += other->Number();
    }
    // Each row in turn is asked for all the room that the others leave, so earlier rows are filled
    // first. If the first of two ends at 70 of 100, the second is asked for 30. The rows should
    // start from zero, which _onQuickChooseHander sees to.
    item->SetNumber(capacity - others, false);
  }
  UpdateTroopsAndCarry();
  UI->selection.Select("true");
}

void LineUpView::_onQuickChooseHander() {
  // Both ways of the toggle begin with empty rows: filling needs them empty, and clearing is then
  // done but for the labels. AutoSelectSoldiers sets the selection to "true" itself.
  for (auto* item : SoldierItems()) item->SetNumber(0, false);
  if (UI->selection.Is("false")) return AutoSelectSoldiers();
  UpdateTroopsAndCarry();
  UI->selection.Select("false");
}

void LineUpView::AdjustLimitSoldierNum(const std::string& sid) {
  const int capacity = Capacity();
  const auto items = SoldierItems();
  int total = 0, others = 0;
  UITroopItem* moved = nullptr;
  for (auto* item : items) {
    total += item->Number();
    if (item->sid == sid) {
      moved = item;
    } else {
      others += item->Number();
    }
  }
  if (moved) {
    if (moved->Number() > capacity - others) {
      // The row that was moved gives way, not the others: it is put back to the room they leave.
      moved->SetNumber(capacity - others, true);
    } else {
      for (auto* item : items) {
        // Each other row may keep what it has and take the free room on top. With a capacity of
        // 100, the moved row at 50 and another at 30, 20 are free and the other's limit becomes
        // 50.
        if (item != moved) item->SetLimit(capacity - total + item->Number());
      }
    }
  }
  UpdateTroopsAndCarry();
  UI->selection.Select(total > 0 ? "true" : "false");
}

// Taps.

void LineUpView::BindLineUp() {
  military::SoftenTitleStrokes(&UI->btnMarch, UI->chooseCom.sureButton);
  UI->chooseCom.BindSlots(*this, {.shown = &UI->showChoose,
                                  .heroSlots = {uiHeroAloneItems.begin(), uiHeroAloneItems.end()},
                                  .dragonSlot = uiDragonAloneItem,
                                  .dragonControl = &UI->dragonControl});
  uiDragonAloneItem->clearButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    // The tap must not travel on to the elements that hold the button, as it is meant only to
    // empty the place.
    event.StopPropagation();
    _dragonId = 0;
    _setDragon(0);
  });
  UI->dragonTalentIcon.onClick.Set(this, [this] {
    MusicUtils::PlayDefaultSound();
    if (shownTalent_.empty()) return;
    // The talent the icon shows, at the level of the dragon the place shows: also while the picker
    // only previews a dragon there, where the chosen one (none, or another) would leave the bubble
    // empty or tell another dragon's level.
    auto& pop = toolkit::Create<dragon::UITalentPopup>(this);
    pop.Init(shownTalent_, shownDragonId_);
    Popup(pop, UI->dragonTalentIcon);
  });
  UI->leaderShipIcon.onClick.Set(this,
                                 [this] { PopupV(PopupKey::LeaderShip_tips, UI->leaderShipIcon); });
  UI->quickChooseButton.onClick.Set(this, &LineUpView::_onQuickChooseHander);
}

void LineUpView::OpenHeroBuffs(const HeroIds& heroIds, const std::string& constellationId) {
  HeroIds shown;
  for (const int64_t id : heroIds) {
    // Zeros mark empty places and are left out, so the popup gets chosen heroes only.
    if (id > 0) shown.push_back(id);
  }
  auto& pop = toolkit::Create<military::UIHeroBuffPopup>(this);
  pop.Init(shown, constellationId);
  PopupV(pop, UI->heroBuffBtn);
}

}  // namespace torvane::war
