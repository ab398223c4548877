#include "war/challenge/challenge_atk_view.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/text.h"
#include "config/tables/dragons.h"
#include "config/tables/heroes.h"
#include "config/tables/soldiers.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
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
#include "ui/tips.h"
#include "war/challenge/param_keys.h"

namespace torvane::war {
namespace {

using military::UITroopItem;
constexpr auto kNoTask = TroopsCommon::Task::TASK_TRANSPORT;

bool IsLeader(int64_t heroId) {
  const auto hero = Data::HeroById(heroId);
  const auto role = Data::UserRole();
  return hero && role && hero->hid == role->leader;
}

std::string SoldierType(const std::string& sid) { return Config::SoldierHash()[sid]->Type; }

}  // namespace

std::vector<DataType> ChallengeAtkView::DataInterests() const {
  return {DataType::SOLDIERS, DataType::HEROS, DataType::DRAGONS};
}

void ChallengeAtkView::HandleDataChange(DataType type) {
  if (type == DataType::SOLDIERS) {
    RegisterDataHandler({this, &ChallengeAtkView::RefreshSoldiers});
  } else if (type == DataType::HEROS) {
    RegisterDataHandler({this, &ChallengeAtkView::RefreshHeros});
  } else {
    RegisterDataHandler({this, &ChallengeAtkView::RefreshDragons});
  }
}

std::vector<UITroopItem*> ChallengeAtkView::SoldierItems() const {
  return UI->soldierList.Rows<UITroopItem>();
}

int ChallengeAtkView::Capacity() const {
  HeroIds chosen;
  for (const int64_t id : heroIds_) {
    if (id > 0) chosen.push_back(id);
  }
  return TroopsCommon::MaxLeadTroopsNum(chosen, kNoTask, "", MAP_TYPE::BLANK);
}

void ChallengeAtkView::BeforeData() {
  UI->btnMarch.SetSound("start_march");
  UI->titleControl.Select("challenge");
  UI->btnMarch.type.Select("challenge");
  UI->soldierList.SetRenderer<UITroopItem>(this, &ChallengeAtkView::RenderSoldier);
  maxHeroNumber_ = TroopsCommon::MaxHeroMarchNumber();
  currHeroMarchNumber_ = TroopsCommon::CurrentHeroMarchNumber();
  heroIds_.assign(maxHeroNumber_, 0);
}

void ChallengeAtkView::RenderSoldier(int index, UITroopItem& item) {
  if (index >= std::ssize(soldierList_)) return;
  item.Init(this, soldierList_[index], Capacity());
}

void ChallengeAtkView::SetData() {
  UI->type.Select("rightHero");
  BuildHeroList();
  if (!freeHeroList_.empty()) InitSelectHero();
  ShowHeroes(heroIds_);
  BuildDragonList();
  InitSelectDragon();
  ShowDragon(dragonId_);
  BuildSoldierList();
}

void ChallengeAtkView::AfterData() { QuickFill(); }

void ChallengeAtkView::BuildHeroList() {
  freeHeroList_.assign(Data::Heros().begin(), Data::Heros().end());
  std::ranges::stable_sort(freeHeroList_, [](const auto& a, const auto& b) {
    const bool idleA = HeroCommon::HeroIsIdle(a->id), idleB = HeroCommon::HeroIsIdle(b->id);
    if (idleA != idleB) return idleA;
    return TroopsCommon::MarchHeroCompare(kNoTask, a, b);
  });
}

void ChallengeAtkView::BuildDragonList() {
  freeDragonList_.assign(Data::Dragons().begin(), Data::Dragons().end());
  std::ranges::stable_sort(freeDragonList_, [](const auto& a, const auto& b) {
    return DragonCommon::DragonIsIdle(a->id) && !DragonCommon::DragonIsIdle(b->id);
  });
}

void ChallengeAtkView::BuildSoldierList() {
  soldierList_.clear();
  for (const auto& soldier : Data::Soldiers()) {
    if (soldier->count > 0) soldierList_.push_back(soldier);
  }
  std::ranges::stable_sort(soldierList_, CustomDataSoldierCompare);
  UI->soldierList.SetNumItems(static_cast<int>(soldierList_.size()));
  UI->empty.Select(soldierList_.empty() ? "noSoldier" : "normal");
}

void ChallengeAtkView::InitSelectHero() {
  const auto remembered = Inst<LocalCache>().GetHerosRecord(LocalCache::HEROS_CHALLENGE);
  const bool usable = !remembered.empty() && std::ranges::all_of(remembered, [](int64_t id) {
    return id < 1 || HeroCommon::HeroIsIdle(id);
  });
  int slot = 0;
  if (usable) {
    for (const int64_t id : remembered) {
      if (slot >= currHeroMarchNumber_) break;
      if (id > 0) heroIds_[slot++] = id;
    }
  } else {
    for (const auto& hero : freeHeroList_) {
      if (slot >= currHeroMarchNumber_ || !HeroCommon::HeroIsIdle(hero->id)) break;
      heroIds_[slot++] = hero->id;
    }
  }
  // The lord's leader hero leads from the first slot; the others keep their order.
  const auto leader = std::ranges::find_if(heroIds_, IsLeader);
  if (leader != heroIds_.end() && leader != heroIds_.begin()) {
    std::rotate(heroIds_.begin(), leader, leader + 1);
  }
}

void ChallengeAtkView::InitSelectDragon() {
  dragonId_ = 0;
  const int64_t remembered = Inst<LocalCache>().GetDragonRecord(LocalCache::HEROS_CHALLENGE);
  if (remembered > 0 && DragonCommon::DragonIsIdle(remembered)) {
    dragonId_ = remembered;
  } else if (!freeDragonList_.empty() && DragonCommon::DragonIsIdle(freeDragonList_[0]->id)) {
    dragonId_ = freeDragonList_[0]->id;
  }
}

void ChallengeAtkView::ShowHeroes(const HeroIds& heroIds) {
  const std::vector<UIHeroAloneNameItem*> slots{&UI->heroHole1, &UI->heroHole2, &UI->heroHole3};
  for (int i = 0; i < std::ssize(slots); ++i) {
    auto& slot = *slots[i];
    const int64_t id = i < std::ssize(heroIds) ? heroIds[i] : 0;
    if (id < 1) {
      slot.InitEmpty();
      slot.selectTip.SetVisible(i < currHeroMarchNumber_);
      slot.lockTip.SetVisible(i >= currHeroMarchNumber_);
      continue;
    }
    slot.InitWithId(id);
    slot.SetHeroAttrShow(true);
    slot.SetTitleBgVisible(false);
    slot.selectTip.SetVisible(false);
    slot.lockTip.SetVisible(false);
    slot.AloneItem().SetHState(IsLeader(id) ? "leader" : "none");
  }
}

void ChallengeAtkView::ShowDragon(int64_t dragonId) {
  if (dragonId < 0) dragonId = dragonId_;
  UI->dragonIcon.clearButton.SetVisible(dragonId >= 1);
  if (dragonId < 1) {
    const bool owns = !Data::Dragons().empty();
    UI->dragonControl.Select(owns ? "empty" : "lock");
    UI->dragonIcon.InitEmpty();
    UI->dragonIcon.selectTip.SetVisible(owns);
    return;
  }
  UI->dragonControl.Select("normal");
  UI->dragonIcon.InitWithId(dragonId);
  UI->dragonIcon.SetTitleBgVisible(false);
  UI->dragonIcon.selectTip.SetVisible(false);
  if (const auto dragon = Data::DragonById(dragonId)) {
    const auto& talent = Config::DragonHash()[dragon->gid]->Talent;
    UI->dragonTalentIcon.InitWithDragonTalent(talent);
    UI->dragonTalentIcon.Data().SetByName("talent", talent);
  }
}

void ChallengeAtkView::RefreshLabel() {
  int sum = 0;
  for (auto* item : SoldierItems()) sum += item->Number();
  const std::string chosen = GameUtils::FormatThousandNumber(sum);
  const std::string most = GameUtils::FormatThousandNumber(Capacity());
  UI->leadSoldierLabel.SetText(IsZhongdong() ? most + "/" + chosen : chosen + "/" + most);
  UI->carryGp.SetVisible(false);
}

void ChallengeAtkView::QuickFill() {
  const int capacity = Capacity();
  const auto items = SoldierItems();
  for (auto* item : items) {
    int others = 0;
    for (auto* other : items) {
      if (other != item) others += other->Number();
    }
    item->SetNumber(capacity - others, false);
  }
  RefreshLabel();
  UI->selection.Select("true");
}

void ChallengeAtkView::QuickChoose() {
  for (auto* item : SoldierItems()) item->SetNumber(0, false);
  if (UI->selection.Is("false")) return QuickFill();
  RefreshLabel();
  UI->selection.Select("false");
}

void ChallengeAtkView::AdjustLimitSoldierNum(const std::string& sid) {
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
  RefreshLabel();
  UI->selection.Select(total > 0 ? "true" : "false");
}

void ChallengeAtkView::ChangeHero(const HeroIds& heroIds) {
  UI->showChoose.Select("false");
  UI->chooseCom.FirstInitHero = false;
  for (int i = 0; i < maxHeroNumber_; ++i) heroIds_[i] = i < std::ssize(heroIds) ? heroIds[i] : 0;
  ShowHeroes(heroIds_);
  const int capacity = Capacity();
  const auto items = SoldierItems();
  int sum = 0;
  for (auto* item : items) {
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
  RefreshLabel();
}

void ChallengeAtkView::ChangeDragon(int64_t dragonId) {
  UI->showChoose.Select("false");
  UI->chooseCom.FirstInitDragon = false;
  dragonId_ = dragonId;
  ShowDragon(dragonId_);
}

void ChallengeAtkView::PlaySoldierEffect() {
  for (const int64_t id : heroIds_) {
    const auto hero = Data::HeroById(id);
    if (!hero) continue;
    const std::string& trait = Config::HeroHash()[hero->hid]->SoliderTrait;
    for (auto* item : SoldierItems()) {
      if (SoldierType(item->sid) == trait) item->t0.Play();
    }
  }
}

std::string ChallengeAtkView::SoldiersText() const {
  std::string text;
  for (auto* item : SoldierItems()) {
    if (item->Number() > 0) text += item->sid + "," + std::to_string(item->Number()) + ",";
  }
  return text;
}

void ChallengeAtkView::RefreshSoldiers() {
  const std::string chosen = SoldiersText();
  BuildSoldierList();
  if (chosen.empty()) return;
  std::map<std::string, int> remembered;
  const auto parts = Split(chosen, ',');
  for (size_t k = 0; k + 1 < parts.size(); k += 2) {
    remembered[parts[k]] = ParseInt(parts[k + 1]).value_or(0);
  }
  const int capacity = Capacity();
  const auto items = SoldierItems();
  for (auto* item : items) item->SetNumber(0, false);
  for (auto* item : items) {
    int others = 0;
    for (auto* other : items) {
      if (other != item) others += other->Number();
    }
    item->SetMaxNumber(capacity);
    const auto found = remembered.find(item->sid);
    item->SetNumber(std::min(capacity - others, found == remembered.end() ? 0 : found->second),
                    false);
  }
}

void ChallengeAtkView::RefreshHeros() {
  BuildHeroList();
  if (UI->showChoose.Is("true") && UI->chooseCom.UIType() == "hero") {
    UI->chooseCom.RefreshHeros(freeHeroList_);
  }
}

void ChallengeAtkView::RefreshDragons() {
  BuildDragonList();
  if (UI->showChoose.Is("true") && UI->chooseCom.UIType() == "dragon") {
    UI->chooseCom.RefreshDragons(freeDragonList_);
  }
}

void ChallengeAtkView::Handle() {
  UI->chooseCom.BindSlots(*this, {.shown = &UI->showChoose,
                                  .heroSlots = {&UI->heroHole1, &UI->heroHole2, &UI->heroHole3},
                                  .dragonSlot = &UI->dragonIcon,
                                  .dragonControl = &UI->dragonControl});
  UI->dragonIcon.clearButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    dragonId_ = 0;
    ShowDragon(0);
  });
  UI->heroBuffBtn.onClick.Set(this, [this] {
    HeroIds shown;
    for (const int64_t id : heroIds_) {
      if (id > 0) shown.push_back(id);
    }
    auto& pop = toolkit::Create<military::UIHeroBuffPopup>(this);
    pop.Init(shown);
    PopupV(pop, UI->heroBuffBtn);
  });
  UI->dragonTalentIcon.onClick.Set(this, [this] {
    const auto dragon = Data::DragonById(dragonId_);
    if (!dragon) return;
    const auto talent = Config::DragonTalentHash().Find(Config::DragonHash()[dragon->gid]->Talent);
    if (talent) PlainPopupV(talent->Name, UI->dragonTalentIcon);
  });
  UI->leaderShipIcon.onClick.Set(this,
                                 [this] { PopupV(PopupKey::LeaderShip_tips, UI->leaderShipIcon); });
  UI->quickChooseButton.onClick.Set(this, &ChallengeAtkView::QuickChoose);
  UI->btnMarch.onClick.Set(this, &ChallengeAtkView::March);
}

void ChallengeAtkView::March() {
  const std::string soldiers = SoldiersText();
  if (soldiers.empty()) return Tips(MessageKey::March_noSoldier, TIPSICON::ALERT);
  HeroIds heroes;
  for (const int64_t id : heroIds_) {
    if (id > 0) heroes.push_back(id);
  }
  SendCommand(CommandType::START_CHALLENGE, {{kChallengeHeroIds, heroes},
                                             {kChallengeDragonId, dragonId_},
                                             {kChallengeSoldiers, soldiers}});
}

}  // namespace torvane::war
