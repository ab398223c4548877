/*
 * Lists the awards of the nobility and castle fund events and lets the player claim one or jump to
 * what is still needed. SpecialAwards reads the table that belongs to the event and marks what the
 * logs hold, SortSpecialAwards orders the result, and the renderer hands entries by index to the
 * rows, so the vector must be ready before SetNumItems. A claim just sends a command; the row
 * changes once new logs arrive through HandleDataChange and UpdateRewards. On closing, the page
 * tells the events list, if that is open, to drop the event or redraw its mark.
 */
#include "activity/special_event_view.h"

#include <algorithm>
#include <cmath>

#include "activity/activity_view.h"
#include "activity/param_keys.h"
#include "base/format.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/lord.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/user_records.h"
#include "rules/activity_common.h"
#include "rules/building_common.h"
#include "ui/bubbles.h"
#include "ui/ports/city_scene.h"
#include "ui/scene_switch.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::activity {
namespace {

// Matches on event id and award id alone, without looking at the log's eventId.
bool Taken(std::string_view eid, const std::string& awardId) {
  return std::ranges::any_of(Data::EventAwardLogs(), [&](const auto& log) {
    return log->eid == eid && log->awardId == awardId;
  });
}

// An id that is not a number counts as 0, so it sorts ahead of positive ids and, as a castle
// level, is met at once.
int AwardNumber(const std::string& awardId) { return ParseInt(awardId).value_or(0); }

// The first-purchase record may be absent, which counts as not bought; the null test has to come
// before the read.
bool FundBought() { return Data::UserFirstLog() && Data::UserFirstLog()->purchaseCastleFund; }

// Appends one award per table key. The rows under a key are the things of that single award, so
// three rows give one award with three things.
template <class Table>
void AddAwards(std::vector<EventAwardData>& awards, const Table& table, std::string_view eid,
               int64_t eventId) {
  for (const std::string& key : table.Keys()) {
    EventAwardData& award = awards.emplace_back();
    award.eid = std::string(eid);
    award.eventId = eventId;
    award.awardId = key;
    for (const auto& row : table[key]) award.AddThingInfo(row->ThingId, row->Number);
    award.recieveAward = Taken(eid, key);
  }
}

}  // namespace

std::vector<EventAwardData> SpecialAwards(std::string_view eid, int64_t eventId) {
  std::vector<EventAwardData> awards;
  const auto& ids = Config::EventIds();
  if (eid == ids.NobilityEventId) {
    AddAwards(awards, Config::NobilityEventAwardHashList(), eid, eventId);
  } else if (eid == ids.CastleFundEventId) {
    AddAwards(awards, Config::CastleFundEventAwardHashList(), eid, eventId);
  }
  return awards;
}

// Comparing numbers puts "2" before "10", which text order would reverse. With "1" taken and "10"
// and "2" open, the result is 2, 10, 1. Ids with equal numbers keep their table order because the
// sort is stable.
void SortSpecialAwards(std::vector<EventAwardData>& awards) {
  std::ranges::stable_sort(awards, [](const EventAwardData& a, const EventAwardData& b) {
    if (a.recieveAward != b.recieveAward) return !a.recieveAward;
    return AwardNumber(a.awardId) < AwardNumber(b.awardId);
  });
}

// A row.

void UISpecialRewardItem::Init(const EventAwardData& award, const std::string& pointDescription) {
  // The row keeps its own copy, since the button handlers read it long after the caller's
  // reference is gone.
  awardData = award;
  // The placeholder is filled with empty text; the rank or level itself goes into targetLabel.
  targetDesc.SetText(Format(pointDescription, ""));
  const bool nobility = award.eid == Config::EventIds().NobilityEventId;
  if (nobility) {
    textShowType.Select("showIcon");
    targetIcon.InitWithNobility(award.awardId);
    targetLabel.SetText(Config::NobilityHash()[award.awardId]->Name);
    // Ranks of equal width compare as text in their order.
    const std::string& own = Data::User()->nobility;
    // An empty rank sorts below a non-empty award id, so such a player has not met it.
    const bool met = own >= award.awardId;
    isMeet.Select(met);
    currentIcon.InitWithNobility(own);
    // The player's rank may be missing from the table and then shows no name, whereas an award id
    // is looked up unchecked and must be a known rank.
    currentLabel.SetText(Config::NobilityHash().Contains(own) ? Config::NobilityHash()[own]->Name
                                                              : "");
    currTxt.SetVisible(!award.recieveAward);
    // Taken wins over met, so a reached award that was already claimed does not offer the claim
    // button again.
    state.Select(award.recieveAward ? "claimed" : met ? "claim" : "goto");
    gotoButton.SetGrayed(false);
    gotoButton.SetTouchable(true);
  } else {
    textShowType.Select("progress");
    const int level = AwardNumber(award.awardId);
    const bool bought = FundBought();
    // Without the pack the level counts as 0. At castle level 12, an award for level 10 is
    // claimable with the pack (12 >= 10) and unmet without it (0 >= 10).
    const int have = bought ? BuildingCommon::CastleLevel() : 0;
    const bool met = have >= level;
    isMeet.Select(met);
    targetLabel.SetText(GameUtils::FormatLevel(level));
    currentLabel.SetText(
        UIUitls::OfLimit(ToText(have), Format("[color=#64503a]{0}[/color]", level)));
    progressTxt.SetVisible(!award.recieveAward);
    state.Select(award.recieveAward ? "claimed" : met ? "claim" : "goto");
    // Raising the castle gains nothing here until the pack is bought, so the jump stays disabled
    // until then.
    gotoButton.SetGrayed(!bought);
    gotoButton.SetTouchable(bought);
  }
  rewardList.Show<UIEventRewardCell>(
      this, award.awardList, [](UIEventRewardCell& cell, const proto::ThingInfo& thing) {
        cell.InitData(thing.tid, RewardCount(thing.tid, thing.number, false),
                      IsResource(thing.tid));
      });
  // Lines of nine cells, as tall as they need.
  rewardList.ResizeToFit();
  // Comes after the list has taken its final height, so that the row's bounds include it.
  EnsureBoundsCorrect();
  // Nothing is marked as claimed here; that waits for the award log.
  claimButton.onClick.Set(this, [this] {
    SendCommand(
        CommandType::GET_EVENT_AWARD,
        {{kEid, awardData.eid}, {kEventId, awardData.eventId}, {kAwardId, awardData.awardId}});
  });
  gotoButton.onClick.Set(this, &UISpecialRewardItem::GoTo);
}

void UISpecialRewardItem::GoTo() {
  const auto& ids = Config::EventIds();
  if (awardData.eid == ids.NobilityEventId) {
    CloseAll();
    UICommon::GotoView(ViewId::MainNobilityView);
    return;
  }
  if (awardData.eid != ids.CastleFundEventId) return;
  // Captures nothing, so it can run after this row is gone. It looks up the scene again when
  // called, because the city may not exist yet at the time of the tap.
  const auto go = [] {
    const std::string& castle = Config::BuildingIds().CastleId;
    if (const auto city = Find<CityScene>()) {
      city->GotoBuild(BuildingCommon::GetBuildingMaxLevel(castle), castle);
    }
  };
  // In the city the jump is immediate; from elsewhere the city is opened first and the same
  // function is passed along to run afterwards.
  if (Find<CityScene>()) return go();
  UICommon::GotoCity({RunOwner(), go});
}

// The page.

void SpecialEventView::BeforeData() {
  const auto args = ReadArgs<Args>();
  _eid = args.eid;
  _eventId = args.eventId;
  // Whether the events list showed a claimable mark at opening; BeforeClose compares against it.
  _initAwardState = args.claimAward;
  // Dereferenced below without a test, so the page must be opened with an event id the table
  // holds.
  _cfgEvent = Config::EventHash()[_eid];
  _eventAwardList.clear();
  UI->detailButton.SetVisible(!_cfgEvent->Detail.empty());
  UI->detailButton.onClick.Set(this, [this] { PlainPopup(_cfgEvent->Detail, UI->detailButton); });
  UI->rewardList.SetScrollItemToViewOnClick(false);
  // Set before SetData gives the list its count, since drawing goes through this function. The
  // index is a position in the sorted vector, not an award id.
  UI->rewardList.SetRenderer<UISpecialRewardItem>(
      this, [this](int index, UISpecialRewardItem& row) {
        row.Init(_eventAwardList.at(index), _cfgEvent->PointDescription);
      });
}

void SpecialEventView::SetData() {
  // The header keeps the time left at opening.
  UI->topContent.Init(_eid, _eventId, "description");
  if (_eid == Config::EventIds().CastleFundEventId) UI->topContent.SetPackPurchase(FundBought());
  _eventAwardList = SpecialAwards(_eid, _eventId);
  SortSpecialAwards(_eventAwardList);
  UI->rewardList.SetNumItems(_eventAwardList.size());
}

// Marks are only ever switched on here, then the order is redone so that a newly taken award
// sinks. Rank, castle level and pack are not stored in the awards; the rows read them again in
// Init, which is why this also serves changes of those.
void SpecialEventView::UpdateRewards() {
  for (auto& award : _eventAwardList) {
    if (Taken(_eid, award.awardId)) award.recieveAward = true;
  }
  SortSpecialAwards(_eventAwardList);
  UI->rewardList.SetNumItems(_eventAwardList.size());
}

void SpecialEventView::BeforeClose() {
  BaseView::BeforeClose();
  const auto list = GetOpenedView<ActivityView>();
  // Counted from the logs and not from the recieveAward marks, which lag behind until
  // UpdateRewards has run.
  const auto taken = std::ranges::count_if(
      _eventAwardList, [this](const EventAwardData& a) { return Taken(_eid, a.awardId); });
  // With five awards, five taken removes the event from the list, while four leads on to the mark
  // check. An empty award list also counts as finished (0 >= 0).
  if (taken >= static_cast<int64_t>(_eventAwardList.size())) {
    if (list) list->RemoveSpecialEventAfterFinish(_eventId, _eid);
    return;
  }
  if (ActivityCommon::HasAvaibleReward(_eid) != _initAwardState && list) {
    list->RefreshSpecialAward(_eid);
  }
}

// Logs decide what is taken, the first-purchase record the pack, the user the rank, and the
// buildings the castle level.
std::vector<DataType> SpecialEventView::DataInterests() const {
  return {DataType::EVENT_AWARD_LOGS, DataType::USER_FIRST_LOG, DataType::USER,
          DataType::BUILDINGS};
}

void SpecialEventView::HandleDataChange(DataType type) {
  // Only the castle fund's header has the fund's pack to buy.
  if (type == DataType::USER_FIRST_LOG && _eid == Config::EventIds().CastleFundEventId) {
    UI->topContent.SetPackPurchase(FundBought());
  }
  // Registered for each followed type, so buying the pack updates the header above and also
  // enables the rows' jump buttons.
  RegisterDataHandler({this, &SpecialEventView::UpdateRewards});
}

}  // namespace torvane::activity
