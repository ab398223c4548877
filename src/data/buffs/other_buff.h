// OtherBuff: the buffed values that belong to no building or troop. CustomBuff: what one hero adds,
// by which the march screen orders and recommends heroes.
//
//   const int limit = OtherBuff::StaminaLimit();
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "data/buffs/common_buff.h"

namespace torvane {
class BuffState;
}

namespace torvane::OtherBuff {

int InteriorTaskNumber();
float UnionTaskNumber();
int TimeTaskTimeDiamond(int needTime);
int LordExp(int originalExp);
int TalentPoint(int originalPoint);
int MaxBuildingHelpNumber(int originalNumber);
int MaxTechnologyHelpNumber(int originalNumber);
int StaminaLimit();
int StaminaLimit(const BuffState& state);
// Points per hour.
int StaminaRecover();
int StaminaRecover(const BuffState& state);
int StaminaNeed(int originalNeed);
int StaminaNeed(const BuffState& state, int originalNeed);
// The stamina now: what was stored at `recoverTime` and what has come back since, within the limit.
int Stamina(const BuffState& state, int stored, int recoverTime);
// The idle loot of the challenge stages.
int AfkHeroSoul(int originalSoul);
int AfkCrystal(int originalCrystal);
int IdentifyTime(int originalNeedTime);
int EnergyLimit();

}  // namespace torvane::OtherBuff

namespace torvane::CustomBuff {

// Flat and percent amounts in one number, never below 0.
float HeroBuffValue(int64_t heroId, const BuffIdList& buffIds);
float HeroGatherSpeed(int64_t heroId, const std::string& resourceId);
float HeroGatherDrop(int64_t heroId);
float HeroDiggingSpeed(int64_t heroId);
float HeroHuntDamage(int64_t heroId);
float HeroBarbarianATK(int64_t heroId);
float HeroMarchSpeed(int64_t heroId);
float HeroOnlyGatherMarchSpeed(int64_t heroId);
float HeroGatherMarchSpeed(int64_t heroId);
float HeroTreasureMarchSpeed(int64_t heroId);
float HeroHuntMarchSpeed(int64_t heroId);
float HeroRallyMarchSpeed(int64_t heroId);

// The city's general gathering bonus, in percentage points.
float UsualGatherSpeedAddon();

}  // namespace torvane::CustomBuff
