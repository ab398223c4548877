/*
 * Runs the training screen of one barracks, where the kind in the middle of the carousel is the
 * chosen one and the panel beside it follows. DoSpecialEffect turns the scroll position into
 * selectSoldier_, and ControlStateShow then picks the panel: the batch in training, the technology
 * still to research, or the costs. In the cost panel the slider's number goes through SetResItems,
 * which builds the cost entries, and then SetTimeAndDiamond, which reads them back, so that order
 * matters. Training and cancelling leave as commands. The last position is kept per barracks when
 * the screen is disposed.
 */
#include "military/barracks_view.h"

#include <algorithm>
#include <cmath>

#include "city/castle/outline_views.h"
#include "config/indexes.h"
#include "config/tables/constants.h"
#include "config/tables/research.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/common_buff.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "data/ui_context.h"
#include "military/param_keys.h"
#include "proto/growth_records.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "rules/academy_common.h"
#include "rules/barracks_common.h"
#include "rules/soldier_costs.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/param_keys.h"
#include "ui/scene_switch.h"
#include "ui/views.h"

namespace torvane::military {
namespace {

using TechState = proto::Technology::TechnologyState;

// Paired by index with ArmyItems(), so the two orders must change together: "siege" belongs to
// instrumentButton.
constexpr const char* kTypes[] = {"infantry", "cavalry", "master", "siege"};
constexpr float kStarSize = 34;

// Clamped at 0, so a batch that is past its end shows a full bar and no negative time.
int Remaining(const proto::SoldierRecruit& queue) {
  return std::max(0, queue.stateEndTime - GameUtils::NowUTC());
}

// The share of the original duration that has passed, so that a speed-up makes the bar jump.
float Progress(const proto::SoldierRecruit& queue, int remaining) {
  // The total comes from originalEndTime while the remaining time comes from stateEndTime. With a
  // start at 0, an original end at 1000 and an end brought forward to 600, at second 300 the bar
  // shows (1000 - 300) / 1000 = 70, not 30. A total of 0 or less counts as finished.
  const int total = queue.originalEndTime - queue.stateStartTime;
  return total > 0 ? static_cast<float>(total - remaining) * 100 / static_cast<float>(total) : 100;
}

// Whether a kind counts for the position that a type opens at: no technology to wait for, or one
// that is researched and not being raised.
bool OpensAt(const config::Soldier& soldier) {
  if (soldier.UnlockTech.empty()) return true;
  const auto tech = Data::TechnologyByTid(soldier.UnlockTech);
  // Stricter than CheckLock: a technology at level 1 that is being raised further leaves its kind
  // unlocked, yet that kind does not move the opening position.
  return tech && tech->state == TechState::STATE_NORMAL;
}

const auto& SoldiersOfType(const std::string& type) {
  return Config::Indexes().soldierTypeDict[type];
}

}  // namespace

// The type tabs.

void UIArmyItem::InitWithType(std::string soldierType, int64_t barracksId) {
  type = std::move(soldierType);
  buildingId = barracksId;
  SetIcon("icons/Soldiers/" + type);
}

void UIArmyItem::UpdateCount() {
  count.SetText(GameUtils::FormatNumber(BarracksCommon::GetSoldierCountByType(type)));
}

// Looks the batch up again and keeps it in recruit, which TimeProgress reads between data changes.
// Null means that no batch of this type is training here.
void UIArmyItem::UpdateQueue() {
  recruit = BarracksCommon::SoldierRecruitByType(buildingId, type);
  recuitState.Select(recruit ? "training" : "normal");
  if (recruit) TimeProgress();
}

void UIArmyItem::TimeProgress() {
  if (!recuitState.Is("training") || !recruit) return;
  const int remaining = Remaining(*recruit);
  recruitPb.SetValue(Progress(*recruit, remaining));
  recruitPbValue.SetText(GameUtils::FormatLeftTime(remaining));
}

// The carousel's items.

void UISoldierItem::InitWithSid(const std::string& soldierId) {
  sid = soldierId;
  const auto& soldier = *Config::SoldierHash()[sid];
  soldierName = soldier.Name;
  // The width grows by 34 for each star, so a kind of 3 stars gets 102 by 34.
  starCom.SetSize({kStarSize * static_cast<float>(soldier.Star), kStarSize});
  isLocked_ = false;
  soldierModel.InitWithSid(sid);
  CheckLock();
}

// A kind is unlocked if it needs no technology, or if its technology has reached level 1 or is in
// the normal state. No record at all means locked. ControlStateShow reads the result from the row,
// so it has to run after this when a technology changes.
void UISoldierItem::CheckLock() {
  const std::string& tech = Config::SoldierHash()[sid]->UnlockTech;
  const auto record = tech.empty() ? nullptr : Data::TechnologyByTid(tech);
  const bool unlocked =
      tech.empty() || (record && (record->level >= 1 || record->state == TechState::STATE_NORMAL));
  isLocked_ = !unlocked;
  // The page called "unlock" is the one for a locked kind.
  itemState.Select(unlocked ? "normal" : "unlock");
  unlockTech = unlocked ? "" : tech;
  soldierModel.GrayScale(!unlocked);
}

// The screen.

std::vector<UIArmyItem*> BarracksView::ArmyItems() const {
  return {&UI->infantryButton, &UI->cavalryButton, &UI->masterButton, &UI->instrumentButton};
}

// True only with a log whose end lies ahead, so callers may read the log once this has returned
// true.
bool BarracksView::IsCrazy() const {
  const auto log = Data::CrazyTrainingLog();
  return log && GameUtils::NowUTC() < log->activeEndTime;
}

// Works out, for each type, the carousel position to open at, and then the tab. The soldier id in
// LocalData wins over the record in LocalCache, which wins over the highest kind that OpensAt
// accepts.
void BarracksView::BeforeData() {
  buildingId_ = ViewParam.Get(kBuildingId);
  UI->soldierList.SetVirtual(true);
  UI->soldierList.SetRenderer<UISoldierItem>(this, [this](int row, UISoldierItem& item) {
    // The guard drops rows outside the current type's list, which SoldierTypeOnClick replaces on
    // each change of tab.
    if (row >= 0 && row < std::ssize(configSoldierList_))
      item.InitWithSid(configSoldierList_[row]->Id);
  });

  std::string lastType;
  int lastFirst = -1;
  const std::string lastSid = LocalData::GetBarracksSid(buildingId_);
  // The stored id counts only if it was kept for the user who is playing now.
  if (!lastSid.empty() && Data::User()->uid == LocalData::LocalUid.Get()) {
    const auto& soldier = *Config::SoldierHash()[lastSid];
    lastType = soldier.Type;
    // The position is that of the first item in view, one before the middle. With kinds in star
    // order, star 4 has index 3 and needs index 2 in front: 4 - 2. Star 1 gives -1, which
    // SoldierTypeOnClick turns into the last index, so that star 1 follows it around the loop.
    lastFirst = soldier.Star - 2;
  }
  auto& cache = Inst<LocalCache>();
  const std::string cachedType = cache.BarracksSoldierType(buildingId_);
  for (const char* type : kTypes) {
    // Starts at 1, so a type with no kind open yet still opens at its first.
    int star = 1;
    for (const auto& soldier : SoldiersOfType(type)) {
      if (OpensAt(*soldier)) star = std::max(star, soldier->Star);
    }
    int first = star - 2;
    if (type == lastType) {
      first = lastFirst;
    } else if (type == cachedType) {
      first = cache.BarracksSoldierFirstIdx(buildingId_);
    }
    lastChooseFisrtIdxDict_[type] = first;
  }
  const auto items = ArmyItems();
  for (size_t i = 0; i < items.size(); ++i) items[i]->InitWithType(kTypes[i], buildingId_);

  // A remembered type comes first, then the cached one, then infantry; a jump to training a
  // soldier overrides them below.
  std::string tab = !lastType.empty() ? lastType : !cachedType.empty() ? cachedType : "infantry";
  if (cache.UIContextParams &&
      cache.UIContextParams->Get(kContextType) == ContextType::TRAIN_SOLDIER) {
    const auto value = cache.UIContextParams->Get(kContextValue);
    if (const auto soldier = Config::SoldierHash().Find(value.Id)) tab = soldier->Type;
    // Cleared even when the soldier is not found, so that the jump applies once and does not steer
    // the next opening.
    cache.ClearUIContextParams();
  }
  // Selected without notice because the list is not filled yet. SoldierTypeOnClick(false) below
  // does that work without saving a position.
  UI->radioGroup.Select(tab, toolkit::Notify::No);
  shownType_ = tab;

  UI->numberSlider.Init(trainingLimit_, 1, 0, {this, &BarracksView::UpdateTrainCount}, false, 60);
  // The slider was set up with the field's starting value; this reads the barracks' real limit and
  // passes it on. It has to come before SoldierTypeOnClick, which clamps the number to it.
  SetTrainingLimit();
  SoldierTypeOnClick(false);
  // ControlStateShow reads the lock from the carousel's rows, so it runs once more after a short
  // delay, when the layout may have changed which rows exist.
  toolkit::Timers::Add(0.1f, 1, {this, [this] { ControlStateShow(false); }});
  UI->isCrazy.Select(IsCrazy());
}

// The price is reset first, because ControlStateShow, reached through SetSoldiersRecruit, works it
// out again only in the "recruit" state. With a batch in training or a locked kind it stays 0.
void BarracksView::SetData() {
  SetUserDiamond();
  needDiamondNum_ = 0;
  SetSoldiersCount();
  SetSoldiersRecruit();
}

void BarracksView::Handle() {
  UI->radioGroup.onChanged.Set(this, [this] { SoldierTypeOnClick(true); });
  UI->leftArrow.onClick.Set(this, [this] { UI->soldierList.GetScrollPane().ScrollBy(-1, true); });
  UI->rightArrow.onClick.Set(this, [this] { UI->soldierList.GetScrollPane().ScrollBy(1, true); });
  UI->soldierList.OnClickItem<UISoldierItem>(this, [this](int, UISoldierItem& item) {
    ScrollTowards(UI->soldierList.GetChildIndex(item));
  });
  auto& pane = UI->soldierList.GetScrollPane();
  // While the list moves, the choice and the owned count follow it. Number, costs and lock panel
  // wait for the end of the scroll, when ControlStateShow(false) also returns the number to the
  // new kind's default.
  pane.onScroll.Set(this, &BarracksView::DoSpecialEffect);
  pane.onScrollEnd.Set(this, [this] {
    DoSpecialEffect();
    ControlStateShow(false);
  });
  // Both training buttons send the same command with the same values and differ in kImmediately
  // alone.
  UI->recruitButton.onClick.Set(this, [this] {
    if (!selectSoldier_) return;
    SendCommand(CommandType::RECRUIT_SOLDIER, {{kBuildingId, buildingId_},
                                               {kSid, selectSoldier_->Id},
                                               {kNumber, trainCount_},
                                               {kImmediately, false}});
  });
  UI->fastRecruitButton.onClick.Set(this, [this] {
    ClearFinger();
    if (!selectSoldier_) return;
    SendCommand(CommandType::RECRUIT_SOLDIER, {{kBuildingId, buildingId_},
                                               {kSid, selectSoldier_->Id},
                                               {kNumber, trainCount_},
                                               {kImmediately, true}});
  });
  UI->redoButton.onClick.Set(this, &BarracksView::Cancel);
  UI->speedButton.onClick.Set(this, [this] {
    // The batch is looked up at the click, so a queue that has gone in the meantime opens nothing.
    if (const auto queue = Data::SoldierRecruitByBuildingId(buildingId_)) {
      OpenFull(ViewId::TrainSpeedView, {{kQueueId, queue->id}});
    }
  });
  UI->detailButton.onClick.Set(this, [this] {
    if (!selectSoldier_) return;
    OpenWindow(ViewId::SoldierDetailView,
               {{kSid, selectSoldier_->Id}, {kBarracksView, Ref<IView>(this)}});
  });
  UI->gotoButton.onClick.Set(this, &BarracksView::GotoTechnology);
  UI->armysButton.onClick.Set(this, [this] {
    auto& popup = toolkit::Create<city::UIArmyInfoPopup>(this);
    popup.Init();
    Popup(popup, UI->armysButton);
  });
}

// Has to agree with HandleDataChange: a type listed here without a case there falls through to the
// default and changes nothing.
std::vector<DataType> BarracksView::DataInterests() const {
  using enum DataType;
  return {USER, CITY, BUILDINGS, SOLDIERS, SOLDIER_RECRUITS, TECHNOLOGYS};
}

void BarracksView::HandleDataChange(DataType type) {
  switch (type) {
    case DataType::USER:
      return RegisterDataHandler({this, &BarracksView::SetUserDiamond});
    case DataType::CITY:
      return RegisterDataHandler({this, &BarracksView::SetCityRes});
    case DataType::BUILDINGS:
      return RegisterDataHandler({this, &BarracksView::SetTrainingLimit});
    case DataType::SOLDIERS:
      return RegisterDataHandler({this, &BarracksView::SetSoldiersCount});
    case DataType::SOLDIER_RECRUITS:
      return RegisterDataHandler({this, &BarracksView::SetSoldiersRecruit});
    case DataType::TECHNOLOGYS:
      return RegisterDataHandler({this, &BarracksView::CheckAllLock});
    default:
      return;
  }
}

// The player's diamonds, beside the price of training at once.
void BarracksView::SetUserDiamond() { UI->diamondLabel.Init(); }

void BarracksView::SetTrainingLimit() {
  trainingLimit_ = BarracksCommon::BarracksTrainingLimit(buildingId_);
  UI->numberSlider.SetMaxNumber(trainingLimit_);
}

// Runs on each scroll step too, through DoSpecialEffect, since the owned count belongs to the kind
// in the middle. A kind without a record counts as 0.
void BarracksView::SetSoldiersCount() {
  for (UIArmyItem* item : ArmyItems()) item->UpdateCount();
  const auto own = selectSoldier_ ? Data::SoldierBySid(selectSoldier_->Id) : nullptr;
  const std::string count =
      LocaleText(LocaleKey::Common_have, GameUtils::FormatNumber(own ? own->count : 0));
  const bool rtl = Inst<LocaleManager>().IsZhongdong();
  // Two labels share the one text, and the locale decides which of them is visible.
  UI->zdOwnCount.SetVisible(rtl);
  UI->ownCount.SetVisible(!rtl);
  (rtl ? UI->zdOwnCount : UI->ownCount).SetText(count);
  UI->sumTroopsText.SetText(GameUtils::FormatNumber(BarracksCommon::GetTotalSoldierCount()));
}

void BarracksView::SetSoldiersRecruit() {
  for (UIArmyItem* item : ArmyItems()) item->UpdateQueue();
  ControlStateShow(false);
}

// Updates the existing entries in place and keeps the chosen number. The price comes last, because
// it is summed from the entries' refreshed needs.
void BarracksView::SetCityRes() {
  for (UIBasicResItem* entry : CostEntries()) {
    entry->RefreshCurValue();
    entry->SetUp(IsCrazy());
  }
  SetTimeAndDiamond();
}

// Covers the rows that exist now; the others check their lock in InitWithSid when they are filled.
// The panel follows, since it takes the lock from the rows.
void BarracksView::CheckAllLock() {
  for (auto* item : UI->soldierList.Rows<UISoldierItem>()) item->CheckLock();
  ControlStateShow(false);
}

// Fills the carousel for the selected tab. On a tab event shownType_ still names the tab being
// left, so its position has to be saved before the field is overwritten.
void BarracksView::SoldierTypeOnClick(bool tabEvent) {
  if (tabEvent) lastChooseFisrtIdxDict_[shownType_] = UI->soldierList.GetFirstChildInView();
  shownType_ = UI->radioGroup.SelectedPage();
  configSoldierList_.clear();
  for (const auto& soldier : SoldiersOfType(shownType_)) configSoldierList_.push_back(soldier);
  if (configSoldierList_.empty()) return;
  UI->soldierList.SetNumItems(configSoldierList_.size());
  int first = lastChooseFisrtIdxDict_[shownType_];
  // A negative position stands for the item before the first: with 5 kinds, -1 becomes 4, and the
  // kind after it is index 0.
  if (first < 0) first = static_cast<int>(configSoldierList_.size()) - 1;
  UI->soldierList.ScrollToView(first, false, true);
  // Has to come before ControlStateShow, which would otherwise show the kind chosen on the
  // previous tab.
  DoSpecialEffect();
  ControlStateShow(false);
}

// Scales and lowers or raises the rows by their distance from the middle and takes the middle one
// as the choice. An item counts as centred while its own middle is less than half its width away.
void BarracksView::DoSpecialEffect() {
  auto& list = UI->soldierList;
  auto& pane = list.GetScrollPane();
  // Measured in the list's own frame, where a mirrored layout is already mirrored.
  const float middle = pane.ViewSize().x / 2;
  std::string centred;
  for (auto* item : list.Rows<UISoldierItem>()) {
    const float width = item->ActualSize().x;
    const float distance =
        std::abs(middle - item->TransformPoint(item->ActualSize() / 2.f, list).x);
    if (distance < width / 2) {
      item->SetScale(1.f);
      curIndexInView_ = list.GetChildIndex(*item);
      item->soldierModel.ResetScale();
      item->SetOffset({0, 0});
      centred = item->sid;
    } else {
      // The cap of 0.7 holds up to 2.2 widths away, and beyond that the item shrinks further: at 3
      // widths it is 1 - 0.25 * 2 = 0.5.
      item->SetScale(std::min(1 - 0.25f * (distance / width - 1), 0.7f));
      item->soldierModel.SetStayStillScale();
      // The offset grows with distance up to 250: at 125 it is -10, from 250 on it stays at -20.
      item->SetOffset({0, -20 * std::min(distance / 250, 1.f)});
    }
  }
  if (configSoldierList_.empty()) return;
  // The kind in the middle is the one chosen; before the carousel has its layout, the one after
  // the first in view.
  if (const auto row = Config::SoldierHash().Find(centred)) {
    selectSoldier_ = row;
  } else {
    const int count = static_cast<int>(configSoldierList_.size());
    const int first = std::max(list.GetFirstChildInView(), 0);
    // Wraps at the end of the list: with 5 kinds and index 4 first in view, the choice is index 0.
    selectSoldier_ = configSoldierList_[((first + 1) % count + count) % count];
  }
  SetSoldiersCount();
}

// Null when the chosen kind has no row at present, which can happen when the choice came from the
// fallback in DoSpecialEffect.
UISoldierItem* BarracksView::SelectedItem() const {
  if (!selectSoldier_) return nullptr;
  for (auto* item : UI->soldierList.Rows<UISoldierItem>()) {
    if (item->sid == selectSoldier_->Id) return item;
  }
  return nullptr;
}

// Picks one of three panels, in this order: a batch in training hides the lock, and a locked kind
// hides the costs. With keepNumber the player's number survives, as when the screen comes back
// into view; otherwise the kind's default is used.
void BarracksView::ControlStateShow(bool keepNumber) {
  if (!selectSoldier_) return;
  UI->soldierName.SetText(selectSoldier_->Name);
  std::string lockText;
  bool locked = false;
  for (auto* item : UI->soldierList.Rows<UISoldierItem>()) {
    if (item->sid != selectSoldier_->Id) {
      // The model moves only for a chosen kind that is unlocked.
      item->soldierModel.PlayModelAnimation(false);
    } else if (item->isLocked()) {
      item->soldierModel.PlayModelAnimation(false);
      locked = true;
      lockText =
          LocaleText(LocaleKey::Barracks_unlock, Config::TechnologyHash()[item->unlockTech]->Name);
    } else {
      item->soldierModel.PlayModelAnimation(true);
    }
  }
  ClearFinger();
  if (const auto queue = Data::SoldierRecruitByBuildingId(buildingId_)) {
    UI->stateShow.Select("queue");
    // Closes the screen if the batch has already ended, so a barracks with a finished batch does
    // not stay open.
    SoldierProgress();
    UI->queueCount.SetText(LocaleText(LocaleKey::Barracks_recruiting,
                                      Config::SoldierHash()[queue->sid]->Name,
                                      GameUtils::FormatThousandNumber(queue->count)));
    return;
  }
  if (locked) {
    UI->stateShow.Select("unlock");
    UI->unLockDesc.SetText(lockText);
    return;
  }
  UI->stateShow.Select("recruit");
  int base = keepNumber ? trainCount_ : BarracksCommon::DefaultRecruitNum(selectSoldier_->Id);
  // Held between 0 and the limit: a default of 350 under a limit of 200 gives 200, and a limit
  // below 0 counts as 0.
  base = std::clamp(base, 0, std::max(trainingLimit_, 0));
  SetResItems(base);
  UI->numberSlider.SetNumber(base);
  // Called outright, so that costs, time and price are redone for the new kind even if the
  // slider's number is the same as before.
  UpdateTrainCount();
}

std::vector<UIBasicResItem*> BarracksView::CostEntries() const {
  return UI->basicResList.Rows<UIBasicResItem>();
}

// Rebuilds the entries on every change of number, so pointers from CostEntries() should not be
// kept across a call. Costs and ids are matched by index.
void BarracksView::SetResItems(int number) {
  if (!selectSoldier_) return;
  const bool crazy = IsCrazy();
  const auto log = Data::CrazyTrainingLog();
  const auto ids = CityResourceIds();
  const CityResources costs = CostsOf(*selectSoldier_);
  UI->basicResList.RemoveChildrenToPool();
  for (size_t i = 0; i < ids.size(); ++i) {
    int64_t unit = costs[i];
    // Rounded up per soldier, before the number is applied: at a ratio of 0.8 a unit cost of 33
    // becomes 27, so 10 soldiers cost 270 and not 264, before the cost buff.
    if (crazy)
      unit = static_cast<int64_t>(std::ceil(log->resourceRatio * static_cast<float>(unit)));
    // A resource that the kind does not need gets no entry, so an entry's position does not tell
    // its resource.
    if (unit <= 0) continue;
    auto& entry = UI->basicResList.AddRow<UIBasicResItem>();
    entry.InitWithResType(ids[i],
                          BarracksCommon::ResourceRealNum(selectSoldier_->CostBuff, number * unit),
                          BackgroundOption::WINDOW);
    entry.SetUp(crazy);
  }
  // The finger may point at an entry that has just been removed.
  ClearFinger();
}

// Works out the batch's time and the price of having it at once, which is the diamonds for the
// time plus those for the resources. Needs the entries for the current number to be in place.
void BarracksView::SetTimeAndDiamond() {
  if (!selectSoldier_) return;
  trainCount_ = UI->numberSlider.Number();
  // Widened before the multiplication, so a large batch of a slow kind does not overflow an int.
  int64_t rawTime = int64_t{trainCount_} * selectSoldier_->Time;
  const bool crazy = IsCrazy();
  if (crazy) {
    const auto log = Data::CrazyTrainingLog();
    rawTime = static_cast<int64_t>(
        std::ceil(static_cast<double>(rawTime) * (100 - log->timeDiscount) / 100));
  }
  const int realTime = BarracksCommon::RecruitRealTime(rawTime, selectSoldier_->Type);
  UI->recruitButton.isDown.Select(crazy);
  UI->recruitButton.label.SetText(GameUtils::FormatLeftTime(realTime));
  // Starts at zero and is filled by resource id, so that resources without an entry count as none
  // needed.
  int64_t needs[5] = {};
  const auto ids = CityResourceIds();
  for (UIBasicResItem* entry : CostEntries()) {
    for (size_t i = 0; i < ids.size(); ++i) {
      if (entry->resId == ids[i]) needs[i] = entry->NeedCount();
    }
  }
  needDiamondNum_ =
      BarracksCommon::RecruitRealDiamond(realTime) +
      CommonBuff::CheckResourceToDiamond(needs[0], needs[1], needs[2], needs[3], needs[4]);
  UI->fastRecruitButton.SetText(needDiamondNum_ < 1
                                    ? LocaleText(LocaleKey::Common_free)
                                    : GameUtils::FormatThousandNumber(needDiamondNum_));
}

void BarracksView::UpdateTrainCount() {
  trainCount_ = UI->numberSlider.Number();
  SetResItems(trainCount_);
  SetTimeAndDiamond();
}

// Reads the batch afresh each time, so a speed-up shows at the next tick. At the end it closes an
// open confirmation first, which might still ask about this batch, and then the screen.
void BarracksView::SoldierProgress() {
  const auto queue = Data::SoldierRecruitByBuildingId(buildingId_);
  if (!queue) return;
  const int remaining = queue->stateEndTime - GameUtils::NowUTC();
  if (remaining < 1) {
    CloseTopConfirmOrAlert();
    // A finished batch is collected from the city.
    return CloseMySelf();
  }
  UI->queuePb.SetValue(Progress(*queue, remaining));
  UI->queuePbValue.SetText(GameUtils::FormatLeftTime(remaining));
}

// The "true" page serves as a latch. Once the event's time runs out it is turned off, so the
// costs, time and price go back to normal a single time and later ticks return at once.
void BarracksView::CrazyProgress() {
  if (!UI->isCrazy.Is("true")) return;
  const auto log = Data::CrazyTrainingLog();
  const int left = log ? log->activeEndTime - GameUtils::NowUTC() : 0;
  if (left > 0) return UI->crazyTimeLeft.SetText(GameUtils::FormatLeftTime(left));
  UI->isCrazy.Select("false");
  SetCityRes();
  UpdateTrainCount();
  RefreshCrazy();
}

void BarracksView::RefreshCrazy() { UI->recruitButton.isDown.Select(IsCrazy()); }

void BarracksView::TimeProgress() {
  for (UIArmyItem* item : ArmyItems()) item->TimeProgress();
  if (UI->stateShow.Is("queue")) SoldierProgress();
  CrazyProgress();
}

void BarracksView::Visible(bool visible) {
  IView::Visible(visible);
  if (visible) ControlStateShow(true);
}

void BarracksView::SoldierListVisible(bool visible) {
  UI->soldierList.SetVisible(visible);
  if (visible) ControlStateShow(true);
}

// Does nothing if the kind does not cost this resource. The finger goes away with a tap on the
// icon or with the next change of number, which rebuilds the entries.
void BarracksView::ShowFingerWhenLack(const std::string& resId) {
  for (UIBasicResItem* entry : CostEntries()) {
    if (entry->resId != resId) continue;
    Finger(entry->plusButton, Direct::UP);
    entry->icon.onClick.Set(this, [this] { ClearFinger(); });
    return;
  }
}

// Moves one step towards the tapped item, however far away it is. Both values are child indexes,
// which in a virtual list differ from item indexes.
void BarracksView::ScrollTowards(int childIndex) {
  UI->soldierList.GetScrollPane().ScrollBy(childIndex < curIndexInView_ ? -1.f : 1.f, true);
}

void BarracksView::Cancel() {
  const auto queue = Data::SoldierRecruitByBuildingId(buildingId_);
  if (!queue) return;
  const Params params{{kRecruitId, queue->id}};
  const float ratio = Config::Constants().StopRecruitReturnRatio;
  // The ratio is a percentage. At 100 or more nothing is lost by cancelling, so no question is
  // asked.
  if (ratio >= 100) return SendCommand(CommandType::CANCEL_RECRUIT, params);
  Confirm(MessageKey::Barracks_cancel,
          {this, [params] { SendCommand(CommandType::CANCEL_RECRUIT, params); }}, {},
          GameUtils::FormatPercent(Format("{0}", ratio)));
}

void BarracksView::GotoTechnology() {
  UISoldierItem* item = SelectedItem();
  if (!item) return;
  // Taken from the config, because the row's own unlockTech is empty once the kind is unlocked.
  const std::string tid = Config::SoldierHash()[item->sid]->UnlockTech;
  const std::string type = AcademyCommon::FindTechnologyType(tid);
  if (type.empty()) return;
  UICommon::GotoView(ViewId::TechnologyTreeView, {{kTypeId, type}, {kPointTid, tid}});
}

void BarracksView::OnDispose() {
  // The record needs the live rows, so it is written before the base class disposes of the screen.
  if (UI) {
    if (UISoldierItem* item = SelectedItem()) {
      const int index = UI->soldierList.ChildIndexToItemIndex(UI->soldierList.GetChildIndex(*item));
      // Stores the type and the first position in view, one before the chosen item: item 3 of the
      // cavalry gives "cavalry,2". Item 0 gives -1, which SoldierTypeOnClick reads as the last.
      Inst<LocalCache>().SetBarracksRecord(
          buildingId_, UI->radioGroup.SelectedPage() + "," + std::to_string(index - 1));
    }
  }
  BaseView::OnDispose();
}

}  // namespace torvane::military
