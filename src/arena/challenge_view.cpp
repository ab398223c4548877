/*
 * Lets the player choose heroes, a dragon and soldiers for an arena challenge or for the arena
 * defence, and sends the line-up as a command. BeforeData reads the arguments and sets isDefence,
 * which decides where the starting line-up comes from, the local cache or the player's arena
 * record, and which command goes out. SetData fills heroes and dragon before the soldier list,
 * because the troop ceiling is worked out from the chosen heroes, and AfterData then sets the
 * soldier numbers. A shared flag stops updates of the view while a request is under way.
 */
#include "arena/challenge_view.h"

#include <algorithm>
#include <utility>

#include "base/registry.h"
#include "base/text.h"
#include "config/tables/arena.h"
#include "config/tables/heroes.h"
#include "config/tables/soldiers.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "proto/growth_records.h"
#include "proto/hero_records.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "rules/dragon_common.h"
#include "rules/hero_common.h"
#include "rules/sort_orders.h"
#include "rules/troops_common.h"
#include "ui/confirm.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::arena {
namespace {

using military::UITroopItem;
constexpr auto kNoTask = TroopsCommon::Task::TASK_TRANSPORT;
// The order here fixes which slot each type takes in _getSoldiers. Soldiers of other types are not
// offered.
constexpr std::array<const char*, 4> kTypes{"infantry", "cavalry", "master", "siege"};

// Whether a line-up request is on its way, and the hold on the open line-up's refreshes.
struct Sending {
  bool sending = false;
};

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

// Sets the flag even when the view is closed, and then returns an empty hold. The caller must hand
// the result to EndSending, or the flag stays set and CustomUpdatable keeps answering false.
RefreshHold ChallengeView::HoldWhileSending() {
  Inst<Sending>().sending = true;
  const auto view = GetOpenedView<ChallengeView>();
  return view ? view->HoldRefreshes() : RefreshHold{};
}

void ChallengeView::EndSending(const RefreshHold& hold) {
  // Cleared before the release, so anything the release sets off already finds the view updatable.
  Inst<Sending>().sending = false;
  hold.Release();
}

// Preparing and filling.

void ChallengeView::BeforeData() {
  auto args = ReadArgs<Args>();
  bag_ = std::move(args.bag);
  smallSlots_ = true;
  rowsOwnCapacity_ = true;
  UI->isArena.SelectIndex(1);
  constellationsId = args.constellationsId;
  const auto row = Config::ColosseumConstellationsHash().Find(constellationsId);
  // An unknown constellation leaves both lists empty, and then no hero or soldier is marked as
  // strengthened.
  heroesIds = row ? CommaList(row->Heroes) : std::vector<std::string>{};
  soldierTypes = row ? CommaList(row->Types) : std::vector<std::string>{};
  isDefence = args.arenaState == "defence";
  UI->titleControl.Select(isDefence ? "arenaDefence" : "challenge");
  UI->btnMarch.type.Select(isDefence ? "defence" : "challenge");
  UI->soldierList.SetRenderer<UITroopItem>(this, &ChallengeView::RenderSoldierListItem);
  PrepareHeroSlots();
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
    InitDragon(LocalCache::HEROS_ARENA_CHALLENGE);
    _setDragon(_dragonId);
  }
  UI->btnMarch.SetSound("start_march");
  _getSoldierList();
}

void ChallengeView::AfterData() {
  auto& cache = Inst<LocalCache>();
  // A challenge with nothing remembered is filled automatically. A defence without stored soldiers
  // instead goes on with an empty text, which sets every number to 0.
  if (!isDefence && cache.SoldiersInArena.empty()) return AutoSelectSoldiers();
  const auto arena = Data::Colosseum();
  InitSoldiers(isDefence ? (arena ? arena->soldiers : "") : cache.SoldiersInArena);
}

// True means locked. A soldier with no row or no required technology counts as open, and a
// required technology the player has no record of locks it. A record at level 0 locks too, unless
// its state is STATE_NORMAL.
bool ChallengeView::CheckLock(const std::string& sid) {
  const auto row = Config::SoldierHash().Find(sid);
  if (!row || row->UnlockTech.empty()) return false;
  const auto tech = Data::TechnologyByTid(row->UnlockTech);
  if (!tech) return true;
  return tech->level <= 0 && tech->state != proto::Technology::TechnologyState::STATE_NORMAL;
}

// Picks the unlocked soldier with the most stars for each type. The result has one entry per type,
// with "0" where none is open. On equal stars the earlier row stays: 2, 4, 4 gives the first 4.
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
  // The ceiling must be fresh before the entries are built, since each kind is given the whole of
  // it as its count.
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
  // Depends on _heroIds, so it has to run again after the heroes change.
  _maxTroopsNum = TroopsCommon::MaxLeadTroopsNum(HeroCommon::HeroIdBatchs(_heroIds), kNoTask,
                                                 constellationsId, MAP_TYPE::BLANK);
}

// Heroes and the dragon.

void ChallengeView::SortLeaderToFirst(HeroIds& heroIds, int64_t leaderId) {
  const auto leader = std::ranges::find(heroIds, leaderId);
  if (leader == heroIds.end() || leader == heroIds.begin()) return;
  // Moves the leader to the front and keeps the others in order: {5, 8, 3} with leader 3 becomes
  // {3, 5, 8}.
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
    // One busy hero is enough to discard the whole remembered line-up and fall back to a
    // recommended one.
    _recommend = std::ranges::any_of(
        remembered, [](int64_t id) { return id > 0 && !HeroCommon::HeroIsIdle(id); });
    if (!_recommend) {
      for (const int64_t id : remembered) {
        if (slot >= currHeroMarchNumber) break;
        // Empty places are closed up: 7, 0, 9 fills the first two slots with 7 and 9.
        if (id > 0) _heroIds[slot++] = id;
      }
    }
  }
  if (_recommend) {
    const auto role = Data::UserRole();
    slot = 0;
    for (const auto& hero : freeHeroList) {
      // Stops at the first busy hero instead of skipping it, so an idle one further down the list
      // is not taken.
      if (slot >= currHeroMarchNumber || !HeroCommon::HeroIsIdle(hero->id)) break;
      _heroIds[slot++] = hero->id;
      if (role && hero->hid == role->leader) leaderId = hero->id;
    }
  }
  for (int i = slot; i < maxHeroNumber; ++i) _heroIds[i] = 0;
  if (leaderId > 0) SortLeaderToFirst(_heroIds, leaderId);
}

void ChallengeView::InitDefenceHeroAndDragon() {
  const auto arena = Data::Colosseum();
  int slot = 0;
  if (arena && !arena->heroes.empty()) {
    const auto entries = Split(arena->heroes, ';');
    for (int j = 0; j < std::ssize(entries) && j < currHeroMarchNumber; ++j) {
      // Heroes are parted by semicolons, and the text before an entry's first comma is the hid,
      // which is looked up among the player's own heroes. Missing or busy heroes are left out and
      // the later ones move up.
      const auto hero = Data::HeroByHid(FirstPiece(entries[j]));
      if (hero && HeroCommon::HeroIsIdle(hero->id)) _heroIds[slot++] = hero->id;
    }
  }
  for (int i = slot; i < maxHeroNumber; ++i) _heroIds[i] = 0;
  _setHero(_heroIds);
  // 0 stands for no dragon, and remains when the stored one is missing or busy.
  _dragonId = 0;
  if (arena && !arena->dragon.empty()) {
    const auto dragon = Data::DragonByDid(FirstPiece(arena->dragon));
    if (dragon && DragonCommon::DragonIsIdle(dragon->id)) _dragonId = dragon->id;
  }
  _setDragon(_dragonId);
}

void ChallengeView::DecorateHeroSlot(UIHeroAloneNameItem& slot) {
  slot.SetShowUpStar(Has(heroesIds, slot.hid));
}

// Soldiers.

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
    // What the other items hold is taken off the ceiling first, so the kinds share it. With a
    // ceiling of 1000 and all at 0, a first kind wanting 700 gets 700, and a second wanting 500
    // gets 300.
    int others = 0;
    for (auto* other : items) {
      if (other != item) others += other->Number();
    }
    item->SetNumber(std::min(_maxTroopsNum - others, wanted), false);
  }
}

void ChallengeView::RefreshSoldiers() {
  // The numbers are read before the list is rebuilt, because the rebuild fills the items anew.
  // They are then put back by type, under the new ceiling.
  const std::string chosen = SoldiersText();
  _getSoldierList();
  if (!chosen.empty()) _setSelectSoldiers(chosen);
}

// Taps.

void ChallengeView::Handle() {
  BindLineUp();
  UI->heroBuffBtn.onClick.Set(this, [this] {
    // The heroes the places show, and how the constellation strengthens them.
    HeroIds shown;
    for (auto* slot : {&UI->heroHole1, &UI->heroHole2, &UI->heroHole3})
      shown.push_back(slot->heroId);
    OpenHeroBuffs(shown, constellationsId);
  });
  UI->btnMarch.onClick.Set(this, &ChallengeView::_onClickMarchHander);
}

void ChallengeView::_onClickMarchHander() {
  const std::string soldiers = SoldiersText();
  // Stops before the bag is touched, so it never carries an empty soldier text.
  if (soldiers.empty()) return Tips(MessageKey::March_noSoldier, TIPSICON::ALERT);
  bag_.Set(kHeroIds, HeroCommon::HeroIdBatchs(_heroIds));
  bag_.Set(kLineUpDragonId, _dragonId);
  bag_.Set(kSoldiers, soldiers);
  if (!isDefence) return SendCommand(CommandType::ARENA_CHALLENGE, bag_);
  // When the reminder is already marked for today the defence is sent at once. Otherwise it goes
  // out from the confirmation's action.
  if (LocalData::RemindArenaDefBuffDay.IsToday()) {
    return SendCommand(CommandType::SET_COLOSSEUM_STATION, bag_);
  }
  ConfirmWithRemind(LocaleKey::ArenaDefence_set,
                    Action{this, [this] { SendCommand(CommandType::SET_COLOSSEUM_STATION, bag_); }},
                    {}, RemindConfirmType::ArenaDefBuff);
}

}  // namespace torvane::arena
