/*
 * Runs an event's exchange page, where the player trades owned things for others up to a limit per
 * row. BeforeData builds the rows from the table and the award logs, and InitExcahngeThings sorts
 * and shows them. A tap sends a row's table index to the server, by way of a confirmation where
 * the row asks for one. Nothing is counted locally: UpdateRewards reads the new counts from the
 * logs, and OnExchanged starts the flight of the things. That table index identifies a row
 * throughout, since sorting changes its position.
 */
#include "activity/exchange_view.h"

#include <algorithm>
#include <map>

#include "activity/activity_view.h"
#include "activity/param_keys.h"
#include "activity/trial_view.h"
#include "base/format.h"
#include "base/text.h"
#include "config/tables/events.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_data.h"
#include "rules/activity_common.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/get_thing.h"
#include "ui/ports/main_screen.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

constexpr int kMaxCostColumns = 5;

// Writes the things of one side for the confirmation, such as "Woodx5 , Stonex3".
std::string ThingsText(const std::vector<proto::ThingInfo>& things) {
  std::vector<std::string> parts;
  for (const auto& thing : things) {
    parts.push_back(UICommon::GetThingName(thing.tid, true) + "x" + std::to_string(thing.number));
  }
  return Join(parts, " , ");
}

}  // namespace

void CustomExchangeData::AddOriginThings(std::string tid, int number) {
  originThingList.push_back({.tid = std::move(tid), .number = number});
}

void CustomExchangeData::AddTargetThings(std::string tid, int number) {
  targetThingList.push_back({.tid = std::move(tid), .number = number});
}

// A row without costs can always be claimed, as all_of is true for an empty list.
bool CustomExchangeData::CanClaim() const {
  return std::ranges::all_of(originThingList, [](const proto::ThingInfo& thing) {
    return UICommon::GetThingOwnNumber(thing.tid) >= thing.number;
  });
}

// The position in the table becomes the row's `exchangeIndex`, and as text it is the award id in
// the logs and in the command. Reordering the table would therefore attach old logs to other rows.
std::vector<CustomExchangeData> BuildExchangeRows(std::string_view eid, int64_t eventId) {
  std::vector<CustomExchangeData> rows;
  const auto& table = Config::EventExchangeHashList()[eid];
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    const auto& row = *table[i];
    // The reference holds only until the next emplace_back, which may move the rows, so it is not
    // kept past this turn of the loop.
    CustomExchangeData& data = rows.emplace_back(i, row.Limit, row.Confirmed);
    if (!row.ThingIds.empty() && !row.Numbers.empty()) {
      for (const auto& [id, number] : PairLists<int>(row.ThingIds, row.Numbers)) {
        data.AddOriginThings(id, number);
      }
    }
    if (!row.TargetThingId.empty() && row.TargetNumber > 0) {
      data.AddTargetThings(row.TargetThingId, row.TargetNumber);
    }
    // Without a log the row keeps its initial claimed number.
    if (const auto log = Data::GetEventAwardLogById(eventId, eid, std::to_string(i))) {
      data.SetClaimedNumber(log->number);
    }
  }
  return rows;
}

// Used-up rows go last and the rest keep the table's order: if row 0 of three is finished, the
// list reads 1, 2, 0. The index is unique, so no two rows tie and the unstable sort gives one
// fixed result.
void SortExchangeRows(std::vector<CustomExchangeData>& rows) {
  std::ranges::sort(rows, [](const auto& a, const auto& b) {
    if (a.IsFinished() != b.IsFinished()) return !a.IsFinished();
    return a.exchangeIndex < b.exchangeIndex;
  });
}

// A row.

void UIExchangeThingItem::InitData(const std::string& event, int64_t instance,
                                   const CustomExchangeData& data) {
  eid = event;
  eventId = instance;
  exchangeData = data;
  originThingList.Show<UIExchangeCostCell>(
      this, data.originThingList, [](UIExchangeCostCell& cell, const proto::ThingInfo& thing) {
        const int64_t owned = UICommon::GetThingOwnNumber(thing.tid);
        cell.icon.InitWithTid(thing.tid);
        const std::string have = GameUtils::FormatNumber(owned);
        // The colour follows the same comparison as CanClaim, so a row that lacks things has at
        // least one cost in the warning style.
        cell.count.SetText(UIUitls::OfLimit(
            owned < thing.number ? toolkit::Markup::Warning(have) : toolkit::Markup::Good(have),
            GameUtils::FormatNumber(thing.number)));
        ShowThingInfoOnTap(cell, thing.tid);
      });
  // A grid of at most five columns, as large as its cells.
  const int count = static_cast<int>(data.originThingList.size());
  // Three costs take three columns and seven take five; the lower bound keeps one column for a row
  // without costs.
  originThingList.SetColumns(std::max(1, std::min(kMaxCostColumns, count)));
  targetThingList.Show<UIEventRewardCell>(
      this, data.targetThingList, [](UIEventRewardCell& cell, const proto::ThingInfo& thing) {
        // Resources get an "x" here too, unlike in RewardCount, which gives them a plus.
        cell.InitData(thing.tid, "x" + GameUtils::FormatNumber(thing.number),
                      IsResource(thing.tid));
      });
  limitGp.SetVisible(data.limitNumber > 0);
  const std::string done = std::to_string(data.claimedNumber);
  const std::string limit = std::to_string(data.limitNumber);
  currentLabel.SetText(GameUtils::FormatPair(done, limit));
  // Finished is tested first, so a used-up row does not offer the exchange even when the player
  // owns enough.
  state.Select(data.IsFinished() ? "finish" : data.CanClaim() ? "exchange" : "lackThing");
  // InitData runs again on the same row at each refresh; without the clear the ids would pile up
  // and too many things would fly.
  getThingIds.clear();
  for (const auto& thing : data.targetThingList) getThingIds.push_back(thing.tid);
  exchangeTip.SetSelected(LocalData::GetExchangeTip(eid, data.exchangeIndex));
  exchangeButton.onClick.Set(this, &UIExchangeThingItem::Exchange);
  exchangeTip.onClick.Set(this, [this] {
    LocalData::SetExchangeTip(eid, exchangeData->exchangeIndex, exchangeTip.IsSelected());
  });
}

// The question is skipped when `ExchangeEventDay` is today. Both ways end in OnExchange, so the
// command is built in one place.
void UIExchangeThingItem::Exchange() {
  if (!exchangeData) return;
  if (exchangeData->needConfirm && !LocalData::ExchangeEventDay.IsToday()) {
    PlainConfirmWithRemind(
        LocaleText(LocaleKey::ExchangeConfirmTip, ThingsText(exchangeData->originThingList),
                   ThingsText(exchangeData->targetThingList)),
        {this, &UIExchangeThingItem::OnExchange}, {}, RemindConfirmType::ExchangeEvent);
    return;
  }
  OnExchange();
}

void UIExchangeThingItem::OnExchange() {
  SendCommand(
      CommandType::GET_EVENT_AWARD,
      {{kEid, eid}, {kEventId, eventId}, {kAwardId, std::to_string(exchangeData->exchangeIndex)}});
}

// The flight starts from the row's centre, converted to root coordinates.
void UIExchangeThingItem::FlyTargets() {
  GetThing::Inst().GetRewards(getThingIds, LocalToRoot(Size() * 0.5f));
}

// The page.

void ExchangeActivityView::BeforeData() {
  const auto args = ReadArgs<Args>();
  _eid = args.eid;
  _eventId = args.eventId;
  exchangeDataList = BuildExchangeRows(_eid, _eventId);
  UI->exchangeList.SetScrollItemToViewOnClick(false);
  // The renderer must be set before InitExcahngeThings gives the list its number of items. It
  // reads `exchangeDataList` by position, so the two sizes have to match; `at` throws on an index
  // past the end.
  UI->exchangeList.SetRenderer<UIExchangeThingItem>(
      this, [this](int index, UIExchangeThingItem& row) {
        row.InitData(_eid, _eventId, exchangeDataList.at(index));
      });
  UI->topContent.Init(_eid, _eventId, "description");
  InitExcahngeThings();
}

void ExchangeActivityView::InitExcahngeThings() {
  SortExchangeRows(exchangeDataList);
  UI->exchangeList.SetNumItems(exchangeDataList.size());
}

// Only the claimed counts are read again; costs and limits come from the table and stay. Each log
// is found by `exchangeIndex`, as the rows are already sorted, and the new sort moves a row that
// has just reached its limit to the end.
void ExchangeActivityView::UpdateRewards() {
  for (auto& row : exchangeDataList) {
    if (const auto log =
            Data::GetEventAwardLogById(_eventId, _eid, std::to_string(row.exchangeIndex))) {
      row.SetClaimedNumber(log->number);
    }
  }
  InitExcahngeThings();
}

// The type is not tested: the rows depend on what the player owns as well as on the award logs.
void ExchangeActivityView::HandleDataChange(DataType /*type*/) {
  RegisterDataHandler({this, &ExchangeActivityView::UpdateRewards});
}

// The things fly once the server has made the exchange, not before.
void ExchangeActivityView::OnExchanged(const Params& sent) {
  // The award id that was sent finds the row again even if a refresh has moved it meanwhile. If no
  // row matches, nothing flies.
  const std::string awardId = sent.Get(kAwardId);
  for (auto* row : UI->exchangeList.Rows<UIExchangeThingItem>()) {
    if (row->exchangeData && std::to_string(row->exchangeData->exchangeIndex) == awardId) {
      return row->FlyTargets();
    }
  }
}

void ExchangeActivityView::BeforeClose() {
  BaseView::BeforeClose();
  // Gathers the ticks of the rows that hold data and saves them in one call for the event.
  std::map<int, bool> flags;
  for (auto* row : UI->exchangeList.Rows<UIExchangeThingItem>()) {
    if (row->exchangeData) flags[row->exchangeData->exchangeIndex] = row->exchangeTip.IsSelected();
  }
  LocalData::SetExchangeTip(_eid, std::move(flags));
  // The pages that show this event's state are refreshed only where they are open, so that their
  // marks match the exchanges made here.
  if (const auto list = GetOpenedView<ActivityView>()) list->RefreshCommonAward(_eid, _eventId);
  if (const auto screen = Find<MainScreen>()) screen->RefreshActivityState();
  if (const auto trial = GetOpenedView<TrailActivityView>(); trial && trial->IsViewAvailable()) {
    trial->RefreshRedPoint();
  }
}

}  // namespace torvane::activity
