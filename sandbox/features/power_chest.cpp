// The power chest: each tier of a kind of power is claimed once the power reaches its target,
// and brings its buff and its goods.
#include "config/tables/city.h"
#include "proto/event.h"
#include "proto/growth_records.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

// Hands out the tiers of a power chest in order: the request names only a kind of power, and the
// index in the player's log decides which tier comes next. Claim works out that tier, compares its
// target with the current power found by PowerOf, and only then moves the log on and gives the
// buff and the goods. The power is read and not spent, and an unknown kind counts as 0.
int64_t PowerOf(Player& player, const std::string& pid) {
  const auto& ids = player.Table<config::PowerChestIds>();
  const auto& power = *player.One<proto::UserPower>();
  if (pid == ids.PowerId) return power.power;
  if (pid == ids.BuildingPowerId) return power.buildingPower;
  if (pid == ids.HeroPowerId) return power.heroPower;
  if (pid == ids.DragonPowerId) return power.dragonPower;
  if (pid == ids.RolePowerId) return power.rolePower;
  if (pid == ids.SoldierPowerId) return power.soldierPower;
  if (pid == ids.TechnicPowerId) return power.technicPower;
  if (pid == ids.TaskPowerId) return power.taskPower;
  return 0;
}

void Claim(Player& player, const proto::GetPowerChestReq& request) {
  const auto& tiers = player.Table<config::PowerChestAward>()[request.pid];
  const auto log = player.Find(&proto::PowerChestLog::pid, request.pid);
  // The log keeps the index of the last tier claimed: no log leads to tier 0, and index 2 to tier
  // 3.
  const int next = log ? log->index + 1 : 0;
  Require(next < std::ssize(tiers));
  const auto& tier = *tiers[next];
  Require(PowerOf(player, request.pid) >= tier.TargetPower);

  player.Ensure(&proto::PowerChestLog::pid, request.pid)->index = next;
  player.Ensure(&proto::UserBuff::buffId, tier.BuffId)->value += tier.BuffValue;
  player.GiveList(tier.ThingIds, tier.Numbers);
}

}  // namespace

void RegisterPowerChest(Feature& feature) { feature.On(MsgId::ID_GET_PWOER_CHEST, Claim); }

}  // namespace torvane::sandbox
