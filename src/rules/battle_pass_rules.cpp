/*
 * Finds the running season of the battle pass and tells what can be claimed in it. Quests are
 * judged by joining their rule with the player's counts for that season, and awards by comparing
 * how many the points have reached with how many are already claimed. Awards are checked first,
 * since quests matter only while their points still lead to one.
 */
#include "rules/battle_pass_rules.h"

#include "base/text.h"
#include "config/tables/battle_pass.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "rules/lists.h"

namespace torvane::MainCommon {
namespace {

int64_t SinceStart(std::string_view passId) {
  // Widened to 64 bits before the subtraction, so it cannot overflow; negative before the season
  // starts.
  return int64_t{GameUtils::NowUTC()} - Config::BattlePassHash()[passId]->StartTime;
}

Records<proto::BattlePassStatistic> CountsOf(std::string_view passId,
                                             const config::BattlePassQuest& quest) {
  return Where(Data::BattlePassStatistics(), [&](const auto& count) {
    return count->passId == passId && count->ruleId == quest.QuestRule;
  });
}

}  // namespace

std::string CurrentBattlePass() {
  const int now = GameUtils::NowUTC();
  for (const auto& season : Config::BattlePassHash()) {
    // Both ends are included, and where seasons overlap the first in the table wins.
    if (season->StartTime <= now && now <= season->EndTime) return season->Id;
  }
  return "";
}

QuestState GetGuestState(const config::BattlePassQuest& quest) {
  const std::string passId = CurrentBattlePass();
  // A quest opens at its unlock time itself.
  if (SinceStart(passId) < quest.UnlockTime) return QuestState::NotOpen;
  const auto counts = CountsOf(passId, quest);
  if (counts.empty()) return QuestState::Unfinished;
  // Tested before the number, so a claimed quest stays Claimed whatever its count.
  if (counts.front()->award) return QuestState::Claimed;
  return counts.front()->number < quest.Number ? QuestState::Unfinished : QuestState::Finished;
}

bool _bpQuestAvailableAward(std::string_view passId, const config::BattlePassQuest& quest) {
  const auto count =
      FirstWhere(CountsOf(passId, quest), [](const auto& record) { return !record->award; });
  if (!count) return false;
  // A daily quest's count from another day stands for 0: with 3 needed, 5 recorded yesterday give
  // nothing to claim today.
  const bool isStale = quest.IsDailyReset == 1 && count->recordDay != GameUtils::TodayUTC();
  return (isStale ? 0 : count->number) >= quest.Number;
}

bool HasAvailableBpAward() {
  const std::string passId = CurrentBattlePass();
  if (passId.empty()) return false;
  auto pass = FirstWhere(Data::BattlePasss(),
                         [&passId](const auto& record) { return record->passId == passId; });
  // A player without a record is judged by an empty one, which spares the code below any null
  // checks.
  if (!pass) pass = MakePtr<proto::BattlePass>();

  int earned = 0;
  int highest = 0;
  for (const auto& award : Config::BattlePassAwardHashList()[passId]) {
    highest = std::max(highest, award->Point);
    if (award->Point <= pass->point && (award->IsNeedPurchase == 0 || pass->purchaseBadge))
      ++earned;
  }
  // Only the numbers are compared: 4 awards reached and 3 ids in the claimed list mean that one is
  // waiting. This relies on the list holding one entry for each claimed award.
  if (earned > std::ssize(CommaList(pass->awards))) return true;
  // From the highest award on, more points lead nowhere, so finished quests no longer count.
  if (pass->point >= highest) return false;
  return std::ranges::any_of(Config::BattlePassQuestHashList()[passId], [&](const auto& quest) {
    return SinceStart(passId) >= quest->UnlockTime && _bpQuestAvailableAward(passId, *quest);
  });
}

}  // namespace torvane::MainCommon
