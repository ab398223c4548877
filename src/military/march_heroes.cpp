/*
 * Picks and shows the heroes and the dragon of a march. BuildHeroList and BuildDragonList put the
 * idle ones first, and the preselection and the formations rely on that order. InitSelectHero and
 * InitSelectDragon fill heroIds_ and dragonId_ from the remembered choice or from the lists;
 * ShowHeroes and ShowDragon draw them, and ShowHeroes also recomputes the troop limit. ChangeHero
 * and ChangeDragon take over a new choice; totals are updated after the heroes are shown, since
 * they use that limit.
 */
#include "military/march_view.h"

#include <algorithm>

#include "config/tables/dragons.h"
#include "config/tables/heroes.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "dragon/require_item.h"
#include "military/hero_buff_popup.h"
#include "military/param_keys.h"
#include "proto/rally.h"
#include "rules/dragon_common.h"
#include "rules/hero_common.h"
#include "rules/sort_orders.h"
#include "ui/world_checks.h"

namespace torvane::military {
namespace {

using Task = TroopsCommon::Task;

bool IsLordHero(const proto::Hero& hero) { return hero.hid == Data::UserRole()->leader; }

bool HelpsGathering(const proto::Hero& hero, const std::string& resourceId) {
  return CustomBuff::HeroGatherSpeed(hero.id, resourceId) > 0 ||
         CustomBuff::HeroOnlyGatherMarchSpeed(hero.id) > 0 ||
         CustomBuff::HeroGatherDrop(hero.id) > 0;
}

}  // namespace

void MarchView::BuildHeroList() {
  freeHeroList_.assign(Data::Heros().begin(), Data::Heros().end());
  // Idle heroes come before busy ones, whatever the task prefers; within each group
  // MarchHeroCompare decides for this task, resource and target.
  std::ranges::stable_sort(freeHeroList_, [this](const auto& a, const auto& b) {
    const bool idleA = HeroCommon::HeroIsIdle(a->id), idleB = HeroCommon::HeroIsIdle(b->id);
    if (idleA != idleB) return idleA;
    return TroopsCommon::MarchHeroCompare(troopTask_, a, b, gatherResId_, targetMapType_);
  });
}

void MarchView::BuildDragonList() {
  freeDragonList_.assign(Data::Dragons().begin(), Data::Dragons().end());
  std::ranges::stable_sort(freeDragonList_, [](const auto& a, const auto& b) {
    return DragonCommon::DragonIsIdle(a->id) && !DragonCommon::DragonIsIdle(b->id);
  });
}

// Gathering remembers heroes per resource. Monster, digging and barbarian rally marches have a key
// per task; the other tasks share the plain march key.
std::string MarchView::HeroRecordKey() const {
  if (troopTask_ == Task::TASK_COLLECT) {
    return std::string(LocalCache::HEROS_GATHER) + "_" + gatherResId_;
  }
  std::string key = LocalCache::HEROS_MARCH;
  if (troopTask_ == Task::TASK_ATTACK_MONSTER || troopTask_ == Task::TASK_DIGG ||
      (troopTask_ == Task::TASK_RALLY && targetMapType_ == MAP_TYPE::BARBARIAN)) {
    key += EnumName(troopTask_);
  }
  return key;
}

// Moves the lord's hero to the front and keeps the order of the others: 7, 9, 4 with 4 as the lord
// becomes 4, 7, 9. The loop starts at 1, as a lord in place 0 needs no move.
void MarchView::SortLeaderToFirst(HeroIds& ids) const {
  for (size_t i = 1; i < ids.size(); ++i) {
    const auto hero = Data::HeroById(ids[i]);
    if (!hero || !IsLordHero(*hero)) continue;
    std::rotate(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i),
                ids.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    return;
  }
}

void MarchView::InitSelectHero() {
  if (freeHeroList_.empty()) {
    recommend_ = false;
    return;
  }
  const auto remembered = Inst<LocalCache>().GetHerosRecord(HeroRecordKey());
  if (!remembered.empty()) {
    recommend_ = false;
    for (const int64_t id : remembered) {
      // One busy hero voids the whole remembered choice, and the recommendation below takes over.
      if (id >= 1 && !HeroCommon::HeroIsIdle(id)) recommend_ = true;
    }
    if (!recommend_) {
      int slot = 0;
      for (const int64_t id : remembered) {
        if (id < 1 || slot >= currHeroMarchNumber_) continue;
        heroIds_[slot++] = id;
      }
      return;
    }
  }
  if (!recommend_) return;
  int slot = 0;
  for (const auto& hero : freeHeroList_) {
    // The list has idle heroes first, so the first busy one ends the search.
    if (slot >= currHeroMarchNumber_ || !HeroCommon::HeroIsIdle(hero->id)) break;
    if (troopTask_ == Task::TASK_COLLECT && !HelpsGathering(*hero, gatherResId_)) continue;
    heroIds_[slot++] = hero->id;
  }
  SortLeaderToFirst(heroIds_);
}

HeroIds MarchView::RecommendHeros() const {
  HeroIds ids(maxHeroNumber_, 0);
  int slot = 0;
  for (const auto& hero : freeHeroList_) {
    if (slot >= currHeroMarchNumber_ || slot >= maxHeroNumber_) break;
    if (troopTask_ == Task::TASK_COLLECT && !HelpsGathering(*hero, gatherResId_)) continue;
    ids[slot++] = hero->id;
  }
  return ids;
}

// The remembered dragon must still exist and be idle. Otherwise the first of the list is taken;
// idle dragons come first there, so a busy first one means that none is free, and dragonId_ stays
// 0.
void MarchView::InitSelectDragon() {
  dragonId_ = 0;
  const int64_t remembered = Inst<LocalCache>().GetDragonRecord(LocalCache::HEROS_MARCH);
  if (remembered > 0 && Data::DragonById(remembered) && DragonCommon::DragonIsIdle(remembered)) {
    dragonId_ = remembered;
  } else if (!freeDragonList_.empty() && DragonCommon::DragonIsIdle(freeDragonList_[0]->id)) {
    dragonId_ = freeDragonList_[0]->id;
  }
}

// Draws the given ids, which need not be heroIds_, and ends with the troop limit for exactly these
// heroes. Places beyond the end of the ids count as empty; empty places from currHeroMarchNumber_
// on show the lock. With 2 allowed, places 0 and 1 invite a choice and place 2 is locked.
void MarchView::ShowHeroes(const HeroIds& heroIds) {
  const std::vector<UIHeroAloneNameItem*> slots{&UI->heroHole1, &UI->heroHole2, &UI->heroHole3};
  for (int i = 0; i < std::ssize(slots); ++i) {
    auto& slot = *slots[i];
    const int64_t id = i < std::ssize(heroIds) ? heroIds[i] : 0;
    if (id < 1) {
      slot.InitEmpty();
      // A hero's place hides the band under its name, which an emptied place shows again under
      // its label.
      slot.SetTitleBgVisible(true);
      slot.selectTip.SetVisible(i < currHeroMarchNumber_);
      slot.lockTip.SetVisible(i >= currHeroMarchNumber_);
      continue;
    }
    slot.InitWithId(id);
    slot.SetHeroAttrShow(true);
    slot.SetTitleBgVisible(false);
    slot.selectTip.SetVisible(false);
    slot.lockTip.SetVisible(false);
    const auto hero = Data::HeroById(id);
    slot.AloneItem().SetHState(hero && IsLordHero(*hero) ? "leader" : "none");
  }
  MaxTroopsNumber(heroIds);
}

void MarchView::ShowDragon(int64_t dragonId) {
  // A negative id stands for the chosen dragon; 0 draws the empty place.
  if (dragonId < 0) dragonId = dragonId_;
  UI->dragonIcon.clearButton.SetVisible(dragonId >= 1);
  if (dragonId < 1) {
    const bool owns = !Data::Dragons().empty();
    UI->dragonControl.Select(owns ? "empty" : "lock");
    UI->dragonIcon.InitEmpty();
    UI->dragonIcon.SetTitleBgVisible(true);
    UI->dragonIcon.selectTip.SetVisible(owns);
    return;
  }
  UI->dragonControl.Select("normal");
  UI->dragonIcon.InitWithId(dragonId);
  UI->dragonIcon.SetTitleBgVisible(false);
  UI->dragonIcon.selectTip.SetVisible(false);
  if (const auto dragon = Data::DragonById(dragonId)) {
    shownTalent_ = Config::DragonHash()[dragon->gid]->Talent;
    shownDragonId_ = dragonId;
    UI->dragonTalentIcon.InitWithDragonTalent(shownTalent_);
    UI->dragonTalentIcon.Data().SetByName("talent", shownTalent_);
  }
}

void MarchView::ShowChoice() {
  ShowHeroes();
  ShowDragon(dragonId_);
  UpdateTroopsAndCarry();
}

void MarchView::ChangeHero(const HeroIds& heroIds) {
  UI->showChoose.Select("false");
  UI->chooseCom.FirstInitHero = false;
  // Short lists are padded with 0, so no earlier hero stays in a later place.
  for (int i = 0; i < maxHeroNumber_; ++i) heroIds_[i] = i < std::ssize(heroIds) ? heroIds[i] : 0;
  ShowHeroes();
  // Percents follow a new limit by themselves; counts may now exceed it and have to be fitted.
  if (!UI->isPersent.Is("true")) {
    FitRowsToLimit(SoldierItems(), maxTroopsNum_);
  }
  UpdateTroopsAndCarry();
}

void MarchView::ChangeDragon(int64_t dragonId) {
  UI->showChoose.Select("false");
  UI->chooseCom.FirstInitDragon = false;
  dragonId_ = std::max<int64_t>(0, dragonId);
  ShowDragon(dragonId_);
}

}  // namespace torvane::military
