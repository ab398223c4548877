// The water mill's exchanges by recipe, counted in a log per recipe and period.
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "proto/city_records.h"
#include "proto/item_records.h"
#include "proto/smith.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

constexpr int32_t kDay = 24 * 60 * 60;
constexpr int32_t kWeek = 7 * kDay;
constexpr int32_t kMonth = 30 * kDay;

// The end of the period that now lies in; the periods of the sandbox start at the epoch.
int32_t PeriodEnd(const std::string& kind, int32_t now) {
  const int32_t length = kind == "daily" ? kDay : kind == "weekly" ? kWeek : kMonth;
  return (now / length + 1) * length;
}

int MillLevel(Player& player) {
  return player.HighestLevel(player.Table<config::BuildingIds>().WaterMillId);
}

void Exchange(Player& player, const proto::ForgeRecipeReq& request) {
  const auto recipe = player.Table<config::Recipe>().Find(request.rid);
  Require(recipe && MillLevel(player) >= recipe->UnlockLevel);
  const std::string& kind = recipe->LimitType;
  const bool periodic = kind == "daily" || kind == "weekly" || kind == "monthly";
  if (periodic || kind == "limited") {
    auto log = player.Ensure(&proto::RecipeLog::rid, recipe->Id);
    if (periodic && player.Now() >= log->expiredTime) {
      log->number = 0;
      log->expiredTime = PeriodEnd(kind, player.Now());
    }
    Require(log->number < recipe->Limit);
    log->number++;
  }
  player.PayList(recipe->ThingIds, recipe->Numbers);
  player.Give(recipe->TargetThingId, recipe->TargetNumber);
}

}  // namespace

void RegisterMill(Feature& feature) {
  feature.On(MsgId::ID_FORGE_RECIPE, Exchange);
  feature.SeedLord(
      [](Player& player) { player.Give(player.Table<config::ResourceIds>().StoneCoinsId, 250); });
}

}  // namespace torvane::sandbox
