/*
 * Computes buffed values for stamina, tasks, help counts and idle loot, then the bonus a single
 * hero adds. Typically a base from the constants or the caller goes with its buff ids to a shared
 * rule, which also decides the rounding. The stamina functions work on a given BuffState, and
 * their short forms pass the client's. The hero functions differ in the ids they hand to
 * HeroBuffValue, which keeps the lower bound for them.
 */
#include "data/buffs/other_buff.h"

#include <algorithm>

#include "config/tables/constants.h"
#include "core/game_utils.h"
#include "data/buffs/buff_rules.h"

namespace torvane::OtherBuff {

using namespace buff_rules;

int InteriorTaskNumber() {
  return Truncated(Config::Constants().InteriorTaskOriginNumber, {Ids().InteriorTaskNumberId});
}

float UnionTaskNumber() {
  return static_cast<float>(
      Truncated(Config::Constants().UnionTaskOriginNumber, {Ids().UnionTaskNumberId}));
}

int TimeTaskTimeDiamond(int needTime) { return CommonBuff::TimeDiamondExchange(needTime); }

int LordExp(int originalExp) { return Truncated(originalExp, {Ids().LordExpRateId}); }

int TalentPoint(int originalPoint) { return Truncated(originalPoint, {Ids().TalentPointId}); }

int MaxBuildingHelpNumber(int originalNumber) {
  return Truncated(originalNumber, {Ids().UnionHelpId});
}

// A buff under UnionHelpId moves both this limit and the building one, while TechnologyUnionHelpId
// leaves the building limit as it is.
int MaxTechnologyHelpNumber(int originalNumber) {
  return Truncated(originalNumber, {Ids().UnionHelpId, Ids().TechnologyUnionHelpId});
}

// Base and buff id both come through `state`, so Stamina is capped by the limit of the state it
// was given.
int StaminaLimit(const BuffState& state) {
  return Nearest(state,
                 static_cast<float>(state.Tables().Get<config::Constants>().HuntOriginalStamina),
                 {Ids(state).StaminaLimitId});
}

int StaminaLimit() { return StaminaLimit(ClientBuffState()); }

int StaminaRecover(const BuffState& state) {
  return Nearest(state,
                 static_cast<float>(state.Tables().Get<config::Constants>().OriginalStaminaRecover),
                 {Ids(state).StaminaRecoverRateId});
}

int StaminaRecover() { return StaminaRecover(ClientBuffState()); }

int StaminaNeed(const BuffState& state, int originalNeed) {
  return Nearest(state, static_cast<float>(originalNeed), {Ids(state).StaminaNeedReduceId});
}

int StaminaNeed(int originalNeed) { return StaminaNeed(ClientBuffState(), originalNeed); }

int Stamina(const BuffState& state, int stored, int recoverTime) {
  // Subtracted in 64 bits, so times far apart cannot overflow.
  const int64_t elapsed = int64_t{state.Now()} - recoverTime;
  const auto perHour = static_cast<float>(StaminaRecover(state));
  // A `recoverTime` at or after now gives no points instead of negative ones. Otherwise hours
  // times rate is floored: at 10 points an hour, 5400 seconds give 15, and 5700 seconds give
  // 15.83, still 15.
  const int gained = elapsed < 1
                         ? 0
                         : FloorToInt(static_cast<float>(elapsed) /
                                      static_cast<float>(GameUtils::kSecondsPerHour) * perHour);
  // The sum is clamped to int before the limit applies. With a limit of 100, 90 stored and 15
  // gained give 100; a stored amount above the limit is cut too, even with nothing gained.
  return std::min(StaminaLimit(state), Saturate<int>(int64_t{stored} + gained));
}

int AfkHeroSoul(int originalSoul) { return Nearest(originalSoul, {Ids().AfkHeroSoulId}); }

int AfkCrystal(int originalCrystal) { return Nearest(originalCrystal, {Ids().AfkCrystalId}); }

int IdentifyTime(int originalNeedTime) {
  return CommonBuff::TimeWithBuff(originalNeedTime, {Ids().IdentifyRateId});
}

int EnergyLimit() { return Nearest(Config::Constants().OriginalEnergy, {Ids().EnergyLimitId}); }

}  // namespace torvane::OtherBuff

namespace torvane::CustomBuff {

using namespace buff_rules;

namespace {

float HeroMarchSpeedWith(int64_t heroId, const std::string& taskBuffId) {
  return HeroBuffValue(heroId, {Ids().MarchSpeedRateId, Ids().MarchSpeedReduceRateId, taskBuffId});
}

}  // namespace

// Ids below 1 give 0 without a lookup. The floor applies to the sum, not to each buff, so 10 and
// -4 give 6, while 4 and -10 give 0.
float HeroBuffValue(int64_t heroId, const BuffIdList& buffIds) {
  return heroId < 1 ? 0 : std::max(CommonBuff::HeroBuffSum(heroId, buffIds), 0.0f);
}

float HeroGatherSpeed(int64_t heroId, const std::string& resourceId) {
  return HeroBuffValue(heroId, {GatheringBuffId(resourceId)});
}

float HeroGatherDrop(int64_t heroId) { return HeroBuffValue(heroId, {Ids().JewelryGatheringId}); }

float HeroDiggingSpeed(int64_t heroId) { return HeroBuffValue(heroId, {Ids().DiggingSpeedId}); }

float HeroHuntDamage(int64_t heroId) { return HeroBuffValue(heroId, {Ids().HuntDamageRateId}); }

float HeroBarbarianATK(int64_t heroId) {
  return HeroBuffValue(heroId, {Ids().AttackBarbarianATKRateId});
}

float HeroMarchSpeed(int64_t heroId) {
  return HeroBuffValue(heroId, {Ids().MarchSpeedRateId, Ids().MarchSpeedReduceRateId});
}

// Leaves out the general march speed pair, which HeroGatherMarchSpeed includes.
float HeroOnlyGatherMarchSpeed(int64_t heroId) {
  return HeroBuffValue(heroId, {Ids().GatherMarchSpeedRateId});
}

float HeroGatherMarchSpeed(int64_t heroId) {
  return HeroMarchSpeedWith(heroId, Ids().GatherMarchSpeedRateId);
}

float HeroTreasureMarchSpeed(int64_t heroId) {
  return HeroMarchSpeedWith(heroId, Ids().TreasureMarchSpeedRateId);
}

float HeroHuntMarchSpeed(int64_t heroId) {
  return HeroMarchSpeedWith(heroId, Ids().HuntMarchSpeedRateId);
}

float HeroRallyMarchSpeed(int64_t heroId) {
  return HeroMarchSpeedWith(heroId, Ids().RallyMarchSpeedRateId);
}

float UsualGatherSpeedAddon() {
  const std::string& buffId = Ids().GatherSpeedRateId;
  // `percent` is a factor, so 1.25 becomes 25 points and an unbuffed 1 becomes 0.
  return (CommonBuff::BuffValueWithUnionCastle("", {buffId}, buffId).percent - 1) * 100;
}

}  // namespace torvane::CustomBuff
