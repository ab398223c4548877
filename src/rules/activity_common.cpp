/*
 * Decides which events the events list and the main screen's button show, and answers smaller
 * questions about kingdom clashes, award bonuses and number formats. Event records come from Data
 * and their rows from Config; IsListable joins the two and is the filter that the list and the
 * button share. The button's choice is kept state: ChooseMainShortestValidEventForIcon works it
 * out and stores it, while CurrentShowEvent and ShowWeightEvent only read it back, so both return
 * null until it has run.
 */
#include "rules/activity_common.h"

#include "base/numbers.h"
#include "base/registry.h"
#include "base/text.h"
#include "config/tables/events.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "rules/lists.h"

namespace torvane::ActivityCommon {
namespace {

using enum proto::CommonEvent::EventState;

// From this castle level on, permanent events give way to those that end.
constexpr int kVeteranCastleLevel = 16;

// StatePriority returns these as plain numbers, from 0 for kUpcoming to 5 for kOther, so the order
// of the names is the sort order.
enum Priority { kUpcoming, kRunning, kStanding, kEnded, kMissing, kOther };

// What one turn of the button leaves for the next. `currentEventIndex` is a position among the
// events with an icon, which are sorted anew each turn, so it is not tied to one event.
// `currentEventHaveIcon` tells whether the last turn showed such an event.
struct EventButton {
  Ptr<proto::CommonEvent> currentShowEvent;
  Ptr<proto::CommonEvent> showWeightEvent;
  bool currentEventHaveIcon = false;
  int currentEventIndex = 0;
};

const config::Event& RowOf(const Ptr<proto::CommonEvent>& event) {
  return *Config::EventHash()[event->eid];
}

// The castle fund and the daily quest have their own places in the game.
bool IsListable(const Ptr<proto::CommonEvent>& event) {
  const auto& ids = Config::EventIds();
  // The row check has to come first, because RowOf dereferences the row.
  return Config::EventHash().Contains(event->eid) && event->eid != ids.CastleFundEventId &&
         event->eid != ids.DailyQuestId &&
         (RowOf(event).Type != "special" || !SpecialEventIsFinished(event->eid));
}

bool HasCalendar(std::string_view eid) {
  return std::ranges::any_of(Data::AdvanceCalendars(),
                             [eid](const auto& calendar) { return calendar->eid == eid; });
}

// An award is left when no log carries both this `eid` and the award's id. With ids 1 and 2 and a
// log for 1 alone, the answer is true; with no ids at all it is false.
bool HasAwardsLeft(std::string_view eid, const std::vector<std::string>& awardIds) {
  return std::ranges::any_of(awardIds, [eid](const auto& awardId) {
    return std::ranges::none_of(Data::EventAwardLogs(), [&](const auto& log) {
      return log->eid == eid && log->awardId == awardId;
    });
  });
}

// False sorts before true, so special events come last whatever their end, and the others go by
// the earliest end. Equal ends keep the order of the records.
void SortByUrgency(Records<proto::CommonEvent>& events) {
  std::ranges::stable_sort(events, {}, [](const auto& event) {
    return std::pair(RowOf(event).Type == "special", event->endTime);
  });
}

// Of equal weights the first wins. A top weight of 0 or less gives null, so such a row never
// becomes the weighted choice.
Ptr<proto::CommonEvent> Heaviest(const Records<proto::CommonEvent>& events) {
  const auto weight = [](const auto& event) { return RowOf(event).WeightOrderNum; };
  const auto heaviest = std::ranges::max_element(events, {}, weight);
  return heaviest != events.end() && weight(*heaviest) > 0 ? *heaviest : nullptr;
}

}  // namespace

Records<proto::CommonEvent> GetValidEvents() {
  return Where(Data::CommonEvents(), [](const auto& event) {
    // A calendar that has begun is listed from its own record.
    if (RowOf(event).Type == "advanceCalendar" && HasCalendar(event->eid)) return false;
    // The range relies on the numeric order of the states: a new state numbered between these two
    // would be listed as well.
    return event->state >= STATE_UPCOMING && event->state <= STATE_END && IsListable(event);
  });
}

Records<proto::CommonEvent> GetValidEventsByEid(std::string_view eid) {
  if (!Config::EventHash().Contains(eid)) return {};
  return Where(Data::CommonEvents(), [eid](const auto& event) {
    return event->eid == eid && event->state == STATE_START;
  });
}

std::vector<std::string> GetValidSpecialEvents() {
  const auto& ids = Config::EventIds();
  std::vector<std::string> eids;
  if (HasAwardsLeft(ids.NobilityEventId, Config::NobilityEventAwardHashList().Keys())) {
    eids.push_back(ids.NobilityEventId);
  }
  // Before the purchase the fund counts as valid without a look at its award logs.
  if (!Data::UserFirstLog()->purchaseCastleFund ||
      HasAwardsLeft(ids.CastleFundEventId, Config::CastleFundEventAwardHashList().Keys())) {
    eids.push_back(ids.CastleFundEventId);
  }
  std::ranges::sort(eids);
  return eids;
}

// An `eid` other than the two that GetValidSpecialEvents knows counts as finished, so of the rows
// of type "special" IsListable can pass only the nobility event.
bool SpecialEventIsFinished(std::string_view eid) { return !HasItem(GetValidSpecialEvents(), eid); }

int StatePriority(std::string_view uniqueId, int castleLevel) {
  if (uniqueId.empty()) return kMissing;
  const auto parts = Split(uniqueId, '_');
  // Entries that are no instance, such as FACEBOOK_LIKE, have no underscore and so come back as a
  // single part.
  if (parts.size() == 1) return kStanding;
  const auto eventId = ParseLong(parts[0]);
  const auto event = eventId ? Data::GetCommonEventById(*eventId, parts[1]) : nullptr;
  if (!event) return kMissing;
  const bool isPermanent = event->id == 0;
  // This test precedes the state tests, so from the veteran level on a permanent event ranks as
  // kStanding in any state. At castle level 15 it is still kUpcoming before its start and kRunning
  // in every other state.
  if (isPermanent && castleLevel >= kVeteranCastleLevel) return kStanding;
  if (event->state == STATE_UPCOMING) return kUpcoming;
  if (isPermanent || event->state == STATE_START) return kRunning;
  return event->state == STATE_END ? kEnded : kOther;
}

void ChooseMainShortestValidEventForIcon() {
  auto candidates = Where(Data::CommonEvents(), [](const auto& event) {
    return (event->state == STATE_UPCOMING || event->state == STATE_START) && IsListable(event);
  });
  auto withIcon = Where(candidates, [](const auto& event) { return !RowOf(event).Icon.empty(); });

  auto& button = Inst<EventButton>();
  // Taken before the sort below, so equal weights are settled by the order of the records and not
  // by urgency.
  button.showWeightEvent = Heaviest(withIcon);
  if (!withIcon.empty()) {
    SortByUrgency(withIcon);
    const int count = static_cast<int>(withIcon.size());
    // The position moves on only if the last turn showed an event with an icon, so the very first
    // turn shows position 0. With three events the turns then run 0, 1, 2, 0.
    if (button.currentShowEvent && button.currentEventHaveIcon) ++button.currentEventIndex;
    // Past the end, not only at it: once an event has left the round, a position beyond it would
    // hold the button on the last event for good.
    if (button.currentEventIndex >= count) button.currentEventIndex = 0;
    button.currentShowEvent = withIcon[button.currentEventIndex];
  } else {
    // Without icons there is no round: each turn shows the most urgent candidate, and the stored
    // position stays as it was.
    SortByUrgency(candidates);
    button.currentShowEvent = candidates.empty() ? nullptr : candidates.front();
  }
  button.currentEventHaveIcon = !withIcon.empty();
}

Ptr<proto::CommonEvent> CurrentShowEvent() { return Inst<EventButton>().currentShowEvent; }

Ptr<proto::CommonEvent> ShowWeightEvent() { return Inst<EventButton>().showWeightEvent; }

void GoToAct(std::string_view eid) {
  if (const auto pages = Find<EventPages>()) pages->GoToAct(eid);
}

void HandleItemJump(std::string_view gotoString) {
  if (const auto pages = Find<EventPages>()) pages->HandleItemJump(gotoString);
}

bool IsKingdomClashEvent(std::string_view eid) {
  const auto& ids = Config::EventIds();
  return eid == ids.OneOnOneClashId || eid == ids.ThreeKingdomClashId ||
         eid == ids.FourKingdomClashId;
}

bool KingdomClashIsOpen() {
  return std::ranges::any_of(Data::CommonEvents(), [](const auto& event) {
    return event->state == STATE_START && IsKingdomClashEvent(event->eid);
  });
}

bool KingdomClashIsFighting() {
  // Both ends of the window count as fighting. It comes from the city's record, so the state of
  // the clash event plays no part.
  const int now = GameUtils::NowUTC();
  return Data::City()->fightStartTime <= now && now <= Data::City()->fightEndTime;
}

bool KingdomIsAttendWar(std::string_view kingdom) {
  const auto& kingdoms = Inst<LocalCache>().KingdomClash.MatchKingdoms();
  return kingdoms && HasItem(*kingdoms, kingdom);
}

bool IsNormalPointEvent(std::string_view eid) {
  const auto& ids = Config::EventIds();
  return eid == ids.SoloEventId || eid == ids.HellEventId || eid == ids.OneDayEventId;
}

std::optional<RewardPlus> GetEventPlusType(std::string_view eid) {
  using enum RewardPlus::PLUS_TYPE;
  const auto& ids = Config::ConfigEventIds();
  std::vector<std::pair<RewardPlus::PLUS_TYPE, std::string>> bonuses;
  if (eid == Config::EventIds().UnionFestId) {
    bonuses = {{reward, ids.UnionFestAwardPlusId}};
  } else if (IsNormalPointEvent(eid)) {
    // The order is the precedence: the loop below returns the first bonus that the cache holds, so
    // a diamond bonus hides a speedup bonus scheduled at the same time.
    bonuses = {{diamond, ids.NormalPointEventDiamondPlusId},
               {speedup, ids.NormalPointEventSpeedUpPlusId},
               {chest, ids.NormalPointEventChestPlusId}};
  }
  for (const auto& [type, bonusId] : bonuses) {
    if (const auto running = Inst<LocalCache>().GetUserConfigEvent(bonusId)) {
      return RewardPlus{type, running};
    }
  }
  return std::nullopt;
}

std::vector<int> ConvertToPointList(const config::Rows<config::EventPointAward>& awards) {
  std::vector<int> points;
  for (const auto& award : awards) points.push_back(award->Point);
  std::ranges::sort(points);
  return points;
}

int GetRequireMinCastle(std::string_view pointAward) {
  const auto levels = Config::Indexes().pointAwardListDict[pointAward].Keys();
  return levels.empty() ? -1 : std::ranges::min(levels);
}

std::string FormatQuestNumber(int64_t number, std::string_view format, bool isShort) {
  // Numbers beyond the range of int are clamped to its limit instead of wrapping round.
  if (format == "time") return GameUtils::FormatTimeStr(Saturate<int>(number));
  const std::string full = GameUtils::FormatThousandNumber(number);
  // Percentages are built from the full number, so `isShort` affects plain numbers only.
  if (format == "percent") return GameUtils::FormatPercent(full);
  return isShort ? GameUtils::FormatNumber(number) : full;
}

}  // namespace torvane::ActivityCommon
