// The army's values after the player's buffs: each takes the base value from the tables.
// `heroIds` are the record ids of the march's heroes joined by ",", or "" for none.
//
//   const int seconds = MilitaryBuff::GatherMarchTime(heroIds, distance, speed);
//
// The forms without a BuffState read the client's, on the main thread (buff_state.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "proto/military_records.h"

namespace torvane {
class BuffState;
}

namespace torvane::MilitaryBuff {

// Training, healing and forging. Times of a batch of soldiers are products, hence 64 bits.

int RecruitSoldierTime(int64_t originalTime, const std::string& soldierType);
int RecruitSoldierTime(const BuffState& state, int64_t originalTime,
                       const std::string& soldierType);
int64_t RecruitSoldierResource(const std::string& buffId, int64_t originalResource);
int64_t RecruitSoldierResource(const BuffState& state, const std::string& buffId,
                               int64_t originalResource);
int RecruitTimeDiamond(int needTime);
int RecruitTimeDiamond(const BuffState& state, int needTime);
int TrainingLimit(int originLimit);
int TrainingLimit(const BuffState& state, int originLimit);
int SoldierHealTime(int64_t originalTime);
int SoldierHealTime(const BuffState& state, int64_t originalTime);
float HealSoldierResource(int64_t originalResource, const std::string& soldierType);
float HealSoldierResource(const BuffState& state, int64_t originalResource,
                          const std::string& soldierType);
int HealTimeDiamond(int needTime);
int HealTimeDiamond(const BuffState& state, int needTime);
int ForgeTime(int originalTime);
int ForgeTime(const BuffState& state, int originalTime);
int ForgeTimeDiamond(int needTime);
int ForgeTimeDiamond(const BuffState& state, int needTime);
int DiggingTime(std::string_view heroIds, int originalNeedTime);

// March times in seconds, rounded up. A march without speed never arrives: its time saturates.

int TroopsMarchTime(std::string_view heroIds, float distance, float originSpeed);
int GatherMarchTime(std::string_view heroIds, float distance, float originSpeed);
int TreasureMarchTime(std::string_view heroIds, float distance, float originSpeed);
int TroopHuntTime(std::string_view heroIds, float distance, float originSpeed);
int TroopRallyTime(std::string_view heroIds, float distance, float originSpeed);
int BarbarianMarchTime(std::string_view heroIds, float distance, float originSpeed);
int TempleMarchTime(std::string_view heroIds, float distance, float originSpeed);
int TempleRallyMarchTime(std::string_view heroIds, float distance, float originSpeed);
int JoinRallyMarchTime(float distance, float originSpeed);
int JoinBarbarianRallyMarchTime(float distance, float originSpeed);
int ReinforceMarchTime(float distance, float originSpeed);
int TroopTransportTime(float distance, float originSpeed);
int TroopsMarchTime(const BuffState& state, std::string_view heroIds, float distance,
                    float originSpeed);
int GatherMarchTime(const BuffState& state, std::string_view heroIds, float distance,
                    float originSpeed);
int TreasureMarchTime(const BuffState& state, std::string_view heroIds, float distance,
                      float originSpeed);
int TroopHuntTime(const BuffState& state, std::string_view heroIds, float distance,
                  float originSpeed);
int TroopRallyTime(const BuffState& state, std::string_view heroIds, float distance,
                   float originSpeed);
int BarbarianMarchTime(const BuffState& state, std::string_view heroIds, float distance,
                       float originSpeed);
int TempleMarchTime(const BuffState& state, std::string_view heroIds, float distance,
                    float originSpeed);
int TempleRallyMarchTime(const BuffState& state, std::string_view heroIds, float distance,
                         float originSpeed);
int JoinRallyMarchTime(const BuffState& state, float distance, float originSpeed);
int JoinBarbarianRallyMarchTime(const BuffState& state, float distance, float originSpeed);
int ReinforceMarchTime(const BuffState& state, float distance, float originSpeed);
int TroopTransportTime(const BuffState& state, float distance, float originSpeed);

// A march as its time depends on it, besides the player's buffs.
struct March {
  proto::Troops::TroopTask task = proto::Troops::TroopTask::TASK_ATTACK_CITY;
  std::string_view heroIds;    // the march's heroes' record ids joined by ","
  std::string_view soldiers;   // "sid,count,sid,count"
  float distance = 0;          // in tiles, `MarchDistance`
  bool launchesRally = false;  // a rally task with its gathering time chosen; without, joining one
  bool isRally = false;        // another task that goes as a rally
  enum class Target { Other, Barbarian, Temple } rallyTarget = Target::Other;
};

// The one rule of a march's time, which the march screen shows and the server takes: a scout's and
// a transport's by their time rates alone; every other by the slowest soldier's speed over the
// task's time rate, raised by the task's speed buffs and, where they count, its heroes'.
int MarchTime(const BuffState& state, const March& march);
// From the centre of the city at `cityXy` to the target's, the centre of its 2 by 2 tiles when it
// covers them.
float MarchDistance(int cityXy, int targetXy, bool targetCoversFourTiles);
// That of the slowest kind with a count; the largest float without soldiers.
float OriginTroopsSpeed(const BuffState& state, std::string_view soldiers);

float GatherMarchSpeed(std::string_view heroIds, float originalSpeed);
float TreasureMarchSpeed(std::string_view heroIds, float originalSpeed);
float HuntMarchSpeed(std::string_view heroIds, float originalSpeed);

// Capacities, counts and loads.

int MarchingCapacity(std::string_view heroIds, int originalCapacity);
int GatheringCapacity(std::string_view heroIds, int originalCapacity);
int ReinforceMarchCapacity(std::string_view heroIds, int originalCapacity);
int BarbarianMarchCapacity(std::string_view heroIds, int originalCapacity);
int MarchingCapacityInColosseum(std::string_view heroIds, const std::string& constellationsId,
                                int originalCapacity);
int RallyMarchingCapacity(std::string_view heroIds, int originalCapacity);
int TempleRallyMarchingCapacity(std::string_view heroIds, int originalCapacity);
int RallyNumber(std::string_view heroIds);
int ArmyWeight(std::string_view heroIds, int64_t originalWeight, bool attackCity);
int ArmyWeight(const BuffState& state, std::string_view heroIds, int64_t originalWeight,
               bool attackCity);
// What a troop of `soldiers` (id and count pairs, comma-separated) led by `heroIds` carries: each
// kind's carry rounded up, then raised by the load buffs.
int TroopLoad(std::string_view heroIds, std::string_view soldiers);
int TroopLoad(const BuffState& state, std::string_view heroIds, std::string_view soldiers);
// The number of march queues.
int MarchingLimit(int originNumber);
int MarchingLimit(const BuffState& state, int originNumber);
int TransportCapacity(int originalCapacity);
int ShelterCapacity(int originalCapacity);
int ReinforcementsNumber(int originalNumber);
int HuntBatterTimes();
int HuntBatterTimes(const BuffState& state);
// The damage bonus in per cent of a combo of `huntTimes` hunts on one monster; 0 with no combo.
float HuntComboBonus(int huntTimes);
float HuntComboBonus(const BuffState& state, int huntTimes);
int ProtectedResourceCapacity(int originalCapacity);
int ReliefResource(int originalResource);
int ReliefResource(const BuffState& state, int originalResource);
// Diamond mines take only their own buff; every other mine also the general and the castle's.
int GatherSpeed(std::string_view heroIds, int originalSpeed, const std::string& resourceId);
int GatherSpeed(const BuffState& state, std::string_view heroIds, int originalSpeed,
                const std::string& resourceId);

}  // namespace torvane::MilitaryBuff
