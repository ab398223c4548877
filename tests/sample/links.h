// Which fields of the tables hold ids of which other table.
#pragma once

#include <string_view>

namespace torvane::sample {

// The tables that share the space of thing ids.
inline constexpr std::string_view kThingTables =
    "Goods,Resource,Hero,Material,Gem,Armor,Treasure,VassalTitle,UnionGift,Soldier,ProfileFrame,"
    "ProfileFrameFragment,PurchaseUnlock,Puzzle,Soul,Dragon,TempleDecree";

// One rule for the check that ids do not dangle. The target may list several tables, and an id
// passes if any of them has it as a key; if none of them has rows, every id passes. Ids of "0"
// count as empty cells, except among a table's keys. A bare field must equal the whole name after
// the dot, so "hero" does not cover "initHero", and "GoodsIds.*" covers the fields of GoodsIds but
// not its keys. Each source has to match at least one place in the catalog, so renaming a field
// there means changing it here too.
struct Link {
  std::string_view target;
  // Separated by blanks: "field" of any table, "Table.field", "Table.*" for every field, or
  // "Table.#" for the table's keys. A value may be a comma list.
  std::string_view sources;
};

// The objects that name events, mails, notices and the rules of quests are left out: the server
// has many more of these than the sample needs.
inline constexpr Link kLinks[] = {
    {kThingTables,
     "thingId thingIds targetThingId bonusThingId fuseThingId lotteryThingId awardThingIds "
     "completeThingIds outstandingIds diamond2ThingId thing2ThingId universalHeroFragment "
     "Constants.powerId"},
    {"Resource",
     "ResourceIds.* Shop.resourceId SearchMapType.resourceId UnionTechnologyUpgrade.resourceId "
     "WorldResource.# WorldResourceDrop.# WorldResourceName.#"},
    {"Goods",
     "GoodsIds.* goodsId goodsConds needGoodsId needGoodsIds unlockGoods packGoodsId keyGoodsId "
     "materialChestIds jewelry unionSolidarityDrop GoodsFuseThing.# DragonTributeGoods.# "
     "LargessGoods.# RedPacket.#"},
    {"TreasurePack",
     "EventTargetChestAward.awardPack EventTargetGroupChestAward.awardPack "
     "JungleRuleElement.awardPack sweepAwardPack nobilityPack welcomePack initUserPack "
     "firstPurchasePack dailyFreeOfferPack dailyDiamondChestPack afkThingPack "
     "trialOfKingdoms100PercentPack"},
    {"UserBuff",
     "BuffIds.* buffs buffId buffIds useBuffIds costBuff extraBonusBuff warAttribute "
     "Technology.buff Talent.buff NobilityBuff.buff UnionTechnology.buff UnionOfficerBuff.buff "
     "ArmorAddon.buff ArmorSuitAddon.buff ArmorAddonFilter.buff TempleDecree.buff "
     "SoldierBuff.recruitSpeedRate SoldierBuff.healResourceReduce UnionCastleBuff.# "
     "SoulAttribute.#"},
    {"UserBuffCategory",
     "UserBuffCategoryIds.* UserBuff.category UserBuffStatistics.# militaryBuffCategoryId"},
    {"UserDataStatisticsCategory", "UserDataStatistics.#"},
    {"Menu", "MenuIds.* menuFunc menuIds"},
    {"WorldMenu", "WorldMenuIds.*"},
    {"Land", "defaultLand"},
    {"Building,StaticBuilding", "BuildingIds.*"},
    {"Building", "allowBuildings buildingConds CastlePositionUnlock.buildingId BuildingUpgrade.#"},
    {"BuildingUpgradeKey", "upgradeKey"},
    {"CastleUnlock", "CastleUnlockIds.*"},
    {"CastlePosition", "castlePosition recommendCastlePosition"},
    {"VIPUnlock", "VIPUnlockIds.*"},
    {"Technology", "TechnologyIds.* techIds techId techConds unlockTech TechnologyUpgrade.#"},
    {"TechnologyType", "TechnologyTypeIds.* TechnologyLine.#"},
    {"CityBoostCategory", "CityBoost.#"},
    {"PowerChest", "PowerChestIds.* PowerChestAward.#"},
    {"PurchaseCategory", "PurchaseCategoryIds.* PurchaseGroup.category"},
    {"PurchaseGroup", "materialMoneyShopIds Purchase.#"},
    {"DiyPurchaseGroup", "diyPurchaseGroupIds DiyPurchaseThing.#"},
    {"Talent", "dependTalent talentIds TalentUpgrade.#"},
    {"Nobility", "initNobility nextNobility NobilityUpgrade.# NobilityBuff.# NobilityEventAward.#"},
    {"ProfileFrame", "profileFrames unlockProfileFrames profileFrameId"},
    {"Task", "TaskAward.#"},
    {"TaskCategory", "Task.type"},
    {"PubTask", "pubTask"},
    {"NPCTip", "NPCTipIds.*"},
    {"NotificationSettings", "Notification.settings"},
    {"NotificationType", "NotificationSettings.type"},
    {"UnionPrivilege", "UnionPrivilegeIds.* UnionPrivilegePos.#"},
    {"UnionGift", "unionGift"},
    {"UnionBigGift", "initialUnionBigGift"},
    {"UnionTechnology", "UnionTechnologyUpgrade.# UnionTechnologyIds.barbarianGoodsFieldId"},
    {"UnionFlag", "UnionFlagIds.*"},
    {"Hero",
     "initHero firstCallHero NormalHeroProbability.normalId advanceId hero "
     "ChallengeStageTroops.heroes Trial.heroes ColosseumConstellations.heroes HeroUpgrade.# "
     "HeroUpStar.# HeroUpSubStar.#"},
    {"Skill", "skillId unlockSkillIds"},
    {"WarSkill", "warNormalSkillId warSkillIds"},
    {"Armor", "forgeArmor armors ArmorAddon.# ArmorForge.#"},
    {"ArmorSuit", "Armor.suitId ArmorSuitAddon.#"},
    {"Material", "nextMaterial material"},
    {"Gem", "nextGemId RedGemAttributeProbability.#"},
    {"Treasure", "nextTreasure"},
    {"Dragon",
     "ChallengeStageTroops.dragonId JungleRuleElement.dragon DragonUpgrade.# DragonEvolution.#"},
    {"DragonTalent", "Dragon.talent"},
    {"DragonAura", "auras troopsReturnAuraId resourceProtectAuraId DragonAuraUpgrade.#"},
    {"Soldier", "soldierIds"},
    {"Lineup", "lineup defaultLineup"},
    {"Monster", "monsterId monsterIds WorldMonster.#"},
    {"WorldMonsterAwardPack", "WorldMonster.awardPack"},
    {"Temple", "TempleIds.* ownerTemple TempleOccupationTime.# TempleOccupationAward.#"},
    {"TempleDecree", "TempleDecreeIds.*"},
    {"VassalTitle", "VassalTitleIds.* grantVassalTitle"},
    {"ChallengeChapter", "chapter"},
    {"ChallengeStage", "challengeInitialStageId nextStage ChallengeStageTroops.#"},
    {"ColosseumBoost", "ColosseumBoostBuff.#"},
    {"Event",
     "EventCalendar.eventId Puzzle.eventId EventTargetAward.# EventTargetGroup.# EventExchange.#"},
    {"EventPointRule", "rules"},
    {"EventTargetRule", "ruleId ruleIds"},
    {"SignRound", "signInitialRound nextRound SignRoundAward.#"},
    {"WheelGroup", "defaultWheel Wheel.# WheelGuarantee.#"},
    {"Puzzle", "puzzle"},
    {"Monopoly", "initMonopolyLevel MonopolyAward.#"},
    {"BattlePass", "BattlePassAward.# BattlePassQuest.#"},
    {"BattlePassQuestRule", "BattlePassQuest.questRule"},
    {"UnionFestQuestRule", "UnionFestQuest.questRule"},
    {"UnionFestGauntlet",
     "unionFestInitialGauntlet unionFestLegendGauntlet nextGauntlet GauntletRankAward.#"},
    {"FlyingDragon", "FlyingDragonGroup.dragonId dragonIds"},
    {"JungleRule", "JungleRuleFloor.#"},
    {"JungleRuleElement", "elements JungleRuleElementGarrison.#"},
    {"JungleRuleBuff", "chooseBuffs"},
};

}  // namespace torvane::sample
