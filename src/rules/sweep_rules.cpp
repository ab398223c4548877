/*
 * Decides whether a challenge stage can be swept, how often today and with what energy. Check is
 * the common gate, fed by the player's progress, the VIP row's daily limit and GetMopUpEnergy.
 * Energy is worked out from the stored amount and the time passed whenever it is asked for.
 * kUnlimited is a marker, not an amount, so it is tested before a count is compared or subtracted.
 */
#include "rules/sweep_rules.h"

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/challenge.h"
#include "config/tables/constants.h"
#include "config/tables/purchases.h"
#include "core/constants.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "rules/lists.h"

namespace torvane::MainCommon {
namespace {

using Stage = config::ChallengeStage;

// Set by InitMopUpData and read by HasCanMopUpStage, which must know whether the sweep records
// were asked for.
struct SweepRecords {
  bool requested = false;
};

const config::UserVipLevel& Vip() { return *Config::UserVipLevelList()[Data::User()->vipLevel]; }

int LastPassedOrder() {
  return Config::ChallengeStageHash()[Data::UserChallengeLog()->stage]->OrderNum;
}

int EnergyWithoutLimit() {
  const auto resource = Data::UserResource();
  const int64_t elapsed = int64_t{GameUtils::NowUTC()} - resource->energyRecoverTime;
  const float hours =
      static_cast<float>(std::max<int64_t>(elapsed, 0)) / GameUtils::kSecondsPerHour;
  // Only whole points count: 90 minutes at 10 an hour give 15, and 5 minutes give 0. The energy
  // limit is not applied here.
  const int regained = FloorToInt(hours * static_cast<float>(GetOriginalEnergyRecover()));
  return Saturate<int>(int64_t{resource->energy} + regained);
}

// The first test that fails names the reason, so a stage that is neither affordable nor passed
// reports NoEnergy.
MopUp Check(const Stage& stage, int energy, bool withDailyCount) {
  if (stage.CanSweep != 1) return MopUp::NotSweepable;
  if (withDailyCount && GetDailyMopUpTimes() != kUnlimited && GetMopUpTimes(stage) < 1) {
    return MopUp::NoneLeftToday;
  }
  if (stage.SweepEnergy && energy < *stage.SweepEnergy) return MopUp::NoEnergy;
  return stage.OrderNum > LastPassedOrder() ? MopUp::NotPassed : MopUp::Yes;
}

}  // namespace

config::Rows<Stage> GetMopUpConfigSortedList() {
  auto stages =
      Where(Config::ChallengeStageHash(), [](const auto& stage) { return stage->CanSweep == 1; });
  // GetFirstMopUpConfig relies on this order to find the earliest stage at the front.
  std::ranges::stable_sort(stages, {}, [](const auto& stage) { return stage->OrderNum; });
  return stages;
}

Ptr<const Stage> GetFirstMopUpConfig() {
  const auto stages = GetMopUpConfigSortedList();
  return stages.empty() ? nullptr : stages.front();
}

bool IsMopUpOpen(const Stage& stage) {
  // The empty test comes first because LastPassedOrder looks up the row of that stage.
  return !Data::UserChallengeLog()->stage.empty() && LastPassedOrder() >= stage.OrderNum;
}

bool IsMopUpOpen() {
  const auto first = GetFirstMopUpConfig();
  return first && IsMopUpOpen(*first);
}

void InitMopUpData() {
  Data::ChallengeSweeps();  // Reading the list asks for it.
  Inst<SweepRecords>().requested = true;
}

Ptr<proto::ChallengeSweep> GetMopUpDataByConfig(const Stage& stage) {
  return FirstWhere(Data::ChallengeSweeps(),
                    [&stage](const auto& record) { return record->stage == stage.Id; });
}

// A 0 in the VIP row means no limit. Turning it into kUnlimited leaves 0 free to mean that no
// sweep is left.
int GetDailyMopUpTimes() { return Vip().DailySweepTimes == 0 ? kUnlimited : Vip().DailySweepTimes; }

int GetMopUpTimes(proto::ChallengeSweep& record) {
  const int daily = GetDailyMopUpTimes();
  if (daily == kUnlimited) return kUnlimited;
  // A record of another day is reset in place: with a limit of 5 and 3 sweeps yesterday, 5 are
  // left again. A record without a day keeps its count.
  if (!record.recordDay.empty() && record.recordDay != GameUtils::TodayUTC()) {
    record.times = 0;
    record.recordDay = GameUtils::TodayUTC();
  }
  // Never below 0: one sweep too many must not read as no limit.
  return std::max(0, Saturate<int>(int64_t{daily} - record.times));
}

int GetMopUpTimes(const Stage& stage) {
  if (GetDailyMopUpTimes() == kUnlimited) return kUnlimited;
  const auto record = GetMopUpDataByConfig(stage);
  // A stage without a record has no sweeps counted, so the whole daily limit is left.
  return record ? GetMopUpTimes(*record) : GetDailyMopUpTimes();
}

MopUp IsCanMopUp(const Stage& stage) { return Check(stage, GetMopUpEnergy(), true); }

MopUpSimple IsCanMopUpSimple(const Stage& stage) {
  // With the daily count left out, NoneLeftToday cannot occur, and the default case stands for
  // NotPassed alone.
  switch (Check(stage, GetMopUpEnergy(), false)) {
    case MopUp::Yes:
      return MopUpSimple::Yes;
    case MopUp::NotSweepable:
      return MopUpSimple::NotSweepable;
    case MopUp::NoEnergy:
      return MopUpSimple::NoEnergy;
    default:
      return MopUpSimple::NotPassed;
  }
}

bool HasCanMopUpStage() {
  const int energy = GetMopUpEnergy();
  // Counting daily sweeps reads the record list, which would itself send the request. Until
  // InitMopUpData has run, the count is therefore ignored and the answer may be more generous.
  const bool withDailyCount = Inst<SweepRecords>().requested;
  return std::ranges::any_of(Config::ChallengeStageHash(), [=](const auto& stage) {
    return Check(*stage, energy, withDailyCount) == MopUp::Yes;
  });
}

int GetCanMopUpCount(const Stage& stage) {
  if (stage.CanSweep != 1) return 0;
  const int affordable = SafeDiv(GetMopUpEnergy(), stage.SweepEnergy.value_or(0));
  const int left = GetMopUpTimes(stage);
  // With 50 energy at 12 a sweep, 4 are affordable; if 3 are left today, the result is 3.
  return left == kUnlimited ? affordable : std::min(affordable, left);
}

int GetMopUpEnergy() {
  const int limit = OtherBuff::EnergyLimit();
  const int stored = Data::UserResource()->energy;
  // Recovery stops at the limit, but a stored surplus is kept. With a limit of 100, a stored 120
  // stays 120, while 90 plus 20 regained gives 100.
  return stored >= limit ? stored : std::min(limit, EnergyWithoutLimit());
}

bool IsEnergyFull() { return EnergyWithoutLimit() >= OtherBuff::EnergyLimit(); }

int GetOriginalEnergyRecover() { return Config::Constants().OriginalEnergyRecover; }

int GetDailyUseEnergyTimes() { return Vip().DailyUseEnergy; }

int GetUseedEnergyTimes() {
  const auto log = Data::DailyLog();
  // The count belongs to the log's own day, so a log of another day means that none were used
  // today.
  return log->recordDay == GameUtils::TodayUTC() ? log->energyGoods : 0;
}

int GetUseEnergyLeftTimes() {
  return Saturate<int>(int64_t{GetDailyUseEnergyTimes()} - GetUseedEnergyTimes());
}

std::optional<std::string> GetLastHeroId(std::string_view stageId) {
  const auto& troops = Config::ChallengeStageTroopsHashList();
  if (!troops.Contains(stageId)) return std::nullopt;
  std::string hid;
  for (const auto& troop : troops[stageId]) {
    // Later troops overwrite earlier ones: "a,b" followed by "c" gives "c". An empty result means
    // that no troop names a hero, while nullopt means that the stage has no troops.
    if (!troop->Heroes.empty()) hid = Split(troop->Heroes, ',').back();
  }
  return hid;
}

bool IsInviteAndExchangeOpen() {
  const auto key = EnumName(LocaleKey::AAA_closeExchangeCodeVersion);
  std::string closed = Inst<LocaleManager>().FindText(TextTable::locale, key).value_or("");
  if (IsBlank(closed)) closed = "0.0.001";
  // Closed only in the very version that the text names; lower and higher ones are both open.
  return IntList(closed, '.') != IntList(Constants::GAME_VERSION, '.');
}

}  // namespace torvane::MainCommon
