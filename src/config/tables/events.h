// Timed events: what they are, and their points, ranks, targets and exchanges.
#pragma once

#include "config/config.h"

namespace torvane::config {

// An event. A running instance names it by its `eid`.
struct Event : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Event>;

  // These constants are static, so they take no room in a row and are not read from the
  // configuration. They spell the values expected in `Type`, `Unit`, `DailyReset` and
  // `DescriptionColor`. Compare them with a `std::string`, which checks the characters; `==`
  // between two `const char*` would compare addresses.
  static constexpr const char* TYPE_POINT = "point";
  static constexpr const char* TYPE_SPECIALPOINT = "specialPoint";
  static constexpr const char* TYPE_TARGET = "target";
  static constexpr const char* TYPE_SPECIAL = "special";
  static constexpr const char* TYPE_TEXT = "text";
  static constexpr const char* TYPE_EXCHANGE = "exchange";
  // The value keeps its inner capitals, so it cannot be had by lower-casing the constant's name:
  // `timelimitexchange` would not match `timeLimitExchange`.
  static constexpr const char* TYPE_TIMELIMITEXCHANGE = "timeLimitExchange";
  static constexpr const char* TYPE_STAGEEXCHANGE = "stageExchange";
  static constexpr const char* TYPE_PUZZLE = "puzzle";
  static constexpr const char* TYPE_POOLPARTY = "poolParty";
  static constexpr const char* TYPE_ADVANCECALENDAR = "advanceCalendar";
  // Units are separate whole words, not flags to combine. Code that handles `union` does not also
  // catch `kingdomUnion` unless it tests for both.
  static constexpr const char* UNIT_KINGDOM = "kingdom";
  static constexpr const char* UNIT_UNION = "union";
  static constexpr const char* UNIT_PERSONAL = "personal";
  static constexpr const char* UNIT_KINGDOMUNION = "kingdomUnion";
  // This value ends in `Person`, while the plain unit above is `personal`. Building it by joining
  // the two words would give a text that matches nothing.
  static constexpr const char* UNIT_KINGDOMPERSON = "kingdomPerson";
  // `item` is the beginning of `itemChest`, so test for the whole value; a prefix test would take
  // the second for the first.
  static constexpr const char* DAILYRESET_ITEM = "item";
  static constexpr const char* DAILYRESET_ITEMCHEST = "itemChest";
  static constexpr const char* DESCRIPTIONCOLOR_WHITE = "white";
  static constexpr const char* DESCRIPTIONCOLOR_BLACK = "black";

  // The initialisers run from top to bottom once the inherited constructor has set up
  // `BaseConfig`, which is why they can already call its readers. Each one names its own key, so
  // moving a field does not change which value it gets, but renaming a key does.
  std::string Id = ReadText("id");
  // The result of `ReadI18n` is stored as a plain string when the row is built. A row that already
  // exists keeps that text, even if the language changes later.
  std::string Title = ReadI18n("title");
  std::string Description = ReadI18n("description");
  OptionalText Detail = ReadOptionalI18n("detail");
  // One of the `TYPE_` constants. The struct keeps it as text and does not check it, so a chain of
  // comparisons needs a branch for a value it does not know.
  std::string Type = ReadText("type");
  std::string Unit = ReadText("unit");
  OptionalText PointDescription = ReadOptionalI18n("pointDescription");
  // One of the `DAILYRESET_` constants when present. Having no value is a third case, different
  // from both `item` and `itemChest`.
  OptionalText DailyReset = ReadOptionalText("dailyReset");
  // With an end at second 1000 and a value of 600, the event stays on show until second 1600.
  // Being shown is therefore not proof that it is still running.
  int Disappear = ReadInt("disappear");          // Seconds shown after the end.
  // The optional parts nest, so a value has one, two or five parts. An offset cannot be given
  // without a scale before it: `name,1,0,20,0` is complete, `name,0,20,0` is not.
  OptionalText Icon = ReadOptionalText("icon");  // Name[,scale[,x,y,z]].
  OptionalText UiStyle = ReadOptionalText("uiStyle");
  OptionalText OuterImage = ReadOptionalText("outerImage");
  OptionalText InnerImage = ReadOptionalText("innerImage");
  OptionalText ArtText = ReadOptionalText("artText");
  // One of the `DESCRIPTIONCOLOR_` constants when present. These are names of colours, not colour
  // codes, so the code that draws the text has to map them.
  OptionalText DescriptionColor = ReadOptionalText("descriptionColor");
  int OrderNum = ReadInt("orderNum");
  int WeightOrderNum = ReadInt("weightOrderNum");
  int ToEnd = ReadInt("toEnd");
  int CastleLimit = ReadInt("castleLimit");
  // PurchaseGroup ids.
  OptionalText MaterialMoneyShopIds = ReadOptionalText("materialMoneyShopIds");
  // Ids only. This row has no matching field of numbers, unlike the reward rows below, so no
  // amounts can be read from it.
  OptionalText AwardThingIds = ReadOptionalText("awardThingIds");
};

// The `Event` rows that the client names.
struct EventIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = EventIds;

  // The values are `Event` ids, to be looked up in `EventHash`; the fields hold no event data
  // themselves. `EventTargetRuleIds` has fields named `SoloEventId`, `HellEventId` and
  // `OneDayEventId` too, but those are keys of another table and must not be swapped with these.
  std::string SoloEventId = ReadText("soloEventId");
  std::string HellEventId = ReadText("hellEventId");
  std::string OneDayEventId = ReadText("oneDayEventId");
  std::string NobilityEventId = ReadText("nobilityEventId");
  std::string CastleFundEventId = ReadText("castleFundEventId");
  std::string ContinuousRechargingEventId = ReadText("continuousRechargingEventId");
  std::string CumulativeChargeEventId = ReadText("cumulativeChargeEventId");
  // The key has no `Event` in it, unlike those above. From here on both forms occur, so copy the
  // key as it stands and do not derive it from a pattern.
  std::string CumulativeCallHeroResetId = ReadText("cumulativeCallHeroResetId");
  std::string OneOnOneClashId = ReadText("oneOnOneClashId");
  std::string ThreeKingdomClashId = ReadText("threeKingdomClashId");
  std::string FourKingdomClashId = ReadText("fourKingdomClashId");
  std::string UnionClashId = ReadText("unionClashId");
  std::string PersonalClashId = ReadText("personalClashId");
  std::string UnionSolidarityId = ReadText("unionSolidarityId");
  std::string UnionFestId = ReadText("unionFestId");
  // The same id also finds the `PoolParty` row, which is kept by event id and holds the costs of a
  // pour.
  std::string PoolPartyId = ReadText("poolPartyId");
  std::string ChristmasSnowmanId = ReadText("christmasSnowmanId");
  std::string DiyPurchaseId = ReadText("diyPurchaseId");
  std::string YutuMoonId = ReadText("yutuMoonId");
  std::string EmperorOfWorldId = ReadText("emperorOfWorldId");
  std::string HuntingDragonId = ReadText("huntingDragonId");
  std::string LongitudinalId = ReadText("longitudinalId");
  std::string LikeUsId = ReadText("likeUsId");
  std::string EndlessTrialId = ReadText("endlessTrialId");
  std::string DailyQuestId = ReadText("dailyQuestId");
  std::string StrongestLordId = ReadText("strongestLordId");
  std::string CrazyTrainingCampId = ReadText("crazyTrainingCampId");
  std::string MonopolyId = ReadText("monopolyId");
  std::string ChristmasCalendarId = ReadText("christmasCalendarId");
  std::string TrialOfKingdomsId = ReadText("trialOfKingdomsId");
};

// The `eid` of each configuration event that the server can schedule.
struct ConfigEventIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigEventIds;

  // To be matched with the `eid` of a running instance. `EventTargetRuleIds` has a field of the
  // same name that holds a target rule's id, so the two values are not interchangeable.
  std::string BarbarianGoodsId = ReadText("barbarianGoodsId");
  std::string SpecialTreasureId = ReadText("specialTreasureId");
  std::string DailyLoginOfferId = ReadText("dailyLoginOfferId");
  std::string SpecialMonsterId = ReadText("specialMonsterId");
  std::string UnionFestAwardPlusId = ReadText("unionFestAwardPlusId");
  std::string InteriorTimeTaskResourcePlusId = ReadText("interiorTimeTaskResourcePlusId");
  std::string UnionTimeTaskResourcePlusId = ReadText("unionTimeTaskResourcePlusId");
  std::string NormalPointEventDiamondPlusId = ReadText("normalPointEventDiamondPlusId");
  std::string NormalPointEventSpeedUpPlusId = ReadText("normalPointEventSpeedUpPlusId");
  std::string NormalPointEventChestPlusId = ReadText("normalPointEventChestPlusId");
};

// An entry of the calendar. Dates are yyyyMMdd.
struct EventCalendar : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<EventCalendar>;

  // The table is a list, and the row has no id of its own. One event can therefore stand in
  // several rows with different dates, and a search by `EventId` must not stop at the first if it
  // wants them all.
  std::string EventId = ReadText("eventId");
  // Kept as text, unlike `WheelGroup::EndDate`, which is an int. With the fixed width of yyyyMMdd,
  // comparing the strings also orders the dates: `20300131` sorts before `20300201`. Subtracting
  // them as numbers would give 70, not the one day between them.
  std::string StartDate = ReadText("startDate");
  std::string EndDate = ReadText("endDate");
  // Can be absent, so test it before comparing it with the other dates.
  OptionalText PreparationDate = ReadOptionalText("preparationDate");
};

// A tab of point rules.
struct EventPointCategory : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<EventPointCategory>;

  std::string Id = ReadText("id");
  std::string Title = ReadI18n("title");
  // The whole set of rules for the tab in one string. It is stored unsplit, so a reader has to
  // take it apart before looking up single rules.
  std::string Rules = ReadText("rules");
  OptionalText Icon = ReadOptionalText("icon");
};

// A way to earn `UnitPoint` points for each `UnitValue`.
struct EventPointRule : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<EventPointRule>;

  std::string Id = ReadText("id");
  std::string Title = ReadI18n("title");
  // The step in which the amount is counted. With a `UnitValue` of 100 and a `UnitPoint` of 3, an
  // amount of 500 is five steps and earns 5 * 3 = 15 points.
  int UnitValue = ReadInt("unitValue");
  int UnitPoint = ReadInt("unitPoint");
};

// The `EventPointRule` rows that the client names.
struct EventPointRuleIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = EventPointRuleIds;

  // The values are keys for `EventPointRuleHash`. Several fields, such as `AdvanceCallId`,
  // `UseDiamondId` and `CollectFoodId`, have namesakes in `EventTargetRuleIds`; those lead to
  // `EventTargetRuleHash`, so an id taken from the wrong struct is looked up in the wrong table.
  std::string BuildingPowerId = ReadText("buildingPowerId");
  std::string TechnologyPowerId = ReadText("technologyPowerId");
  // Each star has its own field, so code that holds a star as a number must map it to one of the
  // five by hand. A further star needs a new field here and a new branch there.
  std::string SoldierStar1Id = ReadText("soldierStar1Id");
  std::string SoldierStar2Id = ReadText("soldierStar2Id");
  std::string SoldierStar3Id = ReadText("soldierStar3Id");
  std::string SoldierStar4Id = ReadText("soldierStar4Id");
  std::string SoldierStar5Id = ReadText("soldierStar5Id");
  std::string KillMonster1Id = ReadText("killMonster1Id");
  std::string KillMonster2Id = ReadText("killMonster2Id");
  std::string KillMonster3Id = ReadText("killMonster3Id");
  std::string KillMonster4Id = ReadText("killMonster4Id");
  std::string KillMonster5Id = ReadText("killMonster5Id");
  std::string KillMonster6Id = ReadText("killMonster6Id");
  std::string HitMonster1Id = ReadText("hitMonster1Id");
  std::string HitMonster2Id = ReadText("hitMonster2Id");
  std::string HitMonster3Id = ReadText("hitMonster3Id");
  std::string HitMonster4Id = ReadText("hitMonster4Id");
  std::string HitMonster5Id = ReadText("hitMonster5Id");
  std::string HitMonster6Id = ReadText("hitMonster6Id");
  std::string CollectFoodId = ReadText("collectFoodId");
  std::string CollectWoodId = ReadText("collectWoodId");
  std::string CollectRockId = ReadText("collectRockId");
  std::string CollectIronId = ReadText("collectIronId");
  std::string DailyPurchaseId = ReadText("dailyPurchaseId");
  std::string PurchasePriceId = ReadText("purchasePriceId");
  std::string UseDiamondId = ReadText("useDiamondId");
  std::string AdvanceCallId = ReadText("advanceCallId");
  std::string KillSoldierStar1Id = ReadText("killSoldierStar1Id");
  std::string KillSoldierStar2Id = ReadText("killSoldierStar2Id");
  std::string KillSoldierStar3Id = ReadText("killSoldierStar3Id");
  std::string KillSoldierStar4Id = ReadText("killSoldierStar4Id");
  std::string KillSoldierStar5Id = ReadText("killSoldierStar5Id");
  std::string OwnerCapitalTempleId = ReadText("ownerCapitalTempleId");
  std::string OwnerTempleId = ReadText("ownerTempleId");
  std::string OccupyCapitalTempleId = ReadText("occupyCapitalTempleId");
  std::string OccupyTempleId = ReadText("occupyTempleId");
  std::string ReinforceCapitalTempleId = ReadText("reinforceCapitalTempleId");
  std::string ReinforceTempleId = ReadText("reinforceTempleId");
  // The `Enemy` fields are separate rules from `KillMonster1Id` and its neighbours, with their own
  // `UnitValue` and `UnitPoint`. Points for the one say nothing about the other.
  std::string KillEnemyMonster1Id = ReadText("killEnemyMonster1Id");
  std::string KillEnemyMonster2Id = ReadText("killEnemyMonster2Id");
  std::string KillEnemyMonster3Id = ReadText("killEnemyMonster3Id");
  std::string KillEnemyMonster4Id = ReadText("killEnemyMonster4Id");
  std::string KillEnemyMonster5Id = ReadText("killEnemyMonster5Id");
  std::string KillEnemyMonster6Id = ReadText("killEnemyMonster6Id");
  std::string HitEnemyMonster1Id = ReadText("hitEnemyMonster1Id");
  std::string HitEnemyMonster2Id = ReadText("hitEnemyMonster2Id");
  std::string HitEnemyMonster3Id = ReadText("hitEnemyMonster3Id");
  std::string HitEnemyMonster4Id = ReadText("hitEnemyMonster4Id");
  std::string HitEnemyMonster5Id = ReadText("hitEnemyMonster5Id");
  std::string HitEnemyMonster6Id = ReadText("hitEnemyMonster6Id");
  std::string CollectEnemyFoodId = ReadText("collectEnemyFoodId");
  std::string CollectEnemyWoodId = ReadText("collectEnemyWoodId");
  std::string CollectEnemyRockId = ReadText("collectEnemyRockId");
  std::string CollectEnemyIronId = ReadText("collectEnemyIronId");
  std::string DigTreasure1Id = ReadText("digTreasure1Id");
  std::string DigTreasure2Id = ReadText("digTreasure2Id");
  std::string DigTreasure3Id = ReadText("digTreasure3Id");
  std::string DigTreasure4Id = ReadText("digTreasure4Id");
  std::string DigTreasure5Id = ReadText("digTreasure5Id");
  std::string NormalEvilDragonHitId = ReadText("normalEvilDragonHitId");
  std::string AdvanceEvilDragonHitId = ReadText("advanceEvilDragonHitId");
  std::string UseDiceId = ReadText("useDiceId");
};

// By an instance's `pointAward`. The rows of one castle level are one ladder.
struct EventPointAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<EventPointAward>;

  // Pick the rows of one castle level before comparing points, as one list holds several ladders.
  // With rows (5, 100), (5, 300) and (6, 200) as level and points, a player on the level 5 ladder
  // with 250 points has reached only the first; the 200 belongs to another ladder.
  int CastleLevel = ReadInt("castleLevel");
  int Point = ReadInt("point");
  std::string ThingIds = ReadText("thingIds");
  // Text, not an int, because it carries the numbers for `ThingIds` in one string. Whoever edits
  // one of the two must keep the other in step.
  std::string Numbers = ReadText("numbers");
  // Ids in a text that may be absent, not a flag on the row like `IsOutstanding` in
  // `SignRoundAward`.
  OptionalText OutstandingIds = ReadOptionalText("outstandingIds");
  OptionalText GotoUI = ReadOptionalText("gotoUI");
};

// By an instance's `rankAward`. A band starts after the `MaxRank` of the row before.
struct EventRankAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<EventRankAward>;

  int StartCastleLevel = ReadInt("startCastleLevel");
  // Only the upper end is stored, so the order of the rows carries meaning. Successive values of
  // 1, 3 and 10 make the bands 1, 2 to 3 and 4 to 10. Moving or removing a row changes where its
  // neighbour starts, though that neighbour was not touched.
  int MaxRank = ReadInt("maxRank");
  std::string ThingIds = ReadText("thingIds");
  std::string Numbers = ReadText("numbers");
  OptionalText OutstandingIds = ReadOptionalText("outstandingIds");
};

// A kind of target.
struct EventTargetRule : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<EventTargetRule>;

  std::string Id = ReadText("id");
  std::string Title = ReadI18n("title");
  OptionalText Icon = ReadOptionalText("icon");
};

// The `EventTargetRule` rows that the client names.
struct EventTargetRuleIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = EventTargetRuleIds;

  // Keys for `EventTargetRuleHash`, which gives a target's title and icon. The number to reach is
  // not there but in `EventTargetAward`, whose `RuleId` can be compared with these fields.
  std::string HuntMonsterId = ReadText("huntMonsterId");
  std::string AdvanceCallId = ReadText("advanceCallId");
  std::string CollectResourceId = ReadText("collectResourceId");
  std::string DonationId = ReadText("donationId");
  std::string RecruitSoldierId = ReadText("recruitSoldierId");
  std::string SpeedUpId = ReadText("speedUpId");
  std::string LoginId = ReadText("loginId");
  std::string PurchaseId = ReadText("purchaseId");
  std::string SoloEventId = ReadText("soloEventId");
  std::string HellEventId = ReadText("hellEventId");
  std::string TransportResourceId = ReadText("transportResourceId");
  std::string CollectTimesId = ReadText("collectTimesId");
  std::string UseDiamondId = ReadText("useDiamondId");
  std::string CollectResourceProduceId = ReadText("collectResourceProduceId");
  std::string OneDayEventId = ReadText("oneDayEventId");
  std::string BarbarianGoodsId = ReadText("barbarianGoodsId");
  std::string DigTreasureId = ReadText("digTreasureId");
  std::string RecruitInfantryId = ReadText("recruitInfantryId");
  std::string RecruitCavalryId = ReadText("recruitCavalryId");
  std::string RecruitMasterId = ReadText("recruitMasterId");
  std::string SendHelpId = ReadText("sendHelpId");
  std::string OnlineAwardId = ReadText("onlineAwardId");
  std::string PubTaskId = ReadText("pubTaskId");
  std::string MarketExchangeId = ReadText("marketExchangeId");
  std::string ShelterId = ReadText("shelterId");
  std::string UpgradeBuildingId = ReadText("upgradeBuildingId");
  std::string UpgradeTechnologyId = ReadText("upgradeTechnologyId");
  std::string ColosseumBattleId = ReadText("colosseumBattleId");
  std::string UseElvenArrowId = ReadText("useElvenArrowId");
  std::string SweepId = ReadText("sweepId");
  std::string UseStaminaId = ReadText("useStaminaId");
  std::string DailyOfferFreePackId = ReadText("dailyOfferFreePackId");
  std::string SendEmoticonId = ReadText("sendEmoticonId");
  std::string HealSoldierId = ReadText("healSoldierId");
  std::string CollectFoodId = ReadText("collectFoodId");
  std::string CollectWoodId = ReadText("collectWoodId");
  std::string CollectRockId = ReadText("collectRockId");
  std::string CollectIronId = ReadText("collectIronId");
  std::string WheelId = ReadText("wheelId");
  std::string InteriorTimeTaskId = ReadText("interiorTimeTaskId");
  std::string UnionTimeTaskId = ReadText("unionTimeTaskId");
  std::string ScoutId = ReadText("scoutId");
  std::string ResourcePlunderedId = ReadText("resourcePlunderedId");
  // This is a field of its own beside `KillMonsterId`, not the tenth in a numbered series like the
  // one in `EventPointRuleIds`. `RecruitSoldier2Id` likewise stands beside `RecruitSoldierId`.
  std::string KillMonster10Id = ReadText("killMonster10Id");
  std::string KillMonsterId = ReadText("killMonsterId");
  std::string RecruitSoldier2Id = ReadText("recruitSoldier2Id");
  std::string CastleLevelId = ReadText("castleLevelId");
  std::string HeroNumberId = ReadText("heroNumberId");
  std::string HeroStar2Id = ReadText("heroStar2Id");
  std::string HeroStar3Id = ReadText("heroStar3Id");
  std::string HeroLevel25Id = ReadText("heroLevel25Id");
  std::string PowerId = ReadText("powerId");
};

// The targets, by event id. A claim names the row's index.
struct EventTargetAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<EventTargetAward>;

  // The rule says what is counted and `Number` how much of it, so one rule can serve several rows
  // with rising numbers. `RuleId` alone therefore does not identify a target; the row's index
  // does. Inserting or moving a row shifts the indexes that claims and `FinishIndexes` rely on, so
  // a new row disturbs least at the end.
  std::string RuleId = ReadText("ruleId");
  int Number = ReadInt("number");
  std::string ThingIds = ReadText("thingIds");
  std::string Numbers = ReadText("numbers");
  OptionalText GotoUI = ReadOptionalText("gotoUI");
};

// The tabs of a seven-day event, by event id: three a day.
struct EventTargetGroup : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<EventTargetGroup>;

  // Counted from zero, so the first day is 0 and the seventh is 6. With three tabs a day, a full
  // event has 7 * 3 = 21 rows, and one value of `OpenDay` selects three of them.
  int OpenDay = ReadInt("openDay");  // 0 to 6.
  std::string CategoryName = ReadI18n("categoryName");
  // Names rules, not row indexes, unlike `FinishIndexes` below. The match with `EventTargetAward`
  // goes through its `RuleId`.
  std::string RuleIds = ReadText("ruleIds");
};

// The progress chests, by event id.
struct EventTargetChestAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<EventTargetChestAward>;

  int FinishNumber = ReadInt("finishNumber");
  // May be absent, so a chest can have a `FinishNumber` and no pack to show or look up.
  OptionalText AwardPack = ReadOptionalText("awardPack");
};

// The chests of the chess board, by event id.
struct EventTargetGroupChestAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<EventTargetGroupChestAward>;

  // These positions hold only within the `EventTargetAward` rows of the same event. A change to
  // the order there changes which targets open this chest, without any change here.
  std::string FinishIndexes = ReadText("finishIndexes");  // EventTargetAward rows.
  OptionalText AwardPack = ReadOptionalText("awardPack");
};

// The offers, by event id. An exchange names the row's index.
struct EventExchange : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<EventExchange>;

  // The given side can list several things in one string, with `Numbers` alongside, while the
  // received side is a single id with an int. The two sides need different reading code.
  std::string ThingIds = ReadText("thingIds");
  std::string Numbers = ReadText("numbers");
  std::string TargetThingId = ReadText("targetThingId");
  int TargetNumber = ReadInt("targetNumber");
  // The bonus id and its number are optional separately, so having one does not prove that the
  // other is there. Test both before use.
  OptionalText BonusThingId = ReadOptionalText("bonusThingId");
  std::optional<int> BonusNumber = ReadOptionalInt("bonusNumber");
  int Stage = ReadInt("stage");
  // Test for the missing limit before working out what is left. With 0 and two exchanges made, a
  // plain subtraction gives -2, which would look used up although the offer is unlimited.
  int Limit = ReadInt("limit");  // Below 1 is no limit.
  int Confirmed = ReadInt("confirmed");
};

// The things of one step, by nobility id.
struct NobilityEventAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<NobilityEventAward>;

  // One thing to a row, so a step with three things has three rows under the same nobility id. The
  // id is the key of the table and is not repeated as a field; a row taken out of its list no
  // longer tells which step it belongs to.
  std::string ThingId = ReadText("thingId");
  int Number = ReadInt("number");
};

// The things of one step, by castle level.
struct CastleFundEventAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<CastleFundEventAward>;

  // The same shape as `NobilityEventAward`, but the key is a castle level. The types are kept
  // apart, so a row of one cannot be passed for the other by mistake.
  std::string ThingId = ReadText("thingId");
  int Number = ReadInt("number");
};

}  // namespace torvane::config

namespace torvane::Config {

// The ending of each name follows the row's `Table` alias: `Hash` for one row by id, `List` for
// rows without a key, `HashList` for a list of rows by key. Change the alias and the name
// together. As inline constants they are one object across the program and are ready before any
// dynamic initialisation.
inline constexpr Getter<config::Event> EventHash;
// There is no ending because the row type is its own `Table`: a single object, not a collection.
// The constant shares its name with the type, which works only because `Config` and `config` are
// different namespaces; inside this one, the type has to be written `config::EventIds`.
inline constexpr Getter<config::EventIds> EventIds;
inline constexpr Getter<config::ConfigEventIds> ConfigEventIds;
inline constexpr Getter<config::EventCalendar> EventCalendarList;
inline constexpr Getter<config::EventPointCategory> EventPointCategoryHash;
inline constexpr Getter<config::EventPointRule> EventPointRuleHash;
inline constexpr Getter<config::EventPointRuleIds> EventPointRuleIds;
inline constexpr Getter<config::EventPointAward> EventPointAwardHashList;
inline constexpr Getter<config::EventRankAward> EventRankAwardHashList;
inline constexpr Getter<config::EventTargetRule> EventTargetRuleHash;
inline constexpr Getter<config::EventTargetRuleIds> EventTargetRuleIds;
inline constexpr Getter<config::EventTargetAward> EventTargetAwardHashList;
inline constexpr Getter<config::EventTargetGroup> EventTargetGroupHashList;
inline constexpr Getter<config::EventTargetChestAward> EventTargetChestAwardHashList;
inline constexpr Getter<config::EventTargetGroupChestAward> EventTargetGroupChestAwardHashList;
inline constexpr Getter<config::EventExchange> EventExchangeHashList;
inline constexpr Getter<config::NobilityEventAward> NobilityEventAwardHashList;
inline constexpr Getter<config::CastleFundEventAward> CastleFundEventAwardHashList;

}  // namespace torvane::Config
