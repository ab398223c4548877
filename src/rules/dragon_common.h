// The rules of dragons and their auras.
//
//   for (const auto& need : DragonCommon::UpgradeDragonRequirements(did, dragon->level)) ...
//
// `did` names a kind of dragon and `aid` a kind of aura; `dragonId` is an owned dragon's record id.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/record_list.h"
#include "proto/hero_records.h"

namespace torvane {

//   type             key                  value
//   "preBuildings"   a kind of building   the level it must have
//   "resources"      a resource id        the amount
//   "preGoods"       a goods id           the number needed
struct DragonRequireData {
  std::string type;
  std::string key;
  int value = 0;

  bool operator==(const DragonRequireData&) const = default;
};

namespace DragonCommon {

bool DragonIsExist(std::string_view did);
// Whether the castle is high enough to recruit it.
bool DragonIsUnlock(std::string_view did);
int GetDragonLevel(std::string_view did);
int GetDragonPower(int64_t dragonId);

bool DragonIsIdle(int64_t dragonId);
// Also looks in the list for a dragon that the store does not hold.
bool ExDragonIsIdle(int64_t dragonId, const Records<proto::Dragon>& freeDragonList);

// The military post.
Ptr<proto::Dragon> DragonByPosition(proto::Dragon::DragonPosition position);
bool DragonIsAppointed(std::string_view did);
bool MilitaryPosIsAppointed();

// For recruiting, and for the step from the given level; empty at the top.
std::vector<DragonRequireData> GetDragonRequirements(std::string_view did);
std::vector<DragonRequireData> UpgradeDragonRequirements(std::string_view did, int level);
std::vector<DragonRequireData> EvolutionDragonRequirements(std::string_view did, int evoLevel);

int DragonUpgradeMaxLevel(std::string_view did);
int DragonEvolutionMaxLevel(std::string_view did);
int AuraUpgradeMaxLevel(std::string_view aid);

bool AuraIsOwned(std::string_view aid);
int GetDragonAuraLevel(std::string_view aid);
// Whether the owned dragon carries it.
bool DragonAuraIsUnlock(std::string_view did, std::string_view aid);

}  // namespace DragonCommon
}  // namespace torvane
