/*
 * Maps a speed type and sub type to the key of the queue's id, the commands and the price
 * function, through one constant table. The rows and the dialog look their kind up here instead of
 * branching on the type. Fields that a table row leaves out stay at NONE or null: without a finish
 * command the dialog shows no diamond row.
 */
#include "ui/dialogs/speed_up_kinds.h"

#include "data/buffs/building_buff.h"
#include "data/buffs/military_buff.h"
#include "data/buffs/other_buff.h"
#include "ui/param_keys.h"

namespace torvane {
namespace {

using enum CommandType;
using Sub = SubSpeedUpType;

// clang-format off
constexpr SpeedUpKind kKinds[] = {
  {"buildSpeedup", Sub::NONE, kBuildingId, SPEEDUP_BUILDING, SPEEDUP_BUILDING_WITH_BUY,
   UPGRADE_COMPLETE, &BuildingBuff::BuildingTimeDiamond},
  {"researchSpeedup", Sub::NONE, kTechnologyId, SPEEDUP_TECHNOLOGY, SPEEDUP_TECHNOLOGY_WITH_BUY,
   COMPLETE_TECHNOLOGY, &TechnologyBuff::TechnologyTimeDiamond},
  {"trainSpeedup", Sub::NONE, kRecruitId, SPEEDUP_RECRUIT, SPEEDUP_RECRUIT_WITH_BUY,
   COMPLETE_RECRUIT, &MilitaryBuff::RecruitTimeDiamond},
  {"healSpeedup", Sub::NONE, kHealId, SPEEDUP_HEAL, SPEEDUP_HEAL_WITH_BUY,
   COMPLETE_HEAL_SOLDIER, &MilitaryBuff::HealTimeDiamond},
  {"troopSpeedup", Sub::NONE, kTroopId, SPEEDUP_TROOPS, SPEEDUP_TROOPS_WITH_BUY},
  {"rallyTroopSpeedup", Sub::NONE, kTroopId, SPEEDUP_TROOPS, SPEEDUP_TROOPS_WITH_BUY},
  {"digTreasureSpeedup", Sub::NONE, kTroopsId, SPEED_UP_DIG_TREASURE,
   SPEED_UP_DIG_TREASURE_WITH_BUY},
  {"speedup", Sub::FORGE, kArmorId, SPEEDUP_FORGE, SPEEDUP_FORGE_WITH_BUY,
   COMPLETE_FORGE_ARMOR, &MilitaryBuff::ForgeTimeDiamond},
  {"speedup", Sub::TIME_TASK, kTaskId, SPEEDUP_TIME_TASK, SPEEDUP_TIME_TASK_WITH_BUY,
   COMPLETE_TIME_TASK, &OtherBuff::TimeTaskTimeDiamond},
  {"speedup", Sub::IDENTIFY, kGoodsId, SPEED_UP_BARBARIAN_GOODS},
};
// clang-format on

constexpr SpeedUpKind kUnknownKind;

}  // namespace

// Returns a reference to static data, which callers may keep.
const SpeedUpKind& FindSpeedUpKind(std::string_view speedType, SubSpeedUpType subType) {
  for (const SpeedUpKind& kind : kKinds) {
    // The first match wins, and a row with Sub::NONE accepts every sub type. A "speedup" row with
    // NONE placed above the others would hide them. As it stands, "speedup" with FORGE stops at
    // the eighth row, and "speedup" with NONE finds nothing.
    if (kind.speedType == speedType && (kind.subType == Sub::NONE || kind.subType == subType)) {
      return kind;
    }
  }
  return kUnknownKind;
}

// The item's click handler builds these parameters before Send looks at the command, so this also
// runs for kinds without commands.
Params SpeedUpUseParams(const SpeedUpKind& kind, int64_t queueId, int64_t goodsId, int number) {
  Params params{{kGoodsId, goodsId}, {kNumber, number}};
  params.Set(kind.queueKey, queueId);
  if (kind.subType == Sub::IDENTIFY) params.Set(kAcceleratedNumber, number);
  return params;
}

}  // namespace torvane
