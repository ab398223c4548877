// The rules of the blacksmith: what armour gives, what can be forged, and how many of a material
// fusing and dividing would yield.
//
//   if (BlacksmithCommon::ArmorIsCanUpgrade(armor->aid)) ...
//
// `aid`, `mid` and `gid` name kinds of armour, material and gem. Each kind lies in a chain, from
// its lowest quality to its highest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/indexes.h"
#include "proto/fwd.h"

namespace torvane {

struct ArmorBuff {
  std::string buff;
  float effectValue = 0;

  bool operator==(const ArmorBuff&) const = default;
};

namespace BlacksmithCommon {

// One member of a suit.
struct SuitNameData {
  std::string name;
  bool isHave = false;
  bool isActive = false;  // Worn.
  std::string activeColor = "gold";

  bool operator==(const SuitNameData&) const = default;
};

// The red gem buffs of an armour's `gemBuffs`, every entry in its order; an entry without a buff
// id, with the id "0" or without a number gives nothing.
std::vector<ArmorBuff> RedGemBuffs(const std::string& gemBuffs);

// The armour being forged, or null.
Ptr<proto::Armor> GetArmorInQueue();

// The armour's own buffs with its gems and red gems added in, then those that only gems give. `aid`
// counts when the player has no armour of that id.
std::vector<ArmorBuff> GetArmorSumBuffDicList(int64_t armorId, std::string_view aid = "");
// For anyone's armour: without red gems, and what only gems give is listed gem by gem.
std::vector<ArmorBuff> GetArmorSumBuffDicListByData(const proto::Armor& dataArmor);
// Whether the armour already holds a gem with the same buffs.
bool GemIsInlayed(int64_t armorId, std::string_view gid);
std::vector<SuitNameData> GetSuitNames(const config::Armor& cfgArmor);

// Chains. `sortDirection` is 1 for the lowest first and -1 for the highest.

config::Rows<config::Armor> GetSameArmors(const Ptr<const config::Armor>& cfgArmor,
                                          int sortDirection = 1);
config::Rows<config::Material> GetSameMaterials(const Ptr<const config::Material>& cfgMaterial,
                                                int sortDirection = 1);
config::Rows<config::Gem> GetSameGems(const Ptr<const config::Gem>& cfgGem);
bool IsSameTypeMaterial(std::string_view mid1, std::string_view mid2);
bool IsSameTypeGem(std::string_view gid1, std::string_view gid2);

// Forging.

// "" at the top of a chain.
std::string GetForgeTargetArmorId(std::string_view originAid);
bool IsRedUnlock();
// Whether the materials suffice, fusing and dividing included.
bool ArmorIsCanUpgrade(std::string_view aid);
// Whether there is a recipe that is not locked, whatever the materials.
bool ArmorForgeOrUpgradeCond(std::string_view aid, bool upgrade, bool& isNoByLock);

bool MaterialIsEnough(std::string_view mid, int number);
// What fusing every lower material of the chain yields, dividing every higher one, and both.
int FuseMaterialCount(std::string_view mid);
int DivideMaterialCount(std::string_view mid);
int IndirectMaterialCount(std::string_view mid);

// After buffs.
int ForgeRealTime(int time);
int ForgeRealDiamond(int realTime);

}  // namespace BlacksmithCommon
}  // namespace torvane
