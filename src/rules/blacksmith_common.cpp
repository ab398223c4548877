/*
 * Works out what a piece of armor gives and what can be forged, from the player's armor and
 * materials and the config tables. Buffs are gathered from the armor's own rows, then from its
 * gems and, for the full sum, from its red gem buffs, and equal ones are added together. Armor,
 * materials and gems form chains of linked rows, and a single walk serves all three. The material
 * counts follow such a chain upwards by fusing and downwards by dividing, and the check for enough
 * material rests on both.
 */
#include "rules/blacksmith_common.h"

#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/gear.h"
#include "config/tables/research.h"
#include "data/buffs/military_buff.h"
#include "data/data.h"
#include "rules/academy_common.h"
#include "rules/lists.h"
#include "rules/qualities.h"
#include "rules/things.h"

namespace torvane::BlacksmithCommon {
namespace {

constexpr std::string_view kEmptySlot = "0";

std::vector<ArmorBuff> OwnBuffs(std::string_view aid) {
  std::vector<ArmorBuff> buffs;
  for (const auto& addon : Config::ArmorAddonHashList()[aid]) {
    buffs.push_back({addon->Buff, addon->EffectValue});
  }
  return buffs;
}

config::Rows<config::Gem> InlaidGems(const proto::Armor& armor) {
  config::Rows<config::Gem> gems;
  for (const auto& slot : CommaList(armor.gems)) {
    // A "0" holds the place of an empty slot and must not be looked up as a gem.
    if (slot != kEmptySlot) gems.push_back(Config::GemHash()[slot]);
  }
  return gems;
}

std::vector<ArmorBuff> GemBuffs(const proto::Armor& armor) {
  std::vector<ArmorBuff> buffs;
  for (const auto& gem : InlaidGems(armor)) {
    // Buffs and EffectValues are parallel lists: the first value belongs to the first buff, and so
    // on.
    for (const auto& [id, value] : PairLists<float>(gem->Buffs, gem->EffectValues)) {
      buffs.push_back({id, value});
    }
  }
  return buffs;
}

// Adds to the same buff among the first `searched` entries, or appends.
void Merge(std::vector<ArmorBuff>& buffs, const ArmorBuff& added, size_t searched) {
  // Appended entries lie beyond a fixed `searched`, so equal buffs added later stay apart; a
  // caller that passes the current size lets them add up.
  for (size_t i = 0; i < searched; ++i) {
    if (buffs[i].buff != added.buff) continue;
    buffs[i].effectValue += added.effectValue;
    return;
  }
  buffs.push_back(added);
}

// A link to an unknown row ends the chain, and so does one that leads back into it.
template <class Row>
config::Rows<Row> Chain(const Ptr<const Row>& start, const config::ConfigHash<Row>& table,
                        config::OptionalText Row::* link,
                        const config::Keyed<Ptr<const Row>>& linkedFrom) {
  config::Rows<Row> chain{start};
  const auto add = [&chain](const Ptr<const Row>& row) {
    if (!row || HasItem(chain, row)) return false;
    chain.push_back(row);
    return true;
  };
  // Follows the link onward first, then goes back to the start and follows the reverse index. For
  // links from A to B to C, starting at B gives B, C, A, which is why the callers sort the result.
  for (auto row = table.Find(*start.*link); add(row);) row = table.Find(*row.*link);
  for (auto row = linkedFrom[start->Id]; add(row);) row = linkedFrom[row->Id];
  return chain;
}

template <class Row>
config::Rows<Row> ByGrade(config::Rows<Row> rows, int direction) {
  // Direction 1 puts the lowest grade first and -1 the highest, by changing the sign of the key.
  // Rows of equal grade stay in chain order.
  std::ranges::stable_sort(rows, {}, [direction](const auto& row) {
    return UICommon::GetQualityGrade(row->Quality) * direction;
  });
  return rows;
}

template <class Row>
bool HasId(const config::Rows<Row>& rows, std::string_view id) {
  return std::ranges::any_of(rows, [id](const auto& row) { return row->Id == id; });
}

bool IsLockedRed(const config::Armor& armor) { return armor.Quality == "red" && !IsRedUnlock(); }

}  // namespace

std::vector<ArmorBuff> RedGemBuffs(const std::string& gemBuffs) {
  std::vector<ArmorBuff> effects;
  if (gemBuffs.empty()) return effects;
  // Entries have the form "id,value" and are parted by semicolons. One without a value, with an id
  // of "0" or with a value that is no number is skipped, so "12,0.5;0,1;7" yields only buff 12
  // with 0.5.
  for (const auto& entry : Split(gemBuffs, ';')) {
    const auto fields = Split(entry, ',');
    if (fields.size() < 2 || fields[0].empty() || fields[0] == "0") continue;
    if (const auto value = ParseFloat(fields[1])) effects.push_back({fields[0], *value});
  }
  return effects;
}

Ptr<proto::Armor> GetArmorInQueue() {
  return FirstWhere(Data::Armors(), [](const auto& armor) {
    return armor->state == proto::Armor::ArmorState::STATE_FORGING;
  });
}

std::vector<ArmorBuff> GetArmorSumBuffDicList(int64_t armorId, std::string_view aid) {
  const auto armor = Data::ArmorById(armorId);
  // `aid` serves only when the player has no such armor; otherwise the armor's own `aid` is used.
  if (!armor) return OwnBuffs(aid);
  auto buffs = OwnBuffs(armor->aid);
  // The size is read anew for each buff, so gems add to one another as well as to the armor's own
  // buffs.
  for (const auto& buff : GemBuffs(*armor)) Merge(buffs, buff, buffs.size());
  for (const auto& red : RedGemBuffs(armor->gemBuffs)) {
    LogDebug("id:{0}", armor->gemBuffs);
    Merge(buffs, red, buffs.size());
  }
  return buffs;
}

std::vector<ArmorBuff> GetArmorSumBuffDicListByData(const proto::Armor& dataArmor) {
  auto buffs = OwnBuffs(dataArmor.aid);
  // The count is taken before the gems are merged, so they add to the armor's own buffs but not to
  // one another. With attack 5 of its own and gems giving attack 2, defence 1 and defence 1, the
  // list is attack 7 and two entries of defence 1. Red gem buffs are left out here.
  const size_t own = buffs.size();
  for (const auto& buff : GemBuffs(dataArmor)) Merge(buffs, buff, own);
  return buffs;
}

bool GemIsInlayed(int64_t armorId, std::string_view gid) {
  const auto armor = Data::ArmorById(armorId);
  const auto& buffs = Config::GemHash()[gid]->Buffs;
  // Compares the buffs and not the ids, so a gem of another level with the same buffs counts as
  // inlaid.
  return armor && std::ranges::any_of(InlaidGems(*armor),
                                      [&buffs](const auto& gem) { return gem->Buffs == buffs; });
}

std::vector<SuitNameData> GetSuitNames(const config::Armor& cfgArmor) {
  std::vector<SuitNameData> members;
  for (const auto& red : Config::ArmorHash()) {
    // Each red armor of the suit gives one member, owned or not, so the list has the same length
    // for every player.
    if (red->SuitId != cfgArmor.SuitId || red->Quality != "red") continue;
    SuitNameData member{.name = red->Name};
    for (const auto& armor : Data::Armors()) {
      const bool isRed = armor->aid == red->Id;
      // The armor from which the red one is forged fills the same place in the suit.
      if (!isRed && armor->aid != red->ForgeArmor) continue;
      member.isHave = true;
      if (!armor->using_) continue;
      member.isActive = true;
      // If several matching pieces are in use, the last one in the player's list sets the color.
      member.activeColor = isRed ? "red" : "gold";
    }
    members.push_back(std::move(member));
  }
  return members;
}

config::Rows<config::Armor> GetSameArmors(const Ptr<const config::Armor>& cfgArmor,
                                          int sortDirection) {
  return ByGrade(Chain(cfgArmor, Config::ArmorHash(), &config::Armor::ForgeArmor,
                       Config::Indexes().nextArmorDict),
                 sortDirection);
}

config::Rows<config::Material> GetSameMaterials(const Ptr<const config::Material>& cfgMaterial,
                                                int sortDirection) {
  return ByGrade(Chain(cfgMaterial, Config::MaterialHash(), &config::Material::NextMaterial,
                       Config::Indexes().nextMaterialDict),
                 sortDirection);
}

config::Rows<config::Gem> GetSameGems(const Ptr<const config::Gem>& cfgGem) {
  auto gems =
      Chain(cfgGem, Config::GemHash(), &config::Gem::NextGemId, Config::Indexes().nextGemDict);
  std::ranges::stable_sort(gems, {}, [](const auto& gem) { return gem->Level; });
  return gems;
}

bool IsSameTypeMaterial(std::string_view mid1, std::string_view mid2) {
  // Equal ids are settled first, without walking the chain.
  return mid1 == mid2 || HasId(GetSameMaterials(Config::MaterialHash()[mid1]), mid2);
}

bool IsSameTypeGem(std::string_view gid1, std::string_view gid2) {
  return gid1 == gid2 || HasId(GetSameGems(Config::GemHash()[gid1]), gid2);
}

std::string GetForgeTargetArmorId(std::string_view originAid) {
  const auto& target = Config::Indexes().nextArmorDict[originAid];
  return target ? target->Id : "";
}

bool IsRedUnlock() {
  return AcademyCommon::GetTechnologyLevel(Config::TechnologyIds().BreakthroughId) > 0;
}

bool ArmorIsCanUpgrade(std::string_view aid) {
  const auto& target = Config::Indexes().nextArmorDict[aid];
  if (!target || IsLockedRed(*target)) return false;
  // Without cost rows this is true, as nothing is lacking; ArmorForgeOrUpgradeCond is the one that
  // asks for the rows to exist.
  return std::ranges::all_of(Config::ArmorForgeHashList()[target->Id], [](const auto& cost) {
    return MaterialIsEnough(cost->Material, cost->Number);
  });
}

bool ArmorForgeOrUpgradeCond(std::string_view aid, bool upgrade, bool& isNoByLock) {
  // Reset first, so that each early return leaves it false. It becomes true only for a known red
  // armor that is still locked, which lets the caller tell that case from other refusals.
  // Materials are not counted here.
  isNoByLock = false;
  const std::string target = upgrade ? GetForgeTargetArmorId(aid) : std::string(aid);
  if (aid.empty() || target.empty()) return false;
  const auto& armor = Config::ArmorHash().Find(target);
  if (!armor && !IsRedUnlock()) return false;
  isNoByLock = armor && IsLockedRed(*armor);
  return !isNoByLock && !Config::ArmorForgeHashList()[target].empty();
}

bool MaterialIsEnough(std::string_view mid, int number) {
  return int64_t{UICommon::GetMaterialOwnCount(mid)} + IndirectMaterialCount(mid) >= number;
}

int FuseMaterialCount(std::string_view mid) {
  OrderedMap<std::string, int> gain;
  // Lowest grade first, so that the gain of each material is complete before it is fused further.
  for (const auto& lower : GetSameMaterials(Config::MaterialHash()[mid], 1)) {
    if (lower->NextMaterial.empty()) continue;
    const int64_t units = int64_t{UICommon::GetMaterialOwnCount(lower->Id)} + gain.Get(lower->Id);
    // Units left over from a fusion are lost to the count. With 9 of A, 2 of B and 4 needed for
    // each step, A gives 2 of B, and the 4 of B then give 1 of C. The stock of C itself is not
    // included.
    gain[lower->NextMaterial] = Saturate<int>(SafeDiv(units, lower->CombineNum.value_or(1)));
    if (lower->NextMaterial == mid) break;
  }
  return gain.Get(mid);
}

int DivideMaterialCount(std::string_view mid) {
  OrderedMap<std::string, int> gain;
  // Highest grade first, the mirror of fusing: what a higher material yields is known before it is
  // divided further.
  for (const auto& lower : GetSameMaterials(Config::MaterialHash()[mid], -1)) {
    const std::string& higher = lower->NextMaterial;
    if (higher.empty()) continue;
    // Cut to the range of int before the multiplication, so that the product fits in 64 bits.
    const int64_t units =
        Saturate<int>(int64_t{UICommon::GetMaterialOwnCount(higher)} + gain.Get(higher));
    // CombineNum belongs to the lower material. With 1 of C, 2 of B and 4 to a step, C gives 4 of
    // B, and the 6 of B then give 24 of A.
    gain[lower->Id] = Saturate<int>(units * lower->CombineNum.value_or(1));
    if (lower->Id == mid) break;
  }
  return gain.Get(mid);
}

int IndirectMaterialCount(std::string_view mid) {
  // The two add up without counting a stock twice, since one draws on the lower grades and the
  // other on the higher.
  return Saturate<int>(int64_t{FuseMaterialCount(mid)} + DivideMaterialCount(mid));
}

int ForgeRealTime(int time) { return MilitaryBuff::ForgeTime(time); }

int ForgeRealDiamond(int realTime) { return MilitaryBuff::ForgeTimeDiamond(realTime); }

}  // namespace torvane::BlacksmithCommon
