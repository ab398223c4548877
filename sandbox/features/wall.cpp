// The city wall: a fire put out with an extinguisher leaves the wall breached, mending itself hour
// by hour; a repair for diamonds makes it whole at once, at the price that the wall screen quotes.
#include <algorithm>

#include "base/numbers.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "data/buffs/building_buff.h"
#include "data/buffs/common_buff.h"
#include "proto/building.h"
#include "proto/city_records.h"
#include "proto/military_records.h"
#include "sandbox/buff_state.h"
#include "sandbox/feature.h"
#include "sandbox/goods.h"

namespace torvane::sandbox {
namespace {

using WallStateType = proto::WallState::StateType;

constexpr int kLordExtinguishers = 2;
// What the established lord's wall has still to mend.
constexpr int kLordWallLost = 900;

int MaxHealth(Player& player) {
  const int level = player.HighestLevel(player.Table<config::BuildingIds>().WallId);
  const auto& levels = player.Table<config::WallUpgrade>();
  if (level < 1 || level > std::ssize(levels)) return 0;
  return BuildingBuff::MaxWallHealth(PlayerBuffs(player),
                                     static_cast<float>(levels[level - 1]->WallHealth));
}

// What the wall has lost by now.
int Lost(Player& player, const proto::WallState& wall) {
  if (wall.state == WallStateType::STATE_NORMAL) return 0;
  const int change = TruncToInt(static_cast<float>(wall.hourRate) / 3600 *
                                static_cast<float>(player.Now() - wall.stateStartTime));
  int64_t lost = wall.originLoseHealth;
  if (change >= 1 && wall.state == WallStateType::STATE_FIRE) lost += change;
  if (change >= 1 && wall.state == WallStateType::STATE_BROKEN) lost -= change;
  return static_cast<int>(std::clamp<int64_t>(lost, 0, MaxHealth(player)));
}

void Extinguish(Player& player, const proto::ExtinguishFireReq&) {
  const auto wall = player.One<proto::WallState>();
  Require(wall->state == WallStateType::STATE_FIRE);
  player.Pay(player.Table<config::GoodsIds>().ExtinguishFireGoodsId, 1);
  const int lost = Lost(player, *wall);
  *wall = proto::WallState{
      .state = lost > 0 ? WallStateType::STATE_BROKEN : WallStateType::STATE_NORMAL,
      .hourRate = RoundToInt(BuildingBuff::WallRepairSpeed(PlayerBuffs(player))),
      .originLoseHealth = lost,
      .stateStartTime = player.Now()};
}

void Repair(Player& player, const proto::RepairWallReq&) {
  const auto wall = player.One<proto::WallState>();
  const int lost = Lost(player, *wall);
  Require(lost > 0);
  player.PayDiamonds(CommonBuff::wallHealthDiamondExchange(lost));
  *wall = proto::WallState{.state = WallStateType::STATE_NORMAL, .stateStartTime = player.Now()};
}

void SeedLord(Player& player) {
  const auto& extinguisher = player.Table<config::GoodsIds>().ExtinguishFireGoodsId;
  if (player.Table<config::Goods>().Contains(extinguisher)) {
    player.Give(extinguisher, kLordExtinguishers);
  }
  // The last attack breached the wall, which mends itself hour by hour or at once for diamonds.
  *player.One<proto::WallState>() =
      proto::WallState{.state = WallStateType::STATE_BROKEN,
                       .hourRate = RoundToInt(BuildingBuff::WallRepairSpeed(PlayerBuffs(player))),
                       .originLoseHealth = kLordWallLost,
                       .stateStartTime = player.Now()};
}

}  // namespace

void RegisterWall(Feature& feature) {
  feature.SeedLord(SeedLord);
  feature.On(MsgId::ID_EXTINGUISH_FIRE, Extinguish);
  feature.On(MsgId::ID_REPAIR_WALL, Repair);
}

}  // namespace torvane::sandbox
