// The rules of events: which are listed, where an award waits, and the state of the trial, the
// puzzles and the alliance festival.
//
//   eventMark.SetVisible(ActivityCommon::HasAvaibleRewardAllEvent());
//   ActivityCommon::GoToAct(event->eid);  // the page of every instance of the event
//
// `eid` names a kind of event and `eventId` one run of it, an instance. Where an operation takes no
// `eventId`, it asks every instance that is running.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/indexes.h"
#include "data/record_list.h"
#include "proto/fwd.h"

namespace torvane {

namespace config {
struct DailyQuestTargetAward;
struct EventExchange;
struct EventTargetAward;
}  // namespace config

// Opens the pages of events. The events feature provides it (base/registry.h), since rules open
// nothing themselves.
class EventPages {
 public:
  // One full-screen page for each instance of the event, whatever its state.
  virtual void GoToAct(std::string_view eid) = 0;
  // Goes where a target's "GotoUI" leads: a building, the map, the shop or a screen.
  virtual void HandleItemJump(std::string_view gotoString) = 0;

 protected:
  ~EventPages() = default;
};

// A target of an event with the player's progress in it.
struct CustomTargetAward {
  CustomTargetAward() = default;
  CustomTargetAward(int index, Ptr<const config::EventTargetAward> award,
                    Ptr<const config::DailyQuestTargetAward> dailyAward = nullptr);

  int ruleIndex = 0;
  Ptr<const config::EventTargetAward> configAward;
  Ptr<const config::DailyQuestTargetAward> dailyQuestTargetAward;
  bool isClaimed = false;
  bool canClaim = false;
  int finishNumber = 0;
  bool canJump = false;
  bool isNormal = true;  // False for the target of the day.
};

namespace ActivityCommon {

// Seconds between the turns of the main screen's event button.
inline constexpr int EVENT_ICON_SHOW_TIME = 30;
// The unique ids of the list's entries that are no instance.
inline constexpr const char* FACEBOOK_LIKE = "facebookLike";
inline constexpr const char* CALENDAR_EVENT = "calendarEvent";

// A bonus that the server has scheduled on an event's awards.
struct RewardPlus {
  enum class PLUS_TYPE { none, reward, diamond, speedup, chest };

  PLUS_TYPE plusType = PLUS_TYPE::none;
  Ptr<proto::ConfigEvent> cv;
};

// The list and the main screen (activity_common.cpp).

// What the events list shows: announced, running or just ended.
Records<proto::CommonEvent> GetValidEvents();
// The running instances.
Records<proto::CommonEvent> GetValidEventsByEid(std::string_view eid);
// Of the nobility event and the castle fund, those with awards left.
std::vector<std::string> GetValidSpecialEvents();
bool SpecialEventIsFinished(std::string_view eid);
// A key to sort by, lowest first. An instance's `uniqueId` is "<eventId>_<eid>".
int StatePriority(std::string_view uniqueId, int castleLevel);

// Turns the event button to its next event. The two answers below may be null.
void ChooseMainShortestValidEventForIcon();
Ptr<proto::CommonEvent> CurrentShowEvent();
Ptr<proto::CommonEvent> ShowWeightEvent();
// Open through EventPages; nothing happens while no feature provides it.
void GoToAct(std::string_view eid);
// "<building id>", "Map", "Shop" or "OpenView-<screen>".
void HandleItemJump(std::string_view gotoString);

bool IsKingdomClashEvent(std::string_view eid);
bool KingdomClashIsOpen();
bool KingdomClashIsFighting();
bool KingdomIsAttendWar(std::string_view kingdom);

bool IsNormalPointEvent(std::string_view eid);
std::optional<RewardPlus> GetEventPlusType(std::string_view eid);
// Ascending.
std::vector<int> ConvertToPointList(const config::Rows<config::EventPointAward>& awards);
// The lowest castle level with a ladder; -1 when there is none.
int GetRequireMinCastle(std::string_view pointAward);

// `format` is "time", "percent" or anything else for a plain number.
std::string FormatQuestNumber(int64_t number, std::string_view format, bool isShort = false);

// Awards (activity_awards.cpp). An award's id is mostly its row's index as a text.

// An `eventId` of 0 stands for every instance. In a daily event only today's count.
std::set<std::string> GetClaimedReward(std::string_view eid, int64_t eventId);
std::set<std::string> GetClaimedChestReward(std::string_view eid, int64_t eventId);
// The exchanges made of each row.
std::map<std::string, int> GetClaimedExchangeReward(std::string_view eid, int64_t eventId);
std::map<std::string, Ptr<proto::EventAwardLog>> GetItemDic(std::string_view eid, int64_t eventId);

bool HasAvaibleRewardAllEvent();
// For the nobility event, the castle fund and the Christmas calendar.
bool HasAvaibleReward(std::string_view eid);

bool HasAvaibleRewardOfTarget(std::string_view eid, int64_t eventId);
bool HasAvaibleRewardOfTarget(std::string_view eid);
bool IsLongitudinalHasCanGet(std::string_view eid, int64_t eventId);

bool HasAvaibleRewardOfSevenDay(std::string_view eid, int64_t eventId);
bool IsBoxCanClaimSevenDay(std::string_view eid, int64_t eventId);
bool IsItemCanClaimSevenDay(std::string_view eid, int64_t eventId);
bool IsClaimedBoxSevenDay(std::string_view eid, int64_t eventId);
std::vector<CustomTargetAward> GetCustomTargetAwardList(std::string_view eid, int64_t eventId);
// The progress in a rule that the client knows better than the server's record, else `otherwise`.
int64_t GetSpecialNowNumber(const config::EventTargetAward& award, int64_t otherwise);

// With `forTip`, rows whose reminder is switched off do not count.
bool HasAvaibleRewardOfExchange(std::string_view eid, int64_t eventId, bool forTip);
bool HasAvaibleRewardOfExchange(std::string_view eid);
config::Rows<config::EventExchange> GetItemList(std::string_view eid);
// The highest stage in which something was exchanged.
int GetLevel(std::string_view eid, int64_t eventId);

// Puzzles, the trial and the alliance festival (activity_games.cpp).

bool PuzzleEventIsOpen(std::string_view eid);
// The player's piece in the running instance, or null.
Ptr<proto::Puzzle> GetPuzzle(std::string_view pid);
bool HasAvaibleRewardOfPuzzle(std::string_view eid, int64_t eventId, bool onlyComplete);
bool HasAvaibleRewardOfPuzzle(std::string_view eid);
bool CompletePuzzleAwardIsClaimed(std::string_view eid, int64_t eventId);
bool PuzzleIsClaimed(std::string_view eid, int64_t eventId, int kindNumber);

bool IsTrailActivityOpen();
// The levels passed, and the level to show.
int GetTrailLevel();
int GetTrailLevelShow();
void InitOpenLevel();
// The index of the highest level that is open today; -1 without a running trial.
int GetTrailOpenLevel();

enum class FestLimit { None = 0, NoUnion = 1, UnionAbsent = 2, CastleTooLow = 3 };
FestLimit HaveLimitToJoinFest();
// The alliance's league now, and the one in which it plays this festival.
std::string GetGauntlet();
std::string GetEventGauntlet();
// A league to the one below it.
std::map<std::string, std::string> PreviousGauntletDict();
// Below 0, `point` stands for the alliance's points.
int GetUnionFestCurrentStage(int64_t point = -1);
// With `withStart`, only a running festival counts.
bool HasAvaibleRewardOfFest(std::string_view eid, int64_t eventId, bool withStart);
bool HasAvaibleRewardOfFest(std::string_view eid, bool withStart);
bool AvaibleBonusPoint();

}  // namespace ActivityCommon
}  // namespace torvane
