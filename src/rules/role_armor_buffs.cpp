// What worn armour gives the lord, buff by buff.
#include <algorithm>

#include "base/text.h"
#include "config/tables/gear.h"
#include "data/data.h"
#include "proto/item_records.h"
#include "rules/blacksmith_common.h"
#include "rules/role_common.h"

namespace torvane::RoleCommon {
namespace {

// A buff met for the first time starts from zero, so sources that give the same buff add up under
// one key.
void Add(OrderedMap<std::string, float>& buffs, const std::string& buff, float amount) {
  buffs[buff] += amount;
}

bool IsSuitQuality(std::string_view quality) { return quality == "gold" || quality == "red"; }

}  // namespace

OrderedMap<std::string, int> SuitDic() {
  OrderedMap<std::string, int> pieces;
  for (const auto& armor : Config::ArmorHash()) {
    // Only gold rows set the size of a suit. Worn red pieces count towards it in GetUsingBuffDic,
    // but red rows do not raise the number needed.
    if (armor->SuitId.empty() || armor->Quality != "gold") continue;
    ++pieces[armor->SuitId];
  }
  return pieces;
}

void AddSuitBuff(OrderedMap<std::string, float>& buffs, const std::string& suitId) {
  for (const auto& addon : Config::ArmorSuitAddonHashList()[suitId]) {
    Add(buffs, addon->Buff, addon->EffectValue);
  }
}

OrderedMap<std::string, float> GetUsingBuffDic() {
  OrderedMap<std::string, float> buffs;
  OrderedMap<std::string, int> suits;
  std::vector<std::string> counted;
  for (const auto& piece : Data::Armors()) {
    if (!piece->using_) continue;
    const auto row = Config::ArmorHash()[piece->aid];
    for (const auto& addon : Config::ArmorAddonHashList()[piece->aid]) {
      Add(buffs, addon->Buff, addon->EffectValue);
    }
    const auto gems = Split(piece->gems, ',');
    const auto gemBuffs = Split(piece->gemBuffs, ';');
    // The slot number ties the two lists together: gemBuffs holds one "buff,value" entry for each
    // gem, split by semicolons. With "a,2;;b,3", slot 0 adds 2 to a, slot 1 adds nothing and slot
    // 2 adds 3 to b.
    for (size_t slot = 0; slot < gems.size(); ++slot) {
      const auto gem = Config::GemHash().Find(gems[slot]);
      if (gem && !gem->Buffs.empty()) {
        for (const auto& [buff, value] : PairLists<float>(gem->Buffs, gem->EffectValues)) {
          Add(buffs, buff, value);
        }
      }
      // A slot without a known gem still gets this far, since its own buff entry does not depend
      // on the gem's row.
      if (slot >= gemBuffs.size() || gemBuffs[slot].empty()) continue;
      const auto fields = Split(gemBuffs[slot], ',');
      // A buff id of "0" stands for no buff, as an empty one does.
      if (fields.size() < 2 || fields[0].empty() || fields[0] == "0") continue;
      Add(buffs, fields[0], ParseFloat(fields[1]).value_or(0));
    }
    if (row->SuitId.empty() || !IsSuitQuality(row->Quality) ||
        std::ranges::find(counted, row->Id) != counted.end()) {
      continue;
    }
    // A chain is one piece of its suit, whichever of its steps are worn.
    for (const auto& same : BlacksmithCommon::GetSameArmors(row, 1)) counted.push_back(same->Id);
    ++suits[row->SuitId];
  }
  const auto needed = SuitDic();
  // The bonus is all or nothing: a suit with six gold rows needs six counted pieces, and five give
  // nothing. A suit without gold rows is not in the needed map and gives no bonus.
  for (const auto& [suit, count] : suits) {
    if (needed.contains(suit) && count >= needed.find(suit)->second) AddSuitBuff(buffs, suit);
  }
  return buffs;
}

OrderedMap<std::string, float> TryOnDetailInfo(std::string_view armorIds) {
  OrderedMap<std::string, float> buffs;
  for (const auto& id : CommaList(armorIds)) {
    if (id.empty()) continue;
    for (const auto& addon : Config::ArmorAddonHashList()[id]) {
      // A blank buff id would otherwise show up as a nameless entry in the result.
      if (Trim(addon->Buff).empty()) continue;
      Add(buffs, addon->Buff, addon->EffectValue);
    }
  }
  return buffs;
}

}  // namespace torvane::RoleCommon
