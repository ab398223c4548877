// The city's peace shield and anti-scout cover, raised or lengthened by goods from the bag.
#include "base/numbers.h"
#include "config/tables/items.h"
#include "proto/city_records.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

// A cover that has run out starts again now; one that runs is made longer.
void Lengthen(Player& player, int32_t& start, int32_t& end, int64_t seconds) {
  if (end <= player.Now()) start = end = player.Now();
  end = Saturate<int32_t>(int64_t{end} + seconds);
}

bool Use(Player& player, const std::string& goodsId, int number) {
  const auto& goods = *player.Table<config::Goods>()[goodsId];
  const int64_t seconds = int64_t{goods.EffectTime.value_or(0)} * number;
  auto& city = *player.One<proto::City>();
  if (goods.DirectUseType == "protect") {
    Lengthen(player, city.protectStartTime, city.protectEndTime, seconds);
  } else if (goods.DirectUseType == "antiScout") {
    Lengthen(player, city.antiScoutStartTime, city.antiScoutEndTime, seconds);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void RegisterCityBoosts(Feature& feature) { feature.OnUse(Use); }

}  // namespace torvane::sandbox
