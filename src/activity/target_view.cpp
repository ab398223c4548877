/*
 * Works out how the player stands with each target of an event, and shows the targets as rows
 * under a header with chests. TargetAwards joins table rows with claim logs and progress records
 * and sorts them; the page rebuilds that list whole whenever records change or a daily event
 * passes midnight. A row's position in the table is its award id, so it is kept through the sort
 * and sent back on a claim. Changes to the event instance take a separate path that updates the
 * header or closes the page.
 */
#include "activity/target_view.h"

#include <algorithm>
#include <cmath>

#include "activity/activity_view.h"
#include "activity/param_keys.h"
#include "base/format.h"
#include "base/text.h"
#include "core/controller_manager.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/color.h"
#include "ui/bubbles.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::activity {
namespace {

// Colour of the required number on ordinary rows; the next one is for purchase-style rows, whose
// description is drawn in near white.
constexpr const char* kRequiredColor = "#3D43C1";
constexpr const char* kPurchaseRequiredColor = "#FFFA74";

}  // namespace

// The index doubles as the award id in the logs, so reordering table rows would attach old claims
// to other targets. A null row gives an award with no state filled in.
CustomTargetAward TargetAwardAt(std::string_view eid, int64_t eventId, int index,
                                Ptr<const config::EventTargetAward> row) {
  CustomTargetAward award(index, row);
  if (!row) return award;
  const std::string awardId = std::to_string(index);
  award.isClaimed = std::ranges::any_of(Data::EventAwardLogs(), [&](const auto& log) {
    return log->eid == eid && log->eventId == eventId && log->awardId == awardId &&
           IsCurrentRecord(log->recordDay);
  });
  // Leaves before canClaim is worked out: TargetAwardBefore looks at canClaim first, and a claimed
  // row with it set would rise to the top.
  if (award.isClaimed) return award;
  // Progress is stored per rule, not per row, so rows with the same RuleId share one count. A
  // count of 30 meets a row asking for 20 but not one asking for 50.
  const auto progress = Data::GetTargetEventById(eventId, eid, row->RuleId);
  // A missing record, or one that is no longer current, counts as no progress.
  award.finishNumber = progress && IsCurrentRecord(progress->recordDay) ? progress->number : 0;
  award.canClaim = award.finishNumber >= row->Number;
  return award;
}

std::vector<CustomTargetAward> TargetAwards(std::string_view eid, int64_t eventId) {
  std::vector<CustomTargetAward> awards;
  const auto& rows = Config::EventTargetAwardHashList()[eid];
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    awards.push_back(TargetAwardAt(eid, eventId, i, rows[i]));
  }
  // The sort need not be stable, because the comparison ends on ruleIndex, which differs for each
  // row.
  std::ranges::sort(awards, TargetAwardBefore);
  return awards;
}

// Suppose row 0 is claimed, row 1 unfinished with a jump, row 2 claimable and row 3 unfinished
// without a jump: the order is 2, 3, 1, 0.
bool TargetAwardBefore(const CustomTargetAward& a, const CustomTargetAward& b) {
  if (a.canClaim != b.canClaim) return a.canClaim;
  if (a.isClaimed != b.isClaimed) return !a.isClaimed;
  // Testing a alone is enough, as both flags are known to be equal in a and b by this point.
  if (!a.canClaim && !a.isClaimed && a.canJump != b.canJump) return !a.canJump;
  return a.ruleIndex < b.ruleIndex;
}

// The caller decides what counts as reached; the numbers are not compared here. The done part is
// green when reached and red otherwise.
std::string TargetProgressText(int64_t done, int needed, bool reached) {
  const std::string doneText = Format("[color={0}]{1}[/color]", reached ? "#10aa00" : "#df2500",
                                      GameUtils::FormatThousandNumber(done));
  const std::string neededText = GameUtils::FormatThousandNumber(needed);
  return UIUitls::OfLimit(doneText, neededText);
}

// A row.

void UITargetRewardItem::InitData(int64_t instance, const std::string& event,
                                  const CustomTargetAward& award) {
  eid = event;
  eventId = instance;
  // The table position, not the place on screen: row 2 may be listed first and still claims award
  // "2".
  awardId = std::to_string(award.ruleIndex);
  // Read without a null test, so an award built from a null table row must not get this far.
  const auto& row = *award.configAward;
  const auto& cfgEvent = *Config::EventHash()[eid];
  const bool purchase = !IsBlank(cfgEvent.UiStyle) && cfgEvent.UiStyle == "purchase";
  backScore.SetVisible(purchase);
  if (purchase) targetDesc.SetColor(Color::Bytes(254, 254, 254));
  const std::string required = std::string("[size=20][color=") +
                               (purchase ? kPurchaseRequiredColor : kRequiredColor) + "]" +
                               GameUtils::FormatThousandNumber(row.Number) + "[/color][/size]";
  const auto rule = Config::EventTargetRuleHash()[row.RuleId];
  targetDesc.SetText(rule->Title.empty() ? "" : CountedText(rule->Title, row.Number, required));
  targetIcon.SetIcon(UIUitls::IconPath("ActRules", rule->Icon));
  if (award.isClaimed) {
    state.Select("claimed");
    // Clears progress text that the row may still carry from before the claim.
    currentLabel.SetText("");
  } else {
    currentLabel.SetText(TargetProgressText(award.finishNumber, row.Number, award.canClaim));
    // An unfinished target without a jump also uses the claim state, with its button greyed and
    // untouchable below. At 30 of 50 the row shows "goto" if it can jump, otherwise a disabled
    // claim.
    state.Select(!award.canClaim && award.canJump ? "goto" : "claim");
    claimButton.SetTouchable(award.canClaim);
    claimButton.SetGrayed(!award.canClaim);
  }
  const auto things = RewardMap(row.ThingIds, row.Numbers);
  // The list wraps its cells into as many lines as they need.
  rewardList.Show<UIEventRewardCell>(this, things, [](UIEventRewardCell& cell, const auto& thing) {
    cell.InitData(thing.first, RewardCount(thing.first, thing.second, false),
                  IsResource(thing.first));
  });
  claimButton.onClick.Set(this, [this] {
    SendCommand(CommandType::GET_EVENT_AWARD,
                {{kEid, eid}, {kEventId, eventId}, {kAwardId, awardId}});
  });
  // The destination is copied into the handler, so the tap does not depend on the table row.
  gotoButton.onClick.Set(
      this, [goTo = std::string(row.GotoUI)] { ActivityCommon::HandleItemJump(goTo); });
}

// The page.

void TargetActivityView::BeforeData() {
  const auto args = ReadArgs<Args>();
  eventId = args.eventId;
  eid = args.eid;
  _initAwardState = args.claimAward;
  _cfgEvent = Config::EventHash()[eid];
  // Remembered so that TimeProgress can notice the day changing while the page is open.
  day_ = GameUtils::TodayUTC();
  UI->rewardList.SetScrollItemToViewOnClick(false);
  UI->detailButton.SetVisible(!_cfgEvent->Detail.empty());
  UI->detailButton.onClick.Set(this, [this] { PlainPopup(_cfgEvent->Detail, UI->detailButton); });
  UI->topContent.Init(eid, eventId, "chestProgress");
  UI->rewardList.SetRenderer<UITargetRewardItem>(this, [this](int index, UITargetRewardItem& row) {
    row.InitData(eventId, eid, targetAwardList.at(index));
  });
  // Last, because setting the count draws rows through the renderer, which reads targetAwardList.
  // SetData has nothing left to do.
  _initRewardInfomation();
}

void TargetActivityView::_initRewardInfomation() {
  targetAwardList = TargetAwards(eid, eventId);
  UI->rewardList.SetNumItems(targetAwardList.size());
}

// Chests and rows both follow the player's records, so they are refreshed together.
void TargetActivityView::UpdateEvent() {
  UI->topContent.SetChestsState();
  _initRewardInfomation();
}

void TargetActivityView::UpdateCommonEvent() {
  const auto instance = Data::GetCommonEventById(eventId, eid);
  // Without its instance the event is over for this page, so it closes.
  if (!instance) return CloseMySelf();
  UI->topContent.SetCommonEvent(instance);
}

void TargetActivityView::TimeProgress() {
  UI->topContent.TimeProgress();
  // A daily event starts afresh at the server's midnight.
  const std::string today = GameUtils::TodayUTC();
  // Ticks within the same day stop here, so the list is rebuilt once per day change and not on
  // each tick.
  if (today == day_) return;
  day_ = today;
  // No data change need arrive at midnight, so the rebuild is started here; yesterday's records
  // then stop counting.
  if (!_cfgEvent->DailyReset.empty()) UpdateEvent();
}

std::vector<DataType> TargetPageDataInterests() {
  return {DataType::USER_TARGET_CHESTS, DataType::USER_TARGET_EVENTS, DataType::EVENT_AWARD_LOGS,
          DataType::COMMON_EVENTS};
}

void RefreshListMarkOnClose(const std::string& eid, int64_t eventId, bool hadAwardAtOpening) {
  // Opened with something to claim and closed after claiming it, the two values differ and the
  // mark is redrawn; if they agree, the list is left alone.
  if (ActivityCommon::HasAvaibleRewardOfTarget(eid, eventId) == hadAwardAtOpening) return;
  if (const auto list = GetOpenedView<ActivityView>()) list->RefreshCommonAward(eid, eventId);
}

void TargetActivityView::BeforeClose() {
  BaseView::BeforeClose();
  RefreshListMarkOnClose(eid, eventId, _initAwardState);
}

std::vector<DataType> TargetActivityView::DataInterests() const {
  return TargetPageDataInterests();
}

void TargetActivityView::HandleDataChange(DataType type) {
  // Progress, chest and log changes need the rows rebuilt, while the instance affects just the
  // header and whether the page stays open.
  if (type == DataType::COMMON_EVENTS) {
    RegisterDataHandler({this, &TargetActivityView::UpdateCommonEvent});
  } else {
    RegisterDataHandler({this, &TargetActivityView::UpdateEvent});
  }
}

}  // namespace torvane::activity
