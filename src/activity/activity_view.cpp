/*
 * Builds and runs the page that lists the current events. ActivityView gathers the valid events,
 * the Facebook entry and the advance calendars into eventList, sorts them, and lets a list draw
 * each entry through RenderItem, which picks the matching UIActivityItem setup from the entry's
 * UniqueId. A row works out its own state, progress, castle limit and award mark, then keeps its
 * countdown going through TimeProgress. A tap goes back to the view, which routes it to the
 * event's page and may move the entry down the list. Those moves live in localEventOrderDict,
 * outside the view, so they outlast it and are applied again at each rebuild.
 */
#include "activity/activity_view.h"

#include <algorithm>

#include "activity/event_pages.h"
#include "activity/param_keys.h"
#include "base/log.h"
#include "base/registry.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/texts.h"
#include "config/tables/union_fest.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/data_notification.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "platform/links.h"
#include "proto/config_data.h"
#include "proto/event.h"
#include "proto/rank.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/building_common.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/extend_fun.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::activity {
namespace {

using enum proto::CommonEvent::EventState;

int CastleLevel() { return BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId); }

// The id comes first and the eid second, as in "42_7" for id 42 and eid "7". RenderItem splits the
// key on '_' and reads the parts back in this order, so the two must change together.
std::string InstanceKey(int64_t eventId, std::string_view eid) {
  return std::to_string(eventId) + "_" + std::string(eid);
}

// The strings are page names of the controller that SetUIData selects on rewardPlusGp.type, so
// they must match the pages there. A type without a case falls to "none".
const char* PlusPage(ActivityCommon::RewardPlus::PLUS_TYPE type) {
  using enum ActivityCommon::RewardPlus::PLUS_TYPE;
  switch (type) {
    case reward:
      return "reward";
    case diamond:
      return "diamond";
    case speedup:
      return "speedup";
    case chest:
      return "chest";
    default:
      return "none";
  }
}

// The time to an event's start, drawn as the time to a running one's end beside it.
std::string StartsIn(const std::string& time) {
  return LocaleText(LocaleKey::Event_startIn,
                    toolkit::Markup::Size(20, toolkit::Markup::Bold(toolkit::Markup::Good(time))));
}

}  // namespace

namespace {
// Kept for the run of the app, through every login.
struct EventOrders {
  std::map<std::string, int> orders;
};
}  // namespace

// Keyed by InstanceKey. An order stored here takes the place of the event's OrderNum when the list
// is built. The reference is mutable: __moveEventToEnd writes through it.
std::map<std::string, int>& localEventOrderDict() { return Inst<EventOrders>().orders; }

// This is the first sort key of the list, and it is narrower than the mark drawn on a row: a
// "puzzle" or "timeLimitExchange" event can show "claimTip" in RefreshCommonAward and still get no
// lift here.
bool SortEvent::HasClaimMark() const {
  const auto row = Config::EventHash()[EId];
  if (row->Type == "special" || row->Type == "advanceCalendar") {
    return ActivityCommon::HasAvaibleReward(EId);
  }
  if (row->Type == "target") return ActivityCommon::HasAvaibleRewardOfTarget(EId, EventId);
  if (row->Type == "exchange")
    return ActivityCommon::HasAvaibleRewardOfExchange(EId, EventId, false);
  // The check for an empty Id keeps a row without one from matching when UnionFestId is not
  // configured either.
  if (!row->Id.empty() && row->Id == Config::EventIds().UnionFestId) {
    return ActivityCommon::HasAvaibleRewardOfFest(EId, EventId, false);
  }
  return false;
}

// An entry.

void UIActivityItem::_init() {
  // The caller must have set eid, since everything here is looked up by it.
  cfgEvent = Config::EventHash()[eid];
  eType = cfgEvent->Type;
  actIcon.SetIcon(UIUitls::LoadJpg("activity/outside", cfgEvent->OuterImage));
  titleLabel.SetText(cfgEvent->Title);
  for (toolkit::Text* text : {&startLeftTimeText, &startLeftTimeLabel}) {
    text->SetStrokeColor(text->StrokeColor().WithAlpha(0.3f));
  }
  // A row may have shown another entry before. The later steps only turn these three on where they
  // apply, so they have to be hidden first or they would linger from that entry.
  finishLabel.SetVisible(false);
  festStageGp.SetVisible(false);
  rewardPlusGp.SetVisible(false);
  if (eid == Config::EventIds().LikeUsId) {
    InitLikeMe();
  } else {
    isLikeMe.Select("false");
  }
}

void UIActivityItem::InitLikeMe() {
  isLikeMe.Select("true");
  // The amount is the third part of a '|' list: "a|b|50" is shown as "x 50". With fewer than three
  // parts the label keeps its text and an error is logged.
  const auto parts = CommaList(cfgEvent->PointDescription, '|');
  if (cfgEvent->PointDescription.find('|') != std::string::npos && parts.size() >= 3) {
    diamondNum.SetText("[color=#ffffff,#ffda78]x " + parts[2] + "[/color]");
  } else {
    LogError("LikeMe Activity Config Error");
  }
}

void UIActivityItem::InitWithEvent(Ptr<proto::CommonEvent> instance) {
  commonEvent = std::move(instance);
  eid = commonEvent->eid;
  eventId = commonEvent->id;
  // Zero means that there is nothing to count down. SetUIData sets the real deadline afterwards; a
  // "special" event never reaches it and so stays without a countdown.
  stateEndTime = 0;
  _init();
  if (eType == "special") {
    InitWithSpecialEvent();
  } else {
    SetUIData();
  }
}

void UIActivityItem::InitWithCalendar(const std::string& calendarEid) {
  eid = calendarEid;
  eventId = 0;
  // The null event marks a row that has no instance behind it. OnTapItem then routes it as a
  // started event, and ActivityView::RefreshCommonAward passes over it.
  commonEvent = nullptr;
  stateEndTime = 0;
  _init();
  InitWithSpecialEvent();
}

void UIActivityItem::InitWithSpecialEvent() {
  state.Select("special");
  levelLimit.Select("false");
  RefreshSpecialAward();
}

void UIActivityItem::RefreshSpecialAward() {
  textControl.Select(ActivityCommon::HasAvaibleReward(eid) ? "claim" : "join");
}

// Does its own setup in place of _init, because icon and title are fixed and not read from the
// config row. It therefore has to hide the same three groups itself. The "fbLike" state is what
// makes OnTapItem ignore the row.
void UIActivityItem::InitWithFacebookLike() {
  eid = ActivityCommon::FACEBOOK_LIKE;
  eventId = 0;
  commonEvent = nullptr;
  cfgEvent = Config::EventHash()[eid];
  eType = cfgEvent->Type;
  state.Select("fbLike");
  textControl.Select("none");
  levelLimit.Select("false");
  isLikeMe.Select("false");
  stateEndTime = 0;
  finishLabel.SetVisible(false);
  festStageGp.SetVisible(false);
  rewardPlusGp.SetVisible(false);
  actIcon.SetIcon(UIUitls::LoadJpg("activity/outside", "facebooklike/facebooklike"));
  titleLabel.SetText("Facebook");
  fbMessageLabel.SetText(LocaleText(LocaleKey::Activity_facebookLike));
  fbRewardIcon.InitWithRid(Config::ResourceIds().DiamondId);
  UIUitls::Set(fbRewardLabel, Config::Constants().FacebookLikeDiamond);
  // Its own button claims; a tap on it is no tap on the entry.
  gotoButton.onClick.Set(this, [](toolkit::EventContext& event) {
    event.StopPropagation();
    if (const auto list = GetCurrentView<ActivityView>()) list->ClaimFacebookLikeAward();
  });
}

// Types outside this chain leave textControl as it is, which is why SetUIData selects "none"
// before calling. The type is tested before the union fest id, so the fest branch is reached only
// by an event with none of the types above.
void UIActivityItem::RefreshCommonAward() {
  if (eType == "target") {
    textControl.Select(ActivityCommon::HasAvaibleRewardOfTarget(eid, eventId) ? "claimTip"
                                                                              : "none");
  } else if (eType == "exchange") {
    textControl.Select(ActivityCommon::HasAvaibleRewardOfExchange(eid, eventId, true) ? "claimTip"
                                                                                      : "none");
  } else if (eType == "timeLimitExchange") {
    // A reminder, not a check for an award: it shows until OnTapItem stores today as the day it
    // was seen, and returns on the next day.
    textControl.Select(LocalData::EventRemindDay.IsToday() ? "none" : "claimTip");
  } else if (eType == "puzzle") {
    textControl.Select(ActivityCommon::HasAvaibleRewardOfPuzzle(eid, eventId, false) ? "claimTip"
                                                                                     : "none");
  } else if (eid == Config::EventIds().UnionFestId) {
    textControl.Select(ActivityCommon::HasAvaibleRewardOfFest(eid, eventId, false) ? "claimTip"
                                                                                   : "none");
  }
}

void UIActivityItem::ShowEnded() {
  state.Select("end");
  stateEndTime = 0;
  leftTimeLabel.SetText(LocaleText(LocaleKey::Event_endIn));
}

// Fills the row in steps that build on each other: the bonus badge and award mark, then points and
// required castle level, then the layout for the event's state, and last the level notice and the
// first countdown text, which both depend on the state chosen before.
void UIActivityItem::SetUIData() {
  if (const auto plus = ActivityCommon::GetEventPlusType(eid)) {
    rewardPlusGp.SetVisible(true);
    rewardPlusGp.type.Select(PlusPage(plus->plusType));
    if (plus->plusType != ActivityCommon::RewardPlus::PLUS_TYPE::reward && plus->cv) {
      rewardPlusGp.ratioTxt.SetText(plus->cv->params);
    }
  }
  textControl.Select("none");
  RefreshCommonAward();

  // The points, and the castle level that the event asks for.
  int required = -1;
  int points = 0;
  // Stays -1 for union events and for a player without a point record; the award list is then
  // chosen by the current castle level instead of the level kept in the record.
  int levelKey = -1;
  const auto& pointAwards = Config::Indexes().pointAwardListDict;
  // Both parts are needed: the lookup by pointAward in the started state relies on the group being
  // in the table.
  const bool hasGroup =
      !commonEvent->pointAward.empty() && pointAwards.Contains(commonEvent->pointAward);
  if (hasGroup) {
    if (cfgEvent->Unit == "union" || cfgEvent->Unit == "kingdomUnion") {
      const auto record = Data::UnionPointEventByEventId(eventId, eid);
      points = record ? record->point : 0;
    } else if (const auto record = Data::UserPointEventByEventId(eventId, eid)) {
      points = record->point;
      levelKey = record->castleLevel;
    }
    required = ActivityCommon::GetRequireMinCastle(commonEvent->pointAward);
  }
  const int castle = CastleLevel();
  // The stricter of the two limits wins: a CastleLimit of 10 with a group minimum of 6 asks for
  // 10. A CastleLimit of 0 leaves the group's value, or -1 when there is no group, which the next
  // line takes as no limit.
  if (cfgEvent->CastleLimit > 0) required = std::max(cfgEvent->CastleLimit, required);
  const bool limited = required > 0 && castle < required;
  // OnTapItem reads this page back and answers a tap on a limited row with a tip instead of
  // opening the event.
  levelLimit.Select(limited);

  switch (commonEvent->state) {
    case STATE_END:
      ShowEnded();
      break;
    case STATE_START:
      state.Select("start");
      stateEndTime = commonEvent->endTime;
      // An event without an instance id is judged by its end time as well, so it shows as ended
      // once that has passed even while its state still says started. The break leaves only the
      // switch; the level notice below is still drawn.
      if (eventId == 0 && commonEvent->endTime < GameUtils::NowUTC()) {
        ShowEnded();
        break;
      }
      // Comes before the progress branches, so a player below the required level sees the bare bar
      // for the notice and no points, even if the event has an award group.
      if (limited) {
        backPb.SetVisible(true);
        nextPointGp.SetVisible(false);
        pointPb.SetVisible(false);
      } else if (hasGroup) {
        const auto& byLevel = pointAwards[commonEvent->pointAward];
        // Awards are kept by castle level, with key 0 as the fallback: if level 12 has no list of
        // its own, the list under 0 is used. With neither, no progress is drawn.
        const auto* list = byLevel.Find(levelKey == -1 ? castle : levelKey);
        if (!list) list = byLevel.Find(0);
        backPb.SetVisible(true);
        nextPointGp.SetVisible(true);
        pointPb.SetVisible(true);
        if (list) ShowPointProgress(*list, points);
      } else if (eid == Config::EventIds().UnionFestId &&
                 Data::UserUnionFest()->eventId == eventId) {
        ShowFestProgress();
      } else {
        backPb.SetVisible(false);
        nextPointGp.SetVisible(false);
        pointPb.SetVisible(false);
      }
      // Must follow the branches above, since the width depends on the texts they set. The
      // description gets what the number leaves free: with a bar of 300 and a number of 80 it is
      // shrunk to fit 220.
      if (nextPointGp.IsVisible() && nextPointGp.ActualSize().x > backPb.Width()) {
        nextDesc.SetWidth(backPb.Width() - needPointLabel.Width());
        ExtendFun::SetValueShrink(nextDesc);
      }
      break;
    case STATE_UPCOMING:
      state.Select("coming");
      // For an upcoming event the deadline is its start, so the same countdown code serves both
      // states.
      stateEndTime = commonEvent->startTime;
      break;
    default:
      stateEndTime = 0;
      break;
  }
  // Tests the page chosen above and not commonEvent->state, so a started event that was shown as
  // ended gets the smaller notice at the top.
  if (limited) {
    const bool started = state.Is("start");
    minCastleLabel.SetVerticalAlign(started ? toolkit::VerticalAlign::Middle
                                            : toolkit::VerticalAlign::Top);
    const char* format = started ? "[size=24][color=#df2500]{0}[/color][/size]"
                                 : "[size=22][color=#df2500]{0}[/color][/size]";
    minCastleLabel.SetText(
        LocaleText(LocaleKey::Activity_minCastleLevel, Format(format, required)));
  }
  // Fills in the time at once, so that the row doesn't wait for the view's next tick.
  TimeProgress();
}

void UIActivityItem::ShowPointProgress(const config::Rows<config::EventPointAward>& awards,
                                       int points) {
  const auto thresholds = ActivityCommon::ConvertToPointList(awards);
  if (thresholds.empty()) return;
  // Looks for a threshold strictly above the points, so one just reached counts as done. With 100,
  // 300 and 600, a player at 300 needs 300 more for 600. At 600 nothing is found, the difference
  // becomes 0 - 600, and max turns it into 0, which shows the finish label below.
  const auto next = std::ranges::find_if(thresholds, [&](int point) { return point > points; });
  const int need = std::max(0, (next == thresholds.end() ? 0 : *next) - points);
  needUnit.Select(cfgEvent->UiStyle == "purchase" ? "price" : "points");
  if (need < 1) {
    nextPointGp.SetVisible(false);
    finishLabel.SetVisible(true);
  } else if (cfgEvent->UiStyle == "purchase") {
    // Purchase points are hundredths of the price unit: a need of 250 is formatted as 2.5.
    needPointLabel.SetText("$" + FormatPoint(need / 100.0));
  } else {
    UIUitls::Set(needPointLabel, need);
  }
  pointPb.InitWithPoints(points, thresholds, false);
}

// Draws the bar for the current stage alone, not for the whole fest. It relies on _init having
// hidden festStageGp, since it only ever shows it.
void UIActivityItem::ShowFestProgress() {
  needUnit.Select("points");
  backPb.SetVisible(true);
  pointPb.SetVisible(true);
  festStageGp.SetVisible(true);
  const int stage = ActivityCommon::GetUnionFestCurrentStage(-1);
  currStageLabel.SetText(std::to_string(stage));
  const auto gauntlet = Config::UnionFestGauntletHash()[ActivityCommon::GetGauntlet()];
  const auto& stages = Config::UnionFestPointList();
  const auto pointAt = [&](int index) {
    // Stage numbers count from 1 and the list from 0; an index outside the list counts as 0
    // points.
    return index >= 0 && index < static_cast<int>(stages.size()) ? stages[index]->Point : 0;
  };
  const int low = stage < 1 ? 0 : pointAt(stage - 1);
  // The gauntlet's AwardTier caps the next stage. With stage points 100, 250 and 450, stage 1 and
  // a tier of 3, low is 100 and high is 250.
  const int high = pointAt(std::min(stage + 1, gauntlet->AwardTier) - 1);
  const int need = std::max(0, high - Data::UnionFest()->point);
  // Progress is measured from the start of the stage. Continuing with 100 and 250, a union at 180
  // points needs 70, so the bar stands at 80 of 150. As need is never negative, the value can't
  // pass the end of the bar.
  pointPb.InitWithPoints(high - low - need, {high - low}, false);
  if (ActivityCommon::HaveLimitToJoinFest() != ActivityCommon::FestLimit::None) {
    nextPointGp.SetVisible(false);
  } else if (Data::UserUnionFest()->unionId == Data::User()->unionId) {
    // The missing points are shown only to a player who may join and whose fest record belongs to
    // the union they are in now; after a change of union they stay hidden.
    nextPointGp.SetVisible(true);
    UIUitls::Set(needPointLabel, need);
  } else {
    nextPointGp.SetVisible(false);
  }
}

// Called once by SetUIData and then by the view for its rows. It changes texts and the state page
// only; the event record and the list order stay untouched.
void UIActivityItem::TimeProgress() {
  if (stateEndTime <= 0) return;
  const int left = stateEndTime - GameUtils::NowUTC();
  if (left < 1) {
    // Clearing the deadline makes the expiry step run once. An upcoming row then stays at "00:00"
    // until it is set up again, since nothing here turns it into a started one.
    stateEndTime = 0;
    if (state.Is("start")) {
      state.Select("end");
      leftTimeLabel.SetText(LocaleText(LocaleKey::Event_endIn));
    } else if (state.Is("coming")) {
      leftTimeLabel.SetText(StartsIn("00:00"));
    }
    return;
  }
  if (state.Is("start")) {
    startLeftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
  } else if (state.Is("coming")) {
    leftTimeLabel.SetText(StartsIn(GameUtils::FormatLeftTime(left)));
  } else if (state.Is("end")) {
    leftTimeLabel.SetText(LocaleText(LocaleKey::Event_endIn));
  }
}

// The list.

void ActivityView::BeforeData() {
  UI->activityList.SetVirtual();
  UI->activityList.SetRenderer<UIActivityItem>(this, &ActivityView::RenderItem);
  UI->activityList.OnClickItem<UIActivityItem>(
      this, [this](int, UIActivityItem& item) { OnTapItem(item); });
  // Paired with RemoveDeleteObserver in OnDispose, which must name the same object and method.
  // Left registered, the callback would still point at a view that is gone.
  Inst<DataNotification>().AddDeleteNotObservers({DataType::ADVANCE_CALENDARS},
                                                 {this, &ActivityView::DataDelete});
}

void ActivityView::SetData() {
  __makeupEventList();
  RefreshItems();
}

// Draws eventList as it stands, without gathering it again, so RemoveSpecialEventAfterFinish can
// use it to show a list that it has changed by hand.
void ActivityView::RefreshItems() {
  UI->activityList.SetNumItems(eventList.size());
  UI->empty.Select(eventList.empty());
}

std::vector<DataType> ActivityView::DataInterests() const {
  return {DataType::COMMON_EVENTS,     DataType::USER_POINT_EVENTS, DataType::USER_TARGET_EVENTS,
          DataType::USER_FIRST_LOG,    DataType::USER_UNION_FEST,   DataType::EVENT_AWARD_LOGS,
          DataType::ADVANCE_CALENDARS, DataType::USER_TARGET_CHESTS};
}

void ActivityView::Handle() {
  UI->detailButton.onClick.Set(this, &ActivityView::ShowInfo);
  RegisterOpenFull(UI->eventCalendarbutton, ViewId::EventCalendarView);
}

void ActivityView::TimeProgress() {
  for (UIActivityItem* item : UI->activityList.Rows<UIActivityItem>()) item->TimeProgress();
}

void ActivityView::__makeupEventList() {
  eventList.clear();
  // The eids already in the list, so that a calendar whose eid is also among the valid events is
  // not added a second time.
  std::vector<std::string> listed;
  const auto& orders = localEventOrderDict();
  for (const auto& event : ActivityCommon::GetValidEvents()) {
    listed.push_back(event->eid);
    SortEvent entry{
        .EventId = event->id, .EId = event->eid, .UniqueId = InstanceKey(event->id, event->eid)};
    const auto moved = orders.find(entry.UniqueId);
    entry.Order = moved != orders.end() ? moved->second : Config::EventHash()[event->eid]->OrderNum;
    eventList.push_back(std::move(entry));
  }
  // Offered until the player's log says that it was claimed. With order 0 it sits, at equal claim
  // mark and priority, below events with a positive OrderNum and above moved ones, whose stored
  // order is negative.
  if (!Data::UserFirstLog()->facebookLike) {
    eventList.push_back({.EventId = 0,
                         .EId = ActivityCommon::FACEBOOK_LIKE,
                         .UniqueId = ActivityCommon::FACEBOOK_LIKE,
                         .Order = 0});
  }
  // These entries share one UniqueId, so the key alone doesn't tell two calendars apart;
  // RenderItem takes the EId for them.
  for (const auto& calendar : Data::AdvanceCalendars()) {
    if (std::ranges::count(listed, calendar->eid) > 0) continue;
    eventList.push_back({.EventId = 0,
                         .EId = calendar->eid,
                         .UniqueId = ActivityCommon::CALENDAR_EVENT,
                         .Order = Config::EventHash()[calendar->eid]->OrderNum});
  }
  Sort();
}

void ActivityView::Sort() {
  const int castle = CastleLevel();
  struct Keyed {
    bool claim;
    int priority;
    int order;
    SortEvent entry;
  };
  // The keys are worked out once for each entry. Inside the comparison the award checks would be
  // repeated for every pair compared.
  std::vector<Keyed> keyed;
  for (auto& entry : eventList) {
    // The parts of a braced list are evaluated from left to right, so the claim mark, key and
    // order are read before the entry is moved away. Keep entry as the last member of Keyed.
    keyed.push_back({entry.HasClaimMark(), ActivityCommon::StatePriority(entry.UniqueId, castle),
                     entry.Order, std::move(entry)});
  }
  // Claimable entries come first, then the lower priority number, then the higher order. A
  // claimable entry with priority 3 and order -1 thus precedes an unclaimable one with priority 1
  // and order 5. Full ties keep the order in which they were gathered.
  std::ranges::stable_sort(keyed, [](const Keyed& a, const Keyed& b) {
    if (a.claim != b.claim) return a.claim;
    if (a.priority != b.priority) return a.priority < b.priority;
    return a.order > b.order;
  });
  eventList.clear();
  for (auto& item : keyed) eventList.push_back(std::move(item.entry));
}

void ActivityView::__moveEventToEnd(const std::string& key) {
  auto& orders = localEventOrderDict();
  int order = -1;
  for (const auto& [_, stored] : orders) order = std::min(order, stored);
  orders[key] = order;
  // The stored order is read only when the list is rebuilt, so the entry already in the list has
  // to be changed too, or the Sort below would still use its old order.
  const auto entry = std::ranges::find(eventList, key, &SortEvent::UniqueId);
  if (entry != eventList.end()) entry->Order = order;
  Sort();
  UI->activityList.SetNumItems(eventList.size());
}

void ActivityView::RenderItem(int index, UIActivityItem& item) {
  const SortEvent& entry = eventList.at(index);
  const std::string& key = entry.UniqueId;
  // The two fixed keys are tested before the split, because they don't have the id and eid form of
  // InstanceKey.
  if (key == ActivityCommon::FACEBOOK_LIKE) return item.InitWithFacebookLike();
  if (key == ActivityCommon::CALENDAR_EVENT) return item.InitWithCalendar(entry.EId);
  const auto parts = CommaList(key, '_');
  if (parts.size() < 2) return;
  const auto id = ParseLong(parts[0]);
  if (!id) return;
  // The event is looked up anew on each draw. If it has gone from the data since the list was
  // built, the row is left as it was.
  if (const auto event = Data::GetCommonEventById(*id, parts[1])) item.InitWithEvent(event);
}

// A tap first passes the checks that stop it, then opens the routed page, and only at the end may
// reorder the list.
void ActivityView::OnTapItem(UIActivityItem& item) {
  if (item.state.Is("fbLike")) return;
  if (item.levelLimit.Is("true")) return Tips(MessageKey::Activity_castleLvLack, TIPSICON::ALERT);
  const std::string key = InstanceKey(item.eventId, item.eid);
  Params params{{kEventId, item.eventId}, {kEid, item.eid}};
  const EventPage page = item.commonEvent ? RouteEvent(item.eid, item.commonEvent->state)
                                          : RouteEvent(item.eid, STATE_START, false);
  if (page.claims) params.Set(kClaimAward, item.ClaimAward());
  if (Config::EventHash()[item.eid]->Type == "timeLimitExchange" && item.ClaimAward()) {
    item.textControl.Select("none");
    // Storing the day makes RefreshCommonAward choose "none" for the rest of it; the line above
    // only updates the row already on screen.
    LocalData::EventRemindDay.SetToday();
  }
  if (page.view != ViewId::None) OpenFull(page.view, params);
  // Only the first tap in a run of the app moves such an event, since its key then stays in the
  // dictionary. This comes last because the move sorts the list and sets its rows again, after
  // which item may stand for another entry.
  if (Config::EventHash()[item.eid]->ToEnd == 1 && !localEventOrderDict().contains(key)) {
    __moveEventToEnd(key);
  }
}

void ActivityView::RemoveSpecialEventAfterFinish(int64_t eventId, const std::string& eid) {
  const std::string key = InstanceKey(eventId, eid);
  // Walks backwards, so that an erase shifts only entries already visited: erasing index 3 moves
  // the old 4 to 3, and the loop goes on with 2.
  for (auto entry = eventList.size(); entry-- > 0;) {
    if (eventList[entry].UniqueId == key) eventList.erase(eventList.begin() + entry);
  }
  RefreshItems();
}

// Updates the mark in place, without sorting again, so the entry keeps its position until the next
// SetData. If no current row has the eid, nothing happens; a later draw reads the award state
// afresh.
void ActivityView::RefreshSpecialAward(const std::string& eid) {
  for (UIActivityItem* item : UI->activityList.Rows<UIActivityItem>()) {
    if (item->eid == eid) return item->RefreshSpecialAward();
  }
}

void ActivityView::RefreshCommonAward(const std::string& eid, int64_t eventId) {
  for (UIActivityItem* item : UI->activityList.Rows<UIActivityItem>()) {
    // Instances of one event can share an eid, so the id has to match too. Rows without an event
    // are skipped before their id is read.
    if (item->eid == eid && item->commonEvent && item->commonEvent->id == eventId) {
      return item->RefreshCommonAward();
    }
  }
}

void ActivityView::ClaimFacebookLikeAward() {
  HandleProcess<proto::CommonResp>(MsgId::ID_GET_FACEBOOK_LIKE_AWARD,
                                   proto::GetFacebookLikeAwardReq{}, [] {
                                     // The award itself comes as pushes, which rebuild the list.
                                     const auto page = Config::CommunityHash().Find("facebook");
                                     // The claim request has already been sent at this point, so a
                                     // missing row or an empty Url only means that no page is
                                     // opened.
                                     if (page && !page->Url.empty()) {
                                       Inst<platform::Links>().Open(page->Url);
                                     }
                                   });
}

// Lists the entries of eventList in their current sort order, in a popup at the detail button.
void ActivityView::ShowInfo() {
  auto& info = toolkit::Create<UIActivityInfo>(this);
  const bool rightToLeft = IsZhongdong();
  if (rightToLeft) info.n1.SetAlign(toolkit::Align::Right);
  info.contentList.Show<toolkit::Component>(
      this, eventList, [rightToLeft](toolkit::Component& row, const SortEvent& entry) {
        auto& title = row.GetChild("title").As<toolkit::Text>();
        if (rightToLeft) title.SetAlign(toolkit::Align::Right);
        if (entry.UniqueId == ActivityCommon::FACEBOOK_LIKE) {
          title.SetText(Format("[color=#ffff99]{0}:[/color] {1}", "Facebook",
                               LocaleText(LocaleKey::Activity_facebookLike)));
        } else if (entry.UniqueId != ActivityCommon::CALENDAR_EVENT) {
          // The config text holds a line break as a backslash followed by the letter n, which is
          // turned into a real one for display.
          const auto event = Config::EventHash()[entry.EId];
          title.SetText(Format("[color=#ffff99]{0}:[/color] {1}", event->Title,
                               ReplaceAll(event->Description, "\\n", "\n")));
        }
      });
  TogglePopup(info, UI->detailButton);
}

void ActivityView::DataDelete(DataType type, int64_t /*id*/) {
  if (type == DataType::ADVANCE_CALENDARS) SetData();
}

void ActivityView::OnDispose() {
  for (const auto& event : Data::CommonEvents()) {
    if (event->eid == Config::EventIds().UnionSolidarityId && event->state == STATE_START) {
      // The string must equal the key under which the rank list was cached, or nothing is cleared.
      // Only the first running event of this kind is handled, as the break ends the search.
      Inst<LocalCache>().ClearEventRankInfo(std::to_string(event->id) + "_" +
                                            std::string(EnumName(RankListType::UNION_LIST)) +
                                            "_false");
      break;
    }
  }
  Inst<DataNotification>().RemoveDeleteObserver({this, &ActivityView::DataDelete});
  BaseView::OnDispose();
}

}  // namespace torvane::activity
