// Sweeping a passed stage of the campaign, and the energy that it costs.
//
//   if (MainCommon::IsCanMopUp(*stage) == MainCommon::MopUp::Yes) ...
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/indexes.h"
#include "proto/fwd.h"

namespace torvane::MainCommon {

// What the counts of sweeps give when the VIP level sets no limit.
inline constexpr int kUnlimited = -1;

enum class MopUp { Yes = 1, NotSweepable = -1, NoneLeftToday = -2, NoEnergy = -3, NotPassed = -4 };
// The test without the day's count has no code for it, so its others come one place earlier.
enum class MopUpSimple { Yes = 1, NotSweepable = -1, NoEnergy = -2, NotPassed = -3 };

// The stages that can be swept, in the campaign's order; the first of them or null.
config::Rows<config::ChallengeStage> GetMopUpConfigSortedList();
Ptr<const config::ChallengeStage> GetFirstMopUpConfig();
// Whether the player has passed the stage, or the first one that can be swept.
bool IsMopUpOpen(const config::ChallengeStage& stage);
bool IsMopUpOpen();

// Asks for the sweep records. Until then HasCanMopUpStage leaves the day's counts aside.
void InitMopUpData();
Ptr<proto::ChallengeSweep> GetMopUpDataByConfig(const config::ChallengeStage& stage);
// Sweeps of one stage: a day's, and those left today. A record of another day is reset.
int GetDailyMopUpTimes();
int GetMopUpTimes(proto::ChallengeSweep& record);
int GetMopUpTimes(const config::ChallengeStage& stage);

MopUp IsCanMopUp(const config::ChallengeStage& stage);
// Without the day's count, so without asking for the records.
MopUpSimple IsCanMopUpSimple(const config::ChallengeStage& stage);
bool HasCanMopUpStage();
int GetCanMopUpCount(const config::ChallengeStage& stage);

// With what has come back. Stored energy above the limit stays.
int GetMopUpEnergy();
bool IsEnergyFull();
int GetOriginalEnergyRecover();  // Per hour.
// Energy goods: a day's (below 1 for no limit), those used today, and the difference.
int GetDailyUseEnergyTimes();
int GetUseedEnergyTimes();
int GetUseEnergyLeftTimes();

// The last hero among the stage's defenders, or ""; nothing for a stage without troops.
std::optional<std::string> GetLastHeroId(std::string_view stageId);

// Invitations and gift codes are closed in the one version that the texts name.
bool IsInviteAndExchangeOpen();

}  // namespace torvane::MainCommon
