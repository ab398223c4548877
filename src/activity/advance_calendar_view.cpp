/*
 * Runs the page of a prepaid award calendar: it reads the event and its award rows from the
 * config, finds the player's calendar record in Data, and works out from both what can be claimed
 * now. BeforeData loads the fixed parts and installs the list renderer; RefreshData then recounts
 * the claims and redraws the cells, at opening and after each data change. A tap on a cell leads
 * through a confirmation to a claim command, and GetThingFly plays the reward from that cell. An
 * observer notes the deletion of the record, after which the next reward flight also closes the
 * page.
 */
#include "activity/advance_calendar_view.h"

#include <algorithm>
#include <cmath>

#include "activity/param_keys.h"
#include "base/format.h"
#include "base/text.h"
#include "config/tables/events.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/data_notification.h"
#include "rules/things.h"
#include "services/purchase_manager.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/get_thing.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

constexpr const char* kTitleFormat = "[color=#ffffff,#ffda78]{0}[/color]";
constexpr float kDay = 86400;
constexpr float kLongPressSeconds = 0.2f;

}  // namespace

// A day counts from its first second, hence the ceiling. Bought at 1000 and read at 91000, 90000 /
// 86400 is about 1.04, so 2 days have begun; with 1 award claimed out of 7 the result is min(1, 6)
// = 1. In the very second of the purchase the quotient is 0 and nothing is open yet.
int CalendarClaimsNow(int startTime, int now, int claimed, int awards) {
  const int days = static_cast<int>(std::ceil(static_cast<float>(now - startTime) / kDay));
  return std::min(days - claimed, awards - claimed);
}

// An award.

void UICalendarActivityItem::InitConfig(int position,
                                        const Ptr<const config::AdvanceCalendarAward>& row) {
  // A cell is set up once. Later renders return here, so it keeps its first position and award and
  // gets no second long press; InitData carries what changes.
  if (std::exchange(isInited, true)) return;
  Index = position;
  Cfg = row;
  signState.Select("canSign");
  tid = row->ThingId;
  thingIcon.InitWithTid(tid);
  num.SetText("\u00d7" + std::to_string(row->Number));
  auto& press = Make<toolkit::LongPress>(
      thingIcon,
      toolkit::LongPress::Timing{.trigger = kLongPressSeconds, .once = true, .stopsTouch = true});
  press.onAction.Set(this, [this] {
    isLongPress = true;
    PopupV(CreateThingInfo(this, tid), thingIcon);
  });
  // The press keeps its own tap from the award, so no tap comes to clear the mark: the next tap is
  // a tap of its own.
  press.onEnd.Set(this, [this] { isLongPress = false; });
}

void UICalendarActivityItem::InitData(bool claimed, bool available) {
  IsSigned = claimed;
  HasTimes = available;
  signState.Select(claimed ? "signed" : "canSign");
  // The fill plays when this cell was last drawn as canSign. beforeType is empty until the first
  // call, so an award already taken when the page opens shows as signed without it. Disposing of
  // the old tween keeps two fills from writing to one image.
  if (beforeType == "canSign" && signState.Is("signed")) {
    _tweener.Dispose();
    rightImage.SetFillAmount(0.1f);
    _tweener = &engine::TweenTo(0.1f, 1.f, 0.3f,
                                {this, [this](float amount) { rightImage.SetFillAmount(amount); }})
                    .SetEase(engine::Ease::Linear);
  }
  beforeType = signState.SelectedPage();
}

// The page.

void CalendarActivityView::BeforeData() {
  UI->background.SetIcon(UIUitls::LoadJpg("others/calendar", "calendar-bg"));
  const auto args = ReadArgs<Args>();
  activityId = args.eid;
  eventId = args.eventId;
  // Looks the event up by eventId and activityId, so both must be set before this call.
  SetCommonEvent();
  _cfgEvent = Config::EventHash()[activityId];
  UI->titleLabel.SetText(Format(kTitleFormat, _cfgEvent->Title));
  UI->claimedTip.SetText(_cfgEvent->Detail);
  UI->purchaseTip.SetText(_cfgEvent->PointDescription);
  const std::string group = _cfgEvent->MaterialMoneyShopIds;
  const auto& packs = Config::PurchaseHashList()[group];
  // The first pack of the group is the one on offer. Without a pack this stays null, and
  // RefreshData then disables the purchase button.
  purchaseCfg = !group.empty() && !packs.empty() ? packs[0] : nullptr;
  awardList = Config::AdvanceCalendarAwardHashList()[activityId].Array;
  UI->rewardList.SetScrollItemToViewOnClick(false);
  UI->rewardList.SetRenderer<UICalendarActivityItem>(this, [this](int index,
                                                                  UICalendarActivityItem& item) {
    item.InitConfig(index, awardList.at(index));
    // Before the purchase there is no claim list to compare with, so the cell stays on the canSign
    // page from InitConfig.
    if (isPurchased) {
      item.InitData(std::ranges::count(hasGetIndexList, std::to_string(index)) > 0, getTimes > 0);
    }
    item.onClick.Set(this, [this, &item] { OnItemTapped(item); });
  });
  Inst<DataNotification>().AddDeleteNotObservers({DataType::ADVANCE_CALENDARS},
                                                 {this, &CalendarActivityView::OnDeleted});
}

// The page is marked and left open, so that GetThingFly can still fly the claimed award from its
// cell.
void CalendarActivityView::OnDeleted(DataType /*type*/, int64_t id) {
  if (id == calendarId) isWillclose = true;
}

void CalendarActivityView::OnClose() {
  BaseView::OnClose();
  Inst<DataNotification>().RemoveDeleteObserver({this, &CalendarActivityView::OnDeleted});
}

void CalendarActivityView::RefreshData() {
  // Nothing here resets AdvanceCalendarData, so once a record was found the page goes on as
  // purchased even if Data no longer holds it.
  for (const auto& record : Data::AdvanceCalendars()) {
    if (record->eid != activityId) continue;
    AdvanceCalendarData = record;
    calendarId = record->id;
  }
  isPurchased = static_cast<bool>(AdvanceCalendarData);
  hasGetIndexList.clear();
  if (isPurchased && !AdvanceCalendarData->awards.empty()) {
    hasGetIndexList = CommaList(AdvanceCalendarData->awards);
  }
  if (isPurchased) {
    getTimes = CalendarClaimsNow(AdvanceCalendarData->startTime, GameUtils::NowUTC(),
                                 static_cast<int>(hasGetIndexList.size()),
                                 static_cast<int>(awardList.size()));
    UI->countTip.SetText(LocaleText(LocaleKey::Calendar_timesNow, getTimes));
  } else if (purchaseCfg) {
    UI->purchaseBtn.SetEnabled(true);
    ShowPrice(UI->purchaseBtn, *purchaseCfg);
  } else {
    UI->purchaseBtn.SetEnabled(false);
    UI->purchaseBtn.label.SetText("");
    UI->purchaseBtn.sybol.SetText("");
  }
  UI->isPurchased.Select(isPurchased);
  // Comes last because the renderer reads isPurchased, hasGetIndexList and getTimes, which are
  // settled by now.
  UI->rewardList.SetNumItems(awardList.size());
}

void CalendarActivityView::OnItemTapped(UICalendarActivityItem& item) {
  if (std::exchange(item.isLongPress, false)) return;
  if (!isPurchased)
    return PlainTips(LocaleText(LocaleKey::Calendar_purchaseFirst), TIPSICON::ALERT);
  if (item.IsSigned) return PlainTips(LocaleText(LocaleKey::Calendar_hasBeenGet), TIPSICON::ALERT);
  if (!item.HasTimes) return PlainTips(LocaleText(LocaleKey::Calendar_timesLimit), TIPSICON::ALERT);
  // The index is copied, so the command names the tapped award whatever happens to the cell while
  // the dialog is open. The record's id is read on confirming.
  PlainConfirm(LocaleText(LocaleKey::Calendar_getConfirmTip, UICommon::GetThingName(item.tid, true),
                          item.Cfg->Number),
               {this, [this, index = item.Index] {
                  SendCommand(CommandType::SEND_GET_CALENDAR_AWARD,
                              {{kIndex, index}, {kCalendarId, AdvanceCalendarData->id}});
                }});
}

void CalendarActivityView::GetThingFly(const Params& sent) {
  // The same key OnItemTapped sends with a claim; the cell with this Index gives the start and the
  // size of the flight.
  const int index = sent.Get(kIndex);
  for (auto* item : UI->rewardList.Rows<UICalendarActivityItem>()) {
    if (item->Index != index) continue;
    auto& icon = item->thingIcon;
    GetThing::Inst().GetReward(item->tid, icon.LocalToRoot(icon.Size() * 0.5f), icon.Width(),
                               icon.Height());
  }
  if (!isWillclose) return;
  toolkit::Timers::Add(1, 1, {this, [this] {
                                // The page may have been closed while the timer ran.
                                if (IsViewAvailable()) CloseMySelf();
                              }});
}

// Sets endTime, the moment TimeProgress counts down to. 0 stops the countdown, so the text chosen
// for STATE_END is not written over. For an upcoming event the target is its start, with the clock
// hidden.
void CalendarActivityView::SetCommonEvent() {
  using enum proto::CommonEvent::EventState;
  const auto instance = Data::GetCommonEventById(eventId, activityId);
  if (!instance) {
    endTime = 0;
    UI->timeGp.SetVisible(false);
    return;
  }
  switch (instance->state) {
    case STATE_UPCOMING:
      UI->timeGp.SetVisible(false);
      endTime = instance->startTime;
      break;
    case STATE_START:
      UI->timeGp.SetVisible(true);
      endTime = instance->endTime;
      break;
    case STATE_END:
      UI->timeGp.SetVisible(true);
      endTime = 0;
      UI->time.SetText(LocaleText(LocaleKey::Event_endIn));
      break;
    default:
      break;
  }
}

void CalendarActivityView::UpdateCommonEvent() {
  // An event that is gone closes the page here, while at opening SetCommonEvent just hides the
  // clock.
  if (!Data::GetCommonEventById(eventId, activityId)) return CloseMySelf();
  SetCommonEvent();
}

void CalendarActivityView::TimeProgress() {
  // With endTime 1000 and a clock of 940 this shows 60 seconds. Past the end, left is negative and
  // the last text stays until the event's state changes.
  const int left = endTime - GameUtils::NowUTC();
  if (endTime >= 1 && left >= 0) UI->time.SetText(GameUtils::FormatLeftTime(left));
}

void CalendarActivityView::Handle() {
  UI->detailButton.onClick.Set(
      this, [this] { PlainPopupV(LocaleText(LocaleKey::Calendar_helpText), UI->detailButton); });
  UI->purchaseBtn.onClick.Set(this, [this] {
    if (!purchaseCfg) return UI->purchaseBtn.SetEnabled(false);
    Inst<PurchaseManager>().Purchase(purchaseCfg);
  });
}

std::vector<DataType> CalendarActivityView::DataInterests() const {
  return {DataType::ADVANCE_CALENDARS, DataType::COMMON_EVENTS};
}

void CalendarActivityView::HandleDataChange(DataType type) {
  if (type == DataType::COMMON_EVENTS) {
    RegisterDataHandler({this, &CalendarActivityView::UpdateCommonEvent});
  }
  // Runs for events too, which brings getTimes up to the current time.
  RefreshData();
}

}  // namespace torvane::activity
