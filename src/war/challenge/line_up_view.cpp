#include "war/challenge/line_up_view.h"

#include <algorithm>
#include <cmath>

#include "config/tables/dragons.h"
#include "config/tables/heroes.h"
#include "config/tables/soldiers.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "military/hero_buff_popup.h"
#include "proto/hero_records.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "rules/dragon_common.h"
#include "rules/hero_common.h"
#include "rules/sort_orders.h"
#include "rules/troops_common.h"
#include "ui/bubbles.h"

namespace torvane::war {
namespace {

using military::UITroopItem;
constexpr auto kNoTask = TroopsCommon::Task::TASK_TRANSPORT;

std::string SoldierType(const std::string& sid) {
  const auto row = Config::SoldierHash().Find(sid);
  return row ? row->Type : "";
}

}  // namespace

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
  std::string text;
  for (auto* item : SoldierItems()) {
    if (item->Number() > 0) text += item->sid + "," + std::to_string(item->Number()) + ",";
  }
  return text;
}

// Heroes and the dragon.

void LineUpView::PrepareHeroSlots() {
  maxHeroNumber_ = TroopsCommon::MaxHeroMarchNumber();
  currHeroMarchNumber_ = TroopsCommon::CurrentHeroMarchNumber();
  heroIds_.assign(maxHeroNumber_, 0);
}

void LineUpView::BuildHeroList() {
  freeHeroList_.assign(Data::Heros().begin(), Data::Heros().end());
  std::ranges::stable_sort(freeHeroList_, [](const auto& a, const auto& b) {
    const bool idleA = HeroCommon::HeroIsIdle(a->id), idleB = HeroCommon::HeroIsIdle(b->id);
    if (idleA != idleB) return idleA;
    return TroopsCommon::MarchHeroCompare(kNoTask, a, b);
  });
}

void LineUpView::BuildDragonList() {
  freeDragonList_.assign(Data::Dragons().begin(), Data::Dragons().end());
  std::ranges::stable_sort(freeDragonList_, [](const auto& a, const auto& b) {
    return DragonCommon::DragonIsIdle(a->id) && !DragonCommon::DragonIsIdle(b->id);
  });
}

void LineUpView::InitDragon(const std::string& cacheKey) {
  dragonId_ = 0;
  const int64_t remembered = Inst<LocalCache>().GetDragonRecord(cacheKey);
  if (remembered > 0 && DragonCommon::DragonIsIdle(remembered)) {
    dragonId_ = remembered;
  } else if (!freeDragonList_.empty() && DragonCommon::DragonIsIdle(freeDragonList_[0]->id)) {
    dragonId_ = freeDragonList_[0]->id;
  }
}

void LineUpView::ShowHeroes(const HeroIds& heroIds) {
  const std::vector<UIHeroAloneNameItem*> slots{&UI->heroHole1, &UI->heroHole2, &UI->heroHole3};
  for (int i = 0; i < std::ssize(slots); ++i) {
    auto& slot = *slots[i];
    const int64_t id = i < std::ssize(heroIds) ? heroIds[i] : 0;
    if (id < 1) {
      slot.InitEmpty(smallSlots_);
      slot.selectTip.SetVisible(i < currHeroMarchNumber_);
      slot.lockTip.SetVisible(i >= currHeroMarchNumber_);
      continue;
    }
    slot.InitWithId(id, "", smallSlots_);
    DecorateHeroSlot(slot);
    slot.SetHeroAttrShow(true);
    slot.SetTitleBgVisible(false);
    slot.selectTip.SetVisible(false);
    slot.lockTip.SetVisible(false);
    slot.AloneItem().SetHState(IsLeaderHero(id) ? "leader" : "none");
  }
  HeroesShown();
}

void LineUpView::ShowDragon(int64_t dragonId) {
  if (dragonId < 0) dragonId = dragonId_;
  UI->dragonIcon.clearButton.SetVisible(dragonId >= 1);
  if (dragonId < 1) {
    const bool owns = !Data::Dragons().empty();
    UI->dragonControl.Select(owns ? "empty" : "lock");
    UI->dragonIcon.InitEmpty(smallSlots_);
    UI->dragonIcon.selectTip.SetVisible(owns);
    return;
  }
  UI->dragonControl.Select("normal");
  UI->dragonIcon.InitWithId(dragonId, smallSlots_);
  UI->dragonIcon.SetTitleBgVisible(false);
  UI->dragonIcon.selectTip.SetVisible(false);
  if (const auto dragon = Data::DragonById(dragonId)) {
    const auto& talent = Config::DragonHash()[dragon->gid]->Talent;
    UI->dragonTalentIcon.InitWithDragonTalent(talent);
    UI->dragonTalentIcon.Data().SetByName("talent", talent);
  }
}

void LineUpView::ChangeHero(const HeroIds& heroIds) {
  UI->showChoose.Select("false");
  UI->chooseCom.FirstInitHero = false;
  for (int i = 0; i < maxHeroNumber_; ++i) heroIds_[i] = i < std::ssize(heroIds) ? heroIds[i] : 0;
  ShowHeroes(heroIds_);
  FitSoldiersToCapacity();
}

void LineUpView::ChangeDragon(int64_t dragonId) {
  UI->showChoose.Select("false");
  UI->chooseCom.FirstInitDragon = false;
  dragonId_ = dragonId;
  ShowDragon(dragonId_);
}

void LineUpView::PlaySoldierEffect() {
  for (const int64_t id : heroIds_) {
    const auto hero = Data::HeroById(id);
    if (!hero) continue;
    const std::string& trait = Config::HeroHash()[hero->hid]->SoliderTrait;
    for (auto* item : SoldierItems()) {
      if (SoldierType(item->sid) == trait) item->t0.Play();
    }
  }
}

void LineUpView::RefreshHeros() {
  BuildHeroList();
  if (UI->showChoose.Is("true") && UI->chooseCom.UIType() == "hero") {
    UI->chooseCom.RefreshHeros(freeHeroList_);
  }
}

void LineUpView::RefreshDragons() {
  BuildDragonList();
  if (UI->showChoose.Is("true") && UI->chooseCom.UIType() == "dragon") {
    UI->chooseCom.RefreshDragons(freeDragonList_);
  }
}

// Soldiers.

void LineUpView::FitSoldiersToCapacity() {
  const int capacity = Capacity();
  const auto items = SoldierItems();
  int sum = 0;
  for (auto* item : items) {
    if (rowsOwnCapacity_) item->SetOwnNumber(capacity);
    item->SetMaxNumber(capacity);
    sum += item->Number();
  }
  if (sum > capacity) {
    for (auto* item : items) {
      if (item->Number() <= 0) continue;
      const float cut = static_cast<float>(sum - capacity) * static_cast<float>(item->Number()) /
                        static_cast<float>(sum);
      item->SetNumber(item->Number() - static_cast<int>(std::ceil(cut)));
    }
  }
  RefreshTroopsLabel();
}

void LineUpView::RefreshTroopsLabel() {
  int sum = 0;
  for (auto* item : SoldierItems()) sum += item->Number();
  const std::string chosen = GameUtils::FormatThousandNumber(sum);
  const std::string most = GameUtils::FormatThousandNumber(Capacity());
  UI->leadSoldierLabel.SetText(IsZhongdong() ? most + "/" + chosen : chosen + "/" + most);
  UI->carryGp.SetVisible(false);
}

void LineUpView::FillSoldiers() {
  const int capacity = Capacity();
  const auto items = SoldierItems();
  for (auto* item : items) {
    int others = 0;
    for (auto* other : items) {
      if (other != item) others += other->Number();
    }
    item->SetNumber(capacity - others, false);
  }
  RefreshTroopsLabel();
  UI->selection.Select("true");
}

void LineUpView::QuickChoose() {
  for (auto* item : SoldierItems()) item->SetNumber(0, false);
  if (UI->selection.Is("false")) return FillSoldiers();
  RefreshTroopsLabel();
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
      moved->SetNumber(capacity - others, true);
    } else {
      for (auto* item : items) {
        if (item != moved) item->SetLimit(capacity - total + item->Number());
      }
    }
  }
  RefreshTroopsLabel();
  UI->selection.Select(total > 0 ? "true" : "false");
}

// Taps.

void LineUpView::BindLineUp() {
  UI->chooseCom.BindSlots(*this, {.shown = &UI->showChoose,
                                  .heroSlots = {&UI->heroHole1, &UI->heroHole2, &UI->heroHole3},
                                  .dragonSlot = &UI->dragonIcon,
                                  .dragonControl = &UI->dragonControl});
  UI->dragonIcon.clearButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    dragonId_ = 0;
    ShowDragon(0);
  });
  UI->leaderShipIcon.onClick.Set(this,
                                 [this] { PopupV(PopupKey::LeaderShip_tips, UI->leaderShipIcon); });
  UI->quickChooseButton.onClick.Set(this, &LineUpView::QuickChoose);
}

void LineUpView::OpenHeroBuffs(const HeroIds& heroIds, const std::string& constellationId) {
  HeroIds shown;
  for (const int64_t id : heroIds) {
    if (id > 0) shown.push_back(id);
  }
  auto& pop = toolkit::Create<military::UIHeroBuffPopup>(this);
  pop.Init(shown, constellationId);
  PopupV(pop, UI->heroBuffBtn);
}

}  // namespace torvane::war
