/*
 * Drives two pages that show an event's points and the rewards they reach. Both hold a
 * PointEventState, which resolves the event, its unit and its reward table in Read and is
 * refreshed from the data store afterwards. Changes arrive through HandleDataChange, which
 * registers the matching refresh: event state, points or, on the first page only, the training
 * draw. A refresh of points recomputes the reward rows and then sets the list's item count. When
 * the event is gone or finished, the page closes itself.
 */
#include "activity/point_award_view.h"

#include <algorithm>

#include "activity/param_keys.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/common.h"
#include "proto/event.h"
#include "proto/union_records.h"
#include "rules/building_common.h"
#include "ui/bubbles.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/feature_icons.h"

namespace torvane::activity {
namespace {

using enum proto::CommonEvent::EventState;

// What the column of rules takes beside its list: its padding on both sides and the row's gap.
constexpr float kRuleColumnFrame = 2 * 10 + 12;
// Added to the score bar's initial width when the event has no ranking and the rank button is
// hidden.
constexpr float kWiderBar = 100;

// The rule categories beside the rewards, or, for an event without any, rewards as wide as both.
// Gives the rewards' width.
float ShowRuleColumn(Object* owner, toolkit::Controller& showRule, toolkit::List& originList,
                     toolkit::List& rewardList,
                     const config::Rows<config::EventPointCategory>& categories) {
  // The width starts from the list's initial size. With rewards 400 wide and rules 200 wide, an
  // event without categories gets 400 + 200 + 32 = 632, and one with categories keeps 400. The
  // callers hand the result to every reward row, so rows and list agree.
  showRule.Select(!categories.empty());
  float width = rewardList.InitSize().x;
  if (categories.empty()) {
    // The rewards take the place of the rules as well.
    width += originList.InitSize().x + kRuleColumnFrame;
  } else {
    ShowRuleCategories(owner, originList, categories);
  }
  rewardList.SetWidth(width);
  return width;
}

}  // namespace

void ShowRuleCategories(Object* owner, toolkit::List& list,
                        const config::Rows<config::EventPointCategory>& categories) {
  list.Show<toolkit::Button>(
      owner, categories, [owner](toolkit::Button& button, const auto& category) {
        button.SetText(category->Title);
        button.GetChild("icon").As<UIEventRuleIcon>().InitWithRule(category->Icon);
        // The rules are copied into the handler, which then no longer needs the category row. The
        // button is held by reference because the pop-up is placed at it.
        button.onClick.Set(owner, [&button, rules = category->Rules, owner] {
          if (rules.empty()) return;
          Popup(toolkit::Create<UIPointRulesPop>(owner).Init(rules), button);
        });
      });
}

// The event.

void PointEventState::Read(const EventArgs& args) {
  eid = args.eid;
  eventId = args.eventId;
  commonEvent = Data::GetCommonEventById(eventId, eid);
  cfgEvent = Config::EventHash()[eid];
  // The two flags overlap: "union" sets both, "personal" only allServer, "kingdomUnion" only
  // isUnionPoint, and any other unit neither.
  allServer = cfgEvent->Unit == "personal" || cfgEvent->Unit == "union";
  isUnionPoint = cfgEvent->Unit == "union" || cfgEvent->Unit == "kingdomUnion";
  const auto& pointAwards = Config::Indexes().pointAwardListDict;
  // Stays null when there is no event or its point table is unknown; the pages test it before
  // asking for points. It points into the configuration index and is set only here, not in
  // UpdateEventData.
  castlePointListDict = nullptr;
  if (commonEvent && !commonEvent->pointAward.empty() &&
      pointAwards.Contains(commonEvent->pointAward)) {
    castlePointListDict = &pointAwards[commonEvent->pointAward];
  }
}

// False tells the page to close, because the event is gone or finished. Otherwise only STATE_END
// selects "end"; an upcoming event counts as "start".
bool PointEventState::UpdateEventData(toolkit::Controller& state) {
  commonEvent = Data::GetCommonEventById(eventId, eid);
  if (!commonEvent || commonEvent->state == STATE_FINISHED) return false;
  state.Select(commonEvent->state == STATE_END ? "end" : "start");
  return true;
}

bool PointEventState::UpdateEventPoint() {
  if (!castlePointListDict) return false;
  // Reset first, so that a player or union without a record counts as having 0 points.
  eventCurrPoint = 0;
  // The reward rows depend on a castle level. The present level is the default and is what union
  // events use; a personal record replaces it with the level stored in that record.
  int key = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId);
  if (isUnionPoint) {
    if (const auto record = Data::UnionPointEventByEventId(eventId, eid)) {
      eventCurrPoint = record->point;
    }
  } else if (const auto record = Data::UserPointEventByEventId(eventId, eid)) {
    eventCurrPoint = record->point;
    key = record->castleLevel;
  }
  // Key 0 holds the rows for levels without their own. For level 12, the rows under 12 are tried,
  // then those under 0. If both are missing, pointAwardList keeps its earlier rows, although
  // eventCurrPoint has already been renewed.
  const auto* rows = castlePointListDict->Find(key);
  if (!rows) rows = castlePointListDict->Find(0);
  if (!rows) return false;
  pointAwardList = *rows;
  return true;
}

config::Rows<config::EventPointCategory> PointEventState::Categories() const {
  config::Rows<config::EventPointCategory> categories;
  if (!commonEvent) return categories;
  // The result follows the order of the event's comma list and skips ids that are unknown or have
  // no icon. If 9 is unknown, "3,9,5" gives the rows of 3 and 5. An empty result makes
  // ShowRuleColumn widen the rewards instead.
  for (const auto& id : CommaList(commonEvent->ruleCategories)) {
    const auto category = Config::EventPointCategoryHash().Find(id);
    if (category && !category->Icon.empty()) categories.push_back(category);
  }
  return categories;
}

// The bag is taken by value, so the keys added here do not reach the page's own ViewParam. Before
// the end, the button leads to the ranking's awards; afterwards, to the ranking itself.
void PointEventState::OpenRank(Params params, bool ended, bool lordRankFirst) const {
  if (!ended) {
    params.Set(kRankAward, commonEvent ? commonEvent->rankAward : std::string());
    params.Set(kAllServer, allServer);
    OpenFull(ViewId::RankAwardView, params);
    return;
  }
  params.Set(kAllServer, allServer);
  params.Set(kRankListType, isUnionPoint ? RankListType::UNION_LIST : RankListType::PERSON_LIST);
  // The lord ranking replaces the common one only for this event and only for a caller that asks
  // for it. It leaves before kRankType and kCommonTitle are set.
  if (lordRankFirst && eid == Config::EventIds().StrongestLordId) {
    OpenFull(ViewId::LordRankView, params);
    return;
  }
  params.Set(kRankType, std::string(isUnionPoint ? "union" : "unit"));
  params.Set(kCommonTitle, true);
  OpenFull(ViewId::EventRankView, params);
}

// The point event's page.

void PointAwardView::BeforeData() {
  event_.Read(ReadArgs<EventArgs>());
  const auto& row = *event_.cfgEvent;
  UI->activityNameLabel.SetText(row.Title);
  // Makes the same choice as UpdateEventData but accepts a missing event, which shows as "start".
  UI->state.Select(event_.commonEvent && event_.commonEvent->state == STATE_END ? "end" : "start");
  const bool hasRank = event_.commonEvent && !event_.commonEvent->rankAward.empty();
  UI->rankButton.SetVisible(hasRank);
  const auto& ids = Config::EventIds();
  // This layout prints the detail text on the page, so the detail button is hidden.
  if (event_.eid == ids.ContinuousRechargingEventId || row.UiStyle == "purchase") {
    UI->uiType.Select("topImg");
    UI->backImg.SetIcon(UIUitls::LoadJpg("activity/inside", row.InnerImage));
    UI->detailButton.SetVisible(false);
    UI->packDescLabel.SetText(row.Detail);
  } else {
    UI->uiType.Select("topBlock");
    UI->detailButton.SetVisible(!row.Detail.empty());
    if (!hasRank) UI->scorePb.SetWidth(UI->scorePb.InitSize().x + kWiderBar);
  }
  // The way to the game shows only for this event and only while it is running.
  UI->isShowGoto.Select(event_.eid == ids.MonopolyId && event_.commonEvent &&
                        event_.commonEvent->state == STATE_START);
  rewardWidth_ =
      ShowRuleColumn(this, UI->showRule, UI->originList, UI->rewardList, event_.Categories());
  UI->EnsureBoundsCorrect();
  plus_ = ActivityCommon::GetEventPlusType(event_.eid);
  UI->rewardList.SetScrollItemToViewOnClick(false);
  // The renderer is set before UpdateEventPoint gives the list its item count. It reads event_
  // when a row is drawn, so later refreshes show new points without setting it again, but
  // rewardWidth_ and plus_ must be ready by then.
  UI->rewardList.SetRenderer<UIScoreRewardItem>(this, [this](int index, UIScoreRewardItem& item) {
    item.InitWithAward(*event_.pointAwardList.at(index), *event_.cfgEvent, UI->uiType.Is("topImg"),
                       event_.eventCurrPoint, rewardWidth_, plus_);
  });
  if (event_.castlePointListDict) UpdateEventPoint();
  if (event_.eid == ids.CrazyTrainingCampId) {
    UI->rankBg.SetIcon(UIUitls::LoadJpg("others/crazytrain", "crazytrainbg"));
    UI->isShowCrazy.Select("true");
    UI->tabControl.Select("randomPage");
    // Each rate is given the address of its own flag; Update steps a rate for as long as its flag
    // is set.
    UI->resRate.InitRun(&isRunningRes, true);
    UI->decRate.InitRun(&isRunningDec, false);
    RefreshRandom();
  } else {
    UI->isShowCrazy.Select("false");
    UI->tabControl.Select("awardPage");
  }
}

void PointAwardView::OnTab() {
  const bool random = UI->tabControl.Is("randomPage");
  UI->scoretitle.SetVisible(!random);
  UI->scorebg.SetVisible(!random);
  // Returning to the awards tab brings the rules back only if ShowRuleColumn found categories;
  // otherwise the widened rewards occupy their place.
  UI->originList.SetVisible(!random && UI->showRule.Is("true"));
}

void PointAwardView::Handle() {
  UI->tabControl.onChanged.Set(this, &PointAwardView::OnTab);
  // Called once by hand, so that the parts fit the tab already selected without waiting for a
  // change.
  OnTab();
  UI->rankButton.onClick.Set(
      this, [this] { event_.OpenRank(ViewParam, UI->state.Is("end"), /*lordRankFirst=*/true); });
  UI->detailButton.onClick.Set(this,
                               [this] { PlainPopup(event_.cfgEvent->Detail, UI->detailButton); });
  UI->gotoBtn.onClick.Set(this, [this] {
    if (event_.eid == Config::EventIds().MonopolyId) {
      OpenFull(ViewId::RollDiceActivityView, ViewParam);
    }
  });
  // Everything below belongs to the training event alone. A handler meant for all events has to be
  // set above this line.
  if (event_.eid != Config::EventIds().CrazyTrainingCampId) return;
  UI->randomBtn2.onClick.Set(this, [this] { RandomTap(false); });
  UI->randomBtn.onClick.Set(this, [this] { RandomTap(true); });
  UI->activeBtn.onClick.Set(this, &PointAwardView::ActiveTap);
}

void PointAwardView::RandomTap(bool limited) {
  if (event_.commonEvent && event_.commonEvent->state == STATE_UPCOMING) {
    return PlainTips(LocaleText(LocaleKey::CrazyTrain_upcomming), TIPSICON::ALERT);
  }
  // Only randomBtn passes limited as true; randomBtn2 skips this check. With a limit of 3, a
  // fourth limited draw is answered with a tip and no request is sent.
  if (limited &&
      Data::CrazyTrainingLog()->refreshTimes >= Config::Constants().CrazyTrainingRefreshTimes) {
    return PlainTips(LocaleText(LocaleKey::CrazyTrain_refreshTimesLimit), TIPSICON::ALERT);
  }
  SendRandom();
}

void PointAwardView::ActiveTap() {
  const auto tip = [](LocaleKey key) { PlainTips(LocaleText(key), TIPSICON::ALERT); };
  // The checks run from the most basic reason to the last, and only the first that applies is
  // told. A player who has not drawn yet is thus asked to draw before the activation limit is
  // mentioned.
  if (event_.commonEvent && event_.commonEvent->state == STATE_UPCOMING) {
    return tip(LocaleKey::CrazyTrain_upcomming);
  }
  if (!isRamdomed) return tip(LocaleKey::CrazyTrain_refreshFirst);
  if (isActived) return tip(LocaleKey::CrazyTrain_hasBeenActive);
  if (Data::CrazyTrainingLog()->activeTimes >= Config::Constants().CrazyTrainingActiveTimes) {
    return tip(LocaleKey::CrazyTrain_activeTimesLimit);
  }
  SendActive();
}

void PointAwardView::SendRandom() {
  // The next draw that arrives rolls.
  hasSendRandom = true;
  // The result is not handled here: the numbers come with the changed training log, which leads to
  // RefreshRandom. The last callback lowers the flag again; left up, it would make a later,
  // unrelated refresh roll.
  HandleProcess<proto::CommonResp>(
      MsgId::ID_REFRESH_CRAZY_TRAINING, proto::RefreshCrazyTrainingReq{}, [] {},
      [this] { hasSendRandom = false; });
}

void PointAwardView::SendActive() {
  HandleProcess<proto::CommonResp>(MsgId::ID_ACTIVE_CRAZY_TRAINING, proto::ActiveCrazyTrainingReq{},
                                   [] {});
}

void PointAwardView::RefreshRandom() {
  const auto& log = *Data::CrazyTrainingLog();
  const auto& constants = Config::Constants();
  // The log may belong to another event, in which case its draw and activation counts do not apply
  // to this one.
  const bool mine = log.eventId == event_.eventId;
  isRamdomed = mine && log.refreshTimes != 0;
  isActived = GameUtils::NowUTC() < log.activeEndTime;
  // A running effect implies a draw, so the rates are shown even if the counts alone would not say
  // so.
  if (isActived) isRamdomed = true;
  // With a limit of 2 and 2 activations used, 2 - 2 = 0 is below 1, so the event is over, but only
  // once the last effect has run out.
  isOver = mine && constants.CrazyTrainingActiveTimes - log.activeTimes < 1 && !isActived;
  if (isOver) isRamdomed = true;
  UI->isActive.Select(isActived);
  UI->hasRandom.Select(isRamdomed);
  UI->isOver.Select(isOver);
  // Without a draw there are no rates to show, and the labels further down are left untouched.
  if (!isRamdomed) {
    UI->resRate.SetNum(std::string("?"));
    UI->decRate.SetNum(std::string("?"));
    return;
  }
  // Rolls once for a draw asked for on this page, then clears the flag. Other refreshes, such as
  // the first one from BeforeData, set the numbers directly unless a draw is pending.
  if (hasSendRandom) {
    UI->resRate.RandomToNum(log.resourceRatio);
    UI->decRate.RandomToNum(static_cast<float>(log.timeDiscount));
    hasSendRandom = false;
  } else {
    UI->resRate.SetNum(log.resourceRatio);
    UI->decRate.SetNum(static_cast<float>(log.timeDiscount));
  }
  // TimeProgress counts down to this end time. The remaining draws and activations below are
  // written only while no effect is running.
  if (isActived) {
    endTime = log.activeEndTime;
    return;
  }
  endTime = 0;
  // A use count above the limit is shown as 0: with a limit of 3 and 4 used, -1 becomes 0, in the
  // red that also marks an exact 0.
  const int refreshes = constants.CrazyTrainingRefreshTimes - log.refreshTimes;
  UI->rankTimesLabel.SetText(
      Format(refreshes > 0 ? "{0}" : "[color=#df2500]{0}[/color]", std::max(0, refreshes)));
  const int activations = constants.CrazyTrainingActiveTimes - log.activeTimes;
  UI->activeTimesLabel.SetText(UIUitls::OfLimit(
      Format(activations > 0 ? "{0}" : "[color=#df2500]{0}[/color]", std::max(0, activations)),
      ToText(constants.CrazyTrainingActiveTimes)));
  UI->randomBtn.GetChild("label").SetText(
      GameUtils::FormatThousandNumber(constants.CrazyTrainingRefreshDiamond));
  UI->activeTip.SetText(LocaleText(LocaleKey::CrazyTrain_activeTip));
}

void PointAwardView::Update() {
  if (isRunningRes) UI->resRate.UpdateNum();
  if (isRunningDec) UI->decRate.UpdateNum();
}

void PointAwardView::TimeProgress() {
  if (!isActived) return;
  const int left = endTime - GameUtils::NowUTC();
  if (left > 0) {
    UI->crazyTimeLeft.SetText(GameUtils::FormatLeftTime(left));
  } else {
    // Once the time is up, RefreshRandom finds the end time no longer ahead of now and clears
    // isActived, so the page changes without waiting for new data.
    RefreshRandom();
  }
}

void PointAwardView::UpdateEventPoint() {
  if (!event_.UpdateEventPoint()) return;
  // The score labels and the bar are updated only in this layout; the reward list below is
  // refreshed in both.
  if (UI->uiType.Is("topBlock")) {
    const auto points = ActivityCommon::ConvertToPointList(event_.pointAwardList);
    // Finds the first point value above the score, which is the nearest one as long as the list
    // ascends. With 10, 50, 100 and a score of 50, the target is 100 and 50 are missing. At 100
    // nothing is found, the target is 0, and the clamp turns -100 into 0.
    const auto next =
        std::ranges::find_if(points, [this](int point) { return point > event_.eventCurrPoint; });
    const int target = next == points.end() ? 0 : *next;
    UIUitls::Set(UI->curScoreLabel, event_.eventCurrPoint);
    UIUitls::Set(UI->needScoreLabel, std::max(0, target - event_.eventCurrPoint));
    // The bar is built at the first refresh and only updated afterwards.
    if (!UI->scorePb.initComplete) {
      UI->scorePb.InitWithPoints(event_.eventCurrPoint, points, true);
    } else {
      UI->scorePb.UpdatePoint(event_.eventCurrPoint, points);
    }
  }
  UI->rewardList.SetNumItems(event_.pointAwardList.size());
}

void PointAwardView::UpdateEventData() {
  if (!event_.UpdateEventData(UI->state)) return CloseMySelf();
  // Brings the countdown up to date at once; it does nothing unless an effect is active.
  TimeProgress();
}

std::vector<DataType> PointAwardView::DataInterests() const {
  // These are the three types HandleDataChange below answers to; a new branch there needs its type
  // listed here.
  return {DataType::COMMON_EVENTS, DataType::USER_POINT_EVENTS, DataType::CRAZY_TRAINING_LOG};
}

void PointAwardView::HandleDataChange(DataType type) {
  if (type == DataType::COMMON_EVENTS)
    RegisterDataHandler({this, &PointAwardView::UpdateEventData});
  if (type == DataType::USER_POINT_EVENTS) {
    RegisterDataHandler({this, &PointAwardView::UpdateEventPoint});
  }
  if (type == DataType::CRAZY_TRAINING_LOG) {
    RegisterDataHandler({this, &PointAwardView::RefreshRandom});
  }
}

// The special point event's page.

void PointSpecialAwardView::BeforeData() {
  event_.Read(ReadArgs<EventArgs>());
  const auto& row = *event_.cfgEvent;
  UI->activityNameLabel.SetText(row.Title);
  UI->state.Select(event_.commonEvent && event_.commonEvent->state == STATE_END ? "end" : "start");
  UI->detailButton.SetVisible(!row.Detail.empty());
  UI->rankButton.SetVisible(event_.commonEvent && !event_.commonEvent->rankAward.empty());
  // The top block is filled once here from the ids; later changes of the event reach it through
  // SetCommonEvent in UpdateEventData.
  UI->topContent.Init(event_.eid, event_.eventId, "description");
  rewardWidth_ =
      ShowRuleColumn(this, UI->showRule, UI->originList, UI->rewardList, event_.Categories());
  UI->rewardList.SetScrollItemToViewOnClick(false);
  UI->rewardList.SetRenderer<UIScoreRewardItem>(this, [this](int index, UIScoreRewardItem& item) {
    // Unlike the first page, the rows here always take the form used with the top image and carry
    // no plus type.
    item.InitWithAward(*event_.pointAwardList.at(index), *event_.cfgEvent, true,
                       event_.eventCurrPoint, rewardWidth_, std::nullopt);
  });
  if (event_.castlePointListDict) UpdateEventPoint();
}

void PointSpecialAwardView::Handle() {
  UI->rankButton.onClick.Set(
      this, [this] { event_.OpenRank(ViewParam, UI->state.Is("end"), /*lordRankFirst=*/false); });
  UI->detailButton.onClick.Set(this,
                               [this] { PlainPopup(event_.cfgEvent->Detail, UI->detailButton); });
}

void PointSpecialAwardView::UpdateEventPoint() {
  // Taken before the refresh, which overwrites the list with the rows in the table's order.
  const auto order = event_.pointAwardList;
  if (!event_.UpdateEventPoint()) return;
  if (!initAward) {
    // What is still to reach comes first; later points keep the order.
    std::ranges::stable_sort(event_.pointAwardList, [this](const auto& a, const auto& b) {
      const bool aLeft = event_.eventCurrPoint < a->Point;
      const bool bLeft = event_.eventCurrPoint < b->Point;
      // With points 10, 50, 100 and a score of 50, only 100 is still to reach, since an equal
      // score counts as reached. The rows become 100, 10, 50, each group ascending.
      if (aLeft != bLeft) return aLeft;
      return a->Point < b->Point;
    });
    initAward = true;
  } else {
    // A reward reached while the page is open keeps its place; only the score its row is drawn
    // with changes.
    event_.pointAwardList = order;
  }
  UI->rewardList.SetNumItems(event_.pointAwardList.size());
}

void PointSpecialAwardView::UpdateEventData() {
  // Returns before the top block is touched, so SetCommonEvent below never gets a missing event.
  if (!event_.UpdateEventData(UI->state)) return CloseMySelf();
  UI->topContent.SetCommonEvent(event_.commonEvent);
  TimeProgress();
}

std::vector<DataType> PointSpecialAwardView::DataInterests() const {
  // The training log is absent because this page has no draw.
  return {DataType::COMMON_EVENTS, DataType::USER_POINT_EVENTS};
}

void PointSpecialAwardView::HandleDataChange(DataType type) {
  if (type == DataType::COMMON_EVENTS) {
    RegisterDataHandler({this, &PointSpecialAwardView::UpdateEventData});
  }
  if (type == DataType::USER_POINT_EVENTS) {
    RegisterDataHandler({this, &PointSpecialAwardView::UpdateEventPoint});
  }
}

}  // namespace torvane::activity
