// The orders in which lists of things are shown, the same on every screen. Each function tells
// whether `a` comes before `b`:
//
//   auto heroes = Data::Heros();
//   std::ranges::stable_sort(heroes, CustomHeroCompare);
#pragma once

#include <string>
#include <string_view>

#include "base/ptr.h"
#include "proto/fwd.h"
#include "rules/troops_common.h"

namespace torvane {

namespace config {
struct Appearance;
}

namespace CastleCommon {

// From 1 for "other" through "common" and "epic" to 4 for "legend"; 0 for an unknown type.
int AppearancePriority(std::string_view type);

}  // namespace CastleCommon

// Appearances, the rarest first; in the archive the one in use and then the owned ones lead.
bool CustomAidCompare(const Ptr<const config::Appearance>& a,
                      const Ptr<const config::Appearance>& b);
bool CustomAppearanceCompare(const Ptr<proto::CityAppearance>& a,
                             const Ptr<proto::CityAppearance>& b);

// Soldiers and monsters, the strongest first and then from infantry to siege.
bool CustomSidCompare(std::string_view a, std::string_view b);
bool CustomDataSoldierCompare(const Ptr<proto::Soldier>& a, const Ptr<proto::Soldier>& b);
bool CustomBPlayerSoldiderCompare(const Ptr<proto::BPlayerSoldier>& a,
                                  const Ptr<proto::BPlayerSoldier>& b);
bool CustomBMonsterCompare(const Ptr<proto::BMonster>& a, const Ptr<proto::BMonster>& b);

// The storeroom, by name and then the best first; red gems by their buffs.
bool CustomDataArmorCompare(const Ptr<proto::Armor>& a, const Ptr<proto::Armor>& b);
bool CustomDataGemCompare(const Ptr<proto::Gem>& a, const Ptr<proto::Gem>& b);
bool CustomDataMaterialCompare(const Ptr<proto::Material>& a, const Ptr<proto::Material>& b);
bool CustomDataRedGemCompare(const Ptr<proto::RedGem>& a, const Ptr<proto::RedGem>& b);

// Heroes, the best first; among ids, those ready to summon and then the owned ones lead.
bool CustomHeroCompare(const Ptr<proto::Hero>& a, const Ptr<proto::Hero>& b);
bool CustomHidCompare(std::string_view a, std::string_view b);

// Thing ids, resources first.
bool CustomRewardCompare(std::string_view a, std::string_view b);

namespace TroopsCommon {

// The heroes best suited to the task first.
bool MarchHeroCompare(Task task, const Ptr<proto::Hero>& a, const Ptr<proto::Hero>& b,
                      const std::string& resourceId = "", MAP_TYPE targetMapType = MAP_TYPE::BLANK);
bool JungleHeroCompare(const Ptr<proto::Hero>& a, const Ptr<proto::Hero>& b);
bool JungleDragonCompare(const Ptr<proto::Dragon>& a, const Ptr<proto::Dragon>& b);

// Worn souls first, then locked ones.
bool SoulCompare(const Ptr<proto::Soul>& a, const Ptr<proto::Soul>& b);
// Unlocked souls first, then by the key that the player chose.
bool SoulLevelCompare(const Ptr<proto::Soul>& a, const Ptr<proto::Soul>& b, bool descending);
bool SoulSeatCompare(const Ptr<proto::Soul>& a, const Ptr<proto::Soul>& b, bool descending);
bool SoulTypeCompare(const Ptr<proto::Soul>& a, const Ptr<proto::Soul>& b, bool descending);
bool SoulQualityCompare(const Ptr<proto::Soul>& a, const Ptr<proto::Soul>& b, bool descending);

}  // namespace TroopsCommon
}  // namespace torvane
