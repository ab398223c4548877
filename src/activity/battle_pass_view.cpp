/*
 * Runs the battle pass page: a track of levels with free and badge awards, quests that give
 * points, and the purchase of the points missing to the next level. BuildLevelAwards and InitQuest
 * reshape the config rows; SetData draws the track from the player's pass record, and
 * RefreshQuestData draws the quests from the statistics. Cells reach the page through CurrentPage
 * when a claim is tapped, and the page starts the animation before the command goes out.
 * ProgressAnim turns Updatable off while the bar moves. _refreshTime counts the clocks down and
 * rebuilds the quests when the day turns or a quest opens.
 */
#include "activity/battle_pass_view.h"

#include <algorithm>

#include "activity/event_top_content.h"
#include "activity/param_keys.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/color.h"
#include "rules/activity_common.h"
#include "rules/battle_pass_rules.h"
#include "rules/lists.h"
#include "rules/shop_util.h"
#include "rules/things.h"
#include "toolkit/root.h"
#include "toolkit/scroll_pane.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/get_thing.h"
#include "ui/marks.h"
#include "ui/param_keys.h"
#include "ui/ui_effect.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::activity {
namespace {

constexpr int kDay = 86400;
constexpr float kPointFlySeconds = 0.5f;
constexpr float kNotBuyDescHeight = 208;
constexpr float kDescHeight = 256;
constexpr const char* kDiamondShine = "Vorles/WheelRareItemStencil";
constexpr Color kUnreachedResource = Color::Rgb(0x999999);

// None is a half that the level lacks. Unknown is a row with none of the three contents, for which
// neither the track nor the detail sets an icon or text.
enum class AwardKind { None, Diamond, Buff, Thing, Unknown };

// The order decides for a row that fills several columns: a diamond ratio of 1 or more wins over a
// buff, and a buff over a thing. A ratio below 1 counts as no ratio.
AwardKind _awardType(const Ptr<const config::BattlePassAward>& award) {
  if (!award) return AwardKind::None;
  if (award->DiamondReturnRatio.value_or(0) >= 1) return AwardKind::Diamond;
  if (!award->BuffId.empty()) return AwardKind::Buff;
  if (!award->ThingId.empty()) return AwardKind::Thing;
  return AwardKind::Unknown;
}

// The buff's type tells how to read the value: the two percent types go through FormatPercent,
// others are shown as written.
std::string _buffDesc(std::string_view buffId, std::string_view value) {
  const std::string& type = Config::UserBuffHash()[buffId]->Type;
  const bool percent = type == "percentBuff" || type == "percentDeBuff";
  return GameUtils::FormatPlus(percent ? GameUtils::FormatPercent(value) : std::string(value));
}

// Null means the player has no record for this rule yet, which the quest cells take as a count of
// 0.
Ptr<proto::BattlePassStatistic> StatisticOf(
    const std::map<std::string, Ptr<proto::BattlePassStatistic>>& statistics,
    const std::string& ruleId) {
  const auto found = statistics.find(ruleId);
  return found == statistics.end() ? nullptr : found->second;
}

// The cells hold no pointer to their page and ask for it at the moment of a tap. The result is
// null when another view is current or the page is no longer available. It is a plain pointer that
// does not keep the page alive, so use it at once and don't store it.
BattlePassView* CurrentPage() {
  const auto page = GetCurrentView<BattlePassView>();
  return page && page->IsViewAvailable() ? page.get() : nullptr;
}

// What both quest cells show: the name, the points, the count and its bar. Gives the count.
int FillQuest(const config::BattlePassQuest& quest, int count, toolkit::Text& questName,
              toolkit::Text& score, toolkit::ProgressBar& progress, toolkit::Text& progressValue) {
  const auto rule = Config::BattlePassQuestRuleHash()[quest.QuestRule];
  questName.SetText(
      Format(rule->Name, ActivityCommon::FormatQuestNumber(quest.Number, rule->NumberFormat)));
  score.SetText(Format("x{0}", quest.Point));
  // The display stops at the goal: a count of 25 for a quest of 20 shows 20 and a bar of 100, and
  // 7 of 20 gives 35. The count returned is the uncapped one. A goal of 0 gives an empty bar
  // instead of a division by zero.
  const int shown = std::min(count, quest.Number);
  progress.SetProgress(quest.Number == 0 ? 0 : shown * 100 / quest.Number, 100);
  progressValue.SetText(GameUtils::FormatPair(
      ActivityCommon::FormatQuestNumber(shown, rule->NumberFormat, true),
      ActivityCommon::FormatQuestNumber(quest.Number, rule->NumberFormat, true)));
  return count;
}

// Whether the quest's points can be claimed; its state says so either way. A quest of no number
// without a count has nothing to claim yet.
bool SelectQuestState(toolkit::Controller& status, const config::BattlePassQuest& quest, int count,
                      const Ptr<proto::BattlePassStatistic>& statistic) {
  // The second test matters for a goal of 0: a count of 0 is not below it, so without a statistic
  // the quest would pass as reached and there would be no award flag to read.
  if (count < quest.Number || !statistic) {
    status.Select("notreach");
    return false;
  }
  status.Select(statistic->award ? "complete" : "claim");
  return !statistic->award;
}

void ClaimPoints(toolkit::Widget& scoreLabel, toolkit::Controller& status,
                 const config::BattlePassQuest& quest, int64_t statisticId) {
  auto* page = CurrentPage();
  if (!page) return;
  // The flight, the bar and the complete state come before the command and don't wait for its
  // answer. Until new data is drawn they show what the claim is expected to give.
  page->FlyPointIcon(scoreLabel);
  page->ProgressAnim(quest.Point);
  status.Select("complete");
  SendCommand(CommandType::COLLECT_BATTLE_PASS_POINT, {{kStatisticId, statisticId}});
}

}  // namespace

// Merges the rows into one entry per point threshold, in rising order whatever the order of the
// rows. Rows of 100 free, 100 badge and 300 free become level 1 with NormalIndex 0 and
// SpecialIndex 1, and level 2 with NormalIndex 2. The indexes are positions in the config rows,
// not levels, because claims and the record's awards use those. Of two rows of one kind at the
// same threshold the later one stays.
std::vector<BattlePassLevelAward> BuildLevelAwards(
    const config::Rows<config::BattlePassAward>& rows) {
  std::vector<BattlePassLevelAward> levels;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const auto& row = rows[i];
    auto level = std::ranges::lower_bound(levels, row->Point, {}, &BattlePassLevelAward::Point);
    if (level == levels.end() || level->Point != row->Point) {
      // An insert can move the vector's storage, so the iterator it returns replaces the old one
      // before it is used below.
      level = levels.insert(level, BattlePassLevelAward{.Point = row->Point});
    }
    if (row->IsNeedPurchase == 1) {
      level->SpecialIndex = i;
      level->SpecialAward = row;
    } else {
      level->NormalIndex = i;
      level->NormalAward = row;
    }
  }
  return levels;
}

bool _containsAwards(std::string_view awards, int index) {
  // Compares whole entries, so index 2 is not found in "1,12" as a text search would have it.
  return std::ranges::count(CommaList(awards), std::to_string(index)) > 0;
}

// Gives the size of the step to the next level and the points made within it. With thresholds 100,
// 250 and 450: level 0 with 40 points gives 100 and 40; level 1 with 160 gives 150 and 60. At the
// last level the final step stays on show as full: 500 points give 200 and min(250, 200) = 200.
// With a single level reached the step is 0, and SetData then leaves the bar alone.
LevelPoints PointsInLevel(const std::vector<BattlePassLevelAward>& levels, int level, int point) {
  const int n = static_cast<int>(levels.size());
  if (n < 1) return {};
  const auto threshold = [&](int k) { return levels[k - 1].Point; };
  if (level <= 0) return {threshold(1), point};
  if (level < n) return {threshold(level + 1) - threshold(level), point - threshold(level)};
  const int k = std::max(n - 1, 1);
  const int need = threshold(n) - threshold(k);
  return {need, std::min(point - threshold(k), need)};
}

// A level row.

void UIBattleAwardItem::Init(int position, const BattlePassLevelAward& award,
                             const proto::BattlePass& record, int minDiamondLimit) {
  awardConfig = award;
  level = position + 1;
  levelText.SetText(GameUtils::FormatLevel(level));
  // A row can be drawn again with another level, so effects from its last use are switched off
  // first; FillHalf turns one on again for a diamond award.
  for (const auto& shine : {normalShine_, specialShine_}) {
    if (shine) shine->SetActive(false);
  }
  norUpFlag.SetVisible(false);
  normalThingId = FillHalf(award.NormalAward, normalIcon, normalNum, norUpFlag, normalHolder,
                           normalShine_, minDiamondLimit);
  // Just the missing half is decided here, as none. RefreshHalf skips a half without an award, so
  // that page stays, and it picks the page of a present half.
  normalStatus.Select(award.NormalAward ? normalStatus.SelectedPage() : "none");
  specialUpFlag.SetVisible(false);
  specialThingId = FillHalf(award.SpecialAward, specialIcon, specialNum, specialUpFlag,
                            specialHolder, specialShine_, minDiamondLimit);
  specialStatus.Select(award.SpecialAward ? specialStatus.SelectedPage() : "none");
  norClaimBtn.onClick.Set(this, [this](toolkit::EventContext& event) {
    // Stops the tap from reaching the row, whose own handler would select an award.
    event.StopPropagation();
    Claim(false);
  });
  specialClaimBtn.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    Claim(true);
  });
  // Must follow both FillHalf calls, because the locks and colours depend on the thing ids they
  // return.
  RefreshData(record);
}

// Draws one half of the row and returns the id that a claim later passes to CollectAward: a buff
// or thing id, the clip id for a diamond return, or an empty string for no award.
std::string UIBattleAwardItem::FillHalf(const Ptr<const config::BattlePassAward>& award,
                                        UIThingIcon& icon, toolkit::Text& num,
                                        toolkit::Widget& upFlag, toolkit::Holder& holder,
                                        Ref<engine::Node>& shine, int minDiamondLimit) {
  switch (_awardType(award)) {
    case AwardKind::None:
      return "";
    case AwardKind::Diamond:
      // The effect is one unit across, about its middle: it frames the icon's holder.
      if (!shine) {
        shine = VorleManager::AddVorle2UI(holder, kDiamondShine, Vector3(holder.Width()),
                                          {holder.Width() / 2, -holder.Height() / 2, 0});
      }
      if (shine) shine->SetActive(true);
      upFlag.SetVisible(award->DiamondStoreLimit.has_value() &&
                        *award->DiamondStoreLimit > minDiamondLimit);
      icon.InitWithDiamondStore();
      // The ratio can be read without a test here, since _awardType gives Diamond just for a value
      // of 1 or more.
      num.SetText(GameUtils::FormatPlus(
          GameUtils::FormatPercent(Format("{0}", *award->DiamondReturnRatio))));
      return std::string(UIRewardAniClipID::DiamondStoreReturn);
    case AwardKind::Buff:
      icon.InitWithBuff(award->BuffId);
      num.SetText(_buffDesc(award->BuffId, Format("{0}", award->BuffValue.value_or(0))));
      return award->BuffId;
    case AwardKind::Thing:
      icon.InitWithTid(award->ThingId);
      num.SetText(RewardCount(award->ThingId, award->ThingNumber.value_or(0), true));
      return award->ThingId;
    case AwardKind::Unknown:
      break;
  }
  return "";
}

void UIBattleAwardItem::RefreshData(const proto::BattlePass& record) {
  // The row keeps a copy, which RefreshHalf reads for the level, the badge and the claimed awards.
  battlePassData = record;
  levelReach.Select(record.level < level ? "no" : "yes");
  RefreshHalf(awardConfig.NormalAward, awardConfig.NormalIndex, normalThingId, normalIcon,
              normalStatus, norLockMask, nullptr);
  RefreshHalf(awardConfig.SpecialAward, awardConfig.SpecialIndex, specialThingId, specialIcon,
              specialStatus, specialLockMask, &specialClaimBtn);
}

// Sets the state, lock and tint of one half. claim also tells the halves apart: it is null for the
// free one, which therefore gets no lock once its level is reached.
void UIBattleAwardItem::RefreshHalf(const Ptr<const config::BattlePassAward>& award, int index,
                                    const std::string& thingId, UIThingIcon& icon,
                                    toolkit::Controller& status, toolkit::Widget& lockMask,
                                    toolkit::Button* claim) {
  if (!award) return;
  auto& picture = icon.icon;
  if (battlePassData.level >= level) {
    picture.SetColor(Color::Rgb(0xffffff));
    const bool got = _containsAwards(battlePassData.awards, index);
    status.Select(got ? "got" : "claim");
    if (claim && !got) claim->SetVisible(battlePassData.purchaseBadge);
    // A badge award stays locked until the badge is unlocked.
    lockMask.SetVisible(claim && !got && !battlePassData.purchaseBadge);
    return;
  }
  status.Select("notreach");
  // An unreached resource is greyed and has no lock, while other things keep their colours under
  // one. The reached branch above sets the tint back to white.
  const bool resource = IsResource(thingId);
  lockMask.SetVisible(!resource);
  picture.SetColor(resource ? kUnreachedResource : Color::Rgb(0xffffff));
}

void UIBattleAwardItem::Claim(bool special) {
  auto* page = CurrentPage();
  if (!page) return;
  if (special) {
    page->CollectAward(specialThingId, awardConfig.SpecialIndex, specialIcon);
  } else {
    page->CollectAward(normalThingId, awardConfig.NormalIndex, normalIcon);
  }
}

// The quest cells.

void UIBattlePassItem::Init(const std::string& passId, const config::BattlePassQuest& quest,
                            const Ptr<proto::BattlePassStatistic>& statistic) {
  const auto& season = *Config::BattlePassHash()[passId];
  // UnlockTime counts from the start of the season. With a start of 1000, an UnlockTime of 600 and
  // a clock of 1200, 200 is below 600, so the quest is closed and unlockEndTime becomes 1600,
  // which is 400 seconds away.
  if (GameUtils::NowUTC() - season.StartTime < quest.UnlockTime) {
    status.Select("notopen");
    unlockEndTime = season.StartTime + quest.UnlockTime;
    return;
  }
  const int count = FillQuest(quest, statistic ? statistic->number : 0, questName, score, progress,
                              progressValue);
  ruleIcon.InitWithRuleId(quest.QuestRule);
  // The cell may carry the claim of the quest it showed before, so the handler is dropped before
  // the state decides whether a new one is set.
  claimBtn.onClick.Clear();
  if (!SelectQuestState(status, quest, count, statistic)) return;
  // The row's own tap tells when a quest opens; a claim is not that tap.
  claimBtn.onClick.Set(this, [this, quest, id = statistic->id](toolkit::EventContext& event) {
    event.StopPropagation();
    ClaimPoints(score, status, quest, id);
  });
}

int UIBattlePassItem::unLockLeftTime() const {
  // 0 until Init has met a closed quest in this cell.
  return unlockEndTime < 1 ? 0 : unlockEndTime - GameUtils::NowUTC();
}

void UIBattlePassDailyItem::Init(const std::string& /*passId*/,
                                 const config::BattlePassQuest& quest,
                                 const Ptr<proto::BattlePassStatistic>& statistic) {
  // A record from an earlier day counts as 0: a quest of 5 that was finished yesterday starts
  // again at 0 of 5 and shows notreach.
  const bool today = statistic && statistic->recordDay == GameUtils::TodayUTC();
  ruleIcon.InitWithRuleId(quest.QuestRule);
  const int count =
      FillQuest(quest, today ? statistic->number : 0, questName, score, progress, progressValue);
  claimBtn.onClick.Clear();
  if (!SelectQuestState(status, quest, count, statistic)) return;
  claimBtn.onClick.Set(
      this, [this, quest, id = statistic->id] { ClaimPoints(score, status, quest, id); });
}

// The page.

void BattlePassView::BeforeData() {
  // The renderers are installed before InitCuttentBattlePass, which already fills the quest list.
  UI->questList.SetRenderer<UIBattlePassItem>(this, [this](int index, UIBattlePassItem& row) {
    // InitQuest can shorten otherQuests before the list is given its new length.
    if (index >= static_cast<int>(otherQuests.size())) return;
    const auto& quest = otherQuests[index];
    row.Init(battleId, *quest, StatisticOf(statisticDict, quest->QuestRule));
    row.onClick.Set(this, [this, &row] { ShowOpeningTime(row); });
  });
  UI->awardList.list.SetRenderer<UIBattleAwardItem>(
      this, [this](int index, UIBattleAwardItem& row) {
        row.Init(index, levelAwards.at(index), battlePassData, minDiamondLimit);
        row.onClick.Set(
            this, [this, &row](toolkit::EventContext& event) { SelectByTap(row, event.position); });
      });
  InitCuttentBattlePass();
  // Fills the clocks at once, without waiting for the next tick.
  _refreshTime();
}

void BattlePassView::InitCuttentBattlePass() {
  battleId = MainCommon::CurrentBattlePass();
  // With no pass running battleId stays empty; SetData and the day check in _refreshTime test for
  // that.
  if (battleId.empty()) return;
  const auto& awards = Config::BattlePassAwardHashList()[battleId];
  if (awards.empty()) LogError("BattlePassAward表中，不存在battleId为\"{0}\"的条目", battleId);
  levelAwards = BuildLevelAwards(awards.Array);
  for (const auto& award : awards) {
    if (award->DiamondStoreLimit.value_or(0) <= 0) continue;
    diamondReturnRatio = award->DiamondReturnRatio.value_or(0);
    // Finds the smallest positive limit, with a value below 1 meaning none found yet. Limits of 0,
    // 5000 and 2000 give 2000, and the award of 5000 is then the one drawn with the up flag.
    if (minDiamondLimit < 1 || *award->DiamondStoreLimit < minDiamondLimit) {
      minDiamondLimit = *award->DiamondStoreLimit;
    }
  }
  battlePassLeftTime = Config::BattlePassHash()[battleId]->EndTime - GameUtils::NowUTC();
  InitQuest();
  RefreshQuestData();
}

void BattlePassView::InitQuest() {
  if (!Config::BattlePassHash().Contains(battleId)) {
    LogError("BattlePass表中，不存在battleId为\"{0}\"的条目", battleId);
  }
  const auto& quests = Config::BattlePassQuestHashList()[battleId];
  if (quests.empty()) LogError("BattlePassQuest表中，不存在battleId为\"{0}\"的条目", battleId);
  dailyQuests.clear();
  otherQuests.clear();
  const auto& season = *Config::BattlePassHash()[battleId];
  const int now = GameUtils::NowUTC();
  // The season's days count from 1 and turn at the hour of its start: 90000 seconds in, 90000 /
  // 86400 + 1 is day 2.
  const int seasonDay = (now - season.StartTime) / kDay + 1;
  for (const auto& quest : quests) {
    const bool open = now >= season.StartTime + quest->UnlockTime;
    // Looks for the closed quest that opens soonest, daily ones included. It is the one the unlock
    // clock counts down to.
    if (!open && (!unlockQuest || quest->UnlockTime < unlockQuest->UnlockTime)) {
      unlockQuest = quest;
    }
    // Quests that don't reset are kept even while closed, so that the list can show when they
    // open. Closed daily quests are left out below.
    if (quest->IsDailyReset != 1) {
      otherQuests.push_back(quest);
      continue;
    }
    if (!open) continue;
    const std::string days = Trim(quest->DailyRefresh);
    // No days, or a lone comma, means the quest runs daily. Otherwise it needs the current season
    // day in its list: "1,3" leaves it out on day 2. An entry that is no number reads as 0, which
    // no day of a running season equals.
    if (days.empty() || days == ",") {
      dailyQuests.push_back(quest);
      continue;
    }
    for (const auto& day : CommaList(days)) {
      if (ParseInt(day).value_or(0) == seasonDay) {
        dailyQuests.push_back(quest);
        // A day listed twice must not add the quest twice.
        break;
      }
    }
  }
  if (unlockQuest) unlockQuestTime = season.StartTime + unlockQuest->UnlockTime - now;
}

void BattlePassView::RefreshQuestData() {
  if (!IsViewAvailable()) return;
  // Lets the next SetData choose the selection afresh and scroll to it.
  keepAwardScrollX = false;
  HidePopup();
  statisticDict.clear();
  for (const auto& statistic : Data::BattlePassStatistics()) {
    // Keyed by rule because the cells look their count up by QuestRule. If a rule has two records,
    // the later one is used.
    if (statistic->passId == battleId) statisticDict.insert_or_assign(statistic->ruleId, statistic);
  }
  // Groups the quests by state and puts the closed ones in order of opening. The sort is stable,
  // so quests that compare equal keep their order and don't jump about between refreshes.
  std::ranges::stable_sort(otherQuests, [](const auto& a, const auto& b) {
    const auto sa = MainCommon::GetGuestState(*a);
    const auto sb = MainCommon::GetGuestState(*b);
    if (sa != sb) return sa < sb;
    if (sa == MainCommon::QuestState::NotOpen) return a->UnlockTime < b->UnlockTime;
    return false;
  });
  auto& pane = UI->questList.GetScrollPane();
  // Setting the item count may move the list, so its position is read before and put back after.
  const Vector2 scroll = pane.Position();
  UI->questList.SetNumItems(otherQuests.size());
  pane.SetPosition(scroll);
  UIBattlePassDailyItem* cells[] = {&UI->dailyItem1, &UI->dailyItem2, &UI->dailyItem3};
  for (size_t i = 0; i < 3; ++i) {
    // A cell without a quest today is hidden: left alone, it would still offer yesterday's.
    cells[i]->SetVisible(i < dailyQuests.size());
    if (i >= dailyQuests.size()) continue;
    cells[i]->Init(battleId, *dailyQuests[i],
                   StatisticOf(statisticDict, dailyQuests[i]->QuestRule));
  }
}

void BattlePassView::SetData() {
  if (battleId.empty()) return;
  // Without a record for this pass the data from before stays in use.
  if (const auto record = FirstWhere(
          Data::BattlePasss(), [this](const auto& pass) { return pass->passId == battleId; })) {
    battlePassData = *record;
  }
  const int n = static_cast<int>(levelAwards.size());
  const int level = battlePassData.level;
  UI->levelText.SetText(GameUtils::FormatLevel(
      UIUitls::OfLimit(Format("[b][size=34]{0}[/size][/b]", level), std::to_string(n))));
  const auto points = PointsInLevel(levelAwards, level, battlePassData.point);
  needPoint = points.needPoint;
  currentPoint = points.currentPoint;
  // A step of 0 has no share to show and would divide by zero.
  if (needPoint > 0) {
    UI->pointText.SetText(GameUtils::FormatPair(ToText(currentPoint), ToText(needPoint)));
    UI->levelProgress.SetProgress(currentPoint * 100 / needPoint, 100);
  }
  auto& list = UI->awardList.list;
  // Rows that exist are refreshed in place; the first call builds them. Either way they must be
  // there before _setSelected goes through them.
  if (list.NumChildren() > 0) {
    for (auto* row : list.Rows<UIBattleAwardItem>()) row->RefreshData(battlePassData);
  } else {
    list.SetNumItems(n);
  }
  // Picks what to show when no tap or claim holds the selection: the award of the level just
  // reached, or of the first level before that. If level 3 has free award 4 and badge award 5, and
  // 4 is already taken, award 5 is selected.
  if (!keepAwardScrollX && n >= 1) {
    selectedIndex =
        levelAwards[0].NormalIndex >= 0 ? levelAwards[0].NormalIndex : levelAwards[0].SpecialIndex;
    if (level >= 1 && level <= n) {
      const auto& reached = levelAwards[level - 1];
      selectedIndex = reached.NormalIndex;
      if (reached.SpecialIndex >= 0 &&
          (reached.NormalIndex < 0 ||
           _containsAwards(battlePassData.awards, reached.NormalIndex))) {
        selectedIndex = reached.SpecialIndex;
      }
    }
  }
  _setSelected();
  UI->purchased.Select(!battlePassData.purchaseBadge ? "no" : level < n ? "yes" : "max");
  UI->hasNext.Select(unlockQuest ? "yes" : "no");
  // Also guards the division below against a store of 0.
  if (battlePassData.diamondStore < 1) {
    UI->diamondStore.Select("no");
  } else {
    UI->diamondStore.Select("yes");
    UI->diamondProgress.SetProgress(
        int64_t{battlePassData.cumulativeDiamond} * 100 / battlePassData.diamondStore, 100);
    UI->diamondProgressValue.SetText(
        GameUtils::FormatPair(GameUtils::FormatNumber(battlePassData.cumulativeDiamond),
                              GameUtils::FormatNumber(battlePassData.diamondStore)));
  }
  bool claimable = false;
  // Looks for one open claim among the reached levels, with min covering a level above the last
  // row. Badge awards count just when the badge is bought, so the red dot does not point to a
  // locked award.
  for (int k = 1; k <= std::min(level, n); ++k) {
    const auto& row = levelAwards[k - 1];
    if (row.NormalAward && !_containsAwards(battlePassData.awards, row.NormalIndex))
      claimable = true;
    if (row.SpecialAward && battlePassData.purchaseBadge &&
        !_containsAwards(battlePassData.awards, row.SpecialIndex)) {
      claimable = true;
    }
  }
  RedDot(UI->rewardsTab.GetChild("redDotPos"), claimable, RedDotType::NORMAL, true);
}

// Marks the selected half in the track and fills the detail beside it from the same award.
// position is the level of the row found, counted from 1, with 0 for none; it serves both the
// scrolling and the test for a level not yet reached.
void BattlePassView::_setSelected() {
  auto& list = UI->awardList.list;
  int position = 0;
  int p = 1;
  for (auto* row : list.Rows<UIBattleAwardItem>()) {
    if (row->NormalIndex() == selectedIndex) {
      row->SetSelected("normal");
      position = p;
    } else if (row->SpecialIndex() == selectedIndex) {
      row->SetSelected("special");
      position = p;
    } else {
      row->SetSelected("none");
    }
    ++p;
  }
  if (position > 0 && !keepAwardScrollX) list.ScrollToView(position - 1);
  const auto& awards = Config::BattlePassAwardHashList()[battleId];
  if (awards.empty()) return;
  const auto award = awards[std::clamp(selectedIndex, 0, static_cast<int>(awards.size()) - 1)];
  // The order matters: a taken award reads as got first, then the level is tested, and the badge
  // counts only for a reached level.
  if (_containsAwards(battlePassData.awards, selectedIndex)) {
    UI->selected.Select("got");
  } else if (battlePassData.level < position) {
    UI->selected.Select("notreach");
  } else if (award->IsNeedPurchase == 1) {
    UI->selected.Select(battlePassData.purchaseBadge ? "claim" : "notbuy");
  } else {
    UI->selected.Select("claim");
  }
  const float height = UI->selected.Is("notbuy") ? kNotBuyDescHeight : kDescHeight;
  UI->upFlag.SetVisible(false);
  UI->selectDesc2.SetVisible(false);
  auto& title = UI->selectDesc.GetChild("title").As<toolkit::Text>();
  // The exchange makes this happen on the first call and not again.
  if (!std::exchange(titleCentred_, true)) title.SetAlign(toolkit::Align::Center);
  switch (_awardType(award)) {
    case AwardKind::Diamond: {
      const bool up =
          award->DiamondStoreLimit.has_value() && *award->DiamondStoreLimit > minDiamondLimit;
      UI->selectedName.SetText(LocaleText(up ? LocaleKey::BattlePass_diamondScore
                                             : LocaleKey::BattlePass_diamondScoreNormal));
      UI->upFlag.SetVisible(up);
      UI->selectDesc.SetHeight(height);
      title.SetText(
          LocaleText(LocaleKey::BattlePass_diamondStoreDesc,
                     GameUtils::FormatPercent(Format("{0}", *award->DiamondReturnRatio)),
                     GameUtils::FormatThousandNumber(award->DiamondStoreLimit.value_or(0))));
      UI->selectedIcon.InitWithDiamondStore();
      break;
    }
    case AwardKind::Thing: {
      const std::string& thing = award->ThingId;
      const int number = award->ThingNumber.value_or(0);
      // An item's name often holds an amount of its own ("10,000 Food"), so its count follows it
      // as on the level's row ("10,000 Food x2"); diamonds read as an amount ("150 Diamonds").
      UI->selectedName.SetText(
          thing == Config::ResourceIds().DiamondId
              ? GameUtils::FormatThousandNumber(number) + " " + Config::ResourceHash()[thing]->Name
              : UICommon::GetThingName(thing, true) + " x" + std::to_string(number));
      UI->selectDesc.SetHeight(height);
      title.SetText(UICommon::GetThingDesc(thing));
      UI->selectedIcon.InitWithTid(thing);
      break;
    }
    case AwardKind::Buff: {
      const auto& buff = *Config::UserBuffHash()[award->BuffId];
      UI->selectedName.SetText(buff.Title +
                               Format("({0})", LocaleText(LocaleKey::MainRole_buffStat)));
      title.SetText(Format(buff.DescriptionWithPlaceholder, award->BuffValue.value_or(0)));
      // Takes the height the text has now, so it must come after SetText. The other kinds use a
      // fixed height.
      UI->selectDesc.SetHeight(title.Height());
      UI->selectDesc2.SetVisible(true);
      UI->selectedIcon.InitWithBuff(award->BuffId);
      break;
    }
    default:
      break;
  }
}

void BattlePassView::SetSelectedIndex(int index) {
  // A negative index stands for a half that a level lacks; selecting it would match rows without
  // that half.
  if (index < 0) return;
  selectedIndex = index;
  _setSelected();
}

void BattlePassView::SelectByTap(UIBattleAwardItem& row, Vector2 globalTap) {
  const Vector2 local = row.GlobalToLocal(globalTap);
  // The row's badge half begins at the top of specialGroup, so the tap's height within the row
  // tells which award is meant.
  const int index = local.y >= row.specialGroup.Y() ? row.SpecialIndex() : row.NormalIndex();
  if (index < 0) return;
  // The detail follows the tap, and the list stays where it was.
  const bool keep = std::exchange(keepAwardScrollX, true);
  SetSelectedIndex(index);
  keepAwardScrollX = keep;
}

void BattlePassView::CollectAward(const std::string& thingId, int awardIndex,
                                  toolkit::Widget& start) {
  // The redraw that follows the claim then leaves the selection and the scroll position where the
  // player has them.
  keepAwardScrollX = true;
  const Vector2 from = start.LocalToRoot({50, 50});
  // A diamond return is no item to collect, so it flies to the diamond store button; other awards
  // go the usual way through GetThing.
  if (thingId == UIRewardAniClipID::DiamondStoreReturn) {
    const auto& tab = UI->rewardsTab;
    const Vector2 to = UI->RootToLocal(tab.LocalToRoot({tab.Width() + 125, -25}));
    UIEffect::Inst().GetReward(thingId, *UI, UI->RootToLocal(from), to, &UI->diamondStoreBtn, 1, 1);
  } else {
    GetThing::Inst().GetReward(thingId, from);
  }
  SendCommand(CommandType::COLLECT_BATTLE_PASS_AWARD, {{kAwardIndex, awardIndex}});
}

void BattlePassView::FlyPointIcon(toolkit::Widget& start) {
  auto& getThing = GetThing::Inst();
  toolkit::Component& page = GetUI();
  const Vector2 from = start.TransformPoint({-20, 0}, page);
  const Vector2 to = UI->levelProgress.TransformPoint({-10, 0}, page);
  // Bends the path past its start. y grows downwards: for a target below, the control point lies
  // 100 above the start but at least 50 from the top, so a start at 120 gives max(50, 20) = 50.
  // For a target above, it lies 100 below the start and at least 50 from the bottom.
  const float controlY = to.y > from.y ? std::max(50.f, from.y - 100)
                                       : std::min(toolkit::kDesignSize.y - 50, from.y + 100);
  auto& clip = getThing.ConstructClipById(UIRewardAniClipID::BattlePassPoint);
  clip.SetScale({0.5f, 0.5f});
  page.AddChild(clip);
  getThing.BezierMove(clip, &UI->levelProgress, 0, 0, from, to, {(from.x + to.x) / 2, controlY},
                      kPointFlySeconds);
}

void BattlePassView::ProgressAnim(int points) {
  // Returns before Updatable is turned off, since with no step there is no tween whose end would
  // turn it on again.
  if (needPoint < 1) return;
  Updatable = false;
  // Shows the total ahead of the record: 60 of 150 with 30 more reads 90 of 150, and the bar runs
  // to 60. currentPoint itself is left for SetData to change.
  UI->pointText.SetText(GameUtils::FormatPair(ToText(currentPoint + points), ToText(needPoint)));
  progressTween_ = &UI->levelProgress.TweenValue((currentPoint + points) * 100 / needPoint, 0.5f)
                        .OnComplete({this, [this] { Updatable = true; }});
}

void BattlePassView::RedrawFromStore() {
  // The bar stops where it was heading and the queued redraws run again.
  if (progressTween_) progressTween_->Kill();
  progressTween_ = nullptr;
  // Set here by hand, as the stopped tween can't be relied on to do it.
  Updatable = true;
  SetData();
  RefreshQuestData();
}

void BattlePassView::Handle() {
  UI->buyBtn.onClick.Set(this, [this] {
    const auto& season = *Config::BattlePassHash()[battleId];
    const std::string key =
        ShopUtil::AnyPurchaseKeyInSale(season.MaterialMoneyShopIds, !battlePassData.purchaseBadge);
    OpenFull(ViewId::ShopNewView, {{kPurchaseKey, key}, {kJump, true}});
  });
  UI->buyPointBtn.onClick.Set(this, &BattlePassView::BuyPoints);
  UI->pointIcon.onClick.Set(this, [this] { Popup(PopupKey::BattlePass_point, UI->pointIcon); });
  UI->dailyClock.onClick.Set(this, [this] {
    PopupV(PopupKey::BattlePass_refreshTimeLeft, UI->dailyClock,
           GameUtils::FormatLeftTime(GameUtils::LeftTimeToTomorrow()));
  });
  UI->diamondStoreBtn.onClick.Set(this, [this] {
    PlainPopup(LocaleText(LocaleKey::BattlePass_diamondStoreDesc,
                          GameUtils::FormatPercent(Format("{0}", diamondReturnRatio)),
                          GameUtils::FormatThousandNumber(battlePassData.diamondStore)),
               UI->diamondStoreBtn);
  });
}

void BattlePassView::BuyPoints() {
  const int n = static_cast<int>(levelAwards.size());
  const int level = battlePassData.level;
  if (level >= n) return Alert(MessageKey::BattlePass_maxPointLevel);
  // level counts from 1, so as an index it names the next level. With thresholds 100 and 250,
  // level 1 and 160 points, 250 - 160 = 90 points are missing. The check above keeps the index
  // inside the vector.
  const int points = levelAwards[level].Point - battlePassData.point;
  const int64_t price = int64_t{points} * Config::Constants().BattlePassPointDiamondRate;
  // The sentence takes the form of the points it buys; the diamonds are counted as a mass.
  PlainConfirm(
      CountedText(MessageKey::BattlePass_BuyPoint, points, GameUtils::FormatThousandNumber(price),
                  GameUtils::FormatThousandNumber(points)),
      {this, [this, points, price] {
         // The diamonds are checked on confirming, as they may have changed while the dialog was
         // open.
         if (Data::User()->diamond < price) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
         // Lets the redraw after the purchase select the new level and scroll to it.
         keepAwardScrollX = false;
         FlyPointIcon(UI->buyBtn);
         ProgressAnim(points);
         // The command carries no amount; points and price here serve the dialog, the check and
         // the animation.
         SendCommand(CommandType::BUY_BATTLE_PASS_POINT);
       }});
}

void BattlePassView::ShowOpeningTime(UIBattlePassItem& row) {
  if (!row.status.Is("notopen")) return;
  auto& pane = UI->questList.GetScrollPane();
  if (pane.IsChildWhollyInView(row)) {
    PopupV(PopupKey::BattlePass_startTimeLeft, row,
           GameUtils::FormatLeftTime(row.unLockLeftTime()));
    return;
  }
  // The row is partly out of view, so the list scrolls first and the popup opens at its final
  // place. Touch is off meanwhile, so that a drag can't interrupt the scroll, and the end handler
  // turns it on again.
  UI->questList.SetTouchable(false);
  const Ref<UIBattlePassItem> target = &row;
  pane.onScrollEnd.Set(this, [this, target] {
    UI->questList.GetScrollPane().onScrollEnd.Clear();
    UI->questList.SetTouchable(true);
    if (!target) return;
    PopupV(PopupKey::BattlePass_startTimeLeft, *target,
           GameUtils::FormatLeftTime(target->unLockLeftTime()));
  });
  pane.ScrollToView(row, true);
}

// Takes one second off the counters per call, so it relies on being called once a second.
void BattlePassView::_refreshTime() {
  if (battlePassLeftTime >= 1) {
    --battlePassLeftTime;
    if (battlePassLeftTime != 0) {
      UI->battleRestTime.SetText(GameUtils::FormatLeftTime(battlePassLeftTime));
    } else if (IsViewAvailable()) {
      // A dialog on top would outlive the page, so it is closed first.
      CloseTopConfirmOrAlert();
      return CloseMySelf();
    }
  }
  const int dayLeft = GameUtils::LeftTimeToTomorrow();
  // The server's day has turned: today's quests are others.
  if (dayLeft_ >= 0 && dayLeft > dayLeft_ && !battleId.empty()) {
    InitQuest();
    RefreshQuestData();
  } else {
    UI->refreshTime.SetText(GameUtils::FormatLeftTime(dayLeft));
  }
  dayLeft_ = dayLeft;
  if (unlockQuest) {
    if (unlockQuestTime != 0) {
      UI->unlockTime.SetText(GameUtils::ShortFormatLeftTime(std::max(0, unlockQuestTime)));
    } else {
      // Must be cleared before InitQuest, which replaces the quest just with one that opens sooner
      // and would otherwise keep the one that has now opened. -1 remains if no closed quest is
      // left.
      unlockQuest = nullptr;
      unlockQuestTime = -1;
      InitQuest();
      RefreshQuestData();
    }
  }
  if (unlockQuestTime >= 1) --unlockQuestTime;
}

std::vector<DataType> BattlePassView::DataInterests() const {
  return {DataType::BATTLE_PASSS, DataType::BATTLE_PASS_STATISTICS};
}

void BattlePassView::HandleDataChange(DataType type) {
  // Statistics touch the quests alone, and a pass record the track, so each kind redraws its own
  // part.
  if (type == DataType::BATTLE_PASS_STATISTICS) {
    RegisterDataHandler({this, &BattlePassView::RefreshQuestData});
  } else {
    RegisterDataHandler({this, &BattlePassView::SetData});
  }
}

}  // namespace torvane::activity
