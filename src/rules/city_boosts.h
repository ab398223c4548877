// The boosts that act on the city now: shields, fury, decrees and the buffs of goods.
//
//   for (const auto& boost : MainCommon::GetCityBoostEffectDic()) ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace torvane {

// Both times are 0 for a boost that was never started.
struct TimePair {
  int32_t startTime = 0;
  int32_t endTime = 0;
  std::string effectValue;  // "+50%" without the sign, "8h" or ""
};

struct CustomCityBoost {
  std::string buffCateId;
  std::string bufId;
  std::string icon;
  int32_t endtime = 0;
};

// `boostId` is the `Buff` of a config::CityBoost row.
TimePair BuffTime(const std::string& boostId);
// A buff's value as a number or in percent, by its type.
std::string FormatBuffValue(const std::string& buffId, float value);

namespace MainCommon {
// The running boosts but for those of titles, the one that ends first in front.
std::vector<CustomCityBoost> GetCityBoostEffectDic();
}  // namespace MainCommon

}  // namespace torvane
