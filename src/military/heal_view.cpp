/*
 * Runs the hospital screen, the window that dismisses wounded of one kind, and the speed-up dialog
 * of a heal. HealView::SetData picks one of three states: nobody to heal, choosing the numbers, or
 * a heal under way. The chosen numbers live in woundNumberDict_: defaults or running heals fill
 * it, sliders and the select button change it, and resources, time and price are worked out from
 * it. The resource cells have to be rebuilt before the price, which reads the needs back from
 * them.
 */
#include "military/heal_view.h"

#include <algorithm>

#include "config/tables/constants.h"
#include "config/tables/soldiers.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/buffs/common_buff.h"
#include "data/data.h"
#include "military/param_keys.h"
#include "proto/military_records.h"
#include "rules/soldier_costs.h"
#include "rules/sort_orders.h"
#include "rules/troops_common.h"
#include "ui/confirm.h"
#include "ui/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::military {
namespace {

constexpr int kSliderHeight = 50;
constexpr int kDismissSliderHeight = 40;

}  // namespace

void UIWoundedItem::InitWithId(const proto::Soldier& soldier, int number) {
  soldierId = soldier.id;
  sid = soldier.sid;
  maxNumber = soldier.woundedCount;
  soldierIcon.InitWithSid(sid);
  SetText(Config::SoldierHash()[sid]->Name);
  numberSlider.Init(maxNumber, 0, number,
                    {this,
                     [this] {
                       // The row reports to whichever heal screen is open, and does nothing if
                       // there is none. The sid is read from the row when the slider moves, so a
                       // reused row reports the kind it shows then.
                       if (const auto view = GetCurrentView<HealView>())
                         view->SetHealNumberInChange(sid);
                     }},
                    false, kSliderHeight);
  soldierIcon.onClick.Set(this, [this] {
    MusicUtils::PlaySound("button");
    OpenWindow(ViewId::DismissWoundedView, {{kSoldierId, soldierId}});
  });
}

// The heal screen.

void HealView::BeforeData() {
  woundNumberDict_ = {};
  needResDict_ = {};
  UI->woundedList.SetRenderer<UIWoundedItem>(this, [this](int row, UIWoundedItem& item) {
    // The row may be drawn after the list of wounded has become shorter, so the index is checked
    // first.
    if (row >= std::ssize(woundedSoldiers_)) return;
    const auto& soldier = *woundedSoldiers_[row];
    item.InitWithId(soldier, HospitalCommon::HealNumber(woundNumberDict_, soldier.sid));
  });
}

void HealView::SetData() {
  if (!IsViewAvailable()) return;
  needDiamondNum_ = 0;
  allWoundedCount_ = 0;
  woundedSoldiers_ = Data::WoundedSoldiers();
  std::ranges::stable_sort(woundedSoldiers_, CustomDataSoldierCompare);
  for (const auto& soldier : woundedSoldiers_) allWoundedCount_ += soldier->woundedCount;
  UI->woundedText.SetText(
      UIUitls::OfLimit(allWoundedCount_, HospitalCommon::TotalWoundedCapacity()));

  woundNumberDict_ = {};
  const auto heals = Data::SoldierHeals();
  if (heals.empty() && woundedSoldiers_.empty()) {
    UI->stateShow.Select("noSoldier");
    UI->woundedList.SetNumItems(0);
    return;
  }
  if (heals.empty()) {
    UI->stateShow.Select("normal");
    // The defaults must be in place before the list is filled, because the renderer takes each
    // slider's number from this dictionary.
    woundNumberDict_ = HospitalCommon::GetDefaultHealNumDict(woundedSoldiers_);
    UI->woundedList.SetNumItems(woundedSoldiers_.size());
    SetResItems();
    SetTimeAndDiamond();
    // The tick starts set only if the defaults cover all the wounded: 80 of 80 sets it, 79 does
    // not.
    isCheckAll_ = HospitalCommon::HealTotalNumber(woundNumberDict_) >= allWoundedCount_;
    UI->selection.Select(isCheckAll_);
    return;
  }
  UI->stateShow.Select("healing");
  int64_t healing = 0;
  for (const auto& heal : heals) {
    // Kept for the cancel and speed-up buttons, which send this id.
    healId_ = heal->id;
    for (const auto& [sid, number] : TroopsCommon::ParseSoldiers(heal->soldiers)) {
      woundNumberDict_.insert_or_assign(sid, number);
      healing += number;
    }
  }
  UI->woundedList.SetNumItems(woundedSoldiers_.size());
  // Shown when the heal has taken in all the wounded and the list beside it is empty.
  UI->allHealingGp.SetVisible(woundedSoldiers_.empty());
  UI->healingText.SetText(
      CountText(LocaleKey::Heal_healing, healing, GameUtils::FormatThousandNumber(healing)));
  // Comes last, after the state has been set to healing, as it returns at once in any other state.
  TimeProgress();
}

void HealView::Handle() {
  // This button and the next send the same numbers; only kImmediately tells the timed heal from
  // the one paid at once.
  UI->healButton.onClick.Set(this, [this] {
    SendCommand(CommandType::HEAL_SOLDIER,
                {{kHealSoldiers, woundNumberDict_}, {kImmediately, false}});
  });
  UI->fastHealButton.onClick.Set(this, [this] {
    SendCommand(CommandType::HEAL_SOLDIER,
                {{kHealSoldiers, woundNumberDict_}, {kImmediately, true}});
  });
  UI->redoButton.onClick.Set(this, &HealView::Cancel);
  UI->speedButton.onClick.Set(this,
                              [this] { OpenFull(ViewId::HealSpeedView, {{kQueueId, healId_}}); });
  UI->selectButton.onClick.Set(this, &HealView::SelectActionChange);
}

std::vector<DataType> HealView::DataInterests() const {
  using enum DataType;
  return {CITY, SOLDIERS, SOLDIER_HEALS};
}

void HealView::HandleDataChange(DataType type) {
  switch (type) {
    case DataType::SOLDIERS:
      return RegisterDataHandler({this, &HealView::AfterSoldiersChange});
    case DataType::CITY:
      // A change in the city leaves the chosen numbers alone and renews only the cells and the
      // price. SetData would put the sliders back to their defaults.
      return RegisterDataHandler({this, &HealView::RefreshResItems});
    case DataType::SOLDIER_HEALS:
      return RegisterDataHandler({this, &HealView::SetData});
    default:
      return;
  }
}

// Once the pushes of a heal have all landed: with no one left to heal or being healed, the
// screen has nothing to show.
void HealView::AfterSoldiersChange() {
  if (HospitalCommon::TotalWoundedCount() < 1 && Data::SoldierHeals().empty()) {
    return CloseIfCurrent({ViewId::HealView});
  }
  SetData();
}

void HealView::UpdateHealNumber(const std::string& sid, int number) {
  // Only kinds already in the dictionary are changed; an unknown sid is ignored rather than added.
  if (int* current = woundNumberDict_.Find(sid)) *current = number;
}

void HealView::SelectActionChange() {
  for (const auto& soldier : woundedSoldiers_) {
    // isCheckAll_ still holds the old state here, so a set tick clears all numbers to 0 and a
    // cleared one raises them to the full count. It may be flipped only after the loop.
    UpdateHealNumber(soldier->sid, isCheckAll_ ? 0 : soldier->woundedCount);
  }
  isCheckAll_ = !isCheckAll_;
  UI->selection.Select(isCheckAll_);
  // The sliders take their new numbers from the dictionary, so the list is redrawn after the loop
  // has filled it.
  UI->woundedList.Refresh();
  SetResItems();
  SetTimeAndDiamond();
}

// Takes over the number of the changed row and adds up all rows for the tick. An empty sid changes
// no number and only sets the tick anew.
void HealView::SetHealNumberInChange(const std::string& sid) {
  if (!IsViewAvailable()) return;
  int64_t sum = 0;
  for (UIWoundedItem* item : UI->woundedList.Rows<UIWoundedItem>()) {
    sum += item->healNumber();
    if (!sid.empty() && item->sid == sid) {
      UpdateHealNumber(sid, item->healNumber());
      SetResItems();
      SetTimeAndDiamond();
    }
  }
  // With 80 wounded, sliders at 30 and 50 set the tick; moving one down to 29 clears it.
  isCheckAll_ = sum >= allWoundedCount_;
  UI->selection.Select(isCheckAll_);
}

std::vector<UIBasicResItem*> HealView::CostEntries() const {
  return UI->basicResList.Rows<UIBasicResItem>();
}

void HealView::SetResItems() {
  needResDict_ = HospitalCommon::GetHealResourceDict(woundNumberDict_);
  UI->basicResList.RemoveChildrenToPool();
  for (const auto& [resId, need] : needResDict_) {
    UI->basicResList.AddRow<UIBasicResItem>().InitWithResType(resId, need,
                                                              BackgroundOption::DIAMOND);
  }
  // The finger may point at a cell that has just gone back to the pool, so it is removed too.
  ClearFinger();
}

// The needs stay as they are and only the player's own stock is read again. The price follows,
// because what is lacking may have changed.
void HealView::RefreshResItems() {
  for (UIBasicResItem* cell : CostEntries()) cell->RefreshCurValue();
  SetTimeAndDiamond();
}

void HealView::SetTimeAndDiamond() {
  const int seconds = HospitalCommon::HealTotalTime(woundNumberDict_);
  UI->healButton.label.SetText(GameUtils::FormatLeftTime(seconds));
  // Filled in the order of CityResourceIds, since the conversion below takes the five amounts by
  // position. A resource without a cell stays 0.
  int64_t needs[5] = {};
  const auto ids = CityResourceIds();
  for (UIBasicResItem* cell : CostEntries()) {
    for (size_t i = 0; i < ids.size(); ++i) {
      if (cell->resId == ids[i]) needs[i] = cell->NeedCount();
    }
  }
  // The price has two parts: one for the time skipped, one for the resources converted to
  // diamonds. Below 1 the button says free.
  needDiamondNum_ =
      HospitalCommon::HealRealDiamond(seconds) +
      CommonBuff::CheckResourceToDiamond(needs[0], needs[1], needs[2], needs[3], needs[4]);
  // A price is written out in full: a shortened "36.6K" would not tell what is paid.
  UI->fastHealButton.SetText(needDiamondNum_ < 1
                                 ? LocaleText(LocaleKey::Common_free)
                                 : GameUtils::FormatThousandNumber(needDiamondNum_));
}

// Points at the plus button of the first cell with this resource, and a click on that cell's icon
// removes the finger. Without such a cell nothing happens.
void HealView::ShowFingerWhenLack(const std::string& resId) {
  for (UIBasicResItem* cell : CostEntries()) {
    if (cell->resId != resId) continue;
    Finger(cell->plusButton, Direct::UP);
    cell->icon.onClick.Set(this, [this] { ClearFinger(); });
    return;
  }
}

void HealView::TimeProgress() {
  if (!UI->stateShow.Is("healing")) return;
  const int now = GameUtils::NowUTC();
  bool running = false;
  for (const auto& heal : Data::SoldierHeals()) {
    const int left = heal->stateEndTime - now;
    if (left <= 0) continue;
    running = true;
    // The whole is measured to the original end, so a speed-up moves the bar forward. With start
    // 0, original end 200 and the end brought to 150, at time 100 there are 50 left and the bar
    // shows 75, not 50.
    const int total = heal->originalEndTime - heal->stateStartTime;
    UI->queuePb.SetValue(
        total > 0 ? static_cast<float>((total - left) * 100) / static_cast<float>(total) : 100);
    UI->queuePbValue.SetText(GameUtils::FormatLeftTime(left));
  }
  // The healed soldiers are collected from the hospital in the city.
  if (!running) CloseIfCurrent({ViewId::HealView});
}

void HealView::Cancel() {
  // The id is copied now, so the confirmation cancels the heal it was opened for even if healId_
  // changes meanwhile.
  const Params params{{kHealId, healId_}};
  const float ratio = Config::Constants().StopHealReturnRatio;
  // At a return of 100 percent or more the command goes out at once; below that the player first
  // sees the ratio and confirms.
  if (ratio >= 100) return SendCommand(CommandType::CANCEL_HEAL_SOLDIER, params);
  Confirm(MessageKey::Heal_cancel,
          {this, [params] { SendCommand(CommandType::CANCEL_HEAL_SOLDIER, params); }}, {},
          GameUtils::FormatPercent(Format("{0}", ratio)));
}

// The dismiss window.

void DismissWoundedView::BeforeData() {
  soldierId_ = ViewParam.Get(kSoldierId);
  const auto soldier = Data::SoldierById(soldierId_);
  if (!soldier) return;
  sid_ = soldier->sid;
  maxNumber_ = soldier->woundedCount;
  UI->soldierIcon.InitWithSid(sid_);
  UI->soldierName.SetText(Config::SoldierHash()[sid_]->Name);
  UI->numberSlider.Init(maxNumber_, 0, 0, {this, &DismissWoundedView::NumberChanged}, false,
                        kDismissSliderHeight);
  // Called once by hand, so that the text shows the starting number 0 before the slider is moved.
  NumberChanged();
}

void DismissWoundedView::SetData() {
  const auto soldier = Data::SoldierById(soldierId_);
  // Acts only on a changed count, and then moves just the slider's maximum. A new Init would put
  // the chosen number back to 0.
  if (!soldier || soldier->woundedCount == maxNumber_) return;
  maxNumber_ = soldier->woundedCount;
  UI->numberSlider.SetMaxNumber(maxNumber_);
}

void DismissWoundedView::NumberChanged() {
  // Kept in step with the slider, since the dismiss button sends this field.
  dismissNumber_ = UI->numberSlider.Number();
  UI->tipsText.SetText(
      LocaleText(LocaleKey::DismissWounded_makesure, GameUtils::FormatNumber(dismissNumber_)));
}

void DismissWoundedView::Handle() {
  UI->dismissButton.onClick.Set(this, [this] {
    SendCommand(CommandType::DISMISS_WOUNDED_SOLDIER,
                {{kSoldierId, soldierId_}, {kNumber, dismissNumber_}});
  });
}

// The heal's speed-up dialog.

void HealSpeedView::CheckQueue() {
  const auto heal = Data::SoldierHealById(QueueId);
  // If the heal is no longer there, the times set earlier stay as they are.
  if (!heal) return;
  SetQueueTimes(heal->stateStartTime, heal->stateEndTime, heal->originalEndTime);
  SetTargetName(LocaleText(LocaleKey::HealSpeed_target));
}

}  // namespace torvane::military
