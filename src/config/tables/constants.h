// The single values with which the server tunes the game's rules.
#pragma once

#include "config/config.h"

namespace torvane::config {

// Times are seconds and prices diamonds unless a name or a comment says otherwise.
struct Constants : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = Constants;

  // Client, network and services.
  std::string TranslateHost = ReadText("translateHost");
  // The quoted key, not the member name, ties a value to the server's data. Renaming a member
  // changes nothing in what is read, while a mistyped key still compiles. The inherited
  // constructors take no values for these members, so each initializer runs on construction, after
  // the BaseConfig part is built and in the order of declaration.
  int MessagePerFrame = ReadInt("messagePerFrame");
  // The list stays one raw string here, so "12,40" arrives as five characters and whoever uses it
  // has to split it. A plain substring search would also find 12 inside "112".
  std::string ExcludePerFrameMessageIds = ReadText("excludePerFrameMessageIds");  // Comma list.
  // A prefix is joined to a name as it stands. A separator such as a slash has to come either from
  // the value or from the code that joins them, not from both.
  std::string IconPrefix = ReadText("iconPrefix");
  std::string MeshPrefix = ReadText("meshPrefix");
  std::string CdnHost = ReadText("cdnHost");
  // This struct uses the plain readers for each of its members. Columns that may be absent go
  // through ReadOptionalInt or ReadOptionalText in other tables, as with ActiveLastTime of
  // DragonAura, so a constant that may be missing needs that form and an optional type.
  int SaveMsgNumber = ReadInt("saveMsgNumber");
  // A flag kept as an int, so test it against zero. Comparing it with true would match the value 1
  // alone.
  int IsSingleServer = ReadInt("isSingleServer");
  // The type is signed, so an offset may also be negative. Code that adds it to a time of day has
  // to allow for a result below zero or past the end of the day.
  int GvgEventTimeOffset = ReadInt("gvgEventTimeOffset");
  int SendRYLog = ReadInt("sendRYLog");

  // Account start, novice period and one-time rewards.
  std::string PowerId = ReadText("powerId");
  // Held as text, like the row ids of the config tables. Compare such values as strings: "7" and
  // "07" are different ids.
  std::string InitNobility = ReadText("initNobility");
  std::string InitHero = ReadText("initHero");
  int NoviceUnProtectCastleLevel = ReadInt("noviceUnProtectCastleLevel");
  int NoviceCastleLevel = ReadInt("noviceCastleLevel");
  // This group mixes castle levels, seconds and diamonds, all of them plain int, so the compiler
  // won't notice a mix-up. This one is in seconds: 86400 is one day.
  int NoviceTeleportExpiredTime = ReadInt("noviceTeleportExpiredTime");
  int ShowNPCTipCastleLevel = ReadInt("showNPCTipCastleLevel");
  int ScoreDiamond = ReadInt("scoreDiamond");
  int FacebookLikeDiamond = ReadInt("facebookLikeDiamond");
  // The name makes this an amount in dollars, an exception to the diamond rule of the struct. As
  // an int it can't carry cents.
  int VipSupportDollar = ReadInt("vipSupportDollar");
  std::string InitUserPack = ReadText("initUserPack");
  int InitUserDiamond = ReadInt("initUserDiamond");
  int FirstBindingDiamond = ReadInt("firstBindingDiamond");
  std::string UsernamePrefix = ReadText("usernamePrefix");
  // In seconds, so 259200 is three days. Widen to 64 bits before turning it into milliseconds: as
  // a 32-bit int the product overflows above 2147483 seconds, a little under 25 days.
  int NoviceProtectTime = ReadInt("noviceProtectTime");

  // Invitations and gift codes.
  std::string WelcomePack = ReadText("welcomePack");
  int ReferrerCastleLevel = ReadInt("referrerCastleLevel");
  // The two code lengths are separate settings. Input checks for one kind of code can't borrow the
  // length of the other, even when the server happens to send equal numbers.
  int ReferrerCodeLength = ReadInt("referrerCodeLength");
  int GiftCodeLength = ReadInt("giftCodeLength");
  int WelcomeCastleLevel = ReadInt("welcomeCastleLevel");

  // Names, mail, chat, bookmarks and announcements.
  int MinUserNameLength = ReadInt("minUserNameLength");
  int MaxUserNameLength = ReadInt("maxUserNameLength");
  int MaxMailTitleLength = ReadInt("maxMailTitleLength");
  int MaxMailContentLength = ReadInt("maxMailContentLength");
  int FindMailPageNumber = ReadInt("findMailPageNumber");
  int MinChatCastleLevel = ReadInt("minChatCastleLevel");
  int MaxBookmarkNumber = ReadInt("maxBookmarkNumber");
  int MaxBookmarkTitleLength = ReadInt("maxBookmarkTitleLength");
  int MaxKingdomAnnouncementLength = ReadInt("maxKingdomAnnouncementLength");
  int MaxFavoriteMailNumber = ReadInt("maxFavoriteMailNumber");
  int MaxChatMessageLength = ReadInt("maxChatMessageLength");
  int ChatCoolDown = ReadInt("chatCoolDown");

  // Purchases, shop offers, market and diamond bank.
  int PurchaseGiveGoldDiamond = ReadInt("purchaseGiveGoldDiamond");
  std::string FirstPurchasePack = ReadText("firstPurchasePack");
  std::string DailyFreeOfferPack = ReadText("dailyFreeOfferPack");
  int AlertDiamond = ReadInt("alertDiamond");
  // The normal and the advanced market have a cool-down each, both in seconds, so a timer for one
  // must not be restarted with the value of the other.
  int RefreshMarketCoolDown = ReadInt("refreshMarketCoolDown");
  int RefreshAdvanceMarketCoolDown = ReadInt("refreshAdvanceMarketCoolDown");
  int RefreshAdvanceMarketDiamond = ReadInt("refreshAdvanceMarketDiamond");
  // The keys here shorten to "advMkt" where the two above spell out "AdvanceMarket", so a text
  // search for one form misses the other.
  int AdvMktRefreshInitialDiamondTimes = ReadInt("advMktRefreshInitialDiamondTimes");
  int AdvMktRefreshAddDiamond = ReadInt("advMktRefreshAddDiamond");
  int AdvMktRefreshMaxTimes = ReadInt("advMktRefreshMaxTimes");
  int MarketThingNumber = ReadInt("marketThingNumber");
  int MinimumInvestment = ReadInt("minimumInvestment");
  std::string DailyDiamondChestPack = ReadText("dailyDiamondChestPack");
  int DailyDiamondChestLimit = ReadInt("dailyDiamondChestLimit");
  std::string GoldHeroPurchaseKey = ReadText("goldHeroPurchaseKey");
  // A float, unlike the diamond prices around it, so it can hold a fraction. A value such as 4.99
  // has no exact float form and differs from the double 4.99, so compare with a small tolerance
  // instead of ==.
  float ContinuousRechargingDailyPrice = ReadFloat("continuousRechargingDailyPrice");
  // These probabilities are whole numbers, whereas LotteryTicketProbability and
  // ShieldWallProbability are floats. An int can't hold a value between 0 and 1, so don't assume
  // that the two kinds share a scale.
  int MarketFewProbability = ReadInt("marketFewProbability");
  int MarketMiddleProbability = ReadInt("marketMiddleProbability");
  int MarketLargeProbability = ReadInt("marketLargeProbability");
  int MarketTriggerPurchaseProbability = ReadInt("marketTriggerPurchaseProbability");
  int MarketTriggerPurchaseCoolDown = ReadInt("marketTriggerPurchaseCoolDown");

  // Quests and tavern tasks.
  int InteriorTaskOriginNumber = ReadInt("interiorTaskOriginNumber");
  int UnionTaskOriginNumber = ReadInt("unionTaskOriginNumber");
  int TimeTaskCoolDown = ReadInt("timeTaskCoolDown");
  int RefreshOnePubTaskDiamond = ReadInt("refreshOnePubTaskDiamond");

  // Events.
  int OnlinePackCritFrequency = ReadInt("onlinePackCritFrequency");
  int OnlinePackCritRate = ReadInt("onlinePackCritRate");
  std::string DefaultWheel = ReadText("defaultWheel");
  int WheelBatchTimes = ReadInt("wheelBatchTimes");
  // Counted in coins, as the name says, while the refresh costs below are in diamonds.
  int WheelBatchNeedCoins = ReadInt("wheelBatchNeedCoins");
  int WheelRefreshInitialDiamond = ReadInt("wheelRefreshInitialDiamond");
  int WheelRefreshAddDiamond = ReadInt("wheelRefreshAddDiamond");
  std::string SignInitialRound = ReadText("signInitialRound");
  std::string UnionSolidarityDrop = ReadText("unionSolidarityDrop");
  std::string UnionFestInitialGauntlet = ReadText("unionFestInitialGauntlet");
  std::string UnionFestLegendGauntlet = ReadText("unionFestLegendGauntlet");
  int UnionFestGroupNumber = ReadInt("unionFestGroupNumber");
  int UnionFestTierLimit = ReadInt("unionFestTierLimit");
  int UnionFestMemberLimit = ReadInt("unionFestMemberLimit");
  int UnionFestCastleLimit = ReadInt("unionFestCastleLimit");
  int UnionFestBonusAttemptDiamond = ReadInt("unionFestBonusAttemptDiamond");
  int UnionFestBonusQuestPoint = ReadInt("unionFestBonusQuestPoint");
  int BattlePassPointDiamondRate = ReadInt("battlePassPointDiamondRate");
  // One letter separates this from the next member: this is a count of times, the next a length in
  // seconds. Both are int, so swapping them compiles without a warning.
  int HuntingDragonTimes = ReadInt("huntingDragonTimes");
  int HuntingDragonTime = ReadInt("huntingDragonTime");
  float HuntingGameTotalPh = ReadFloat("huntingGameTotalPh");
  float HuntingGameArrowATK = ReadFloat("huntingGameArrowATK");
  float HuntingGameArrowPunctureATK = ReadFloat("huntingGameArrowPunctureATK");
  // A float, unlike the other cool-downs of this struct, so it can express part of a second.
  // Storing it in an int would turn 0.5 into 0 and remove the wait.
  float HuntingGameArrowCoolDown = ReadFloat("huntingGameArrowCoolDown");
  float HuntingDragonHeroRate = ReadFloat("huntingDragonHeroRate");
  int CrazyTrainingRefreshTimes = ReadInt("crazyTrainingRefreshTimes");
  int CrazyTrainingRefreshDiamond = ReadInt("crazyTrainingRefreshDiamond");
  // A count of times. CrazyTrainingActiveTime, further down this group, is the length in seconds;
  // the keys too differ by just the final "s".
  int CrazyTrainingActiveTimes = ReadInt("crazyTrainingActiveTimes");
  std::string InitMonopolyLevel = ReadText("initMonopolyLevel");
  std::string TrialOfKingdoms100PercentPack = ReadText("trialOfKingdoms100PercentPack");
  int OpenOnlinePackCastleLevel = ReadInt("openOnlinePackCastleLevel");
  std::string WheelLotteryAwardRedPacket = ReadText("wheelLotteryAwardRedPacket");
  int UnionFestQuestNumber = ReadInt("unionFestQuestNumber");
  int UnionFestQuestCoolDown = ReadInt("unionFestQuestCoolDown");
  int BattlePassCompensationPoint = ReadInt("battlePassCompensationPoint");
  int HuntingDragonArrow = ReadInt("huntingDragonArrow");
  float HuntingDragonCheckRate = ReadFloat("huntingDragonCheckRate");
  int CrazyTrainingActiveTime = ReadInt("crazyTrainingActiveTime");
  int JunglePrisonBonus = ReadInt("junglePrisonBonus");
  int JungleSameSoldierBonus = ReadInt("jungleSameSoldierBonus");

  // City, production, healing and the blacksmith.
  int BuildingQueueNum = ReadInt("buildingQueueNum");
  // The length and the price of the extra queue are separate values. The length is in seconds, so
  // 172800 stands for two days.
  int BuyExtraBuildingQueueTime = ReadInt("buyExtraBuildingQueueTime");
  int BuyExtraBuildingQueueDiamond = ReadInt("buyExtraBuildingQueueDiamond");
  int ResourceFullTime = ReadInt("resourceFullTime");  // Hours.
  // In seconds, while ResourceFullTime just above is in hours. Convert before comparing the two:
  // 10 hours are 10 * 3600 = 36000 seconds.
  int MinResourceTime = ReadInt("minResourceTime");
  // Being a percentage, it has to be divided by 100 before it is applied: at 50, a cost of 800
  // gives back 800 * 50 / 100 = 400. Used directly as a factor it would give back 40000.
  float StopBuildReturnRatio = ReadFloat("stopBuildReturnRatio");  // Percent.
  float StopResearchReturnRatio = ReadFloat("stopResearchReturnRatio");
  float StopRecruitReturnRatio = ReadFloat("stopRecruitReturnRatio");
  float StopHealReturnRatio = ReadFloat("stopHealReturnRatio");
  float StopForgeReturnRatio = ReadFloat("stopForgeReturnRatio");
  float HealTimeRate = ReadFloat("healTimeRate");
  float HealResourceRate = ReadFloat("healResourceRate");
  int WallRepairHourRate = ReadInt("wallRepairHourRate");
  int ActiveAltarTime = ReadInt("activeAltarTime");
  int AlertFilterOpenLevel = ReadInt("alertFilterOpenLevel");
  int ResourceNeedExpiredTime = ReadInt("resourceNeedExpiredTime");
  std::string MilitaryBuffCategoryId = ReadText("militaryBuffCategoryId");
  int GemOpenLevel = ReadInt("gemOpenLevel");
  float RedGemEnergyRate = ReadFloat("redGemEnergyRate");
  int ExtraBuildingQueueTryoutTime = ReadInt("extraBuildingQueueTryoutTime");
  float DestroyBuildingTimeRatio = ReadFloat("destroyBuildingTimeRatio");
  // The name gives a rate per hour, while the two fire times below are in seconds. In int
  // arithmetic multiply first: a rate of 120 over 1800 seconds is 120 * 1800 / 3600 = 60, whereas
  // 1800 / 3600 alone is already 0.
  int WallFireHourRate = ReadInt("wallFireHourRate");
  int OnceWallFireTime = ReadInt("onceWallFireTime");
  int MaxWallFireTime = ReadInt("maxWallFireTime");

  // Heroes, summons, souls and magic.
  float HeroGreenRate = ReadFloat("heroGreenRate");
  float HeroBlueRate = ReadFloat("heroBlueRate");
  float HeroPurpleRate = ReadFloat("heroPurpleRate");
  float HeroGoldRate = ReadFloat("heroGoldRate");
  float MilitaryAttributeRate = ReadFloat("militaryAttributeRate");
  int CallHeroMaxLuck = ReadInt("callHeroMaxLuck");
  int LuckCallHeroVip = ReadInt("luckCallHeroVip");
  int NormalCallTimes = ReadInt("normalCallTimes");
  int NormalCallCoolDown = ReadInt("normalCallCoolDown");
  int AdvanceCallCoolDown = ReadInt("advanceCallCoolDown");
  std::string FirstCallHero = ReadText("firstCallHero");
  int SummonNeedFragmentNum = ReadInt("summonNeedFragmentNum");
  int MagicExtractDailyLimit = ReadInt("magicExtractDailyLimit");
  int SoulBagCapacity = ReadInt("soulBagCapacity");
  int SoulExpToHeroSoulRatio = ReadInt("soulExpToHeroSoulRatio");
  int OnceSoulIntensifyNumber = ReadInt("onceSoulIntensifyNumber");
  int IntensifyLevelLimit = ReadInt("intensifyLevelLimit");
  int CallHeroLuckAdd = ReadInt("callHeroLuckAdd");
  // A level read as a float, unlike the other level limits. An int level compared with it is
  // converted to float, which is exact up to 16777216. A threshold of 20.5 would first be reached
  // at level 21.
  float OpenHeroQualityUpgradeLevel = ReadFloat("openHeroQualityUpgradeLevel");
  int OpenMagicStar = ReadInt("openMagicStar");
  int OpenMagicSubStar = ReadInt("openMagicSubStar");
  int FuseQualityFragmentNumber = ReadInt("fuseQualityFragmentNumber");
  int SoulSubAttributeInterval = ReadInt("soulSubAttributeInterval");
  // Text, because the name promises several levels in one value. Split it and convert the parts
  // before comparing: as strings, "10" sorts before "9".
  std::string WarSkillUnlockLevels = ReadText("warSkillUnlockLevels");

  // Challenge stages and energy.
  std::string ChallengeInitialStageId = ReadText("challengeInitialStageId");
  int OriginalEnergy = ReadInt("originalEnergy");
  // To get the seconds for one point, divide 3600 by this: 12 per hour makes 300 seconds. A rate
  // of zero has to be handled before that division.
  int OriginalEnergyRecover = ReadInt("originalEnergyRecover");  // Per hour.
  // Multiply by 3600 before comparing it with elapsed seconds: 12 hours are 43200.
  int AfkAwardFullTime = ReadInt("afkAwardFullTime");            // Hours.
  std::string AfkThingPack = ReadText("afkThingPack");
  int ChallengeMaxBattleRound = ReadInt("challengeMaxBattleRound");

  // Arena.
  int FreeEntries = ReadInt("freeEntries");
  int BuyEntries = ReadInt("buyEntries");
  int BuyEntriesRatio = ReadInt("buyEntriesRatio");
  int ChangeOpponentInitialDiamondTimes = ReadInt("changeOpponentInitialDiamondTimes");
  int ChangeOpponentAddDiamond = ReadInt("changeOpponentAddDiamond");
  int ColosseumRankAwardInterval = ReadInt("colosseumRankAwardInterval");
  int ColosseumUseDiamondRewardRatio = ReadInt("colosseumUseDiamondRewardRatio");
  float LotteryTicketProbability = ReadFloat("lotteryTicketProbability");

  // Dragon cave.
  int AttackEvilDragonArrowNumber = ReadInt("attackEvilDragonArrowNumber");
  int EvilDragonFreeTimes = ReadInt("evilDragonFreeTimes");
  int AttackEvilDragonDamage = ReadInt("attackEvilDragonDamage");
  int EvilDragonCritRatio = ReadInt("evilDragonCritRatio");
  // The lower and upper ends are read independently, and nothing here puts them in order. A random
  // pick with std::uniform_int_distribution requires the minimum not to exceed the maximum and
  // includes both ends: 2 and 5 allow four results.
  int EvilDragonMinCritTimes = ReadInt("evilDragonMinCritTimes");
  int EvilDragonMaxCritTimes = ReadInt("evilDragonMaxCritTimes");
  float EvilDragonCritConstant = ReadFloat("evilDragonCritConstant");
  float AdvancedEvilDragonCritConstant = ReadFloat("advancedEvilDragonCritConstant");
  float DiamondDragonRefreshConstant = ReadFloat("diamondDragonRefreshConstant");

  // Captivity and prison.
  int CaptureMinCastleLevel = ReadInt("captureMinCastleLevel");
  int KillMinCastleLevel = ReadInt("killMinCastleLevel");
  int RoleSuicideTime = ReadInt("roleSuicideTime");
  // An amount stored as a float, which is exact for whole numbers up to 16777216. Above that it
  // rounds, so 16777217 becomes 16777216.
  float MinRansom = ReadFloat("minRansom");
  float RansomTax = ReadFloat("ransomTax");
  int RoleReviveTime = ReadInt("roleReviveTime");
  float PrisonerBackSpeed = ReadFloat("prisonerBackSpeed");
  float RewardTax = ReadFloat("rewardTax");

  // Marches, hunting and battle.
  float ScoutTimeRate = ReadFloat("scoutTimeRate");
  float TransportTimeRate = ReadFloat("transportTimeRate");
  float MarchTimeRate = ReadFloat("marchTimeRate");
  float HuntMarchTimeRate = ReadFloat("huntMarchTimeRate");
  float DigMarchTimeRate = ReadFloat("digMarchTimeRate");
  int MaxMarchDistance = ReadInt("maxMarchDistance");
  int DiamondCarryRate = ReadInt("diamondCarryRate");
  int RallyPlayerNum = ReadInt("rallyPlayerNum");
  int ReinforcePlayerNum = ReadInt("reinforcePlayerNum");
  int RallyNoUnionCastleLimit = ReadInt("rallyNoUnionCastleLimit");
  int HuntOriginalStamina = ReadInt("huntOriginalStamina");
  int OriginalStaminaRecover = ReadInt("originalStaminaRecover");
  int HuntBatterTimes = ReadInt("huntBatterTimes");
  int HuntBatterLastTime = ReadInt("huntBatterLastTime");
  float HuntBatterInitialDamageBonus = ReadFloat("huntBatterInitialDamageBonus");
  float HuntBatterDamageBonus = ReadFloat("huntBatterDamageBonus");
  float HuntBatterIncreaseDamageBonus = ReadFloat("huntBatterIncreaseDamageBonus");
  int BattleOneRoundTime = ReadInt("battleOneRoundTime");
  // The speed names don't fix the values. Take the rate from here instead of assuming that speed
  // two means 2.
  float SpeedOneRate = ReadFloat("speedOneRate");
  float SpeedTwoRate = ReadFloat("speedTwoRate");
  float SpeedFourRate = ReadFloat("speedFourRate");
  float FuryInitialATKRate = ReadFloat("furyInitialATKRate");
  int BattleDistance = ReadInt("battleDistance");
  int BattleTeamSpacing = ReadInt("battleTeamSpacing");
  int BattleWallPosition = ReadInt("battleWallPosition");
  // Independent of ChallengeMaxBattleRound, so raising one limit leaves the other unchanged.
  int MaxBattleRound = ReadInt("maxBattleRound");
  float ApRatio = ReadFloat("apRatio");
  float DpRatio = ReadFloat("dpRatio");
  float BattleCritRate = ReadFloat("battleCritRate");
  float ShieldWallProbability = ReadFloat("shieldWallProbability");
  // This rate and the three after it are ints, so multiply by the troops before dividing by the
  // scale. If the scale is 100, a rate of 30 on 250 troops gives 250 * 30 / 100 = 75, but 30 / 100
  // alone is 0. With 100 million troops the product no longer fits a 32-bit int.
  int AtkWoundedRate = ReadInt("atkWoundedRate");
  int AtkNPCDeadSurviveRate = ReadInt("atkNPCDeadSurviveRate");
  int AtkNPCWoundedRate = ReadInt("atkNPCWoundedRate");
  int WorldTempleWoundedRate = ReadInt("worldTempleWoundedRate");
  std::string TroopsReturnAuraId = ReadText("troopsReturnAuraId");
  std::string ResourceProtectAuraId = ReadText("resourceProtectAuraId");
  std::string DefaultLineup = ReadText("defaultLineup");
  int EnemyATKBuffWeakenLimit = ReadInt("enemyATKBuffWeakenLimit");
  int EnemyDEFBuffWeakenLimit = ReadInt("enemyDEFBuffWeakenLimit");
  int EnemyHPBuffWeakenLimit = ReadInt("enemyHPBuffWeakenLimit");
  int MaxMarchingTroopsNumber = ReadInt("maxMarchingTroopsNumber");
  // Easily confused with VortexRallyNumber in the alliance group. They come from different keys
  // and are both int, so a swap compiles.
  int VortexRallyPlayerNum = ReadInt("vortexRallyPlayerNum");
  float HuntWeakenExponent = ReadFloat("huntWeakenExponent");
  float HuntMilitaryBoostRate = ReadFloat("huntMilitaryBoostRate");

  // World map and kingdoms.
  std::string WorldBattleKingdom = ReadText("worldBattleKingdom");
  int DangerAreaMinLevel = ReadInt("dangerAreaMinLevel");
  int WorshipCastleLimit = ReadInt("worshipCastleLimit");
  int WorshipRewardDiamond = ReadInt("worshipRewardDiamond");
  // In hours, as its name says, and possibly a fraction: 1.5 hours are 5400 seconds. Convert
  // before rounding to an int, or the half hour is lost.
  float DiamondMineRefreshIntervalHour = ReadFloat("diamondMineRefreshIntervalHour");
  int KingdomProtectedTime = ReadInt("kingdomProtectedTime");
  int KingdomNoviceBornNumber = ReadInt("kingdomNoviceBornNumber");
  int TempleInitialTime = ReadInt("templeInitialTime");
  int KingdomPortalProtectedTime = ReadInt("kingdomPortalProtectedTime");
  int KingdomPortalCoolDown = ReadInt("kingdomPortalCoolDown");
  int MaxSearchDistance = ReadInt("maxSearchDistance");
  int TreasureGenerateMinLength = ReadInt("treasureGenerateMinLength");
  int TreasureGenerateMaxLength = ReadInt("treasureGenerateMaxLength");
  int JewelryDropOnceTime = ReadInt("jewelryDropOnceTime");
  float ResourceGoodsDropRatio = ReadFloat("resourceGoodsDropRatio");
  int MapElementRefreshThreshold = ReadInt("mapElementRefreshThreshold");
  int MapElementRefreshArea = ReadInt("mapElementRefreshArea");
  int IncompleteMineRefreshNumber = ReadInt("incompleteMineRefreshNumber");
  // In a power, an exponent of 0 gives 1 and not 0, an exponent of 1 leaves the base as it is, and
  // 0.5 turns 100 into 10. Setting one of these to zero therefore doesn't switch its term off.
  float DigTreasureMaxExponent = ReadFloat("digTreasureMaxExponent");
  float DigTreasureMinExponent = ReadFloat("digTreasureMinExponent");
  float DigTreasureSoldierExponent = ReadFloat("digTreasureSoldierExponent");
  int TempleOpenInterval = ReadInt("templeOpenInterval");
  // The three ratios are read separately, and nothing here makes them add up to a fixed total.
  // Code that treats them as shares has to divide by their sum and handle a sum of zero.
  float MonsterRatio = ReadFloat("monsterRatio");
  float BarbarianRatio = ReadFloat("barbarianRatio");
  float MercenaryCampRatio = ReadFloat("mercenaryCampRatio");
  // One unparsed string. TrialRefreshNumber comes from its own key and isn't derived from what
  // this string holds.
  std::string TrialRefreshXys = ReadText("trialRefreshXys");
  int TrialRefreshNumber = ReadInt("trialRefreshNumber");
  int OnePieceDailyLimit = ReadInt("onePieceDailyLimit");
  int MercenaryCampOccupyTime = ReadInt("mercenaryCampOccupyTime");
  int MercenaryCampProtectTime = ReadInt("mercenaryCampProtectTime");
  int MercenaryCampDiscardTime = ReadInt("mercenaryCampDiscardTime");

  // Alliance.
  int MinUnionNameLength = ReadInt("minUnionNameLength");
  int MaxUnionNameLength = ReadInt("maxUnionNameLength");
  int MinUnionTagLength = ReadInt("minUnionTagLength");
  int MaxUnionTagLength = ReadInt("maxUnionTagLength");
  int CreateUnionDiamond = ReadInt("createUnionDiamond");
  int FirstEnterUnionDiamond = ReadInt("firstEnterUnionDiamond");
  int EditUnionNameAndTagDiamond = ReadInt("editUnionNameAndTagDiamond");
  int ChangeUnionFlagDiamond = ReadInt("changeUnionFlagDiamond");
  int MaxUnionIntroLength = ReadInt("maxUnionIntroLength");
  int MaxUnionAnnouncementLength = ReadInt("maxUnionAnnouncementLength");
  int MaxUnionDiplomacyLength = ReadInt("maxUnionDiplomacyLength");
  int ShareUnionCoolDown = ReadInt("shareUnionCoolDown");
  int SearchUnionPageNumber = ReadInt("searchUnionPageNumber");
  int DonationInitialDiamond = ReadInt("donationInitialDiamond");
  int DonationIncreaseDiamond = ReadInt("donationIncreaseDiamond");
  int MaxDonationDiamond = ReadInt("maxDonationDiamond");
  // Paid in union coins, not in the diamonds that the donation members around it count.
  int DonationUnionCoins = ReadInt("donationUnionCoins");
  int DonationResetDiamond = ReadInt("donationResetDiamond");
  // A count, whereas DonationRecoverTime on the next line is in seconds.
  int DonationResourceTimes = ReadInt("donationResourceTimes");
  int DonationRecoverTime = ReadInt("donationRecoverTime");
  int BarbarianGoodsInitialField = ReadInt("barbarianGoodsInitialField");
  std::string InitialUnionBigGift = ReadText("initialUnionBigGift");
  int UnionBigGiftKeyEnergy = ReadInt("unionBigGiftKeyEnergy");
  int MaxUnionGiftNumber = ReadInt("maxUnionGiftNumber");
  int UnionHelpUnionCoins = ReadInt("unionHelpUnionCoins");
  int UnionHelpUnionCoinsLimit = ReadInt("unionHelpUnionCoinsLimit");
  int TransferUnionLeaderAFKTime = ReadInt("transferUnionLeaderAFKTime");
  int RecallUnionLeaderDiamond = ReadInt("recallUnionLeaderDiamond");
  // Keep the quoted key as it is: a corrected spelling would ask for a key that the server doesn't
  // send. The member itself could be renamed together with its uses.
  int UnionCastleHeatlh = ReadInt("unionCastleHeatlh");  // The server spells it so.
  int UnionCastleReinforcePlayers = ReadInt("unionCastleReinforcePlayers");
  int CreateUnionCastleNeedPower = ReadInt("createUnionCastleNeedPower");
  int CreateUnionCastleNeedMember = ReadInt("createUnionCastleNeedMember");
  int SummonVortexPoint = ReadInt("summonVortexPoint");
  int VortexRallyNumber = ReadInt("vortexRallyNumber");
  int RefreshUnionDailyDiamond = ReadInt("refreshUnionDailyDiamond");
  int OriginalUnionMember = ReadInt("originalUnionMember");
  // A percentage in an int. For a union with room for 50 members, 80 means 50 * 80 / 100 = 40;
  // dividing first would give 0.
  int RecommendUnionMaxMemberPercent = ReadInt("recommendUnionMaxMemberPercent");
  int RecommendUnionExpiredTime = ReadInt("recommendUnionExpiredTime");
  int MaxUnionDiplomacyNumber = ReadInt("maxUnionDiplomacyNumber");
  int MaxUnionTechnologyRecommendNumber = ReadInt("maxUnionTechnologyRecommendNumber");
  float DonationCritConstant = ReadFloat("donationCritConstant");
  float DiamondDonationCritConstant = ReadFloat("diamondDonationCritConstant");
  int UnionGiftLogPageNumber = ReadInt("unionGiftLogPageNumber");
  int UnionGiftExpiredTime = ReadInt("unionGiftExpiredTime");
  float UnionHelpTimeReduceRate = ReadFloat("unionHelpTimeReduceRate");
  float UnionCastleBaseSpeed = ReadFloat("unionCastleBaseSpeed");
  int VortexLastTime = ReadInt("vortexLastTime");
  int VortexLeaveRally = ReadInt("vortexLeaveRally");
  // Both countdowns are in seconds and come from separate keys, so the warning isn't certain to be
  // the shorter one.
  int DisbandUnionWarningCountdown = ReadInt("disbandUnionWarningCountdown");
  int DisbandUnionCountdown = ReadInt("disbandUnionCountdown");
  int DisbandUnionMinMember = ReadInt("disbandUnionMinMember");
};

// What a hero's level power is multiplied by for its quality, a grade as `HeroQualityGrade` numbers
// it: green to gold have their rates, white and any other grade count for nothing.
inline float HeroQualityRate(const Constants& constants, int grade) {
  // The result is a factor for the caller to multiply by. With a HeroGreenRate of 1.5, grade 2
  // turns a level power of 200 into 300, while grade 1 turns it into 0. Since the grade is a plain
  // int, the compiler can't point out a grade that has no case.
  switch (grade) {
    // The labels repeat the numbers of HeroQualityGrade by hand, so they have to change along with
    // any renumbering there.
    case 2:
      return constants.HeroGreenRate;
    case 3:
      return constants.HeroBlueRate;
    case 4:
      return constants.HeroPurpleRate;
    case 5:
      return constants.HeroGoldRate;
    // Grade 1, zero, negative numbers and anything above 5 end up here. The zero cancels the whole
    // product without any error, so a missing case shows up just as lost power.
    default:
      return 0;
  }
}

}  // namespace torvane::config

namespace torvane::Config {

// The type lives in torvane::config and this object in torvane::Config, which differ in case
// alone; that lets both be called Constants. The config:: qualifier names the type, not this
// object. Being inline, it is one object shared by all the sources that include the header, and
// constexpr requires that a Getter can be default-initialized at compile time.
inline constexpr Getter<config::Constants> Constants;

}  // namespace torvane::Config
