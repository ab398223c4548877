/*
 * Answers questions about an id whose kind is not known beforehand: what it is called, how it is
 * described, how many the player holds and whether that covers a price. The general functions ask
 * the configuration tables one after another and take the first that knows the id, so the order of
 * the tests decides when two tables share one. Amounts come from the player's records in Data,
 * where a missing count reads as 0. The city's resources go through one small table that ties
 * together id, building, stock and shortage code.
 */
#include "rules/things.h"

#include "base/log.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/buildings.h"
#include "config/tables/event_games.h"
#include "config/tables/gear.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/lord.h"
#include "config/tables/purchases.h"
#include "config/tables/soldiers.h"
#include "config/tables/unions.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/qualities.h"
#include "rules/world_common.h"
#include "toolkit/text/markup.h"

namespace torvane::UICommon {
namespace {

using config::BuildingIds;
using config::ResourceIds;

// Ids and stock are pointers to members, so the table can be constexpr while the ids are read from
// the configuration and the stock from the current city each time a row is used.
struct CityResource {
  std::string ResourceIds::* id;
  std::string BuildingIds::* producer;
  int64_t proto::City::* stock;
  RetCode shortage;
};

// A resource added here is at once covered by the stock lookup, the shortage code and both
// building conversions.
constexpr CityResource kCityResources[] = {
    {&ResourceIds::FoodId, &BuildingIds::ResourceFoodId, &proto::City::food,
     RetCode::FOOD_SHORTAGE},
    {&ResourceIds::WoodId, &BuildingIds::ResourceWoodId, &proto::City::wood,
     RetCode::WOOD_SHORTAGE},
    {&ResourceIds::RockId, &BuildingIds::ResourceRockId, &proto::City::rock,
     RetCode::ROCK_SHORTAGE},
    {&ResourceIds::IronId, &BuildingIds::ResourceIronId, &proto::City::iron,
     RetCode::IRON_SHORTAGE},
    {&ResourceIds::CrystalId, &BuildingIds::ResourceCrystalId, &proto::City::crystal,
     RetCode::CRYSTAL_SHORTAGE},
};

// Null means "not a city resource", which the callers use as their test for the kind.
const CityResource* FindCityResource(std::string_view id) {
  for (const CityResource& resource : kCityResources) {
    if (id == Config::ResourceIds().*resource.id) return &resource;
  }
  return nullptr;
}

// For records with a `number` field. Soldiers keep theirs in `count`, and armour is counted by its
// records, so both have their own way below.
template <class Record>
int NumberOf(const Ptr<Record>& record) {
  return record ? record->number : 0;
}

// Without a record the player is short even of 0.
template <class Record>
RetCode CheckNumber(const Ptr<Record>& record, int64_t need, RetCode shortage) {
  return record && record->number >= need ? RetCode::SUCCESS : shortage;
}

void LogUnknownThing(std::string_view id) { LogDebug("check don't have thingId:{0}", id); }

// Tables write a line break as a backslash and an n.
std::string WithLineBreaks(std::string_view text) { return ReplaceAll(text, "\\n", "\n"); }

std::string FrameName(const config::ProfileFrame& frame) {
  return LocaleText(LocaleKey::Common_headBorder, frame.Name);
}

// The result holds markup, unlike the plain armour name from GetThingName.
std::string ColoredName(const config::Armor& armor) {
  return toolkit::Markup::Quality(GetQualityGrade(armor.Quality), armor.Name);
}

// The amnesty text is returned as it stands; for the others BuffValue, LastTime and CoolDown are
// the arguments {0}, {1} and {2}, in that order.
std::string DecreeDesc(std::string_view id, const config::TempleDecree& decree) {
  if (id == Config::TempleDecreeIds().AmnestyId) return decree.Description;
  return Format(decree.Description, decree.BuffValue, decree.LastTime, decree.CoolDown);
}

// The magic's own text wins. The fallback row is used without a test, so a magic with an empty
// text needs a `Buffs` that the buff table knows.
std::string MagicDesc(const config::Magic& magic) {
  if (!magic.Description.empty()) return magic.Description;
  return Config::UserBuffHash()[magic.Buffs]->DescriptionWithPlaceholder;
}

}  // namespace

std::string GetThingName(std::string_view id, bool showGemLevel) {
  if (const auto& row = Config::ResourceHash().Find(id)) return row->Name;
  if (const auto& row = Config::HeroHash().Find(id)) return row->FragmentName;
  if (const auto& row = Config::GoodsHash().Find(id)) return row->Name;
  if (const auto& row = Config::ArmorHash().Find(id)) return row->Name;
  if (const auto& row = Config::MaterialHash().Find(id)) return row->Name;
  if (const auto& row = Config::GemHash().Find(id)) {
    // If FormatLevel gives "Lv.3" for the level of a gem named "Ruby", the result is "Ruby(Lv.3)".
    return showGemLevel ? Format("{0}({1})", row->Name, GameUtils::FormatLevel(row->Level))
                        : row->Name;
  }
  if (const auto& row = Config::TreasureHash().Find(id)) return row->FragmentName;
  if (const auto& row = Config::ProfileFrameHash().Find(id)) return FrameName(*row);
  if (const auto& row = Config::ProfileFrameFragmentHash().Find(id)) return row->Name;
  if (const auto& row = Config::PuzzleHash().Find(id)) return row->Name;
  if (const auto& row = Config::UnionGiftHash().Find(id)) return row->Name;
  if (const auto& row = Config::SoulHash().Find(id)) return row->Name;
  LogUnknownThing(id);
  return std::string(id);
}

// Heroes, gems, armour and frame fragments give "" unless `byName` is set, while a profile frame
// gives its name either way. Only a resource's text has its line breaks converted.
std::string GetThingDesc(std::string_view id, bool byName) {
  if (const auto& row = Config::GoodsHash().Find(id)) return row->Description;
  if (const auto& row = Config::ResourceHash().Find(id)) return WithLineBreaks(row->TipDescription);
  if (const auto& row = Config::HeroHash().Find(id)) return byName ? row->FragmentName : "";
  if (const auto& row = Config::MaterialHash().Find(id)) return row->Description;
  if (const auto& row = Config::GemHash().Find(id)) return byName ? row->Name : "";
  if (const auto& row = Config::ArmorHash().Find(id)) return byName ? ColoredName(*row) : "";
  if (const auto& row = Config::TreasureHash().Find(id)) return row->Description;
  if (const auto& row = Config::TempleDecreeHash().Find(id)) return DecreeDesc(id, *row);
  // Union gifts share one text, so it is enough to know that the id is one of them.
  if (Config::UnionGiftHash().Contains(id)) return PopupText(PopupKey::UnionGift_shopTip);
  if (const auto& row = Config::SoldierHash().Find(id)) return row->Description;
  if (const auto& row = Config::ProfileFrameHash().Find(id)) return FrameName(*row);
  if (const auto& row = Config::ProfileFrameFragmentHash().Find(id)) return byName ? row->Name : "";
  if (const auto& row = Config::PurchaseUnlockHash().Find(id)) return row->Description;
  if (const auto& row = Config::MagicHash().Find(id)) return MagicDesc(*row);
  // Whatever is left is taken for a puzzle without a test, so the id must be one that a table
  // above or the puzzle table holds.
  return Config::PuzzleHash()[id]->Description;
}

// Covers fewer kinds than GetThingName: a puzzle, a soul, a union gift or a whole profile frame
// gives 0 here. For a hero's id, 0 means no fragments and says nothing about owning the hero.
int64_t GetThingOwnNumber(std::string_view id) {
  if (Config::ResourceHash().Contains(id)) return GetUserResourceById(id);
  if (Config::MaterialHash().Contains(id)) return GetMaterialOwnCount(id);
  if (Config::GemHash().Contains(id)) return GetGemOwnCount(id);
  if (Config::GoodsHash().Contains(id)) return GetGoodsOwnCount(id);
  if (Config::HeroHash().Contains(id)) return GetHeroFragmentOwnCount(id);
  if (Config::TreasureHash().Contains(id)) return GetTreasureFragOwnCount(id);
  if (Config::ProfileFrameFragmentHash().Contains(id)) return GetProfileFrameFragCount(id);
  return 0;
}

int64_t GetUserResourceById(std::string_view id) {
  if (FindCityResource(id)) return GetCityResById(id);
  const auto& ids = Config::ResourceIds();
  if (id == ids.GoldDiamondId) return Data::User()->goldDiamond;
  if (id == ids.DiamondId) return Data::User()->diamond;
  // Fetched only after the city's stock and both kinds of diamonds, which are kept in other
  // records.
  const auto owned = Data::UserResource();
  if (id == ids.ExpId) return owned->exp;
  if (id == ids.VipPointId) return owned->vipPoint;
  if (id == ids.HeroSoulId) return owned->heroSoul;
  if (id == ids.DragonSoulId) return owned->dragonSoul;
  if (id == ids.ObsidianId) return owned->obsidian;
  if (id == ids.ElvenArrowId) return owned->elvenArrow;
  if (id == ids.StaminaId) return WorldCommon::CurrentStamina();
  if (id == ids.UnionCoinsId) return owned->unionCoins;
  if (id == ids.ColosseumCoinsId) return owned->colosseumCoins;
  if (id == ids.DragonMedalId) return owned->dragonMedal;
  if (id == ids.StoneCoinsId) return owned->stoneCoins;
  // A resource without a branch reads as 0, so a new one needs its branch here before CheckThings
  // can pass it for a need above 0.
  return 0;
}

// For FoodId the row's `stock` is &City::food, so the food of the current city is read. The city's
// record must be there for such an id; other ids return before it is touched.
int64_t GetCityResById(std::string_view id) {
  const CityResource* resource = FindCityResource(id);
  return resource ? (*Data::City()).*resource->stock : 0;
}

int GetGoodsOwnCount(std::string_view id) { return NumberOf(Data::GoodsByGid(id)); }
int GetMaterialOwnCount(std::string_view id) { return NumberOf(Data::MaterialByMid(id)); }
int GetGemOwnCount(std::string_view id) { return NumberOf(Data::GemByGid(id)); }
int GetHeroFragmentOwnCount(std::string_view id) { return NumberOf(Data::HeroFragmentByHid(id)); }

int GetTreasureFragOwnCount(std::string_view id) {
  return NumberOf(Data::TreasureFragmentByTid(id));
}

int GetProfileFrameFragCount(std::string_view id) {
  return NumberOf(Data::ProfileFrameFragmentByPid(id));
}

int GetArmorOwnCount(std::string_view id) { return static_cast<int>(Data::ArmorsByAid(id).size()); }

int GetSoldierOwnCount(std::string_view id) {
  const auto soldier = Data::SoldierBySid(id);
  return soldier ? soldier->count : 0;
}

// Resources compare plain totals, so a need of 0 passes even when nothing is owned; the other
// kinds go through CheckNumber, which wants a record. Materials and gems share FAIL with unknown
// ids, so FAIL alone does not tell a shortage from an id that is not handled.
RetCode CheckThings(std::string_view id, int64_t need) {
  if (Config::ResourceHash().Contains(id)) {
    // With 300 food, a need of 300 passes and a need of 301 gives FOOD_SHORTAGE.
    return GetUserResourceById(id) < need ? GetResRetCodeById(id) : RetCode::SUCCESS;
  }
  if (Config::HeroHash().Contains(id)) {
    return CheckNumber(Data::HeroFragmentByHid(id), need, RetCode::HERO_FRAGMENT_SHORTAGE);
  }
  if (Config::GoodsHash().Contains(id)) {
    return CheckNumber(Data::GoodsByGid(id), need, RetCode::GOODS_SHORTAGE);
  }
  if (Config::MaterialHash().Contains(id)) {
    return CheckNumber(Data::MaterialByMid(id), need, RetCode::FAIL);
  }
  if (Config::GemHash().Contains(id)) return CheckNumber(Data::GemByGid(id), need, RetCode::FAIL);
  if (Config::TreasureHash().Contains(id)) {
    return CheckNumber(Data::TreasureFragmentByTid(id), need, RetCode::TREASURE_FRAGMENT_SHORTAGE);
  }
  if (Config::ProfileFrameFragmentHash().Contains(id)) {
    // One fragment passes, however many are needed.
    return CheckNumber(Data::ProfileFrameFragmentByPid(id), 1, RetCode::FAIL);
  }
  // Kinds without a branch above, such as armour and soldiers, also end here, however many the
  // player has.
  LogUnknownThing(id);
  return RetCode::FAIL;
}

// Does not look at the stock: it only translates an id, once the caller knows of the shortage.
// Resources without a code of their own, such as gold diamonds or experience, give FAIL.
RetCode GetResRetCodeById(std::string_view resId) {
  const auto& ids = Config::ResourceIds();
  if (resId == ids.DiamondId) return RetCode::DIAMOND_SHORTAGE;
  if (const CityResource* resource = FindCityResource(resId)) return resource->shortage;
  if (resId == ids.HeroSoulId) return RetCode::HERO_SOUL_SHORTAGE;
  if (resId == ids.DragonSoulId) return RetCode::DRAGON_SOUL_SHORTAGE;
  if (resId == ids.ObsidianId) return RetCode::OBSIDIAN_SHORTAGE;
  if (resId == ids.ElvenArrowId) return RetCode::EVIL_ARROW_SHORTAGE;
  if (resId == ids.StaminaId) return RetCode::STAMINA_SHORTAGE;
  if (resId == ids.UnionCoinsId) return RetCode::UNION_COINS_SHORTAGE;
  return RetCode::FAIL;
}

// Searches the same table by its other key: ResourceFoodId leads to FoodId, and GetResBuildingId
// leads back.
std::string GetResourceId(std::string_view bid) {
  for (const CityResource& resource : kCityResources) {
    if (bid == Config::BuildingIds().*resource.producer) return Config::ResourceIds().*resource.id;
  }
  return "";
}

std::string GetResBuildingId(std::string_view resId) {
  const CityResource* resource = FindCityResource(resId);
  return resource ? Config::BuildingIds().*resource->producer : "";
}

// Makes two groups only, so rewards within a group compare as equal and need a stable sort to keep
// their order.
int GetRewardOrderNum(std::string_view id) { return Config::ResourceHash().Contains(id) ? 0 : 1; }

// The names must match exactly. A type that is not listed gets 0 and so sorts with the infantry.
int GetSoldierTypeGrade(std::string_view type) {
  if (type == "cavalry") return 1;
  if (type == "master") return 2;
  if (type == "siege") return 3;
  return 0;
}

}  // namespace torvane::UICommon
