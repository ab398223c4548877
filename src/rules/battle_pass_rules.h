// The battle pass: the season that is running, and what can be claimed in it.
//
//   button.SetVisible(!MainCommon::CurrentBattlePass().empty());
#pragma once

#include <string>
#include <string_view>

namespace torvane {

namespace config {
struct BattlePassQuest;
}

namespace MainCommon {

// In the order in which the page lists them.
enum class QuestState { Finished = 0, Unfinished = 1, NotOpen = 2, Claimed = 3 };

// The season's id, or "".
std::string CurrentBattlePass();
// For a quest of the current season that lasts all of it: the day of the count is left aside.
QuestState GetGuestState(const config::BattlePassQuest& quest);
bool _bpQuestAvailableAward(std::string_view passId, const config::BattlePassQuest& quest);
// An award, or a quest's points while they still lead to one.
bool HasAvailableBpAward();

}  // namespace MainCommon
}  // namespace torvane
