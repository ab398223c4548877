#include "arena/challenge_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/registry.h"
#include "base/text.h"
#include "config/tables/arena.h"
#include "config/tables/dragons.h"
#include "config/tables/heroes.h"
#include "config/tables/soldiers.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "dragon/require_item.h"
#include "military/hero_buff_popup.h"
#include "proto/growth_records.h"
#include "proto/hero_records.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "rules/dragon_common.h"
#include "rules/hero_common.h"
#include "rules/sort_orders.h"
#include "rules/troops_common.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::arena {
namespace {

using military::UITroopItem;
constexpr auto kNoTask = TroopsCommon::Task::TASK_TRANSPORT;
constexpr std::array<const char*, 4> kTypes{"infantry", "cavalry", "master", "siege"};

// Whether a line-up request is on its way, and the hold on the open line-up's refreshes.
struct Sending {
  bool sending = false;
};

bool IsLeader(int64_t heroId) {
  const auto hero = Data::HeroById(heroId);
  const auto role = Data::UserRole();
  return hero && role && hero->hid == role->leader;
}

std::string SoldierType(const std::string& sid) {
  const auto row = Config::SoldierHash().Find(sid);
  return row ? row->Type : "";
}

bool Has(const std::vector<std::string>& list, const std::string& value) {
  return std::ranges::find(list, value) != list.end();
}

std::string FirstPiece(std::string_view text) { return Split(text, ',').front(); }

}  // namespace

bool ChallengeView::CustomUpdatable() { return !Inst<Sending>().sending; }

RefreshHold ChallengeView::HoldWhileSending() {
  Inst<Sending>().sending = true;
  const auto view = GetOpenedView<ChallengeView>();
  return view ? view->HoldRefreshes() : RefreshHold{};
}

void ChallengeView::EndSending(const RefreshHold& hold) {
  Inst<Sending>().sending = false;
  hold.Release();
}

std::vector<DataType> ChallengeView::DataInterests() const {
  return {DataType::SOLDIERS, DataType::HEROS, DataType::DRAGONS};
}

void ChallengeView::HandleDataChange(DataType type) {
  if (type == DataType::SOLDIERS) {
    RegisterDataHandler({this, &ChallengeView::RefreshSoldiers});
  } else if (type == DataType::HEROS) {
    RegisterDataHandler({this, &ChallengeView::RefreshHeros});
  } else {
    RegisterDataHandler({this, &ChallengeView::RefreshDragons});
  }
}

std::vector<UITroopItem*> ChallengeView::SoldierItems() const {
  return UI->soldierList.Rows<UITroopItem>();
}

// Preparing and filling.

void ChallengeView::BeforeData() {
  auto args = ReadArgs<Args>();
  bag_ = std::move(args.bag);
  uiHeroAloneItems = {&UI->heroHole1, &UI->heroHole2, &UI->heroHole3};
  UI->isArena.SelectIndex(1);
  constellationsId = args.constellationsId;
  const auto row = Config::ColosseumConstellationsHash().Find(constellationsId);
  heroesIds = row ? CommaList(row->Heroes) : std::vector<std::string>{};
  soldierTypes = row ? CommaList(row->Types) : std::vector<std::string>{};
  isDefence = args.arenaState == "defence";
  UI->titleControl.Select(isDefence ? "arenaDefence" : "challenge");
  UI->btnMarch.type.Select(isDefence ? "defence" : "challenge");
  UI->soldierList.SetRenderer<UITroopItem>(this, &ChallengeView::RenderSoldierListItem);
  currHeroMarchNumber = TroopsCommon::CurrentHeroMarchNumber();
  maxHeroNumber = TroopsCommon::MaxHeroMarchNumber();
  _heroIds.assign(maxHeroNumber, 0);
}

void ChallengeView::SetData() {
  UI->type.Select("rightHero");
  UI->task.Select("other");
  BuildHeroList();
  BuildDragonList();
  if (isDefence) {
    InitDefenceHeroAndDragon();
  } else {
    InitMarchSelectHero();
    _setHero(_heroIds);
    InitAttackDragon();
    _setDragon(_dragonId);
  }
  UI->btnMarch.SetSound("start_march");
  _getSoldierList();
}

void ChallengeView::AfterData() {
  auto& cache = Inst<LocalCache>();
  if (!isDefence && cache.SoldiersInArena.empty()) return AutoSelectSoldiers();
  const auto arena = Data::Colosseum();
  InitSoldiers(isDefence ? (arena ? arena->soldiers : "") : cache.SoldiersInArena);
}

void ChallengeView::BuildHeroList() {
  freeHeroList.assign(Data::Heros().begin(), Data::Heros().end());
  std::ranges::stable_sort(freeHeroList, [](const auto& a, const auto& b) {
    const bool idleA = HeroCommon::HeroIsIdle(a->id), idleB = HeroCommon::HeroIsIdle(b->id);
    if (idleA != idleB) return idleA;
    return TroopsCommon::MarchHeroCompare(kNoTask, a, b);
  });
}

void ChallengeView::BuildDragonList() {
  freeDragonList.assign(Data::Dragons().begin(), Data::Dragons().end());
  std::ranges::stable_sort(freeDragonList, [](const auto& a, const auto& b) {
    return DragonCommon::DragonIsIdle(a->id) && !DragonCommon::DragonIsIdle(b->id);
  });
}

bool ChallengeView::CheckLock(const std::string& sid) {
  const auto row = Config::SoldierHash().Find(sid);
  if (!row || row->UnlockTech.empty()) return false;
  const auto tech = Data::TechnologyByTid(row->UnlockTech);
  if (!tech) return true;
  return tech->level <= 0 && tech->state != proto::Technology::TechnologyState::STATE_NORMAL;
}

std::vector<std::string> ChallengeView::_getSoldiers() {
  std::array<std::string, 4> best{"0", "0", "0", "0"};
  std::array<int, 4> stars{0, 0, 0, 0};
  for (const auto& row : Config::SoldierHash().Values()) {
    const auto type = std::ranges::find(kTypes, row->Type);
    if (type == kTypes.end() || row->Star <= 0 || CheckLock(row->Id)) continue;
    const auto slot = type - kTypes.begin();
    if (row->Star > stars[slot]) {
      stars[slot] = row->Star;
      best[slot] = row->Id;
    }
  }
  return {best.begin(), best.end()};
}

void ChallengeView::_getSoldierList() {
  MaxTroopsNumber();
  soldierList.clear();
  for (const auto& sid : _getSoldiers()) {
    soldierList.push_back(MakePtr(proto::Soldier{.sid = sid, .count = _maxTroopsNum}));
  }
  std::ranges::stable_sort(soldierList, CustomDataSoldierCompare);
  UI->soldierList.SetNumItems(soldierList.size());
  UI->empty.Select(soldierList.empty() ? "noSoldier" : "normal");
}

void ChallengeView::RenderSoldierListItem(int index, UITroopItem& item) {
  if (index >= std::ssize(soldierList)) return;
  item.Init(this, soldierList[index], _maxTroopsNum);
  item.SetStarUp(Has(soldierTypes, SoldierType(item.sid)));
}

void ChallengeView::MaxTroopsNumber() {
  _maxTroopsNum = TroopsCommon::MaxLeadTroopsNum(HeroCommon::HeroIdBatchs(_heroIds), kNoTask,
                                                 constellationsId, MAP_TYPE::BLANK);
}

// Heroes and the dragon.

void ChallengeView::SortLeaderToFirst(HeroIds& heroIds, int64_t leaderId) {
  const auto leader = std::ranges::find(heroIds, leaderId);
  if (leader == heroIds.end() || leader == heroIds.begin()) return;
  std::rotate(heroIds.begin(), leader, leader + 1);
}

void ChallengeView::InitMarchSelectHero() {
  if (freeHeroList.empty()) {
    _recommend = false;
    return;
  }
  int slot = 0;
  int64_t leaderId = 0;
  const auto remembered = Inst<LocalCache>().GetHerosRecord(LocalCache::HEROS_ARENA_CHALLENGE);
  if (!remembered.empty()) {
    _recommend = std::ranges::any_of(
        remembered, [](int64_t id) { return id > 0 && !HeroCommon::HeroIsIdle(id); });
    if (!_recommend) {
      for (const int64_t id : remembered) {
        if (slot >= currHeroMarchNumber) break;
        if (id > 0) _heroIds[slot++] = id;
      }
    }
  }
  if (_recommend) {
    const auto role = Data::UserRole();
    slot = 0;
    for (const auto& hero : freeHeroList) {
      if (slot >= currHeroMarchNumber || !HeroCommon::HeroIsIdle(hero->id)) break;
      _heroIds[slot++] = hero->id;
      if (role && hero->hid == role->leader) leaderId = hero->id;
    }
  }
  for (int i = slot; i < maxHeroNumber; ++i) _heroIds[i] = 0;
  if (leaderId > 0) SortLeaderToFirst(_heroIds, leaderId);
}

void ChallengeView::InitAttackDragon() {
  _dragonId = 0;
  const int64_t remembered = Inst<LocalCache>().GetDragonRecord(LocalCache::HEROS_ARENA_CHALLENGE);
  if (remembered > 0 && DragonCommon::DragonIsIdle(remembered)) {
    _dragonId = remembered;
  } else if (!freeDragonList.empty() && DragonCommon::DragonIsIdle(freeDragonList[0]->id)) {
    _dragonId = freeDragonList[0]->id;
  }
}

void ChallengeView::InitDefenceHeroAndDragon() {
  const auto arena = Data::Colosseum();
  int slot = 0;
  if (arena && !arena->heroes.empty()) {
    const auto entries = Split(arena->heroes, ';');
    for (int j = 0; j < std::ssize(entries) && j < currHeroMarchNumber; ++j) {
      const auto hero = Data::HeroByHid(FirstPiece(entries[j]));
      if (hero && HeroCommon::HeroIsIdle(hero->id)) _heroIds[slot++] = hero->id;
    }
  }
  for (int i = slot; i < maxHeroNumber; ++i) _heroIds[i] = 0;
  _setHero(_heroIds);
  _dragonId = 0;
  if (arena && !arena->dragon.empty()) {
    const auto dragon = Data::DragonByDid(FirstPiece(arena->dragon));
    if (dragon && DragonCommon::DragonIsIdle(dragon->id)) _dragonId = dragon->id;
  }
  _setDragon(_dragonId);
}

void ChallengeView::_setHero(const HeroIds& heroIds) {
  for (int i = 0; i < std::ssize(uiHeroAloneItems); ++i) {
    auto& slot = *uiHeroAloneItems[i];
    const int64_t id = i < std::ssize(heroIds) ? heroIds[i] : 0;
    if (id < 1) {
      slot.InitEmpty(true);
      slot.selectTip.SetVisible(i < currHeroMarchNumber);
      slot.lockTip.SetVisible(i >= currHeroMarchNumber);
      continue;
    }
    slot.InitWithId(id, "", true);
    slot.SetShowUpStar(Has(heroesIds, slot.hid));
    slot.SetHeroAttrShow(true);
    slot.SetTitleBgVisible(false);
    slot.selectTip.SetVisible(false);
    slot.lockTip.SetVisible(false);
    slot.AloneItem().SetHState(IsLeader(id) ? "leader" : "none");
  }
  MaxTroopsNumber();
}

void ChallengeView::_setDragon(int64_t dragonId) {
  if (dragonId < 0) dragonId = _dragonId;
  UI->dragonIcon.clearButton.SetVisible(dragonId >= 1);
  if (dragonId < 1) {
    const bool owns = !Data::Dragons().empty();
    UI->dragonControl.Select(owns ? "empty" : "lock");
    UI->dragonIcon.InitEmpty(true);
    UI->dragonIcon.selectTip.SetVisible(owns);
    return;
  }
  UI->dragonControl.Select("normal");
  UI->dragonIcon.InitWithId(dragonId, true);
  UI->dragonIcon.SetTitleBgVisible(false);
  UI->dragonIcon.selectTip.SetVisible(false);
  if (const auto dragon = Data::DragonById(dragonId)) {
    const auto& talent = Config::DragonHash()[dragon->gid]->Talent;
    UI->dragonTalentIcon.InitWithDragonTalent(talent);
    UI->dragonTalentIcon.Data().SetByName("talent", talent);
  }
}

void ChallengeView::ChangeHero(const HeroIds& heroIds) {
  UI->showChoose.Select("false");
  UI->chooseCom.FirstInitHero = false;
  for (int i = 0; i < maxHeroNumber; ++i) _heroIds[i] = i < std::ssize(heroIds) ? heroIds[i] : 0;
  _setHero(_heroIds);
  ChangeHeroHandle();
}

// What the new heroes lead; the rows give up soldiers in proportion when it is less.
void ChallengeView::ChangeHeroHandle() {
  const int capacity = _maxTroopsNum;
  const auto items = SoldierItems();
  int sum = 0;
  for (auto* item : items) {
    item->SetOwnNumber(capacity);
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
  UpdateTroopsAndCarry();
}

void ChallengeView::ChangeDragon(int64_t dragonId) {
  UI->showChoose.Select("false");
  UI->chooseCom.FirstInitDragon = false;
  _dragonId = dragonId;
  _setDragon(_dragonId);
}

void ChallengeView::PlaySoldierEffect() {
  for (const int64_t id : _heroIds) {
    const auto hero = Data::HeroById(id);
    if (!hero) continue;
    const std::string& trait = Config::HeroHash()[hero->hid]->SoliderTrait;
    for (auto* item : SoldierItems()) {
      if (SoldierType(item->sid) == trait) item->t0.Play();
    }
  }
}

// Soldiers.

void ChallengeView::UpdateTroopsAndCarry() {
  int sum = 0;
  for (auto* item : SoldierItems()) sum += item->Number();
  const std::string chosen = GameUtils::FormatThousandNumber(sum);
  const std::string most = GameUtils::FormatThousandNumber(_maxTroopsNum);
  UI->leadSoldierLabel.SetText(IsZhongdong() ? most + "/" + chosen : chosen + "/" + most);
  UI->carryGp.SetVisible(false);
}

void ChallengeView::AdjustLimitSoldierNum(const std::string& sid) {
  const int capacity = _maxTroopsNum;
  const auto items = SoldierItems();
  int total = 0, others = 0;
  UITroopItem* moved = nullptr;
  for (auto* item : items) {
    total += item->Number();
    if (item->sid == sid) moved = item;
  }
  for (auto* item : items) {
    if (item != moved) others += item->Number();
  }
  if (moved) {
    if (capacity - others < moved->Number()) {
      moved->SetNumber(capacity - others, true);
    } else {
      for (auto* item : items) {
        if (item != moved) item->SetLimit(capacity + item->Number() - total);
      }
    }
  }
  UpdateTroopsAndCarry();
  UI->selection.Select(total > 0 ? "true" : "false");
}

void ChallengeView::InitSoldiers(const std::string& soldiers) {
  if (soldiers.empty()) {
    for (auto* item : SoldierItems()) item->SetNumber(0, false);
  } else {
    _setSelectSoldiers(soldiers);
  }
  UpdateTroopsAndCarry();
  UI->selection.Select(soldiers.empty() ? "false" : "true");
}

void ChallengeView::_setSelectSoldiers(const std::string& soldiers) {
  // A kept kind is matched by its type, so a line-up survives a better kind being unlocked.
  const auto parsed = TroopsCommon::ParseSoldiers(soldiers);
  const auto items = SoldierItems();
  for (auto* item : items) {
    item->SetMaxNumber(_maxTroopsNum);
    const std::string type = SoldierType(item->sid);
    int wanted = 0;
    for (const auto& [sid, count] : parsed) {
      if (!sid.empty() && SoldierType(sid) == type) {
        wanted = count;
        break;
      }
    }
    int others = 0;
    for (auto* other : items) {
      if (other != item) others += other->Number();
    }
    item->SetNumber(std::min(_maxTroopsNum - others, wanted), false);
  }
}

void ChallengeView::AutoSelectSoldiers() {
  const auto items = SoldierItems();
  for (auto* item : items) {
    int others = 0;
    for (auto* other : items) {
      if (other != item) others += other->Number();
    }
    item->SetNumber(_maxTroopsNum - others, false);
  }
  UpdateTroopsAndCarry();
  UI->selection.Select("true");
}

void ChallengeView::_onQuickChooseHander() {
  for (auto* item : SoldierItems()) item->SetNumber(0, false);
  if (UI->selection.Is("false")) return AutoSelectSoldiers();
  UpdateTroopsAndCarry();
  UI->selection.Select("false");
}

std::string ChallengeView::SoldiersText() const {
  std::string text;
  for (auto* item : SoldierItems()) {
    if (item->Number() > 0) text += item->sid + "," + std::to_string(item->Number()) + ",";
  }
  return text;
}

void ChallengeView::RefreshSoldiers() {
  const std::string chosen = SoldiersText();
  _getSoldierList();
  if (!chosen.empty()) _setSelectSoldiers(chosen);
}

void ChallengeView::RefreshHeros() {
  BuildHeroList();
  if (UI->showChoose.Is("true") && UI->chooseCom.UIType() == "hero") {
    UI->chooseCom.RefreshHeros(freeHeroList);
  }
}

void ChallengeView::RefreshDragons() {
  BuildDragonList();
  if (UI->showChoose.Is("true") && UI->chooseCom.UIType() == "dragon") {
    UI->chooseCom.RefreshDragons(freeDragonList);
  }
}

// Taps.

void ChallengeView::Handle() {
  for (int i = 0; i < std::ssize(uiHeroAloneItems); ++i) {
    uiHeroAloneItems[i]->onClick.Set(this, [this, i](toolkit::EventContext& event) {
      event.StopPropagation();
      uiHeroAloneItems[i]->HideHighLight();
      if (i >= currHeroMarchNumber) {
        return PlainTips(LocaleText(LocaleKey::March_heroMaxCount), TIPSICON::NORMAL);
      }
      SetHeroPopupShow(i);
    });
  }
  UI->dragonIcon.onClick.Set(this, [this] {
    if (!UI->dragonControl.Is("lock")) SetDragonPopupShow();
  });
  UI->dragonIcon.clearButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    _dragonId = 0;
    _setDragon(0);
  });
  UI->heroBuffBtn.onClick.Set(this, [this] {
    HeroIds shown;
    for (auto* slot : uiHeroAloneItems) {
      if (slot->heroId > 0) shown.push_back(slot->heroId);
    }
    auto& pop = toolkit::Create<military::UIHeroBuffPopup>(this);
    pop.Init(shown, constellationsId);
    PopupV(pop, UI->heroBuffBtn);
  });
  UI->dragonTalentIcon.onClick.Set(this, [this] {
    const auto dragon = Data::DragonById(_dragonId);
    if (!dragon) return;
    MusicUtils::PlayDefaultSound();
    auto& pop = toolkit::Create<dragon::UITalentPopup>(this);
    pop.Init(Config::DragonHash()[dragon->gid]->Talent, dragon->id);
    Popup(pop, UI->dragonTalentIcon);
  });
  UI->leaderShipIcon.onClick.Set(this,
                                 [this] { PopupV(PopupKey::LeaderShip_tips, UI->leaderShipIcon); });
  UI->chooseCom.closeButton.onClick.Set(this, &ChallengeView::ClosePicker);
  UI->quickChooseButton.onClick.Set(this, &ChallengeView::_onQuickChooseHander);
  UI->btnMarch.onClick.Set(this, &ChallengeView::_onClickMarchHander);
}

void ChallengeView::SetHeroPopupShow(int slot) {
  auto& picker = UI->chooseCom;
  if (UI->showChoose.Is("false")) {
    UI->showChoose.Select("true");
    return picker.InitWithHero(*this, freeHeroList, _heroIds, constellationsId);
  }
  if (picker.UIType() == "dragon") {
    return picker.InitWithHero(*this, freeHeroList, picker.FirstInitHero ? HeroIds{} : _heroIds,
                               constellationsId);
  }
  if (uiHeroAloneItems[slot]->heroId >= 1) picker.AdjustSelectIdArray(slot);
}

void ChallengeView::SetDragonPopupShow() {
  auto& picker = UI->chooseCom;
  if (UI->showChoose.Is("false")) {
    UI->showChoose.Select("true");
    return picker.InitWithDragon(*this, freeDragonList, _dragonId);
  }
  if (picker.UIType() == "dragon") {
    if (UI->dragonIcon.dragonId >= 1) {
      picker.ClearDragon();
      _setDragon(0);
    }
    return;
  }
  picker.InitWithDragon(*this, freeDragonList, picker.FirstInitDragon ? -1 : _dragonId);
}

void ChallengeView::ClosePicker() {
  UI->showChoose.Select("false");
  UI->chooseCom.FirstInitHero = false;
  UI->chooseCom.FirstInitDragon = false;
  _setHero(_heroIds);
  _setDragon(_dragonId);
}

void ChallengeView::_onClickMarchHander() {
  const std::string soldiers = SoldiersText();
  if (soldiers.empty()) return Tips(MessageKey::March_noSoldier, TIPSICON::ALERT);
  bag_.Set(kHeroIds, HeroCommon::HeroIdBatchs(_heroIds));
  bag_.Set(kLineUpDragonId, _dragonId);
  bag_.Set(kSoldiers, soldiers);
  if (!isDefence) return SendCommand(CommandType::ARENA_CHALLENGE, bag_);
  if (LocalData::RemindArenaDefBuffDay.IsToday()) {
    return SendCommand(CommandType::SET_COLOSSEUM_STATION, bag_);
  }
  ConfirmWithRemind(LocaleKey::ArenaDefence_set,
                    Action{this, [this] { SendCommand(CommandType::SET_COLOSSEUM_STATION, bag_); }},
                    {}, RemindConfirmType::ArenaDefBuff);
}

}  // namespace torvane::arena
