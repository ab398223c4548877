/*
 * Lets the player trade owned things for a target thing, up to a limit per table row. The page
 * builds its rows from the table and the logs; tapping one opens a window with a snapshot of that
 * row. In the window, cells report number changes to TimeLimitChooseView, which passes them to
 * ExchangeChoice, the one place that holds the selection, its total and its yield. Exchange asks
 * for confirmation and then sends the chosen things, and the page's counts follow when the award
 * logs change.
 */
#include "activity/time_limit_exchange_view.h"

#include <algorithm>

#include "activity/param_keys.h"
#include "base/format.h"
#include "base/text.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/things.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

constexpr const char* kTitleFormat = "[color=#ffffff,#ffda78]{0}[/color]";

}  // namespace

// The table position i is also the award id under which the logs record the row, so the rows stay
// in table order.
std::vector<CustomExchangeData> BuildTimeLimitRows(std::string_view eid, int64_t eventId) {
  std::vector<CustomExchangeData> rows;
  const auto& table = Config::EventExchangeHashList()[eid];
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    const auto& row = *table[i];
    CustomExchangeData& data = rows.emplace_back(i, row.Limit, row.Confirmed);
    const auto ids = CommaList(row.ThingIds);
    const auto numbers = CommaList(row.Numbers);
    for (size_t k = 0; k < ids.size(); ++k) {
      // Skipping an empty id does not shift the numbers: ids "a,,c" with numbers "1,2,3" give a 1
      // and c 3.
      if (ids[k].empty()) continue;
      // An id without a number of its own takes the first one, so ids "a,b,c" with the single
      // number "5" give 5 to each. An empty or unreadable number becomes 0.
      const std::string& count = k < numbers.size() ? numbers[k]
                                 : numbers.empty()  ? ""
                                                    : numbers[0];
      data.AddOriginThings(ids[k], ParseInt(count).value_or(0));
    }
    // A row without a usable target keeps an empty target list, which both the row display and
    // Exchange test for.
    if (!row.TargetThingId.empty() && row.TargetNumber > 0) {
      data.AddTargetThings(row.TargetThingId, row.TargetNumber);
    }
    // Without a log nothing has been claimed yet, and the row keeps its starting count.
    if (const auto log = Data::GetEventAwardLogById(eventId, eid, std::to_string(i))) {
      data.SetClaimedNumber(log->number);
    }
  }
  return rows;
}

// The choice.

int ExchangeChoice::Selected(const std::string& tid) const {
  const auto entry = std::ranges::find(select_, tid, &std::pair<std::string, int>::first);
  // A thing that was never chosen counts as 0, so callers need not check whether it is known.
  return entry == select_.end() ? 0 : entry->second;
}

bool ExchangeChoice::SetSelectNum(const std::string& tid, int number) {
  // The total as it would be with the thing's old number replaced. With 10 chosen in all, 4 of
  // them this thing, changing it to 7 gives 7 + 10 - 4 = 13.
  const int total = number + total_ - Selected(tid);
  // A limit below 1 means no limit. A refusal returns before anything is stored, so the earlier
  // choice stands.
  if (limitNumber_ >= 1 && Per(total) > exchangeMax_) return false;
  OnlySetNumber(tid, number);
  return true;
}

void ExchangeChoice::OnlySetNumber(const std::string& tid, int number) {
  // Must come before the entry is written, because Selected has to return the old number here.
  total_ = number + total_ - Selected(tid);
  const auto entry = std::ranges::find(select_, tid, &std::pair<std::string, int>::first);
  if (entry == select_.end()) {
    select_.emplace_back(tid, number);
  } else {
    entry->second = number;
  }
  // Recomputed from the whole total, so different things add up towards the same exchange. Two
  // exchanges at 5 target things each yield 10.
  yield_ = Per(total_) * changeDest_;
}

int ExchangeChoice::LeftSelectNumber() const { return exchangeMax_ - Per(total_); }

std::vector<proto::ThingInfo> ExchangeChoice::Things() const {
  std::vector<proto::ThingInfo> things;
  for (const auto& [tid, number] : select_) {
    // A thing set back to 0 stays in the selection, so it is left out here and not sent.
    if (number >= 1) things.push_back({.tid = tid, .number = number});
  }
  return things;
}

// A row of the page.

void UIExchangeTimeItem::InitData(const std::string& eid, int64_t eventId,
                                  const CustomExchangeData& row) {
  state.Select(row.IsFinished() ? "complete" : "none");
  // The event's design keeps the row's count done before limit in every language, as a plain
  // figure after its caption; the window's count and the cells' follow UIUitls::OfLimit.
  limitLabel.SetText(Format("{0}/{1}", row.claimedNumber, row.limitNumber));
  // Without a target there is nothing to name, and the icon and name are left as they are.
  if (!row.targetThingList.empty()) {
    const std::string& target = row.targetThingList.front().tid;
    thingIcon.InitWithTid(target);
    nameLabel.SetText(UICommon::GetThingName(target, true));
    ShowThingInfoOnTap(thingIcon, target);
  }
  // The window gets its own copy of the row, which stays valid and unchanged while the page
  // updates its list.
  exchangeBtn.onClick.Set(this, [eid, eventId, data = MakePtr<const CustomExchangeData>(row)] {
    OpenWindow(ViewId::TimeLimitChooseView,
               {{kEid, eid}, {kEventId, eventId}, {kExchangeData, data}});
  });
}

// The page.

void TimeLimitExchangeView::BeforeData() {
  const auto args = ReadArgs<Args>();
  _eid = args.eid;
  _eventId = args.eventId;
  _cfgEvent = Config::EventHash()[_eid];
  UI->titleLabel.SetText(Format(kTitleFormat, _cfgEvent->Title));
  UI->detailButton.SetVisible(!_cfgEvent->Detail.empty());
  UI->detailButton.onClick.Set(this, [this] { PlainPopup(_cfgEvent->Detail, UI->detailButton); });
  // Filled before SetData sets the count, since the renderer reads it by index.
  exchangeDataList = BuildTimeLimitRows(_eid, _eventId);
  UI->thingList.SetScrollItemToViewOnClick(false);
  UI->thingList.SetRenderer<UIExchangeTimeItem>(this, [this](int index, UIExchangeTimeItem& row) {
    row.InitData(_eid, _eventId, exchangeDataList.at(index));
  });
}

void TimeLimitExchangeView::SetData() {
  UpdateEvent();
  UI->thingList.SetNumItems(exchangeDataList.size());
}

void TimeLimitExchangeView::UpdateEvent() {
  const auto instance = Data::GetCommonEventById(_eventId, _eid);
  // Its own page goes with the instance, whatever lies above it.
  if (!instance) return CloseMySelf();
  countdown.Set(*instance, UI->timeLabel);
  // Shows the new time at once, without waiting for the next tick.
  TimeProgress();
}

void TimeLimitExchangeView::TimeProgress() { countdown.Tick(UI->timeLabel); }

// Changes the claimed counts in place and redraws. The order never depends on them, so no sort is
// needed, and a row without a log keeps its count.
void TimeLimitExchangeView::UpdateRewards() {
  for (auto& row : exchangeDataList) {
    if (const auto log =
            Data::GetEventAwardLogById(_eventId, _eid, std::to_string(row.exchangeIndex))) {
      row.SetClaimedNumber(log->number);
    }
  }
  UI->thingList.SetNumItems(exchangeDataList.size());
}

std::vector<DataType> TimeLimitExchangeView::DataInterests() const {
  return {DataType::COMMON_EVENTS, DataType::EVENT_AWARD_LOGS};
}

void TimeLimitExchangeView::HandleDataChange(DataType type) {
  // Logs change the rows, while the instance changes the countdown or closes the page.
  if (type == DataType::EVENT_AWARD_LOGS) {
    RegisterDataHandler({this, &TimeLimitExchangeView::UpdateRewards});
  } else {
    RegisterDataHandler({this, &TimeLimitExchangeView::UpdateEvent});
  }
}

// A candidate of the window.

void UIExchangeGoodsItem::Init(TimeLimitChooseView* owner, const std::string& tid, int count) {
  view = owner;
  currentNumber = count;
  Tid = tid;
  icon.InitWithTid(tid);
  // The owned amount can exceed an int, so it is capped at the largest int instead of wrapping
  // round.
  ownNumber = Saturate<int>(UICommon::GetThingOwnNumber(tid));
  // The number can be edited only in the selected cell, so a first tap selects the cell.
  numLabel.SetTouchable(ItemSelected());
  if (const auto title = numLabel.TitleField()) title->SetBold(true);
  numLabel.Init(ownNumber, currentNumber, 0, {this, &UIExchangeGoodsItem::OnNumber});
  reduceButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    // Keeps the tap from also reaching the cell, whose click handler would change the selection.
    event.StopPropagation();
    currentNumber = std::max(0, currentNumber - 1);
    numLabel.SetNumber(currentNumber);
  });
  addButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    // Never goes above what is owned: with 5 owned and 5 chosen it stays at 5. currentNumber is
    // left alone, because the exchange limit may still refuse the step; OnNumber updates it.
    numLabel.SetNumber(std::min(ownNumber, currentNumber + 1));
  });
}

void UIExchangeGoodsItem::SetItemSelected(bool selected) {
  state.Select(selected ? "down" : "up");
  numLabel.SetTouchable(selected);
}

void UIExchangeGoodsItem::SetSelectNumber(int count) {
  // Selected first, because WriteTitle leaves the label of an unselected cell blank when its
  // number is 0.
  SetItemSelected(true);
  currentNumber = count;
  numLabel.SetNumber(count);
}

void UIExchangeGoodsItem::ClearNumberText() { numLabel.SetText(""); }

void UIExchangeGoodsItem::OnNumber() {
  // A cell not yet given its window has nowhere to report a number.
  if (!view) return;
  const int number = numLabel.Number();
  if (view->SetSelectNum(Tid, number)) {
    // Follows the label only after the window has accepted the number, so the cell and the shared
    // choice agree.
    currentNumber = number;
  } else {
    numLabel.SetOnlyNumber(currentNumber + view->LeftSelectNumber());
    currentNumber = numLabel.Number();
    view->OnlySetNumber(Tid, currentNumber);
  }
  WriteTitle();
}

void UIExchangeGoodsItem::WriteTitle() {
  // A 0 is shown in the selected cell, as "0" against the owned amount, but hidden in the others
  // to keep the grid quiet.
  if (currentNumber < 1 && !ItemSelected()) return numLabel.SetText("");
  numLabel.SetText(
      UIUitls::OfLimit(Format("[color=#d36d00]{0}[/color]", currentNumber), ToText(ownNumber)));
}

// The window.

void TimeLimitChooseView::BeforeData() {
  const auto args = ReadArgs<Args>();
  _eid = args.eid;
  _eventId = args.eventId;
  _exchangeData = args.exchangeData;
  // Leaves choice_ unset, which is why SetData makes the same test before touching it.
  if (!_exchangeData) return CloseMySelf();
  _originThingList.clear();
  for (const auto& thing : _exchangeData->originThingList) {
    // Only things the player owns are offered, so the list can be empty even though the row names
    // several.
    if (UICommon::GetThingOwnNumber(thing.tid) > 0) _originThingList.push_back(thing.tid);
  }
  UI->goodsList.SetRenderer<UIExchangeGoodsItem>(
      this, [this](int index, UIExchangeGoodsItem& cell) {
        const std::string& tid = _originThingList.at(index);
        cell.Init(this, tid, choice_->Selected(tid));
      });
  UI->goodsList.OnClickItem<UIExchangeGoodsItem>(this, [this](int, UIExchangeGoodsItem& cell) {
    // The old selection is closed first, so that one cell at a time is selected; the new cell then
    // gets back the number chosen for it earlier.
    _closeSelection();
    cell.SetSelectNumber(choice_->Selected(cell.Tid));
  });
  // One for one, unless the row says otherwise below.
  _changeSrc = 1;
  _changeDest = 1;
  if (!_exchangeData->originThingList.empty()) {
    // The first thing's number is the price for the whole row; numbers given for the other things
    // are not used here.
    _changeSrc = _exchangeData->originThingList.front().number;
  }
  if (!_exchangeData->targetThingList.empty()) {
    const auto& target = _exchangeData->targetThingList.front();
    UI->destIcon.InitWithTid(target.tid);
    _targetThingName = UICommon::GetThingName(target.tid, true);
    _changeDest = target.number;
  }
  // Created before SetData draws the cells, as the renderer asks it for their numbers.
  choice_.emplace(_changeSrc, _changeDest, _exchangeData->limitNumber,
                  _exchangeData->claimedNumber);
  UI->ruleLabel.SetText(LocaleText(LocaleKey::TimeLimitExchange_rule, _changeSrc, _changeDest));
  UI->exchangeButton.onClick.Set(this, &TimeLimitChooseView::Exchange);
}

void TimeLimitChooseView::SetData() {
  if (!_exchangeData) return;
  // Writes the opening totals, so that the labels do not show the design's sample text.
  SetSelectShow();
  UI->goodsList.SetNumItems(_originThingList.size());
  const bool none = _originThingList.empty();
  UI->empty.Select(none);
  UI->exchangeButton.SetGrayed(none);
  _exchangeMaxNumber = _exchangeData->limitNumber - _exchangeData->claimedNumber;
  UI->limitLabel.SetText(GameUtils::FormatPair(ToText(_exchangeData->claimedNumber),
                                               ToText(_exchangeData->limitNumber)));
}

bool TimeLimitChooseView::SetSelectNum(const std::string& tid, int number) {
  if (!choice_->SetSelectNum(tid, number)) {
    PlainTips(LocaleText(LocaleKey::Common_reachLimit), TIPSICON::NORMAL);
    // Tells the cell that its number was refused, so it can put another in its place.
    return false;
  }
  SetSelectShow();
  return true;
}

// Stores the number without a limit check or a tip; the cell uses it after a refusal.
void TimeLimitChooseView::OnlySetNumber(const std::string& tid, int number) {
  choice_->OnlySetNumber(tid, number);
  SetSelectShow();
}

void TimeLimitChooseView::SetSelectShow() {
  UI->srcNumLabel.SetText(Format("x{0}", choice_->Total()));
  UI->destNumLabel.SetText(
      Format("{0}[color=#d36d00] x{1}[/color]", _targetThingName, choice_->Yield()));
}

void TimeLimitChooseView::_closeSelection() {
  for (auto* cell : UI->goodsList.Rows<UIExchangeGoodsItem>()) {
    if (!cell->ItemSelected()) continue;
    cell->SetItemSelected(false);
    // A cell left at 0 goes blank, while one with a number keeps showing it.
    if (cell->currentNumber < 1) cell->ClearNumberText();
    // One cell at most is selected, so the search ends at the first.
    return;
  }
}

void TimeLimitChooseView::Exchange() {
  // A row without a target has nothing to give for what is handed in.
  if (choice_->Yield() < 1 || _exchangeData->targetThingList.empty()) {
    // Also reached when the chosen things are too few for one exchange, since the yield is then 0.
    return Tips(MessageKey::OptionalChest_noThing, TIPSICON::ALERT);
  }
  // Taken before the question is asked and copied into the handler, so what is sent is what the
  // player confirmed.
  const auto things = choice_->Things();
  const int total = choice_->Total();
  const int yield = choice_->Yield();
  Confirm(
      MessageKey::TimeLimitExchange_tips,
      {this,
       [this, things, yield] {
         // The row's table index goes out as the award id, matching how BuildTimeLimitRows looks
         // up its log. The target list is known not to be empty from the test above.
         SendCommand(
             CommandType::GET_EVENT_AWARD,
             {{kEid, _eid},
              {kEventId, _eventId},
              {kAwardId, std::to_string(_exchangeData->exchangeIndex)},
              {kExchangeThings, things},
              {kExchangeTargetId, _exchangeData->targetThingList.front().tid},
              {kTips, LocaleText(LocaleKey::TimeLimitExchange_succTip, yield, _targetThingName)}});
       }},
      {}, total, yield, _targetThingName);
}

}  // namespace torvane::activity
