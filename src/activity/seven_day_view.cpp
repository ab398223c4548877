/*
 * Shows a seven-day event as day tabs, each with up to three categories of targets, a chest that
 * fills as targets are claimed, and a final reward. Opening the page loads the chest limit, the
 * tabs and the groups first; after that the chosen day and category select the rows from the
 * player's target awards. The claimed count, hasGetCount, is shared: the progress bar refreshes
 * it, and the chest's state and the final reward are judged from it, so the bar must be refreshed
 * before them. Taps send commands, and data changes bring the page up to date through UpdateEvent
 * or UpdateCommonEvent.
 */
#include "activity/seven_day_view.h"

#include <algorithm>
#include <set>

#include "activity/activity_view.h"
#include "activity/event_top_content.h"
#include "activity/param_keys.h"
#include "activity/target_view.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/user_records.h"
#include "rules/things.h"
#include "ui/bubbles.h"
#include "ui/get_thing.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::activity {
namespace {

constexpr const char* kTitleFormat = "[color=#ffffff,#ffda78]{0}[/color]";
// Must agree with the seven day tabs and three category tabs gathered in _initUIInfomation, since
// loops up to these limits index those lists.
constexpr int kDays = 7;
constexpr int kCategories = 3;

// Things of a pack in first-seen order, the counts of a repeated thing added to the first.
void AddThing(std::vector<std::pair<std::string, int>>& things, const std::string& id, int n) {
  const auto seen = std::ranges::find(things, id, &std::pair<std::string, int>::first);
  if (seen != things.end()) {
    // Two of A, one of B and three more of A end as A 5, B 1.
    seen->second += n;
  } else {
    things.emplace_back(id, n);
  }
}

// Empty when no pack is configured, so callers check before they read the first row.
config::Rows<config::TreasurePack> FinalPack() {
  const std::string& pack = Config::Constants().TrialOfKingdoms100PercentPack;
  if (IsBlank(pack)) return {};
  return Config::TreasurePackHashList()[pack].Array;
}

}  // namespace

// Days count from 1: one second after the start is day 1, 86399 seconds still day 1, and 86400
// seconds day 2. At or before the start the result is zero or negative, which leaves each day tab
// locked.
int SevenDayNumber(int64_t startTime, int64_t now) {
  const int64_t elapsed = now - startTime;
  return static_cast<int>(elapsed >= 1 ? elapsed / 86400 + 1 : elapsed);
}

// A row.

void UISevenDayRewardItem::InitData(int64_t instance, const std::string& event,
                                    const CustomTargetAward& award) {
  eid = event;
  eventId = instance;
  // The rule index, as text, names the award in the claim command.
  awardId = std::to_string(award.ruleIndex);
  const auto& row = *award.configAward;
  const std::string required =
      "[size=20][color=#3D43C1]" + GameUtils::FormatThousandNumber(row.Number) + "[/color][/size]";
  const auto rule = Config::EventTargetRuleHash()[row.RuleId];
  targetLabel.SetText(rule->Title.empty() ? "" : CountedText(rule->Title, row.Number, required));
  if (award.isClaimed) {
    state.Select("claimed");
    currentLabel.SetText("");
  } else {
    const int64_t done = ActivityCommon::GetSpecialNowNumber(row, award.finishNumber);
    currentLabel.SetText(TargetProgressText(done, row.Number, award.canClaim));
    // An award not yet claimable shows the jump button if it has somewhere to go. Otherwise it
    // shows the claim button, greyed and untouchable until the target is met.
    state.Select(!award.canClaim && award.canJump ? "goto" : "claim");
    claimButton.SetTouchable(award.canClaim);
    claimButton.SetGrayed(!award.canClaim);
  }
  rewardList.Show<UIEventRewardCell>(
      this, RewardMap(row.ThingIds, row.Numbers), [](UIEventRewardCell& cell, const auto& thing) {
        cell.InitData(thing.first, RewardCount(thing.first, thing.second, false),
                      IsResource(thing.first));
      });
  claimButton.onClick.Set(this, [this] {
    SendCommand(CommandType::GET_EVENT_AWARD,
                {{kEid, eid}, {kEventId, eventId}, {kAwardId, awardId}});
  });
  // The target of the jump is copied as a string, so the handler does not hold on to the
  // configured row.
  gotoButton.onClick.Set(
      this, [goTo = std::string(row.GotoUI)] { ActivityCommon::HandleItemJump(goTo); });
}

// The chest's pop-up.

void UISevenDayRewardPop::Init(const config::EventTargetChestAward& chest) {
  descLabel.SetText(CountText(LocaleKey::SevenDay_boxTip, chest.FinishNumber));
  maybeDescLabel.SetText(LocaleText(LocaleKey::SevenDay_maybeBoxTip, chest.FinishNumber));
  std::vector<std::pair<std::string, int>> sure;
  std::vector<std::pair<std::string, int>> maybe;
  if (!IsBlank(chest.AwardPack)) {
    for (const auto& row : Config::TreasurePackHashList()[chest.AwardPack]) {
      if (IsBlank(row->ThingId)) continue;
      // A probability of 0 marks a thing as certain here, not as impossible; other values put it
      // in the list of possible things. The two lists are merged separately, so a thing may appear
      // in both.
      AddThing(row->Probability == 0 ? sure : maybe, row->ThingId, row->Number);
    }
  }
  const auto fill = [](UIChestRewardItem& line, const auto& thing) {
    line.InitData(thing.first, thing.second);
  };
  rewardList.Show<UIChestRewardItem>(this, sure, fill);
  maybeRewardList.Show<UIChestRewardItem>(this, maybe, fill);
  descLabel.SetVisible(!sure.empty());
  rewardList.SetVisible(!sure.empty());
  // A chest that holds nothing by chance does not say that it may hold more.
  maybeDescLabel.SetVisible(!maybe.empty());
  maybeRewardList.SetVisible(!maybe.empty());
}

// The page.

void SevenDayActivityView::BeforeData() {
  const auto args = ReadArgs<Args>();
  eventId = args.eventId;
  eid = args.eid;
  _initAwardState = args.claimAward;
  _commonEvnet = Data::GetCommonEventById(eventId, eid);
  UI->rewardList.SetScrollItemToViewOnClick(false);
  UI->rewardList.SetRenderer<UISevenDayRewardItem>(
      this, [this](int index, UISevenDayRewardItem& row) {
        row.InitData(eventId, eid, targetAwardList.at(index));
      });
  // The order matters. The chest limit and the day groups must be there before the rows and the
  // bar are built, and the bar sets hasGetCount, which SetCommonEvent needs to tell a chest that
  // can be opened from a failed one.
  _initProgressBar();
  _initUIInfomation();
  RefreshByDay();
  _initRewardInfomation();
  SetCommonEvent(_commonEvnet);
  RefreshRedDot();
  // A new day changes both the category names and the rows, while a new category changes the rows
  // alone.
  UI->dayTab.onChanged.Set(this, [this] {
    RefreshByDay();
    _initRewardInfomation();
  });
  UI->cateTab.onChanged.Set(this, &SevenDayActivityView::_initRewardInfomation);
  UI->getChest.onClick.Set(this, &SevenDayActivityView::OnChest);
  UI->finalHeroButton.onClick.Set(this, &SevenDayActivityView::OnFinalHero);
  UI->detailButton.onClick.Set(this, [this] { PlainPopup(_cfgEvent->Detail, UI->detailButton); });
}

void SevenDayActivityView::SetData() {
  CanGetFinalReward();
  FinalHeroEffect(canGetFinalHero);
}

void SevenDayActivityView::_initProgressBar() {
  const auto& chests = Config::EventTargetChestAwardHashList()[eid];
  // Without a configured chest, chestCfg stays empty and maxGetCount keeps its value; OnChest
  // checks chestCfg before it shows the contents. Just the first chest row is used, which fits the
  // award index 0 sent by OnChest.
  if (chests.empty()) return;
  chestCfg = chests[0];
  maxGetCount = chestCfg->FinishNumber;
}

void SevenDayActivityView::_initUIInfomation() {
  dayList = {&UI->dayTab1, &UI->dayTab2, &UI->dayTab3, &UI->dayTab4,
             &UI->dayTab5, &UI->dayTab6, &UI->dayTab7};
  cateList = {&UI->cateTab1, &UI->cateTab2, &UI->cateTab3};
  // Without an instance the start is taken as now, so the day number comes out as 0 when both
  // clock reads fall in the same second.
  const int64_t start = _commonEvnet ? _commonEvnet->startTime : GameUtils::NowUTC();
  nowday = SevenDayNumber(start, GameUtils::NowUTC());
  for (int i = 0; i < kDays; ++i) {
    dayList[i]->SetText(LocaleText(LocaleKey::SevenDay_day, i + 1));
    // The tab index starts at 0 and nowday at 1. On day 3 the tabs 0, 1 and 2 are open and 3 to 6
    // are locked.
    dayList[i]->isLock.Select(i >= nowday);
    dayList[i]->SetIcon(i >= nowday ? "lock" : "");
    dayList[i]->SetTouchable(i < nowday);
  }
  // Emptied first, so that a second run would not list each group twice.
  for (auto& day : etgDayList) day.clear();
  for (const auto& group : Config::EventTargetGroupHashList()[eid]) {
    // OpenDay counts from 0 and is used as an array index, so a group outside 0 to 6 is left out.
    if (group->OpenDay >= 0 && group->OpenDay < kDays) etgDayList[group->OpenDay].push_back(group);
  }
  if (_commonEvnet) {
    // The printed span is 300 seconds shorter at each end: a start at 00:00 reads as 00:05, and an
    // end at 00:00 as 23:55 of the day before. The countdown itself uses the true end.
    UI->timeLabel.SetText(GameUtils::FormatDateTimeCh(_commonEvnet->startTime + 300) + " - " +
                          GameUtils::FormatDateTimeCh(_commonEvnet->endTime - 300));
  }
  _cfgEvent = Config::EventHash()[eid];
  UI->titleLabel.SetText(Format(kTitleFormat, _cfgEvent->Title));
  UI->background.SetIcon(UIUitls::LoadJpg("activity/inside", _cfgEvent->InnerImage));
  UI->detailButton.SetVisible(!_cfgEvent->Detail.empty());
}

void SevenDayActivityView::RefreshByDay() {
  // The clamp keeps the array index valid even if the tab control reports no selection or one
  // beyond the last day.
  const int day = std::clamp(UI->dayTab.SelectedIndex(), 0, kDays - 1);
  for (int c = 0; c < kCategories; ++c) {
    const auto& groups = etgDayList[day];
    // A day with two groups leaves the third tab's text empty.
    cateList[c]->SetText(c < static_cast<int>(groups.size()) ? groups[c]->CategoryName : "");
  }
  // The dots on the category tabs belong to the selected day, so they change with it.
  RefreshRedDot();
}

// Rebuilds the rows for the selected day and category by keeping the player's awards whose rule is
// named in the group's RuleIds. A category without a group gives an empty list. The bar and the
// final reward are refreshed here too, so callers need not do it.
void SevenDayActivityView::_initRewardInfomation() {
  targetAwardList.clear();
  const int day = std::clamp(UI->dayTab.SelectedIndex(), 0, kDays - 1);
  const int category = std::clamp(UI->cateTab.SelectedIndex(), 0, kCategories - 1);
  if (category < static_cast<int>(etgDayList[day].size())) {
    const auto rules = CommaList(etgDayList[day][category]->RuleIds);
    for (auto& award : ActivityCommon::GetCustomTargetAwardList(eid, eventId)) {
      if (std::ranges::count(rules, award.configAward->RuleId) > 0) {
        targetAwardList.push_back(std::move(award));
      }
    }
  }
  // Awards that rank equal keep the order in which they were listed.
  std::ranges::stable_sort(targetAwardList, TargetAwardBefore);
  // The count is set after the list is complete and sorted, because the renderer reads
  // targetAwardList by index.
  UI->rewardList.SetNumItems(targetAwardList.size());
  refreshProgressBar();
  CanGetFinalReward();
  FinalHeroEffect(canGetFinalHero);
}

void SevenDayActivityView::refreshProgressBar() {
  const auto chest = Data::GetTargetChestById(eventId, eid);
  hasGetCount = chest ? chest->finishNumber : 0;
  // The count is capped for display. With a limit of 20, a count of 5 fills a quarter of the bar,
  // and 25 fills it whole and reads as 20.
  const int reached = std::min(hasGetCount, maxGetCount);
  // The check avoids a division by zero when no chest limit is known; the bar is then hidden.
  const float width = maxGetCount > 0 ? maxPbBarWidth * reached / maxGetCount : 0;
  UI->pbBar.SetWidth(width);
  UI->pbBar.SetVisible(width > 0);
  const std::string done = std::to_string(reached);
  const std::string needed = std::to_string(maxGetCount);
  UI->processLabel.SetText(": " + UIUitls::OfLimit(done, needed));  // right after its title
  UI->baoxiangTxt.SetText(LocaleText(LocaleKey::SevenDay_hasGet));
  UI->countLabel.SetText(hasGetCount < 1 ? "" : "x" + done);
}

// Sets the chest's look and endTime from the event's state. While the event is upcoming or running
// the chest cannot be opened. Once it has ended, a claimed chest is open, a count of at least 1
// makes it ready, and no count at all means failed. Full progress is not needed for it.
void SevenDayActivityView::SetCommonEvent(const Ptr<proto::CommonEvent>& instance) {
  using enum proto::CommonEvent::EventState;
  if (!instance) {
    endTime = 0;
    UI->boxType.Select("fail");
    return;
  }
  switch (instance->state) {
    case STATE_UPCOMING:
      UI->boxType.Select("cantopen");
      endTime = instance->endTime;
      break;
    case STATE_START:
      UI->boxType.Select("cantopen");
      endTime = instance->endTime;
      // Fills the label now, without waiting for the next progress call.
      WriteChestTime();
      break;
    case STATE_END:
      if (ActivityCommon::IsClaimedBoxSevenDay(eid, eventId)) {
        UI->boxType.Select("opened");
      } else {
        UI->boxType.Select(hasGetCount < 1 ? "fail" : "canopen");
      }
      // Zero stops TimeProgress from writing a countdown.
      endTime = 0;
      break;
    default:
      break;
  }
}

void SevenDayActivityView::WriteChestTime() {
  const int left = endTime - GameUtils::NowUTC();
  UI->chestTimeLabel.SetText(
      LocaleText(LocaleKey::SevenDay_leftTime, GameUtils::ShortFormatLeftTime(left)));
}

void SevenDayActivityView::TimeProgress() {
  if (endTime >= 1 && endTime - GameUtils::NowUTC() >= 0) WriteChestTime();
}

void SevenDayActivityView::RefreshRedDot() {
  // The claimable rules are gathered once, so that each tab can be tested against the set without
  // going through the awards again.
  std::set<std::string> rules;
  for (const auto& award : ActivityCommon::GetCustomTargetAwardList(eid, eventId)) {
    if (award.canClaim) rules.insert(award.configAward->RuleId);
  }
  const auto marked = [&](int day, int category) {
    // A day may have fewer groups than there are category tabs, and a missing group has no dot.
    if (category >= static_cast<int>(etgDayList[day].size())) return false;
    return std::ranges::any_of(CommaList(etgDayList[day][category]->RuleIds),
                               [&](const std::string& rule) { return rules.contains(rule); });
  };
  // The size checks make the method harmless when the tab lists have not been filled yet.
  for (int d = 0; d < kDays && d < static_cast<int>(dayList.size()); ++d) {
    const bool any = marked(d, 0) || marked(d, 1) || marked(d, 2);
    // A day still locked gets no dot even if one of its rules can be claimed, since its tab cannot
    // be opened.
    dayList[d]->redState.Select(any && d < nowday ? "show" : "hide");
  }
  const int day = std::clamp(UI->dayTab.SelectedIndex(), 0, kDays - 1);
  for (int c = 0; c < kCategories && c < static_cast<int>(cateList.size()); ++c) {
    cateList[c]->redState.Select(marked(day, c) ? "show" : "hide");
  }
}

// One tap has three outcomes, tried in this order: a claimed chest gives a tip, a chest with
// progress after the end is claimed, and in the other cases its contents are shown. The instance
// is looked up anew, so the choice rests on its present state.
void SevenDayActivityView::OnChest() {
  if (ActivityCommon::IsClaimedBoxSevenDay(eid, eventId)) {
    return PlainTips(LocaleText(LocaleKey::Common_rewardClaimed), TIPSICON::NORMAL);
  }
  const auto instance = Data::GetCommonEventById(eventId, eid);
  if (hasGetCount > 0 && instance && instance->state == proto::CommonEvent::EventState::STATE_END) {
    SendCommand(CommandType::GET_TARGET_CHEST_AWARD,
                {{kEid, eid}, {kEventId, eventId}, {kAwardIndex, 0}});
    return;
  }
  if (!chestCfg) return;
  auto& pop = toolkit::Create<UISevenDayRewardPop>(this);
  pop.Init(*chestCfg);
  PopupV(pop, UI->boxImg);
}

// The final reward needs four things at once: a known instance, its end time passed, the count at
// its limit and the reward not yet taken. With a limit of 20, 19 is not enough, unlike the chest,
// for which 1 will do. A missing first log counts as not taken.
void SevenDayActivityView::CanGetFinalReward() {
  const bool taken = Data::UserFirstLog() && Data::UserFirstLog()->trailOfKingdoms;
  LogDebug("the final reward of {0}, taken: {1}", eid, taken);
  const auto instance = Data::GetCommonEventById(eventId, eid);
  canGetFinalHero =
      instance && GameUtils::NowUTC() >= instance->endTime && hasGetCount >= maxGetCount && !taken;
}

void SevenDayActivityView::FinalHeroEffect(bool show) {
  // This runs on each refresh, so the previous effect is disposed of before a new one is made;
  // otherwise they would pile up on the holder.
  if (finalEffect_) finalEffect_->Dispose();
  // As large as its holder, round the holder's middle; the holder's origin is its top left.
  const float size = UI->finalHeroEffect.Width();
  finalEffect_ = VorleManager::AddVorle2UI(UI->finalHeroEffect, "Vorles/WheelRareItem",
                                           Vector3(size), Vector3(size / 2, -size / 2, 0));
  UI->finalHeroEffect.SetVisible(show);
  const auto pack = FinalPack();
  const std::string& finalId = Config::EventIds().TrialOfKingdomsId;
  // The button belongs to one configured event and needs a first thing to show as its icon. In
  // other events both button and effect are hidden, whatever show asked for above.
  if (!pack.empty() && !IsBlank(finalId) && eid == finalId && !IsBlank(pack[0]->ThingId)) {
    UI->finalHeroButton.SetVisible(true);
    UI->finalHeroButton.thingIcon.InitWithTid(pack[0]->ThingId);
  } else {
    UI->finalHeroButton.SetVisible(false);
    UI->finalHeroEffect.SetVisible(false);
  }
}

void SevenDayActivityView::OnFinalHero() {
  if (canGetFinalHero) {
    // A second tap before the next check tells what the reward is instead of asking again.
    canGetFinalHero = false;
    SendCommand(CommandType::SEVENDAY_KINGDOMS, {{kEventId, eventId}, {kEid, eid}});
    return;
  }
  // When the reward cannot be claimed, the tap explains it instead: how many targets it takes, and
  // the name and number of the pack's first thing.
  const auto pack = FinalPack();
  if (pack.empty()) return;
  PlainPopup(LocaleText(LocaleKey::SevenDay_finalHero, maxGetCount,
                        UICommon::GetThingName(pack[0]->ThingId, true), pack[0]->Number),
             UI->finalHeroButton);
}

void SevenDayActivityView::GetKindomsReward() {
  auto& button = UI->finalHeroButton;
  // The reward display gets the middle of the button in root coordinates, half its size from its
  // own corner, along with its width and height.
  GetThing::Inst().GetReward(Config::Constants().TrialOfKingdoms100PercentPack,
                             button.LocalToRoot(button.Size() * 0.5f), button.Width(),
                             button.Height());
  // Checks again, so that the effect goes out once the player's record says the reward is taken.
  CanGetFinalReward();
  FinalHeroEffect(canGetFinalHero);
}

void SevenDayActivityView::UpdateEvent() {
  // Must come before SetCommonEvent below, since it refreshes hasGetCount, from which an ended
  // event's chest state is chosen.
  _initRewardInfomation();
  RefreshRedDot();
  // The chest follows its record too, not only the instance: taken targets fill it, and opening
  // it changes its state.
  SetCommonEvent(Data::GetCommonEventById(eventId, eid));
}

void SevenDayActivityView::UpdateCommonEvent() {
  _commonEvnet = Data::GetCommonEventById(eventId, eid);
  // The event can vanish while the page is open; the page then closes, whereas on opening a
  // missing instance is shown as a failed chest.
  if (!_commonEvnet) return CloseMySelf();
  SetCommonEvent(_commonEvnet);
}

void SevenDayActivityView::BeforeClose() {
  BaseView::BeforeClose();
  // Passes on the claimAward value the page was opened with, not a newly read one.
  RefreshListMarkOnClose(eid, eventId, _initAwardState);
}

std::vector<DataType> SevenDayActivityView::DataInterests() const {
  return TargetPageDataInterests();
}

void SevenDayActivityView::HandleDataChange(DataType type) {
  // A changed event affects the chest and its countdown alone. The other kinds of data in the
  // interests can change the targets, so they rebuild the rows and dots as well.
  if (type == DataType::COMMON_EVENTS) {
    RegisterDataHandler({this, &SevenDayActivityView::UpdateCommonEvent});
  } else {
    RegisterDataHandler({this, &SevenDayActivityView::UpdateEvent});
  }
}

}  // namespace torvane::activity
