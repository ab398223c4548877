/*
 * Lets the player shelter troops in three steps: choosing how long, choosing who goes, and
 * watching the shelter run. The first view passes the chosen time's id to the second through
 * `kShelterTimeId`, and the second sends it with the leader flag and the soldiers in one SHELTER
 * command. In between, the soldier rows themselves hold the chosen numbers, and the total they may
 * reach depends on whether the leader's box is ticked. The last view depends only on the shelter's
 * `endTime`.
 */
#include "military/shelter_view.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/heroes.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/buffs/military_buff.h"
#include "data/data.h"
#include "hero/hero_pops.h"
#include "military/param_keys.h"
#include "rules/hero_common.h"
#include "rules/role_common.h"
#include "rules/sort_orders.h"
#include "rules/troops_common.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::military {
namespace {

using Leader = proto::UserRole::LeaderState;

// An id that the table lacks reads as 0 hours instead of failing.
std::string HoursText(const std::string& shelterTimeId) {
  const auto row = Config::ShelterTimeHash().Find(shelterTimeId);
  return CountText(LocaleKey::Shelter_shelterTime, row ? row->Hour : 0);
}

}  // namespace

// How long.

void ShelterTimeChooseView::BeforeData() {
  UI->timeList.SetRenderer<toolkit::Button>(this, [this](int index, toolkit::Button& row) {
    const auto& time = *shelterTimeList_.at(index);
    row.Data().SetByName("id", time.Id);
    row.SetText(CountText(LocaleKey::Shelter_shelterTime, time.Hour));
  });
  UI->timeList.OnClickItem<toolkit::Button>(this,
                                            [this](int index, toolkit::Button&) { Choose(index); });
}

void ShelterTimeChooseView::SetData() {
  shelterTimeList_.assign(Config::ShelterTimeHash().begin(), Config::ShelterTimeHash().end());
  // Sorted before the rows are made, because the renderer and `Choose` both use a row's position
  // as the index into this list. Times of equal length keep the table's order.
  std::ranges::stable_sort(shelterTimeList_,
                           [](const auto& a, const auto& b) { return a->Hour < b->Hour; });
  UI->timeList.SetNumItems(shelterTimeList_.size());
  if (!shelterTimeList_.empty()) Choose(0);
}

void ShelterTimeChooseView::Choose(int index) {
  shelterTimeId_ = shelterTimeList_.at(index)->Id;
  UI->timeList.SetSelectedIndex(index);
}

void ShelterTimeChooseView::Handle() {
  UI->chooseButton.onClick.Set(this, [this] {
    if (shelterTimeId_.empty()) return Tips(MessageKey::ShelterTimeChoose_choose, TIPSICON::ALERT);
    // Copied before the view closes, so that opening the next one doesn't read a member of a view
    // that has been closed.
    const std::string id = shelterTimeId_;
    CloseCurrent();
    OpenFull(ViewId::ShelterView, {{kShelterTimeId, id}});
  });
}

// Who.

void ShelterView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string shelterTimeId = Read(kShelterTimeId);
  };
  shelterTimeId_ = ReadArgs<Args>().shelterTimeId;
  UI->shelterTimeLabel.SetText(HoursText(shelterTimeId_));
  UI->heroSkillIconList.SetRenderer<UISkillIcon>(
      this, [this](int index, UISkillIcon& icon) { icon.InitWithSimpleSid(skillIds_.at(index)); });
  UI->soldierList.SetRenderer<UITroopItem>(this, [this](int index, UITroopItem& row) {
    if (index >= std::ssize(soldierList_)) return;
    row.Init(this, soldierList_[index], MaxTroopsNumber());
    // A rendered row starts at zero, so whoever refreshes the list has to put the numbers back:
    // `Fill` or the restoring part of `SetSoldiers`.
    row.SetNumber(0, false);
  });
}

// Reads the box on each call and counts hero 0 when it is not ticked, then applies the shelter
// buff to the base. A result held across a change of the box is out of date.
int ShelterView::MaxTroopsNumber() const {
  const int64_t hero = UI->heroCheckBtn.IsSelected() ? heroId_ : 0;
  const int base = TroopsCommon::MaxLeadTroopsNum({hero}, TroopsCommon::Task::TASK_TRANSPORT);
  return MilitaryBuff::ShelterCapacity(base);
}

std::vector<UITroopItem*> ShelterView::SoldierItems() const {
  return UI->soldierList.Rows<UITroopItem>();
}

std::string ShelterView::SelectionText() const { return ChosenSoldiersText(SoldierItems()); }

// A `heroId_` of 0 stands for having no leader. The soldiers come last because their limit depends
// on the box, which `SetUserRole` may still untick.
void ShelterView::SetData() {
  heroId_ = 0;
  if (const auto leader = Data::HeroByHid(Data::UserRole()->leader)) {
    heroId_ = leader->id;
    UI->heroCheckBtn.SetSelected(Data::UserRole()->leaderState == Leader::LEADER_STATE_NORMAL);
  } else {
    UI->heroCheckBtn.SetSelected(false);
  }
  SetLeaderSlot();
  SetUserRole();
  SetSoldiers();
}

void ShelterView::SetLeaderSlot() {
  if (heroId_ < 1) {
    UI->heroHave.Select("false");
    return UI->heroItem.InitEmpty();
  }
  UI->heroHave.Select("true");
  UI->heroItem.InitWithId(heroId_);
  UI->heroItem.SetHeroAttrShow(true);
  UI->heroItem.SetTitleBgVisible(false);
  skillIds_.clear();
  for (const auto& skill : HeroCommon::GetHeroSkills(heroId_)) skillIds_.push_back(skill->Id);
  UI->heroSkillIconList.SetNumItems(skillIds_.size());
}

// The leader's fate comes before the hero's own state, so a captured or killed leader is never
// reported as on an expedition. "none" covers both a free leader at home and no leader at all.
std::string ShelterView::HeroState() const {
  if (heroId_ < 1) return "none";
  switch (RoleCommon::GetLeaderFate(*Data::UserRole())) {
    case RoleCommon::LeaderFate::Captured:
      return "captured";
    case RoleCommon::LeaderFate::Killed:
      return "died";
    case RoleCommon::LeaderFate::Free:
      break;
  }
  const auto hero = Data::HeroById(heroId_);
  return hero && hero->state == proto::Hero::HeroState::STATE_EXPEDITION ? "expedition" : "none";
}

// Also runs when role or hero data changes while the view is open. It only ever unticks the box: a
// leader who becomes available again stays out until the player ticks it.
void ShelterView::SetUserRole() {
  const std::string state = HeroState();
  if (heroId_ >= 1) UI->heroItem.AloneItem().SetHState(state);
  if (UI->heroCheckBtn.IsSelected() && state != "none") UI->heroCheckBtn.SetSelected(false);
}

void ShelterView::SetSoldiers() {
  // Taken before the list is rebuilt, since rendering sets the rows to zero and the rows are the
  // only place that holds the choice.
  const std::string chosen = SelectionText();
  soldierList_.clear();
  for (const auto& soldier : Data::Soldiers()) {
    if (soldier->count > 0) soldierList_.push_back(soldier);
  }
  std::ranges::stable_sort(soldierList_, CustomDataSoldierCompare);
  UI->soldierList.SetNumItems(soldierList_.size());
  UI->empty.Select(soldierList_.empty() ? "true" : "false");
  if (!chosen.empty()) {
    std::map<std::string, int> wanted;
    for (const auto& [sid, count] : TroopsCommon::ParseSoldiers(chosen)) {
      if (!sid.empty()) wanted[sid] = count;
    }
    const int capacity = MaxTroopsNumber();
    for (auto* row : SoldierItems()) {
      row->SetMaxNumber(capacity);
      int others = 0;
      for (const auto* other : SoldierItems()) {
        if (other != row) others += other->Number();
      }
      const auto found = wanted.find(row->sid);
      // Each kind gets its former number back as far as the other rows leave room; a kind not
      // chosen before gets 0. With room for 100 and former numbers of 70 and 50, the first row
      // returns to 70 and the second gets min(100 - 70, 50) = 30.
      row->SetNumber(std::min(capacity - others, found == wanted.end() ? 0 : found->second), false);
    }
  }
  UpdateCount();
}

void ShelterView::AfterData() { Fill(); }

void ShelterView::Handle() {
  UI->saveButton.onClick.Set(this, &ShelterView::Send);
  UI->heroItem.onClick.Set(this, [this] {
    UI->heroItem.HideHighLight();
    OnCheckChange(false);
  });
  UI->heroCheckBtn.onChanged.Set(this, [this] { OnCheckChange(true); });
  UI->quickChooseButton.onClick.Set(this, &ShelterView::QuickChoose);
  UI->leaderShipIcon.onClick.Set(this,
                                 [this] { Popup(PopupKey::LeaderShip_tips, UI->leaderShipIcon); });
  UI->heroSkillIconList.OnClickItem<UISkillIcon>(this, [this](int index, UISkillIcon& icon) {
    MusicUtils::PlayDefaultSound();
    const auto hero = Data::HeroById(heroId_);
    if (index >= std::ssize(skillIds_) || !hero) return;
    auto& pop = toolkit::Create<hero::UISkillPopup>(this);
    pop.InitWithSkill(hero->hid, skillIds_[index], 0, false);
    PopupV(pop, icon);
  });
}

// The box has already flipped itself when it reports a change, whereas a tap on the hero has not
// touched it. So a refusal flips the box back only in the first case, and an accepted tap flips it
// only in the second.
void ShelterView::OnCheckChange(bool fromCheckBox) {
  const std::string state = HeroState();
  if (state == "expedition" || state == "captured" || state == "died") {
    if (fromCheckBox) UI->heroCheckBtn.SetSelected(!UI->heroCheckBtn.IsSelected());
    return Tips(
        state == "died" ? MessageKey::Shelter_leaderDead : MessageKey::Shelter_leaderExpedition,
        TIPSICON::ALERT);
  }
  if (!fromCheckBox) UI->heroCheckBtn.SetSelected(!UI->heroCheckBtn.IsSelected());
  HeroCheckHandle();
}

// Fits the numbers to the new limit after the box changes, taking from each row in proportion to
// its share. `total` and `excess` stay fixed during the loop, so earlier cuts don't alter later
// shares. Cuts are rounded up to keep the sum from ending over the limit: two rows of 50 with a
// limit of 75 each lose ceil(12.5) = 13, leaving 74.
void ShelterView::HeroCheckHandle() {
  const int capacity = MaxTroopsNumber();
  const auto rows = SoldierItems();
  int total = 0;
  for (auto* row : rows) {
    row->SetMaxNumber(capacity);
    total += row->Number();
  }
  if (total > capacity) {
    const int excess = total - capacity;
    for (auto* row : rows) {
      const int n = row->Number();
      if (n <= 0) continue;
      row->SetNumber(n -
                     static_cast<int>(std::ceil(static_cast<float>(excess) * static_cast<float>(n) /
                                                static_cast<float>(total))));
    }
  }
  UpdateCount();
}

// The row just moved gives way, never the others: with a limit of 100 and another row at 50, a
// move to 60 is set back to 50. If the move fits, the other rows get new limits, their own number
// plus the room left. At 30 and 50 of 100, the second may go up to 100 - 80 + 50 = 70.
void ShelterView::AdjustLimitSoldierNum(const std::string& sid) {
  const auto rows = SoldierItems();
  UITroopItem* current = nullptr;
  int others = 0, total = 0;
  for (auto* row : rows) {
    total += row->Number();
    if (row->sid == sid) current = row;
  }
  if (current) others = total - current->Number();
  if (current) {
    const int capacity = MaxTroopsNumber();
    if (current->Number() > capacity - others) {
      current->SetNumber(capacity - others, true);
    } else {
      for (auto* row : rows) {
        if (row != current) row->SetLimit(capacity - total + row->Number());
      }
    }
  }
  UpdateCount();
  UI->selection.Select(total > 0 ? "true" : "false");
}

// Fills from the top, offering each row all the room the others leave; the row's own soldier count
// isn't looked at here. Numbers still standing in lower rows count as taken, which is why
// `QuickChoose` clears them first.
void ShelterView::Fill() {
  const int capacity = MaxTroopsNumber();
  for (auto* row : SoldierItems()) {
    int others = 0;
    for (const auto* other : SoldierItems()) {
      if (other != row) others += other->Number();
    }
    row->SetNumber(capacity - others, false);
  }
  UpdateCount();
  UI->selection.Select("true");
}

// Switches between everything and nothing: `selection` at "false" means the tap fills, otherwise
// the rows stay at the zero just set.
void ShelterView::QuickChoose() {
  for (auto* row : SoldierItems()) row->SetNumber(0, false);
  if (UI->selection.Is("false")) return Fill();
  UpdateCount();
  UI->selection.Select("false");
}

void ShelterView::UpdateCount() {
  int total = 0;
  for (const auto* row : SoldierItems()) total += row->Number();
  UI->leadSoldierLabel.SetText(UIUitls::OfLimit(total, MaxTroopsNumber()));
}

// The leader can't shelter alone: without a chosen soldier nothing is sent.
void ShelterView::Send() {
  const std::string soldiers = SelectionText();
  if (soldiers.empty()) return Tips(MessageKey::March_noSoldier, TIPSICON::ALERT);
  SendCommand(CommandType::SHELTER, {{kShelterTimeId, shelterTimeId_},
                                     {kWithLeader, UI->heroCheckBtn.IsSelected()},
                                     {kSoldiers, soldiers}});
}

std::vector<DataType> ShelterView::DataInterests() const {
  using enum DataType;
  return {USER_ROLE, HEROS, SOLDIERS};
}

// New soldier data rebuilds the rows and keeps the choice; role and hero data only refresh the
// leader's state.
void ShelterView::HandleDataChange(DataType type) {
  if (type == DataType::SOLDIERS) return RegisterDataHandler({this, &ShelterView::SetSoldiers});
  RegisterDataHandler({this, &ShelterView::SetUserRole});
}

// While it runs.

void ShelteringView::BeforeData() {
  UI->SetText(Config::StaticBuildingHash()[Config::BuildingIds().HiddenCaveId]->Name);
  UI->uiType.Select("shelter");
  UI->troopsList.SetRenderer<world::UITroopsInfoItem>(
      this, [](int, world::UITroopsInfoItem& row) { row.InitWithShelter(); });
}

void ShelteringView::SetData() { UI->troopsList.SetNumItems(Data::Shelter()->endTime > 0 ? 1 : 0); }

// The end is read from `endTime` falling below 1, not by comparing it with the clock.
void ShelteringView::TimeProgress() {
  if (Data::Shelter()->endTime < 1) CloseCurrent();
  for (auto* row : UI->troopsList.Rows<world::UITroopsInfoItem>()) row->TimeProgress();
}

}  // namespace torvane::military
