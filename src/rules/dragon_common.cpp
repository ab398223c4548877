/*
 * Answers questions about dragons and auras by joining the player's records in Data with the
 * config tables of costs, powers and levels. A record id leads to a record, whose gid or sid then
 * picks the table, while a kind's id can be used on either side. The three requirement functions
 * build their lists with the same two helpers, so a caller can treat every entry alike. Nothing is
 * kept between calls.
 */
#include "rules/dragon_common.h"

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/dragons.h"
#include "config/tables/items.h"
#include "data/data.h"
#include "rules/building_common.h"
#include "rules/lists.h"

namespace torvane::DragonCommon {
namespace {

using Requirements = std::vector<DragonRequireData>;

constexpr auto kMilitaryPost = proto::Dragon::DragonPosition::POSITION_MILITARY;

// Leaves out a value of 0 or less, so a cost that a row does not ask for makes no entry.
void Require(Requirements& list, const char* type, const std::string& key, int value) {
  if (value > 0) list.push_back({type, key, value});
}

// The two texts are parallel lists: the first number belongs to the first goods id, and so on.
void RequireGoods(Requirements& list, std::string_view gids, std::string_view numbers) {
  for (const auto& [gid, number] : PairLists(gids, numbers)) {
    list.push_back({"preGoods", gid, number});
  }
}

// Null counts as not idle, so the result of a lookup can be passed in unchecked.
bool IsIdle(const Ptr<proto::Dragon>& dragon) {
  return dragon && dragon->state == proto::Dragon::DragonState::STATE_FREE;
}

// Zero ids and ids without a record are skipped, so the result can be shorter than auraIds and its
// positions need not match those of the ids.
Records<proto::DragonSkill> AurasOf(const proto::Dragon& dragon) {
  Records<proto::DragonSkill> auras;
  for (const int64_t id : LongList(dragon.auraIds)) {
    if (id == 0) continue;
    if (const auto aura = Data::DragonSkillById(id)) auras.push_back(aura);
  }
  return auras;
}

}  // namespace

bool DragonIsExist(std::string_view did) { return Data::DragonByDid(did) != nullptr; }

bool DragonIsUnlock(std::string_view did) {
  return BuildingCommon::CastleLevel() >= Config::DragonHash()[did]->UnlockCastleLevel;
}

int GetDragonLevel(std::string_view did) {
  const auto dragon = Data::DragonByDid(did);
  return dragon ? dragon->level : 0;
}

// Adds the rows of the dragon's level, of each aura's level and of its evolution. Levels count
// from 1 and rows from 0, so level 5 reads row 4. The sum runs in 64 bits and is clamped only at
// the end.
int GetDragonPower(int64_t dragonId) {
  const auto dragon = Data::DragonById(dragonId);
  if (!dragon) return 0;
  int64_t power = Config::DragonUpgradeHashList()[dragon->gid][int64_t{dragon->level} - 1]->Power;
  for (const auto& aura : AurasOf(*dragon)) {
    power += Config::DragonAuraUpgradeHashList()[aura->sid][int64_t{aura->level} - 1]->Power;
  }
  // A dragon not yet evolved has no row and adds nothing; evolution 2 reads row 1.
  if (dragon->evoLevel >= 1) {
    power += Config::DragonEvolutionHashList()[dragon->gid][dragon->evoLevel - 1]->Power;
  }
  return Saturate<int>(power);
}

bool DragonIsIdle(int64_t dragonId) { return IsIdle(Data::DragonById(dragonId)); }

// An owned record decides alone, even when it says busy. The list is searched only for an id the
// store lacks, so a free copy in it cannot override the player's own dragon.
bool ExDragonIsIdle(int64_t dragonId, const Records<proto::Dragon>& freeDragonList) {
  if (const auto owned = Data::DragonById(dragonId)) return IsIdle(owned);
  return IsIdle(FirstWhere(freeDragonList,
                           [dragonId](const auto& dragon) { return dragon->id == dragonId; }));
}

Ptr<proto::Dragon> DragonByPosition(proto::Dragon::DragonPosition position) {
  return FirstWhere(Data::Dragons(),
                    [position](const auto& dragon) { return dragon->position == position; });
}

// Only the military post counts; a dragon of this kind at another post gives false.
bool DragonIsAppointed(std::string_view did) {
  return std::ranges::any_of(Data::Dragons(), [did](const auto& dragon) {
    return dragon->gid == did && dragon->position == kMilitaryPost;
  });
}

bool MilitaryPosIsAppointed() { return DragonByPosition(kMilitaryPost) != nullptr; }

Requirements GetDragonRequirements(std::string_view did) {
  Requirements list;
  const auto& dragon = *Config::DragonHash()[did];
  Require(list, "preBuildings", Config::BuildingIds().CastleId, dragon.UnlockCastleLevel);
  Require(list, "resources", Config::ResourceIds().DragonSoulId, dragon.UnlockDragonSoul);
  RequireGoods(list, dragon.UnlockGoods, dragon.UnlockGoodsNumber);
  return list;
}

// The row at index `level` belongs to the next level: a dragon at level 4 reads row 4, which is
// that of level 5. At the highest level there is no such row and the list stays empty.
Requirements UpgradeDragonRequirements(std::string_view did, int level) {
  Requirements list;
  if (const auto next = Config::DragonUpgradeHashList()[did].Find(level)) {
    Require(list, "resources", Config::ResourceIds().DragonSoulId, next->DragonSoul);
    Require(list, "resources", Config::ResourceIds().CrystalId, next->Crystal);
    RequireGoods(list, next->NeedGoodsIds, next->NeedGoodsNums);
  }
  return list;
}

// Uses the same offset as the level upgrade: evolution 0 reads row 0, the cost of the first step.
Requirements EvolutionDragonRequirements(std::string_view did, int evoLevel) {
  Requirements list;
  if (const auto next = Config::DragonEvolutionHashList()[did].Find(evoLevel)) {
    Require(list, "resources", Config::ResourceIds().DragonMedalId, next->DragonMedal);
    Require(list, "preGoods", next->NeedGoodsId, next->NeedGoodsNumber);
  }
  return list;
}

// There is one row per level, so the number of rows is also the highest level.
int DragonUpgradeMaxLevel(std::string_view did) {
  return Config::DragonUpgradeHashList()[did].size();
}

int DragonEvolutionMaxLevel(std::string_view did) {
  return Config::DragonEvolutionHashList()[did].size();
}

int AuraUpgradeMaxLevel(std::string_view aid) {
  return Config::DragonAuraUpgradeHashList()[aid].size();
}

bool AuraIsOwned(std::string_view aid) { return Data::DragonSkillBySid(aid) != nullptr; }

int GetDragonAuraLevel(std::string_view aid) {
  const auto aura = Data::DragonSkillBySid(aid);
  return aura ? aura->level : 0;
}

// Looks only at the auras this dragon carries, whereas AuraIsOwned searches all of the player's; a
// dragon not owned gives false.
bool DragonAuraIsUnlock(std::string_view did, std::string_view aid) {
  const auto dragon = Data::DragonByDid(did);
  return dragon && std::ranges::any_of(AurasOf(*dragon),
                                       [aid](const auto& aura) { return aura->sid == aid; });
}

}  // namespace torvane::DragonCommon
