/*
 * Draws the daily task board from the local store: the task list joins the day's rotating target
 * to the event's own rows, and the chest track turns the points record into chest positions and a
 * mask width. BeforeData settles the event id and its running instance first, since the later
 * lookups are keyed by them. Data pushes and a change of day then lead to UpdateEvent, which
 * redraws both halves. A tap on claim only sends a command; once the server agrees, OnTaskClaimed
 * finds the row by its award id, and that row gives the page the spot its points fly from.
 */
#include "activity/activeness_view.h"

#include <algorithm>
#include <cmath>

#include "activity/event_top_content.h"
#include "activity/param_keys.h"
#include "activity/target_view.h"
#include "base/format.h"
#include "base/text.h"
#include "config/tables/items.h"
#include "config/tables/quests.h"
#include "core/controller_manager.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "ui/bubbles.h"
#include "ui/tips.h"
#include "ui/ui_effect.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/reward_cell.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

constexpr int kMaxChests = 5;

// A record that is not current counts as missing, so callers get null and show zero points.
Ptr<proto::UserTargetChest> CurrentChest(int64_t eventId, std::string_view eid) {
  const auto record = Data::GetTargetChestById(eventId, eid);
  return record && IsCurrentRecord(record->recordDay) ? record : nullptr;
}

// If several events share the eid, the last one in the store wins; 0 means that none was found.
int64_t DailyQuestInstance(std::string_view eid) {
  int64_t id = 0;
  for (const auto& event : Data::CommonEvents()) {
    if (event->eid == eid) id = event->id;
  }
  return id;
}

}  // namespace

int64_t ServerDayNumber() {
  // Dividing by 1000 puts the offset on the scale of NowUTC, and 86400 is the seconds in a day.
  // With NowUTC at 86000 and an offset of 3600000, the sum is 89600 and the day is 1, while plain
  // UTC is still on day 0.
  const int64_t offset = std::lround(GameUtils::UserUtcOffset() / 1000.0);
  return (GameUtils::NowUTC() + offset) / 86400;
}

std::vector<CustomTargetAward> ActivenessTasks(std::string_view eid, int64_t eventId, int64_t day) {
  std::vector<CustomTargetAward> tasks;
  const auto& daily = Config::DailyQuestTargetAwardList();
  // An empty table gives no special task, and the check also keeps the modulo below from dividing
  // by zero.
  if (!daily.empty()) {
    // The table repeats in a cycle: with 7 rows, day 20000 leaves a remainder of 1 and picks the
    // second row.
    const auto& row = daily[static_cast<size_t>(day % static_cast<int64_t>(daily.size()))];
    CustomTargetAward& task = tasks.emplace_back(-1, nullptr, row);
    // Each day's special target is logged under the same "-1", so the record's day must be checked
    // too, or an old claim would mark today's target as taken.
    task.isClaimed = std::ranges::any_of(Data::EventAwardLogs(), [&](const auto& log) {
      return log->eid == eid && log->eventId == eventId && log->awardId == "-1" &&
             IsCurrentRecord(log->recordDay);
    });
    if (task.isClaimed) {
      task.finishNumber = row->Number;
    } else {
      // Progress is stored by rule, and a record that is not current counts as 0. canClaim is set
      // in this branch alone, so a claimed target never offers its button again.
      const auto progress = Data::GetTargetEventById(eventId, eid, row->RuleId);
      task.finishNumber = progress && IsCurrentRecord(progress->recordDay) ? progress->number : 0;
      task.canClaim = task.finishNumber >= row->Number;
    }
  }
  auto rows = TargetAwards(eid, eventId);
  for (auto& row : rows) {
    // A claimed row shows a full count whatever its progress says, such as 5/5 for a target of 5.
    if (row.isClaimed) row.finishNumber = row.configAward->Number;
    tasks.push_back(std::move(row));
  }
  // The day's own target leads; TargetAwards has sorted the rest.
  return tasks;
}

float ActivenessBar::Spacing(int chests) {
  // A single chest would divide by zero below. Five chests would give 258 / 4 = 64 in whole
  // numbers, plus 84, which is the same 148.
  if (chests < 2 || chests > 4) return 148;
  // Two, three and four chests stand 594, 297 and 198 apart, so the first and last are 594 apart
  // in each case.
  return static_cast<float>((678 - 84 * chests) / (chests - 1) + 84);
}

float ActivenessBar::MaskWidth(const std::vector<int>& thresholds, int points, float full) {
  const int count = static_cast<int>(thresholds.size());
  if (count < 1) return 0;
  int reached = -1;
  for (int i = 0; i < count; ++i) {
    if (thresholds[i] <= points) reached = i;
  }
  // This must come before the interpolation, which reads the threshold after the reached one.
  if (reached == count - 1) return full;
  if (reached == -1) {
    return thresholds[0] > 0 ? static_cast<float>(points) * kFirstMiddle / thresholds[0] : 0;
  }
  // Interpolates between two chests. With thresholds 20, 40, 60 and 30 points, reached is 0 and
  // the width is (10 / 20 + 0) * 297 + 194 = 342.5. As thresholds rise, high is above low and the
  // divisor is positive.
  const float low = static_cast<float>(thresholds[reached]);
  const float high = static_cast<float>(thresholds[reached + 1]);
  return ((points - low) / (high - low) + reached) * Spacing(count) + kFirstMiddle;
}

// A task.

void UIActiveTaskItem::InitData(int64_t instance, const std::string& event,
                                const CustomTargetAward* award) {
  eid = event;
  eventId = instance;
  if (!award || (!award->configAward && !award->dailyQuestTargetAward)) return;
  awardId = std::to_string(award->ruleIndex);
  // The two kinds of row are copied into the same fields, which the button callbacks read later
  // without needing the award. If both are present, the daily row wins.
  if (const auto& row = award->configAward) {
    RuleId = row->RuleId;
    Number = row->Number;
    ThingIds = row->ThingIds;
    Numbers = row->Numbers;
    GotoUI = row->GotoUI;
  }
  if (const auto& row = award->dailyQuestTargetAward) {
    RuleId = row->RuleId;
    Number = row->Number;
    ThingIds = row->ThingIds;
    Numbers = row->Numbers;
    GotoUI = row->GotoUI;
  }
  isNormal.Select(award->isNormal);
  typeIcon.InitWithTargetRules(RuleId);
  const auto rule = Config::EventTargetRuleHash()[RuleId];
  std::string name = rule->Title.empty() ? ""
                                         : CountedText(rule->Title, Number,
                                                       GameUtils::FormatThousandNumber(Number));
  // The title and its count make one sentence, which the event's design keeps in one order in
  // every language.
  name += Format("([color=#10aa00]{0}[/color]/{1})",
                 GameUtils::FormatThousandNumber(award->finishNumber),
                 GameUtils::FormatThousandNumber(Number));
  if (!award->isNormal) name = LocaleText(LocaleKey::DailyQuest_SpecialTip) + name;
  nameLabel.SetText(name);
  // The order matters: claimed beats claimable, and claimable beats a jump. A task with none of
  // these shows the claim button greyed, so the claimable case must enable it again in case this
  // item was drawn that way before.
  if (award->isClaimed) {
    state.Select("finish");
  } else if (award->canClaim) {
    state.Select("claim");
    claimButton.SetTouchable(true);
    claimButton.SetGrayed(false);
  } else if (award->canJump) {
    state.Select("goto");
  } else {
    state.Select("claim");
    claimButton.SetTouchable(false);
    claimButton.SetGrayed(true);
  }
  rewardList.Show<UICommonReward>(
      this,
      ThingIds.empty() ? std::vector<std::pair<std::string, int>>{} : RewardMap(ThingIds, Numbers),
      [](UICommonReward& cell, const auto& thing) {
        cell.InitWithData(thing.first, thing.second, false,
                          {STYLE::BORDER_BOTTOM, STYLE::NO_BORDER_BOTTOM});
        cell.SetTitleStyle(TITLE_STYLE::STYLE_WHITE);
        cell.SetTitleOffsetY(-17);
        ShowThingInfoOnTap(cell, thing.first);
      });
  claimButton.onClick.Set(this, &UIActiveTaskItem::OnClaim);
  gotoButton.onClick.Set(this, [this] { ActivityCommon::HandleItemJump(GotoUI); });
}

void UIActiveTaskItem::OnClaim() {
  SendCommand(CommandType::GET_EVENT_AWARD,
              {{kEid, eid}, {kEventId, eventId}, {kAwardId, awardId}});
}

// Goes through root coordinates because the reward list and the page have different local ones.
// Nothing flies if the board is no longer the current view.
void UIActiveTaskItem::FlyPoints() {
  if (const auto page = GetCurrentView<ActivenessTaskView>(); page && page->IsViewAvailable()) {
    const Vector2 start = page->GetUI().RootToLocal(rewardList.LocalToRoot({10, 10}));
    page->FlyPoint(start.x, start.y);
  }
}

// A chest.

UIActivenessChest::UIActivenessChest(const toolkit::Blueprint& blueprint)
    : UIRewardChest(blueprint) {
  wrapper.scale = Vector3(92);
  wrapper.position = Vector3(36, -36, 1000);
}

void UIActivenessChest::ShowCount(int target) {
  processLabel.SetText(GameUtils::FormatThousandNumber(target));
}

// Init asks for indexes 0 to 4, so the component needs children chest0 to chest4 even when fewer
// are shown.
UIActivenessChest& UIActivenessChestProgress::Chest(int index) const {
  return Child("chest" + std::to_string(index)).operator UIActivenessChest&();
}

void UIActivenessChestProgress::Init(int64_t eventId, const std::string& eid,
                                     const Ptr<proto::UserTargetChest>& record) {
  const auto& rows = Config::EventTargetChestAwardHashList()[eid];
  const int count = static_cast<int>(rows.size());
  const int points = record && IsCurrentRecord(record->recordDay) ? record->finishNumber : 0;
  const float spacing = ActivenessBar::Spacing(count);
  std::vector<int> thresholds;
  for (const auto& row : rows) thresholds.push_back(row->FinishNumber);
  for (int i = 0; i < kMaxChests; ++i) {
    auto& chest = Chest(i);
    chest.SetVisible(i < count);
    if (i >= count) continue;
    // Three chests land at x 152, 449 and 746.
    chest.SetX(ActivenessBar::kFirstX + i * spacing);
    chest.InitData(eventId, eid, i, record);
  }
  barMask.SetWidth(ActivenessBar::MaskWidth(thresholds, points, progressBar.Width()));
}

// The page.

void ActivenessTaskView::BeforeData() {
  eid = Config::EventIds().DailyQuestId;
  eventId = DailyQuestInstance(eid);
  // Set before TimeProgress runs below, which would otherwise take the first draw for a change of
  // day and refresh again.
  day_ = GameUtils::TodayUTC();
  UI->taskList.SetScrollItemToViewOnClick(false);
  // The renderer has to be in place before _initRewardInfomation sets the item count, and it reads
  // targetAwardList by index.
  UI->taskList.SetRenderer<UIActiveTaskItem>(this, [this](int index, UIActiveTaskItem& row) {
    row.InitData(eventId, eid, &targetAwardList.at(index));
  });
  _cfgEvent = Config::EventHash()[eid];
  UI->detailButton.SetVisible(!_cfgEvent->Detail.empty());
  UI->detailButton.onClick.Set(this, [this] { PlainPopup(_cfgEvent->Detail, UI->detailButton); });
  UI->pointIcon.SetIcon(
      UIUitls::IconPath("Goods", Config::GoodsHash()[Config::GoodsIds().DailyQuestPointId]->Icon));
  _setChestInfos();
  _initRewardInfomation();
  TimeProgress();
}

void ActivenessTaskView::_setChestInfos() {
  const auto record = CurrentChest(eventId, eid);
  UIUitls::Set(UI->pointLabel, record ? record->finishNumber : 0);
  UI->activeProgress.Init(eventId, eid, record);
}

void ActivenessTaskView::_initRewardInfomation() {
  // The list is replaced before its count is set, so that rows are drawn from the new tasks.
  targetAwardList = ActivenessTasks(eid, eventId, ServerDayNumber());
  UI->taskList.SetNumItems(targetAwardList.size());
}

void ActivenessTaskView::UpdateEvent() {
  _setChestInfos();
  _initRewardInfomation();
}

void ActivenessTaskView::FlyPoint(float x, float y) {
  const Vector2 end = UI->RootToLocal(UI->pointIcon.LocalToRoot(UI->pointIcon.Size() * 0.5f));
  UIEffect::Inst().GetReward(Config::GoodsIds().DailyQuestPointId, *UI, {x, y}, end, &UI->pointIcon,
                             1, 0.7f);
}

// The points fly once the server has granted them, not before.
void ActivenessTaskView::OnTaskClaimed(const Params& sent) {
  const std::string awardId = sent.Get(kAwardId);
  for (auto* row : UI->taskList.Rows<UIActiveTaskItem>()) {
    if (row->awardId == awardId) return row->FlyPoints();
  }
}

void ActivenessTaskView::TimeProgress() {
  UI->timeLabel.SetText(GameUtils::FormatLeftTime(GameUtils::LeftTimeToTomorrow()));
  const std::string today = GameUtils::TodayUTC();
  if (today == day_) return;
  // Stored before the refresh, so each new day triggers it once.
  day_ = today;
  // A new day brings fresh tasks and the next target of the day.
  if (!_cfgEvent->DailyReset.empty()) UpdateEvent();
}

std::vector<DataType> ActivenessTaskView::DataInterests() const {
  // Chests feed the points and the bar, target events the counts, and award logs the claimed
  // marks; a change in any of them takes the same full redraw.
  return {DataType::USER_TARGET_CHESTS, DataType::USER_TARGET_EVENTS, DataType::EVENT_AWARD_LOGS};
}

void ActivenessTaskView::HandleDataChange(DataType /*type*/) {
  RegisterDataHandler({this, &ActivenessTaskView::UpdateEvent});
}

}  // namespace torvane::activity
