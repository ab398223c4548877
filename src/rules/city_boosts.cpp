/*
 * Finds when a city boost starts and ends and how its effect reads, and gathers the boosts still
 * running into one sorted list. BuffTime picks the source by id: the city record for shields and
 * similar states, the player's temporary buffs for fury and goods, the kingdom's buffs for temple
 * decrees. GetCityBoostEffectDic puts the table's rows through BuffTime and keeps those whose end
 * lies ahead, which is why a source that finds nothing answers with zero times.
 */
#include "rules/city_boosts.h"

#include <algorithm>

#include "base/format.h"
#include "base/numbers.h"
#include "config/tables/buffs.h"
#include "config/tables/city.h"
#include "config/tables/kingdom.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/world_common.h"

namespace torvane {
namespace {

using BuffType = proto::UserBuffTemporary::BuffType;

bool IsValueBuff(const std::string& buffId) {
  const std::string& type = Config::UserBuffHash()[buffId]->Type;
  return type == "valueBuff" || type == "valueDeBuff";
}

// A state of the city, whose value is how long it lasts.
TimePair Period(int32_t start, int32_t end) {
  // The difference is taken in 64 bits and then clamped, since two 32-bit times far apart could
  // overflow.
  return {start, end, GameUtils::FormatTimeInCityBuff(Saturate<int>(int64_t{end} - start))};
}

// The first buff found among attack, defence and health stands for the whole fury. Its start is
// counted back from the end: an end of 10000 and a FuryLastTime of 900 give 9100.
TimePair FuryTime() {
  const auto& ids = Config::BuffIds();
  for (const std::string& id : {ids.ArmyATKRateId, ids.ArmyDEFRateId, ids.ArmyHPRateId}) {
    if (const auto buff = Data::UserBuffTemporaryByTypeId(id, BuffType::BUFF_TYPE_FURY)) {
      return {Saturate<int>(int64_t{buff->endTime} - WorldCommon::FuryLastTime()), buff->endTime};
    }
  }
  return {};
}

TimePair DecreeTime(const config::TempleDecree& decree) {
  const auto buff = Data::KingdomBuffByTypeId(Data::User()->kingdom, decree.Id);
  if (!buff) return {};
  return {buff->startTime, buff->endTime,
          decree.BuffValue ? FormatBuffValue(decree.Id, *decree.BuffValue) : ""};
}

TimePair GoodsBuffTime(const std::string& buffId) {
  const auto buff = Data::UserBuffTemporaryByTypeId(buffId, BuffType::BUFF_TYPE_GOODS);
  if (!buff) return {};
  // This value is a multiple with a text of its own, so it must return before the formatting by
  // type below.
  if (buffId == Config::BuffIds().FakeArmyRateId) {
    return {buff->startTime, buff->endTime, LocaleText(LocaleKey::CityBoost_multiple, buff->value)};
  }
  // The server sends a flat amount in hundreds.
  const float value = IsValueBuff(buffId) ? buff->value * 100 : buff->value;
  return {buff->startTime, buff->endTime, FormatBuffValue(buffId, value)};
}

}  // namespace

std::string FormatBuffValue(const std::string& buffId, float value) {
  if (IsValueBuff(buffId)) return ToText(value, "###,##0");
  return GameUtils::FormatPercent(ToText(value, "###,##0.#"));
}

// Goods come last as the fallback: an id that no earlier branch claims is looked up among the
// goods buffs, and gives zero times if none is found.
TimePair BuffTime(const std::string& boostId) {
  const auto& ids = Config::CityBoostIds();
  const auto city = Data::City();
  if (boostId == ids.ProtectId) return Period(city->protectStartTime, city->protectEndTime);
  if (boostId == ids.AntiScoutId) return Period(city->antiScoutStartTime, city->antiScoutEndTime);
  if (boostId == ids.FuryId) return FuryTime();
  if (const auto decree = Config::TempleDecreeHash().Find(boostId)) return DecreeTime(*decree);
  if (boostId == ids.ResourceProtectId) {
    return Period(city->resourceProtectStartTime, city->resourceProtectEndTime);
  }
  if (boostId == ids.MaintainProtectId) {
    return Period(city->maintainProtectStartTime, city->maintainProtectEndTime);
  }
  if (boostId == ids.KingdomClashId) return Period(city->fightStartTime, city->fightEndTime);
  return GoodsBuffTime(boostId);
}

std::vector<CustomCityBoost> MainCommon::GetCityBoostEffectDic() {
  const auto& ids = Config::CityBoostIds();
  std::vector<CustomCityBoost> running;
  for (const std::string& category : Config::CityBoostCategoryHash().Keys()) {
    for (const auto& row : Config::CityBoostHashList()[category]) {
      if (row->Buff == ids.VassalBuffId || row->Buff == ids.KingdomTitleId) continue;
      const int32_t end = BuffTime(row->Buff).endTime;
      // Drops a boost that ends this very second, and also one never started, whose end is 0.
      if (end <= GameUtils::NowUTC()) continue;
      // A buff may stand in several rows. The later row replaces the earlier one, so the buff is
      // listed once, under the last category walked.
      std::erase_if(running, [&](const auto& boost) { return boost.bufId == row->Buff; });
      running.push_back({category, row->Buff, row->Icon, end});
    }
  }
  // Stable, so that boosts ending together keep the order in which they were added.
  std::ranges::stable_sort(running, {}, &CustomCityBoost::endtime);
  return running;
}

}  // namespace torvane
