/*
 * Answers what the player can claim or reach in puzzle events, the trial and the alliance
 * festival, from the records in Data and the tables in Config. For puzzles and the festival, the
 * overload that takes no `eventId` puts the question to the running instances. The trial's opening
 * days are the only state kept here: InitOpenLevel builds them once in LocalCache, and
 * GetTrailOpenLevel calls it before reading them.
 */
#include <algorithm>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/challenge.h"
#include "config/tables/constants.h"
#include "config/tables/event_games.h"
#include "config/tables/events.h"
#include "config/tables/union_fest.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "rules/activity_common.h"
#include "rules/building_common.h"
#include "rules/lists.h"

namespace torvane::ActivityCommon {
namespace {

using enum proto::CommonEvent::EventState;

// A `bonusQids` text equal to this ends AvaibleBonusPoint before any quest row is looked up.
constexpr std::string_view kNoBonusQuests = "0,0,0";

Ptr<proto::CommonEvent> FirstTrial(bool mustRun) {
  return FirstWhere(Data::CommonEvents(), [mustRun](const auto& event) {
    return event->eid == Config::EventIds().EndlessTrialId &&
           (!mustRun || event->state == STATE_START);
  });
}

}  // namespace

bool PuzzleEventIsOpen(std::string_view eid) { return !GetValidEventsByEid(eid).empty(); }

Ptr<proto::Puzzle> GetPuzzle(std::string_view pid) {
  // If several instances run at once, the first in the order of the records counts.
  const auto running = GetValidEventsByEid(Config::PuzzleHash()[pid]->EventId);
  return running.empty() ? nullptr : Data::PuzzleByEventId(running.front()->id, pid);
}

bool HasAvaibleRewardOfPuzzle(std::string_view eid, int64_t eventId, bool onlyComplete) {
  const auto& pieces = Config::CompletePuzzleHashList()[eid];
  // Without this, an event with no pieces would pass the test for a full set below, as 0 equals 0.
  if (pieces.empty()) return false;
  const auto kinds = std::ranges::count_if(pieces, [eventId](const auto& piece) {
    const auto owned = Data::PuzzleByEventId(eventId, piece->Puzzle);
    return owned && owned->number > 0;
  });
  // `kinds` counts the different pieces held, not copies. With 5 of 9 pieces the full set fails,
  // but a cumulative award for 3 kinds is within reach unless it is claimed.
  if (kinds == pieces.size() && !CompletePuzzleAwardIsClaimed(eid, eventId)) return true;
  if (onlyComplete) return false;
  return std::ranges::any_of(Config::CumulativePuzzleAwardHashList()[eid], [&](const auto& award) {
    return award->KindNumber <= kinds && !PuzzleIsClaimed(eid, eventId, award->KindNumber);
  });
}

bool HasAvaibleRewardOfPuzzle(std::string_view eid) {
  return std::ranges::any_of(GetValidEventsByEid(eid), [eid](const auto& event) {
    return HasAvaibleRewardOfPuzzle(eid, event->id, false);
  });
}

bool CompletePuzzleAwardIsClaimed(std::string_view eid, int64_t eventId) {
  const int awards = Config::CompletePuzzleAwardHashList()[eid].size();
  const auto log = Data::GetEventAwardLogById(eventId, eid, "");
  // One log counts the claims of all the full set's awards: with 3 award rows, a number of 2
  // leaves one open and 3 closes the set. An event without such rows counts as claimed, so that no
  // reward is announced.
  return awards == 0 || (log && log->number >= awards);
}

bool PuzzleIsClaimed(std::string_view eid, int64_t eventId, int kindNumber) {
  return kindNumber > 0 && Data::GetEventAwardLogById(eventId, eid, ToText(kindNumber));
}

bool IsTrailActivityOpen() { return FirstTrial(true) != nullptr; }

// Any instance of the trial that the store holds, not only the first: an ended one stays listed
// before the next.
int GetTrailLevel() {
  const auto progress = Data::UserTrial();
  const bool held = std::ranges::any_of(Data::CommonEvents(), [&](const auto& event) {
    return event->eid == Config::EventIds().EndlessTrialId && event->id == progress->eventId;
  });
  return held ? progress->level : 0;
}

int GetTrailLevelShow() {
  // Widened to 64 bits so that adding 1 cannot overflow. With 50 levels, 0 passed shows level 1,
  // while 49 and 50 passed both show level 50.
  const int next = Saturate<int>(int64_t{GetTrailLevel()} + 1);
  return std::min(std::max(next, 1), Config::TrialList().size());
}

void InitOpenLevel() {
  auto& highestByDay = Inst<LocalCache>().trailOpenDic;
  if (highestByDay) return;
  highestByDay.emplace();
  const auto& levels = Config::TrialList();
  // Later rows overwrite earlier ones, which leaves the last index of each day. Opening days 0, 0,
  // 1, 1, 1 give index 1 for day 0 and index 4 for day 1.
  for (int i = 0; i < levels.size(); ++i) (*highestByDay)[levels[i]->OpenDay] = i;
}

int GetTrailOpenLevel() {
  InitOpenLevel();
  const auto trial = FirstTrial(true);
  if (!trial) return -1;
  // Days are counted from the trial's own start, not from midnight, and the division below drops
  // the part of a day that has begun.
  const int64_t elapsed = int64_t{GameUtils::NowUTC()} - trial->startTime;
  const auto& highestByDay = *Inst<LocalCache>().trailOpenDic;
  const auto today = highestByDay.find(static_cast<int>(elapsed / GameUtils::kSecondsPerDay));
  // A day past the end of the table has no entry, and then the last level is open.
  return today != highestByDay.end() ? today->second : Config::TrialList().size() - 1;
}

FestLimit HaveLimitToJoinFest() {
  // The checks run in this order and the first that applies is returned, so a player without an
  // alliance is not told about the castle.
  if (Data::User()->unionId == 0) return FestLimit::NoUnion;
  if (!Data::UnionFest()->participated) return FestLimit::UnionAbsent;
  const bool isTooLow = BuildingCommon::CastleLevel() < Config::Constants().UnionFestCastleLimit;
  return isTooLow ? FestLimit::CastleTooLow : FestLimit::None;
}

std::string GetGauntlet() {
  const std::string gauntlet = Data::UnionFest()->gauntlet;
  return gauntlet.empty() ? Config::Constants().UnionFestInitialGauntlet : gauntlet;
}

std::string GetEventGauntlet() {
  const std::string gauntlet = Data::UnionFest()->lastGauntlet;
  return gauntlet.empty() ? GetGauntlet() : gauntlet;
}

std::map<std::string, std::string> PreviousGauntletDict() {
  std::map<std::string, std::string> previous;
  for (const auto& league : Config::UnionFestGauntletHash()) {
    // The top league names no next one and is skipped. Leagues A to B to C give B the value A and
    // C the value B, and A has no entry.
    if (!league->NextGauntlet.empty()) previous.try_emplace(league->NextGauntlet, league->Id);
  }
  return previous;
}

int GetUnionFestCurrentStage(int64_t point) {
  if (point < 0) point = Data::UnionFest()->point;
  const auto& stages = Config::UnionFestPointList();
  // Walks down from the top stage, so the points must ascend. With stages at 100, 300 and 600, a
  // `point` of 350 gives 2 and one of 50 gives 0. The league's AwardTier then caps the result.
  int stage = stages.size();
  while (stage > 0 && point < stages[stage - 1]->Point) --stage;
  return std::min(stage, Config::UnionFestGauntletHash()[GetEventGauntlet()]->AwardTier);
}

bool HasAvaibleRewardOfFest(std::string_view eid, int64_t eventId, bool withStart) {
  const auto own = Data::UserUnionFest();
  const auto event = Data::GetCommonEventById(eventId, eid);
  // The player's record must belong to this instance and to the present alliance; progress made
  // elsewhere earns nothing here.
  if (!event || own->eventId != eventId || own->unionId != Data::User()->unionId ||
      HaveLimitToJoinFest() != FestLimit::None) {
    return false;
  }
  if (event->state == STATE_START) {
    // While no quest is taken, the bonus quests decide; otherwise only the progress in the quest
    // taken counts.
    if (own->qid.empty()) return AvaibleBonusPoint();
    return own->number >= Config::UnionFestQuestHash()[own->qid]->Number;
  }
  return event->state == STATE_END && !withStart && !own->collectAward &&
         GetUnionFestCurrentStage() > 0;
}

bool HasAvaibleRewardOfFest(std::string_view eid, bool withStart) {
  return std::ranges::any_of(GetValidEventsByEid(eid), [=](const auto& event) {
    return HasAvaibleRewardOfFest(eid, event->id, withStart);
  });
}

bool AvaibleBonusPoint() {
  const auto own = Data::UserUnionFest();
  if (own->finishBonus || own->bonusQids == kNoBonusQuests) return false;
  // The two texts are matched by position into pairs of quest id and progress, and one finished
  // quest is enough.
  return std::ranges::any_of(
      PairLists<int64_t>(own->bonusQids, own->bonusNumbers), [](const auto& slot) {
        return slot.second >= Config::UnionFestBonusQuestHash()[slot.first]->Number;
      });
}

}  // namespace torvane::ActivityCommon
