// Answers that one table lookup cannot give, worked out once from the tables.
//
//   for (const auto& soldier : Config::Indexes().soldierTypeDict["infantry"]) ...
//
// An unknown key gives an empty list, "" or a null row. Lists are in table order unless a comment
// says otherwise.
//
// Threads: they never change once built and can be read from any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "config/config.h"

namespace torvane::config {

struct Armor;
struct ChallengeStage;
struct EventPointAward;
struct EventRankAward;
struct Gem;
struct Goods;
struct Hero;
struct Material;
struct Soldier;

template <class Row>
using Rows = std::vector<Ptr<const Row>>;

struct Indexes {
  explicit Indexes(const Registry& tables);

  // Building id -> the lands that allow it, by ascending priority.
  Keyed<std::vector<std::string>> landBuildingDict;
  // Attack bonus ("2.5%") -> the levels of the prisoners that give it ("4~9" or "7").
  Keyed<std::string> prisonerAtkBoostDict;

  // The id of one of the five city resources -> the goods that give it.
  Keyed<Rows<Goods>> resourceGoodsDict;
  // "speedup" -> the universal speed-ups, longest first.
  Keyed<Rows<Goods>> speedUpGoodsDict;
  // "unSuitMaterialChest", "suitMaterialChest", "gemChest" or "jewelryChest" -> such chests.
  Keyed<Rows<Goods>> chestGoodsDict;
  // The goods id of a locked pack -> that of its key.
  Keyed<std::string> lockedPackGoodsDict;
  // Appearance id -> the durations for which goods grant it.
  Keyed<std::vector<int>> appearanceDeadlineListDict;
  // "<appearance id>_<duration>" -> the goods that grant it.
  Keyed<Ptr<const Goods>> appearanceGoodsDict;
  // The goods that raise the bag's tip when gained.
  Rows<Goods> addTipGoodsList;

  // Soldier type -> its soldiers, by ascending star.
  Keyed<Rows<Soldier>> soldierTypeDict;
  // Hero id -> its first skill and then those that unlock later.
  Keyed<std::vector<std::string>> heroSkillsDict;
  // Officer post -> the heroes recommended for it.
  Keyed<Rows<Hero>> heroInCastlePositionDict;
  // Technology id -> the id of its type.
  Keyed<std::string> technologyTypeDict;

  // Material or gem id -> the one that fuses into it, a tier below.
  Keyed<Ptr<const Material>> nextMaterialDict;
  Keyed<Ptr<const Gem>> nextGemDict;
  // Position or suit id -> its armours, by ascending id.
  Keyed<Rows<Armor>> armorPartListDict;
  Keyed<Rows<Armor>> armorSuitListDict;
  // Armour id -> the armour that is forged from it.
  Keyed<Ptr<const Armor>> nextArmorDict;

  // Award id -> castle level -> the ladder.
  Keyed<OrderedMap<int, Rows<EventPointAward>>> pointAwardListDict;
  Keyed<OrderedMap<int, Rows<EventRankAward>>> rankAwardListDict;
  // Chapter id -> its stages, in the order they are played.
  Keyed<Rows<ChallengeStage>> challengeChapterDict;

  // The heroes of each summon pool, best quality first and then by id.
  std::vector<std::string> normalSummonHidList;
  std::vector<std::string> advanceSummonHidList;

  // Profile frame id -> the first group that lists it.
  Keyed<std::string> profileFrameGroupDict;
  // Buff id -> the first city boost category that holds it.
  Keyed<std::string> cityBoostCategoryDict;
};

}  // namespace torvane::config

namespace torvane::Config {

inline const config::Indexes& Indexes() { return Inst().GetIndexes(); }

}  // namespace torvane::Config
