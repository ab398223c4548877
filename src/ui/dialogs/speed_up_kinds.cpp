#include "ui/dialogs/speed_up_kinds.h"

#include "data/buffs/building_buff.h"
#include "data/buffs/military_buff.h"
#include "data/buffs/other_buff.h"

namespace torvane {
namespace {

using enum CommandType;
using Sub = SubSpeedUpType;

// clang-format off
constexpr SpeedUpKind kKinds[] = {
  {"buildSpeedup", Sub::NONE, "buildingId", SPEEDUP_BUILDING, SPEEDUP_BUILDING_WITH_BUY,
   UPGRADE_COMPLETE, &BuildingBuff::BuildingTimeDiamond},
  {"researchSpeedup", Sub::NONE, "technologyId", SPEEDUP_TECHNOLOGY, SPEEDUP_TECHNOLOGY_WITH_BUY,
   COMPLETE_TECHNOLOGY, &TechnologyBuff::TechnologyTimeDiamond},
  {"trainSpeedup", Sub::NONE, "recruitId", SPEEDUP_RECRUIT, SPEEDUP_RECRUIT_WITH_BUY,
   COMPLETE_RECRUIT, &MilitaryBuff::RecruitTimeDiamond},
  {"healSpeedup", Sub::NONE, "healId", SPEEDUP_HEAL, SPEEDUP_HEAL_WITH_BUY,
   COMPLETE_HEAL_SOLDIER, &MilitaryBuff::HealTimeDiamond},
  {"troopSpeedup", Sub::NONE, "troopId", SPEEDUP_TROOPS, SPEEDUP_TROOPS_WITH_BUY},
  {"rallyTroopSpeedup", Sub::NONE, "troopId", SPEEDUP_TROOPS, SPEEDUP_TROOPS_WITH_BUY},
  {"digTreasureSpeedup", Sub::NONE, "troopsId", SPEED_UP_DIG_TREASURE,
   SPEED_UP_DIG_TREASURE_WITH_BUY},
  {"speedup", Sub::FORGE, "armorId", SPEEDUP_FORGE, SPEEDUP_FORGE_WITH_BUY,
   COMPLETE_FORGE_ARMOR, &MilitaryBuff::ForgeTimeDiamond},
  {"speedup", Sub::TIME_TASK, "taskId", SPEEDUP_TIME_TASK, SPEEDUP_TIME_TASK_WITH_BUY,
   COMPLETE_TIME_TASK, &OtherBuff::TimeTaskTimeDiamond},
  {"speedup", Sub::IDENTIFY, "goodsId", SPEED_UP_BARBARIAN_GOODS},
};
// clang-format on

constexpr SpeedUpKind kUnknownKind;

}  // namespace

const SpeedUpKind& FindSpeedUpKind(std::string_view speedType, SubSpeedUpType subType) {
  for (const SpeedUpKind& kind : kKinds) {
    if (kind.speedType == speedType && (kind.subType == Sub::NONE || kind.subType == subType)) {
      return kind;
    }
  }
  return kUnknownKind;
}

Params SpeedUpUseParams(const SpeedUpKind& kind, int64_t queueId, int64_t goodsId, int number) {
  Params params{{"goodsId", goodsId}, {"number", number}};
  params.Set(kind.queueKey, queueId);
  if (kind.subType == Sub::IDENTIFY) params.Set("acceleratedNumber", number);
  return params;
}

}  // namespace torvane
