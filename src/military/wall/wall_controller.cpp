/*
 * Derives the wall's lost durability from the stored wall state and the clock, and turns the two
 * wall commands into server requests. A loss is the amount recorded when the state began, moved by
 * the hourly rate over the time since, then held between 0 and the maximum from MaxWallHealth.
 * RepairWallFunc uses that figure to check the player's diamonds before it sends anything.
 * Register has to run before either command can reach its handler.
 */
#include "military/wall/wall_controller.h"

#include <algorithm>

#include "base/numbers.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "data/buffs/common_buff.h"
#include "proto/building.h"
#include "proto/common.h"
#include "proto/military_records.h"
#include "rules/building_common.h"
#include "ui/param_keys.h"

namespace torvane::military {

using WallStateType = proto::WallState::StateType;

// The rate is per hour and the times are in seconds: 7200 an hour over 90 seconds gives 180. A
// start time ahead of the clock gives a negative change, which becomes 0.
int WallChangeSinceStart(const proto::WallState& wall) {
  const float change = static_cast<float>(wall.hourRate) / 3600 *
                       static_cast<float>(GameUtils::NowUTC() - wall.stateStartTime);
  const int whole = TruncToInt(change);
  return whole < 1 ? 0 : whole;
}

// With 500 lost at the start and a change of 100, a burning wall has lost 600 and a broken one,
// which mends, 400. A normal wall has lost nothing, whatever its record holds.
int WallLostHealth(const proto::WallState& wall, int maxHealth) {
  if (wall.state == WallStateType::STATE_NORMAL) return 0;
  int64_t lost = wall.originLoseHealth;
  const int change = WallChangeSinceStart(wall);
  if (wall.state == WallStateType::STATE_FIRE) lost += change;
  if (wall.state == WallStateType::STATE_BROKEN) lost -= change;
  // std::clamp needs its upper bound not to be below the lower one, hence the floor of 0 on
  // `maxHealth`.
  return static_cast<int>(std::clamp<int64_t>(lost, 0, std::max(maxHealth, 0)));
}

int MaxWallHealth() {
  const std::string& wallId = Config::BuildingIds().WallId;
  const int level = BuildingCommon::GetBuildingMaxLevel(wallId);
  // Levels count from 1 and the list from 0, so level 3 reads entry 2; a level outside the table
  // would index past it.
  if (level < 1 || level > BuildingCommon::GetBuildingUpgradeMaxLevel(wallId)) return 0;
  return BuildingCommon::WallHealth(Config::WallUpgradeList()[level - 1]->WallHealth);
}

// Nothing is sent here: the request waits in the action handed to the goods window.
void WallController::ExtinguishFireFunc(const Params&) {
  OpenWindow(ViewId::UseGoodsView, {{kType, "goods"},
                                    {kTargetId, Config::GoodsIds().ExtinguishFireGoodsId},
                                    {kAction, Action{this, [this] {
                                                       HandleProcess<proto::CommonResp>(
                                                           MsgId::ID_EXTINGUISH_FIRE,
                                                           proto::ExtinguishFireReq{},
                                                           [](const proto::CommonResp&) {
                                                             CloseCurrent();
                                                             MusicUtils::PlaySound("wall_outfire");
                                                           });
                                                     }}}});
}

// What is charged is what the repair window showed: the loss, never more than the whole wall, so a
// long fire cannot make the check ask for more diamonds than were quoted.
void WallController::RepairWallFunc(const Params&) {
  const auto wall = Data::WallState();
  const int lost = wall ? WallLostHealth(*wall, MaxWallHealth()) : 0;
  if (lost > 0 && Data::User()->diamond < CommonBuff::wallHealthDiamondExchange(lost)) {
    return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  }
  // The window closes from the reply handler, not at sending.
  HandleProcess<proto::CommonResp>(MsgId::ID_REPAIR_WALL, proto::RepairWallReq{},
                                   [](const proto::CommonResp&) { CloseCurrent(); });
}

void WallController::Register() {
  using C = WallController;
  RegisterCommand(CommandType::EXTINGUISH_FIRE, &C::ExtinguishFireFunc);
  RegisterCommand(CommandType::REPAIR_WALL, &C::RepairWallFunc);
}

}  // namespace torvane::military
