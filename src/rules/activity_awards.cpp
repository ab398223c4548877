/*
 * Decides whether an event has something for the player to claim. HasAvaibleRewardAllEvent picks a
 * check by event type, and the checks compare progress, owned things or levels with config rows,
 * then leave out what the award logs or opened chests already hold. Targets, chest tiers and
 * exchanges are known by their row's index written as text, so reordering config rows changes what
 * counts as claimed. Nothing is cached: each call reads the records again.
 */
#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/events.h"
#include "config/tables/quests.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_data.h"
#include "rules/activity_common.h"
#include "rules/building_common.h"
#include "rules/lists.h"
#include "rules/things.h"

namespace torvane {

// When a daily award is given, its GotoUI alone decides canJump, even if the other award has one.
// With neither award, canJump is false.
CustomTargetAward::CustomTargetAward(int index, Ptr<const config::EventTargetAward> award,
                                     Ptr<const config::DailyQuestTargetAward> dailyAward)
    : ruleIndex(index),
      configAward(award),
      dailyQuestTargetAward(dailyAward),
      canJump(dailyAward ? !dailyAward->GotoUI.empty() : award && !award->GotoUI.empty()),
      isNormal(!dailyAward) {}

namespace ActivityCommon {
namespace {

// The seven-day page shows this many days, with this many groups of targets each.
constexpr int kSevenDays = 7;
// Groups beyond this number on a day are skipped by RuleDays, so rules found only in them can
// never be claimed.
constexpr int kGroupsPerDay = 3;
constexpr int kSeasonedHeroLevel = 25;

// Progress that carries a day counts only on that day.
template <class Progress>
bool Counts(const Ptr<Progress>& progress) {
  // A missing record does not count, and one with an empty day counts on any day. Callers read a
  // record from another day as progress 0.
  return progress && (progress->recordDay.empty() || progress->recordDay == GameUtils::TodayUTC());
}

bool HasChestTier(std::string_view eid, int64_t eventId) {
  const auto chest = Data::GetTargetChestById(eventId, eid);
  const int finished = Counts(chest) ? chest->finishNumber : 0;
  const auto claimed = GetClaimedChestReward(eid, eventId);
  const auto& tiers = Config::EventTargetChestAwardHashList()[eid];
  for (int i = 0; i < tiers.size(); ++i) {
    // With 5 finished, tiers at 3, 5 and 8 and tier 0 claimed, tier 1 answers true.
    if (tiers[i]->FinishNumber <= finished && !claimed.contains(ToText(i))) return true;
  }
  return false;
}

bool HasReachedTarget(std::string_view eid, int64_t eventId) {
  const auto claimed = GetClaimedReward(eid, eventId);
  const auto& targets = Config::EventTargetAwardHashList()[eid];
  for (int i = 0; i < targets.size(); ++i) {
    const auto progress = Data::GetTargetEventById(eventId, eid, targets[i]->RuleId);
    const int number = Counts(progress) ? progress->number : 0;
    if (targets[i]->Number <= number && !claimed.contains(ToText(i))) return true;
  }
  return false;
}

// Each rule's first day, from 0.
OrderedMap<std::string, int> RuleDays(std::string_view eid) {
  OrderedMap<std::string, int> days;
  for (int day = 0; day < kSevenDays; ++day) {
    int shown = 0;
    for (const auto& group : Config::EventTargetGroupHashList()[eid]) {
      // The day is tested first, so `shown` rises only for groups of this day, and the fourth of
      // them is skipped.
      if (group->OpenDay != day || ++shown > kGroupsPerDay) continue;
      // Days run upwards and try_emplace keeps the first entry, so a rule shown on days 1 and 4
      // stays at 1.
      for (const auto& ruleId : CommaList(group->RuleIds)) days.try_emplace(ruleId, day);
    }
  }
  return days;
}

// The first 24 hours are day 1; 0 until the start.
int64_t DayNumber(int startTime) {
  // Widened before the subtraction so that it cannot overflow an int.
  const int64_t elapsed = int64_t{GameUtils::NowUTC()} - startTime;
  // At the very second of the start the result is still 0; one second later it is 1, and after one
  // full day 2.
  return elapsed < 1 ? 0 : elapsed / GameUtils::kSecondsPerDay + 1;
}

// The member pointer lets one count serve both stars and levels; `least` is inclusive.
int64_t HeroesWith(int proto::Hero::* field, int least) {
  return std::ranges::count_if(Data::Heros(),
                               [=](const auto& hero) { return *hero.*field >= least; });
}

bool CanAfford(const config::EventExchange& exchange) {
  const auto things = CommaList(exchange.ThingIds);
  const auto numbers = LongList(exchange.Numbers);
  if (things.empty() || numbers.empty()) return false;
  for (size_t i = 0; i < things.size(); ++i) {
    // A thing without a number of its own uses the first one: things a, b, c with numbers 5, 2
    // need 5, 2 and 5. An empty list was refused above, so an exchange without a price is never
    // offered.
    if (UICommon::GetThingOwnNumber(things[i]) < numbers[i < numbers.size() ? i : 0]) return false;
  }
  return true;
}

// The ids of these awards are the ranks or the levels that earn them.
bool HasEarnedAward(std::string_view eid, const std::vector<std::string>& awardIds,
                    int64_t reached) {
  // Event id 0 matches logs of any event id in GetClaimedReward.
  const auto claimed = GetClaimedReward(eid, 0);
  return std::ranges::any_of(awardIds, [&](const auto& awardId) {
    const auto needed = ParseLong(awardId);
    // With awards 3, 5 and 8, a level of 5 and 3 already claimed, 5 answers true. An id that is
    // not a number is passed over.
    return needed && *needed <= reached && !claimed.contains(awardId);
  });
}

bool HasCalendarDay(std::string_view eid) {
  const auto calendars =
      Where(Data::AdvanceCalendars(), [eid](const auto& record) { return record->eid == eid; });
  if (calendars.empty()) return false;
  const int64_t elapsed = int64_t{GameUtils::NowUTC()} - calendars.back()->startTime;
  // The listed awards are the days already taken: with two of them, the next is due once more than
  // two full days have passed. Only the last matching calendar is looked at.
  return elapsed > std::ssize(CommaList(calendars.back()->awards)) * GameUtils::kSecondsPerDay;
}

}  // namespace

// For an event with a daily reset only today's logs count, so its awards open again the next day.
// An eventId of 0 takes the logs of every run of the event.
std::set<std::string> GetClaimedReward(std::string_view eid, int64_t eventId) {
  const bool isDaily = !Config::EventHash()[eid]->DailyReset.empty();
  const std::string today = GameUtils::TodayUTC();
  std::set<std::string> claimed;
  for (const auto& log : Data::EventAwardLogs()) {
    if (log->eid != eid || (eventId > 0 && log->eventId != eventId)) continue;
    if (!isDaily || log->recordDay == today) claimed.insert(log->awardId);
  }
  return claimed;
}

std::set<std::string> GetClaimedChestReward(std::string_view eid, int64_t eventId) {
  std::set<std::string> claimed;
  const auto chest = Data::GetTargetChestById(eventId, eid);
  // A chest record from another day counts as unopened, in step with the progress that
  // HasChestTier reads.
  if (!Counts(chest)) return claimed;
  const auto opened = CommaList(chest->awards);
  for (int tier = 0; tier < Config::EventTargetChestAwardHashList()[eid].size(); ++tier) {
    if (HasItem(opened, ToText(tier))) claimed.insert(ToText(tier));
  }
  return claimed;
}

std::map<std::string, int> GetClaimedExchangeReward(std::string_view eid, int64_t eventId) {
  std::map<std::string, int> made;
  // The value is how often the exchange was made, which callers compare with the row's limit.
  for (const auto& [awardId, log] : GetItemDic(eid, eventId)) made[awardId] = log->number;
  return made;
}

std::map<std::string, Ptr<proto::EventAwardLog>> GetItemDic(std::string_view eid, int64_t eventId) {
  std::map<std::string, Ptr<proto::EventAwardLog>> logs;
  for (const auto& log : Data::EventAwardLogs()) {
    // The event id must match exactly here; 0 is no wildcard as it is in GetClaimedReward. If an
    // award has several logs, the first is kept.
    if (log->eid == eid && log->eventId == eventId) logs.try_emplace(log->awardId, log);
  }
  return logs;
}

bool HasAvaibleRewardAllEvent() {
  const auto& ids = Config::EventIds();
  if (HasAvaibleReward(ids.NobilityEventId)) return true;
  return std::ranges::any_of(Config::EventHash(), [&ids](const auto& event) {
    // The daily quest is left out before its type is looked at, so it never sets this result.
    if (event->Id == ids.DailyQuestId) return false;
    if (event->Type == "target") return HasAvaibleRewardOfTarget(event->Id);
    if (event->Type == "exchange") return HasAvaibleRewardOfExchange(event->Id);
    if (event->Type == "puzzle") return HasAvaibleRewardOfPuzzle(event->Id);
    return event->Id == ids.UnionFestId && HasAvaibleRewardOfFest(event->Id, false);
  });
}

bool HasAvaibleReward(std::string_view eid) {
  const auto& ids = Config::EventIds();
  if (eid == ids.NobilityEventId) {
    // A nobility that does not parse as a number counts as 0.
    return HasEarnedAward(eid, Config::NobilityEventAwardHashList().Keys(),
                          ParseLong(Data::User()->nobility).value_or(0));
  }
  if (eid == ids.CastleFundEventId) {
    // The castle fund pays nothing until it is bought, whatever the castle's level.
    return Data::UserFirstLog()->purchaseCastleFund &&
           HasEarnedAward(eid, Config::CastleFundEventAwardHashList().Keys(),
                          BuildingCommon::CastleLevel());
  }
  return eid == ids.ChristmasCalendarId && HasCalendarDay(eid);
}

bool HasAvaibleRewardOfTarget(std::string_view eid, int64_t eventId) {
  // Tested before the groups, because this event has chests that open by claimed targets rather
  // than by a finish count.
  if (eid == Config::EventIds().LongitudinalId) return IsLongitudinalHasCanGet(eid, eventId);
  if (Config::EventTargetGroupHashList().Contains(eid)) {
    return HasAvaibleRewardOfSevenDay(eid, eventId);
  }
  return HasChestTier(eid, eventId) || HasReachedTarget(eid, eventId);
}

bool HasAvaibleRewardOfTarget(std::string_view eid) {
  // The same event may have several valid runs; one with a reward is enough.
  return std::ranges::any_of(GetValidEventsByEid(eid), [eid](const auto& event) {
    return HasAvaibleRewardOfTarget(eid, event->id);
  });
}

bool IsLongitudinalHasCanGet(std::string_view eid, int64_t eventId) {
  if (HasReachedTarget(eid, eventId)) return true;
  const auto claimed = GetClaimedReward(eid, eventId);
  const auto isClaimed = [&claimed](const auto& index) { return claimed.contains(index); };
  const auto record = Data::GetTargetChestById(eventId, eid);
  std::set<int> opened;
  for (const auto& entry : CommaList(record ? record->awards : "")) {
    // Entries that are not numbers are dropped, so a lone comma opens no chest.
    if (const auto chest = ParseInt(entry)) opened.insert(*chest);
  }
  const auto& chests = Config::EventTargetGroupChestAwardHashList()[eid];
  for (int i = 0; i < chests.size(); ++i) {
    if (opened.contains(i)) continue;
    // A chest asks for claimed targets, not merely reached ones: "0,1,2" opens after all three
    // have been claimed.
    if (std::ranges::all_of(CommaList(chests[i]->FinishIndexes), isClaimed)) return true;
  }
  return false;
}

bool HasAvaibleRewardOfSevenDay(std::string_view eid, int64_t eventId) {
  return IsBoxCanClaimSevenDay(eid, eventId) || IsItemCanClaimSevenDay(eid, eventId);
}

bool IsBoxCanClaimSevenDay(std::string_view eid, int64_t eventId) {
  const auto event = Data::GetCommonEventById(eventId, eid);
  const auto chest = Data::GetTargetChestById(eventId, eid);
  // The box waits for the event to end and needs at least one finished target.
  return event && event->state == proto::CommonEvent::EventState::STATE_END && chest &&
         chest->finishNumber > 0 && !IsClaimedBoxSevenDay(eid, eventId);
}

bool IsItemCanClaimSevenDay(std::string_view eid, int64_t eventId) {
  return std::ranges::any_of(GetCustomTargetAwardList(eid, eventId), &CustomTargetAward::canClaim);
}

bool IsClaimedBoxSevenDay(std::string_view eid, int64_t eventId) {
  const auto chest = Data::GetTargetChestById(eventId, eid);
  // A lone comma is an empty list, so it means not claimed, just as blank text does.
  return chest && !IsBlank(chest->awards) && chest->awards != ",";
}

std::vector<CustomTargetAward> GetCustomTargetAwardList(std::string_view eid, int64_t eventId) {
  std::vector<CustomTargetAward> awards;
  const auto event = Data::GetCommonEventById(eventId, eid);
  if (!event) return awards;
  const auto ruleDays = RuleDays(eid);
  const auto logs = GetItemDic(eid, eventId);
  for (const auto& row : Config::EventTargetAwardHashList()[eid]) {
    // The size is read before the row is added, so ruleIndex starts at 0 and matches the logs'
    // award ids. The reference holds only for this pass, since the next emplace_back may move the
    // elements.
    CustomTargetAward& award = awards.emplace_back(static_cast<int>(awards.size()), row);
    award.isClaimed = logs.contains(ToText(award.ruleIndex));
    if (award.isClaimed) continue;
    const auto progress = Data::GetTargetEventById(eventId, eid, row->RuleId);
    award.finishNumber = progress ? progress->number : 0;
    // A rule that no day shows cannot be claimed on any page.
    const int* day = ruleDays.Find(row->RuleId);
    // `day` counts from 0 and DayNumber from 1, so a rule of day 0 opens on day 1 and a rule of
    // day 2 on day 3. Before the start DayNumber is 0 and nothing opens.
    award.canClaim = day && *day < DayNumber(event->startTime) &&
                     GetSpecialNowNumber(*row, award.finishNumber) >= row->Number;
  }
  return awards;
}

// These rules are measured on the player's present state instead of the recorded progress; other
// rules get `otherwise` back.
int64_t GetSpecialNowNumber(const config::EventTargetAward& award, int64_t otherwise) {
  const auto& rules = Config::EventTargetRuleIds();
  const std::string& rule = award.RuleId;
  if (rule == rules.CastleLevelId) return BuildingCommon::CastleLevel();
  if (rule == rules.HeroNumberId) return HeroesWith(&proto::Hero::star, 1);
  if (rule == rules.HeroStar2Id) return HeroesWith(&proto::Hero::star, 2);
  if (rule == rules.HeroStar3Id) return HeroesWith(&proto::Hero::star, 3);
  if (rule == rules.HeroLevel25Id) return HeroesWith(&proto::Hero::level, kSeasonedHeroLevel);
  return rule == rules.PowerId ? Data::UserPower()->power : otherwise;
}

bool HasAvaibleRewardOfExchange(std::string_view eid, int64_t eventId, bool forTip) {
  auto made = GetClaimedExchangeReward(eid, eventId);
  const auto& rows = Config::EventExchangeHashList()[eid];
  for (int i = 0; i < rows.size(); ++i) {
    const auto& row = *rows[i];
    // A limit below 1 means no limit. Indexing `made` adds a 0 for an exchange not yet made, which
    // is why the map is not const.
    if (row.Limit >= 1 && made[ToText(i)] >= row.Limit) continue;
    if (row.TargetThingId.empty() || row.TargetNumber <= 0 || !CanAfford(row)) continue;
    // With forTip, a row counts only if its locally stored tip setting is on.
    if (!forTip || LocalData::GetExchangeTip(std::string(eid), i)) return true;
  }
  return false;
}

bool HasAvaibleRewardOfExchange(std::string_view eid) {
  return std::ranges::any_of(GetValidEventsByEid(eid), [eid](const auto& event) {
    return HasAvaibleRewardOfExchange(eid, event->id, true);
  });
}

config::Rows<config::EventExchange> GetItemList(std::string_view eid) {
  return Config::EventExchangeHashList()[eid].Array;
}

int GetLevel(std::string_view eid, int64_t eventId) {
  auto made = GetClaimedExchangeReward(eid, eventId);
  const auto& rows = Config::EventExchangeHashList()[eid];
  int stage = 0;
  for (int i = 0; i < rows.size(); ++i) {
    // The highest stage with an exchange made: stages 1, 2, 2, 3 with exchanges in rows 0 and 2
    // give 2. Without exchanges the result is 0.
    if (made[ToText(i)] > 0) stage = std::max(stage, rows[i]->Stage);
  }
  return stage;
}

}  // namespace ActivityCommon
}  // namespace torvane
