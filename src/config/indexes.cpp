/*
 * Builds reverse lookups, groups and sorted lists from the loaded tables. The constructor runs one
 * builder after another, and each reads the registry and fills its own members of Indexes. The
 * builders lean on Keyed::Add, which creates an empty entry for a new key and returns the existing
 * one otherwise, so grouping is an Add followed by a push_back, while assigning to an Add replaces
 * what was there.
 */
#include "config/indexes.h"

#include <algorithm>
#include <unordered_set>

#include "base/log.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/challenge.h"
#include "config/tables/city.h"
#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "config/tables/gear.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "config/tables/purchases.h"
#include "config/tables/research.h"
#include "config/tables/soldiers.h"

namespace torvane::config {
namespace {

constexpr std::string_view kSpeedUp = "speedup";
// Fills a cell of TechIds that holds no technology. Without the test against it, "0" would get a
// type of its own.
constexpr std::string_view kEmptyTechnologyCell = "0";

void InitLand(const Registry& tables, Indexes& out) {
  // A copy of the row pointers, because the table itself must stay in its JSON order.
  auto lands = tables.Get<Land>().Values();
  // Sorting before the grouping leaves each building's list in priority order too. Lands of equal
  // priority stay in table order.
  std::ranges::stable_sort(lands, {}, [](const auto& land) { return land->Priority; });
  for (const auto& land : lands) {
    for (const auto& building : CommaList(land->AllowBuildings)) {
      out.landBuildingDict.Add(building).push_back(land->Id);
    }
  }
}

// The level is the row's place in the table, counted from 1. Attack values 1, 1, 1, 2 give "1%"
// the texts "1", "1~2" and at last "1~3", and then "2%" gets "4". This relies on rows of equal
// value standing next to each other.
void InitUserUpgrade(const Registry& tables, Indexes& out) {
  int level = 0;
  int first = 1;
  for (const auto& row : tables.Get<UserUpgrade>()) {
    ++level;
    const std::string key = Format("{0}%", row->AttackValue);
    // Must come before the Add below, after which the key is always present and no new range would
    // start.
    if (!out.prisonerAtkBoostDict.Contains(key)) first = level;
    out.prisonerAtkBoostDict.Add(key) =
        first == level ? std::to_string(level) : Format("{0}~{1}", first, level);
  }
}

void AddAppearanceGoods(const Ptr<const Goods>& goods, Indexes& out) {
  const int duration = goods->EffectTime.value_or(0);
  // Added ahead of the check for a repeat, so the list has one entry for each goods, equal
  // durations included. A missing EffectTime counts as 0.
  out.appearanceDeadlineListDict.Add(goods->EffectHash).push_back(duration);
  const std::string key = Format("{0}_{1}", goods->EffectHash, duration);
  // The first goods in table order keeps the key, such as "7_3600" for appearance 7 and a duration
  // of 3600.
  if (out.appearanceGoodsDict.Contains(key)) {
    LogError("appearanceGoodsDict--->key:{0}--->repeat", key);
  } else {
    out.appearanceGoodsDict.Add(key) = goods;
  }
}

void InitGoods(const Registry& tables, Indexes& out) {
  const auto& ids = tables.Get<ResourceIds>();
  // Adding the keys up front fixes which effects count as resources: the loop over the goods files
  // a row only under a key that is already here. The chest kinds below work the same way.
  for (const auto& id : {ids.FoodId, ids.WoodId, ids.RockId, ids.IronId, ids.CrystalId}) {
    out.resourceGoodsDict.Add(id);
  }
  for (const char* kind :
       {"unSuitMaterialChest", "suitMaterialChest", "gemChest", "jewelryChest"}) {
    out.chestGoodsDict.Add(kind);
  }
  // This reference stays valid because nothing else is added to speedUpGoodsDict, so its values do
  // not move.
  auto& speedUps = out.speedUpGoodsDict.Add(kSpeedUp);

  for (const auto& goods : tables.Get<Goods>()) {
    const std::string& effect = goods->EffectHash;
    const std::string& use = goods->IndirectUseType;
    // The tests in this loop are independent, so one goods can land in several indexes. An empty
    // effect is refused first, since a resource id missing from the table would have added the key
    // "".
    if (goods->DirectUseType == "thing" && !effect.empty() &&
        out.resourceGoodsDict.Contains(effect)) {
      out.resourceGoodsDict.Add(effect).push_back(goods);
    }
    if (use == kSpeedUp) speedUps.push_back(goods);
    if (out.chestGoodsDict.Contains(use)) out.chestGoodsDict.Add(use).push_back(goods);
    if (!effect.empty() && tables.Get<Appearance>().Contains(effect)) {
      AddAppearanceGoods(goods, out);
    }
    if (goods->AddedTip > 0) out.addTipGoodsList.push_back(goods);
  }
  // Goods without an EffectValue count as 0: values 60, none, 3600 come out as 3600, 60, none.
  std::ranges::stable_sort(speedUps, std::greater{},
                           [](const auto& goods) { return goods->EffectValue.value_or(0); });

  for (const auto& pack : tables.Get<LockedPack>()) {
    if (pack->PackGoodsId.empty()) continue;
    if (out.lockedPackGoodsDict.Contains(pack->PackGoodsId)) {
      LogError("lockedPackGoodsDict--->key:{0}--->repeat", pack->PackGoodsId);
    } else {
      out.lockedPackGoodsDict.Add(pack->PackGoodsId) = pack->KeyGoodsId;
    }
  }
}

void InitSoldiers(const Registry& tables, Indexes& out) {
  for (const char* type : {"infantry", "cavalry", "master", "siege"}) {
    // Added before the search, so a type without soldiers still has its key. The reference must
    // not be used after the next Add, which may move the lists.
    auto& soldiers = out.soldierTypeDict.Add(type);
    for (const auto& soldier : tables.Get<Soldier>()) {
      if (soldier->Type == type) soldiers.push_back(soldier);
    }
    std::ranges::stable_sort(soldiers, {}, [](const auto& soldier) { return soldier->Star; });
  }
}

void InitHeros(const Registry& tables, Indexes& out) {
  for (const auto& hero : tables.Get<Hero>()) {
    auto skills = CommaList(hero->UnlockSkillIds);
    // The hero's own skill goes in front: SkillId "s" with unlocks "a,b" gives s, a, b.
    skills.insert(skills.begin(), hero->SkillId);
    out.heroSkillsDict.Add(hero->Id) = std::move(skills);
    if (!hero->RecommendCastlePosition.empty()) {
      out.heroInCastlePositionDict.Add(hero->RecommendCastlePosition).push_back(hero);
    }
  }
}

void InitTechnologyTypes(const Registry& tables, Indexes& out) {
  const auto& trees = tables.Get<TechnologyLine>();
  for (const auto& type : trees.Keys()) {
    for (const auto& line : trees[type]) {
      for (const auto& id : CommaList(line->TechIds)) {
        // A technology listed under two types keeps the later one, because the assignment
        // overwrites.
        if (id != kEmptyTechnologyCell) out.technologyTypeDict.Add(id) = type;
      }
    }
  }
}

void InitMaterialAndGem(const Registry& tables, Indexes& out) {
  for (const auto& material : tables.Get<Material>()) {
    // The link is stored backwards: when A names B as its next, looking up B gives A. If several
    // materials name B, the last in the table stays.
    if (!material->NextMaterial.empty())
      out.nextMaterialDict.Add(material->NextMaterial) = material;
  }
  for (const auto& gem : tables.Get<Gem>()) {
    if (!gem->NextGemId.empty()) out.nextGemDict.Add(gem->NextGemId) = gem;
  }
}

void InitArmors(const Registry& tables, Indexes& out) {
  auto armors = tables.Get<Armor>().Values();
  // Ids are compared as text, so "10" comes before "9". The projection returns a view to spare a
  // string copy for each comparison.
  std::ranges::stable_sort(armors, {},
                           [](const auto& armor) -> std::string_view { return armor->Id; });
  for (const auto& armor : armors) {
    // Armours that share a ForgeArmor overwrite one another, which leaves the one with the
    // greatest id.
    if (!armor->ForgeArmor.empty()) out.nextArmorDict.Add(armor->ForgeArmor) = armor;
    out.armorPartListDict.Add(armor->Position).push_back(armor);
    if (!armor->SuitId.empty()) out.armorSuitListDict.Add(armor->SuitId).push_back(armor);
  }
}

// Splits each award's rows by the level column that the member pointer selects, since the two
// award tables name that column differently. Rows with levels 1, 1, 5 give two rows under 1 and
// one under 5, each list in table order.
template <class Row>
void GroupByCastleLevel(const Registry& tables, int Row::* level,
                        Keyed<OrderedMap<int, Rows<Row>>>& out) {
  const auto& awards = tables.Get<Row>();
  for (const auto& key : awards.Keys()) {
    auto& ladders = out.Add(key);
    for (const auto& row : awards[key]) ladders[(*row).*level].push_back(row);
  }
}

void InitEvents(const Registry& tables, Indexes& out) {
  GroupByCastleLevel(tables, &EventPointAward::CastleLevel, out.pointAwardListDict);
  GroupByCastleLevel(tables, &EventRankAward::StartCastleLevel, out.rankAwardListDict);
}

void InitChallenges(const Registry& tables, Indexes& out) {
  // A chain that leads back into itself ends at the first repeat.
  std::unordered_set<std::string_view> walked;
  // The views here and in the walked set point into table rows, which outlive the walk and do not
  // change.
  std::string_view id = tables.Get<Constants>().ChallengeInitialStageId;
  while (!id.empty() && walked.insert(id).second) {
    const auto& stage = tables.Get<ChallengeStage>()[id];
    out.challengeChapterDict.Add(stage->Chapter).push_back(stage);
    id = stage->NextStage;
  }
}

template <class Row>
std::vector<std::string> SummonPool(const Registry& tables, std::string Row::* heroId) {
  const auto& heroes = tables.Get<Hero>();
  std::vector<std::string> pool;
  for (const auto& row : tables.Get<Row>()) {
    // Drops ids without a hero row, so the sort below never grades the default row.
    if (heroes.Contains((*row).*heroId)) pool.push_back((*row).*heroId);
  }
  // The grade is negated to put the highest first while ids still ascend: b and a of grade 5 and c
  // of grade 3 give a, b, c.
  std::ranges::stable_sort(pool, {}, [&](std::string_view id) {
    return std::pair(-HeroQualityGrade(heroes[id]->Quality), id);
  });
  // std::unique removes only neighbours. The id in the sort key is what brings the repeats of a
  // hero together.
  pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
  return pool;
}

void InitSummonHeros(const Registry& tables, Indexes& out) {
  out.normalSummonHidList = SummonPool(tables, &NormalHeroProbability::NormalId);
  out.advanceSummonHidList = SummonPool(tables, &AdvanceHeroProbability::AdvanceId);
}

// Makes the earliest entry win. The test is needed because a plain assignment through Add would
// let the last one win.
void KeepFirst(Keyed<std::string>& index, std::string_view key, const std::string& value) {
  if (!index.Contains(key)) index.Add(key) = value;
}

void InitProfileFrames(const Registry& tables, Indexes& out) {
  for (const auto& group : tables.Get<ProfileFrameGroup>()) {
    for (const std::string_view frames :
         {std::string_view(group->UnlockProfileFrames), std::string_view(group->ProfileFrames)}) {
      // Both columns store the same group id, so their order affects only the order of the keys,
      // not which group a frame gets.
      for (const auto& id : CommaList(frames)) KeepFirst(out.profileFrameGroupDict, id, group->Id);
    }
  }
}

void InitCityBoosts(const Registry& tables, Indexes& out) {
  for (const auto& category : tables.Get<CityBoostCategory>()) {
    for (const auto& boost : tables.Get<CityBoost>()[category->Id]) {
      if (!boost->Buff.empty()) KeepFirst(out.cityBoostCategoryDict, boost->Buff, category->Id);
    }
  }
}

}  // namespace

// No builder reads what another has filled, so their order is free. One that used another's index
// would have to come after it.
Indexes::Indexes(const Registry& tables) {
  for (const auto build : {InitLand, InitUserUpgrade, InitGoods, InitSoldiers, InitHeros,
                           InitTechnologyTypes, InitMaterialAndGem, InitArmors, InitEvents,
                           InitChallenges, InitSummonHeros, InitProfileFrames, InitCityBoosts}) {
    build(tables, *this);
  }
}

}  // namespace torvane::config
