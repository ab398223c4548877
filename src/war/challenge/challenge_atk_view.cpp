/*
 * Fills the line-up screen for an attack and turns the finished choice into one start command.
 * BeforeData sets the renderer and the hero slots, SetData then builds heroes, dragon and soldiers
 * in that order, and AfterData picks soldiers once their rows exist. The chosen hero ids are the
 * shared state: Capacity is worked out from them and bounds every soldier row. RefreshSoldiers
 * rebuilds the rows and puts the earlier numbers back within that bound.
 */
#include "war/challenge/challenge_atk_view.h"

#include <algorithm>
#include <map>

#include "base/text.h"
#include "core/controller_manager.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/military_records.h"
#include "rules/hero_common.h"
#include "rules/sort_orders.h"
#include "rules/troops_common.h"
#include "ui/tips.h"
#include "war/challenge/param_keys.h"

namespace torvane::war {
namespace {

using military::UITroopItem;
constexpr auto kNoTask = TroopsCommon::Task::TASK_TRANSPORT;

}  // namespace

int ChallengeAtkView::Capacity() const {
  return TroopsCommon::MaxLeadTroopsNum(HeroCommon::HeroIdBatchs(_heroIds), kNoTask, "",
                                        MAP_TYPE::BLANK);
}

void ChallengeAtkView::BeforeData() {
  UI->btnMarch.SetSound("start_march");
  UI->titleControl.Select("challenge");
  UI->btnMarch.type.Select("challenge");
  UI->soldierList.SetRenderer<UITroopItem>(this, &ChallengeAtkView::RenderSoldier);
  PrepareHeroSlots();
}

void ChallengeAtkView::RenderSoldier(int index, UITroopItem& item) {
  // The list may ask for a row past the end of soldierList; such a row is left as it is.
  if (index >= std::ssize(soldierList)) return;
  item.Init(this, soldierList[index], Capacity());
}

void ChallengeAtkView::SetData() {
  UI->type.Select("rightHero");
  // The leadership group keeps the place that the layout's bottom row gives it, right of the
  // formations' column and beside the button. Placed from code at the list's right edge, it would
  // stand in the gap between the two cards, over its row's edge, and keep that place mirrored.
  BuildHeroList();
  // Runs before _setHero, which takes the slots that this fills.
  if (!freeHeroList.empty()) InitSelectHero();
  _setHero(_heroIds);
  BuildDragonList();
  InitDragon(LocalCache::HEROS_CHALLENGE);
  _setDragon(_dragonId);
  BuildSoldierList();
}

void ChallengeAtkView::AfterData() { AutoSelectSoldiers(); }

void ChallengeAtkView::BuildSoldierList() {
  soldierList.clear();
  for (const auto& soldier : Data::Soldiers()) {
    if (soldier->count > 0) soldierList.push_back(soldier);
  }
  // A stable sort keeps soldiers that compare equal in the order of Data::Soldiers().
  std::ranges::stable_sort(soldierList, CustomDataSoldierCompare);
  UI->soldierList.SetNumItems(static_cast<int>(soldierList.size()));
  UI->empty.Select(soldierList.empty() ? "noSoldier" : "normal");
}

void ChallengeAtkView::InitSelectHero() {
  const auto remembered = Inst<LocalCache>().GetHerosRecord(LocalCache::HEROS_CHALLENGE);
  // One busy hero rejects the whole remembered line-up. Ids below 1 are empty slots and pass; the
  // copy below closes them up, so 12, 0, 15 fills slots 0 and 1.
  const bool usable = !remembered.empty() && std::ranges::all_of(remembered, [](int64_t id) {
    return id < 1 || HeroCommon::HeroIsIdle(id);
  });
  int slot = 0;
  if (usable) {
    for (const int64_t id : remembered) {
      if (slot >= currHeroMarchNumber) break;
      if (id > 0) _heroIds[slot++] = id;
    }
  } else {
    for (const auto& hero : freeHeroList) {
      // Ends at the first hero that is not idle, or once the march is full.
      if (slot >= currHeroMarchNumber || !HeroCommon::HeroIsIdle(hero->id)) break;
      _heroIds[slot++] = hero->id;
    }
  }
  // The lord's leader hero leads from the first slot; the others keep their order.
  const auto leader = std::ranges::find_if(_heroIds, IsLeaderHero);
  if (leader != _heroIds.end() && leader != _heroIds.begin()) {
    // Rotating shifts the heroes before the leader by one place: A, B, L, D becomes L, A, B, D,
    // where a swap would reorder A and B.
    std::rotate(_heroIds.begin(), leader, leader + 1);
  }
}

void ChallengeAtkView::RefreshSoldiers() {
  // Read before BuildSoldierList redraws the rows that hold the numbers. The text is a flat list
  // of pairs: id, count, id, count.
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
  // All rows go to zero first, so that the sum of the others counts only numbers already restored.
  // With a capacity of 100 and remembered counts of 70 and 50, the first row gets 70 and the
  // second min(100 - 70, 50) = 30.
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

void ChallengeAtkView::Handle() {
  BindLineUp();
  UI->heroBuffBtn.onClick.Set(this, [this] { OpenHeroBuffs(_heroIds); });
  UI->btnMarch.onClick.Set(this, &ChallengeAtkView::March);
}

void ChallengeAtkView::March() {
  const std::string soldiers = SoldiersText();
  if (soldiers.empty()) return Tips(MessageKey::March_noSoldier, TIPSICON::ALERT);
  SendCommand(CommandType::START_CHALLENGE,
              {{kChallengeHeroIds, HeroCommon::HeroIdBatchs(_heroIds)},
               {kChallengeDragonId, _dragonId},
               {kChallengeSoldiers, soldiers}});
}

}  // namespace torvane::war
