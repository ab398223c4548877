// Resources, goods and what sells, holds or exchanges them. Their ids are all thing ids.
#pragma once

#include "config/config.h"

namespace torvane::config {

// A resource or currency.
struct Resource : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Resource>;

  // The inherited constructors set up `BaseConfig` first, then the field initializers run in order
  // of declaration, so constructing a row is what fills it. The quoted key finds the value in the
  // data: a field can be renamed, but its key has to stay as the data spells it.
  std::string Id = ReadText("id");
  // Dividing an amount by this gives its worth in diamonds: at 200, 1,000 units are worth 5. A
  // larger number therefore means a cheaper resource, and a row of 0 has no finite worth by that
  // division.
  float Exchange = ReadFloat("exchange");  // Units that one diamond is worth.
  std::string Name = ReadI18n("name");
  OptionalText TipDescription = ReadOptionalI18n("tipDescription");
};

// The `Resource` rows that the client names.
struct ResourceIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ResourceIds;

  // `Table` is the struct itself, so this is one record and not a collection to search. Its fields
  // hold ids, not amounts; each is the key to a row of the `Resource` table.
  std::string WoodId = ReadText("woodId");
  std::string RockId = ReadText("rockId");
  std::string IronId = ReadText("ironId");
  std::string FoodId = ReadText("foodId");
  std::string CrystalId = ReadText("crystalId");
  std::string DiamondId = ReadText("diamondId");
  std::string GoldDiamondId = ReadText("goldDiamondId");
  std::string UnionCoinsId = ReadText("unionCoinsId");
  std::string ColosseumCoinsId = ReadText("colosseumCoinsId");
  std::string StoneCoinsId = ReadText("stoneCoinsId");
  std::string DragonMedalId = ReadText("dragonMedalId");
  std::string ExpId = ReadText("expId");
  std::string VipPointId = ReadText("vipPointId");
  std::string StaminaId = ReadText("staminaId");
  std::string EnergyId = ReadText("energyId");
  std::string HeroSoulId = ReadText("heroSoulId");
  std::string DragonSoulId = ReadText("dragonSoulId");
  std::string ObsidianId = ReadText("obsidianId");
  std::string ElvenArrowId = ReadText("elvenArrowId");
};

// A kind of goods in the bag.
struct Goods : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Goods>;

  std::string Id = ReadText("id");
  int Worth = ReadInt("worth");         // Diamonds for one.
  std::string Type = ReadText("type");  // The bag's tab.
  // "thing", "buff", "chest", "appearance", or the city's "protect" or "antiScout".
  OptionalText DirectUseType = ReadOptionalText("directUseType");
  OptionalText IndirectUseType = ReadOptionalText("indirectUseType");  // "speedup", "protect" ....
  int BatchUse = ReadInt("batchUse");
  int BatchUseDefaultNumber = ReadInt("batchUseDefaultNumber");
  // The unit depends on how the goods are used: 3600 can be a count of 3,600 or one hour saved.
  // Settle the use before showing or adding up values, and keep a missing value apart from 0.
  std::optional<int> EffectValue = ReadOptionalInt("effectValue");  // A count, or seconds saved.
  OptionalText EffectHash = ReadOptionalText("effectHash");       // The thing, boost or appearance.
  // There are three cases: no value at all, 0 for no end, and a positive duration, such as 86400
  // for one day. Defaulting a missing value to 0 would turn the first case into the second.
  std::optional<int> EffectTime = ReadOptionalInt("effectTime");  // Seconds; 0 is for ever.
  OptionalText Icon = ReadOptionalText("icon");                   // The id when empty.
  OptionalText IconLabel = ReadOptionalText("iconLabel");
  int OrderNum = ReadInt("orderNum");
  OptionalText BorderColor = ReadOptionalText("borderColor");
  int AddedTip = ReadInt("addedTip");
  std::string Name = ReadI18n("name");
  std::string Description = ReadI18n("description");
};

// The `Goods` rows that the client names.
struct GoodsIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = GoodsIds;

  // This is one record of keys into the `Goods` table, as `ResourceIds` is for resources. Code
  // that takes an id from here keeps working when the data gives those goods another id.
  std::string NormalCallGoodsId = ReadText("normalCallGoodsId");
  std::string AdvanceCallGoodsId = ReadText("advanceCallGoodsId");
  std::string HeroQualityGoodsId = ReadText("heroQualityGoodsId");
  std::string QualityFragmentGoodsId = ReadText("qualityFragmentGoodsId");
  std::string HeroTreasureId = ReadText("heroTreasureId");
  std::string ExtractMagicGoodsId = ReadText("extractMagicGoodsId");
  std::string ExtractGemGoodsId = ReadText("extractGemGoodsId");
  std::string ClearEquipmentMemoryGoodsId = ReadText("clearEquipmentMemoryGoodsId");
  std::string SpecialEffectsStoneId = ReadText("specialEffectsStoneId");
  std::string LuckyStoneId = ReadText("luckyStoneId");
  std::string SuicideGoodsId = ReadText("suicideGoodsId");
  std::string ReviveGoodsId = ReadText("reviveGoodsId");
  std::string ResetTalentPointGoodsId = ReadText("resetTalentPointGoodsId");
  std::string ChangeNameGoodsId = ReadText("changeNameGoodsId");
  std::string GiveAppearanceGoodsId = ReadText("giveAppearanceGoodsId");
  std::string CompleteKillGoodsId = ReadText("completeKillGoodsId");
  std::string LockPrisonerFigureGoodsId = ReadText("lockPrisonerFigureGoodsId");
  std::string ExtinguishFireGoodsId = ReadText("extinguishFireGoodsId");
  std::string AcceleratedGoodsId = ReadText("acceleratedGoodsId");
  std::string OneHourTrainSpeedUpGoodsId = ReadText("oneHourTrainSpeedUpGoodsId");
  std::string OneHourHealSpeedUpGoodsId = ReadText("oneHourHealSpeedUpGoodsId");
  std::string ArmyRecallGoodsId = ReadText("armyRecallGoodsId");
  std::string RefreshInteriorTaskGoodsId = ReadText("refreshInteriorTaskGoodsId");
  std::string RefreshUnionTaskGoodsId = ReadText("refreshUnionTaskGoodsId");
  std::string DailyQuestPointId = ReadText("dailyQuestPointId");
  // This and the next three fields are separate goods, so a test for any of these teleports has to
  // compare with all four ids.
  std::string RandomTeleportId = ReadText("randomTeleportId");
  std::string AdvanceTeleportId = ReadText("advanceTeleportId");
  std::string KingdomTeleportId = ReadText("kingdomTeleportId");
  std::string NoviceTeleportId = ReadText("noviceTeleportId");
  std::string WorldBattlegroundPassId = ReadText("worldBattlegroundPassId");
  std::string UnionShovelId = ReadText("unionShovelId");
  std::string WheelCoinsGoodsId = ReadText("wheelCoinsGoodsId");
  std::string LotteryTicketId = ReadText("lotteryTicketId");
  std::string DiceId = ReadText("diceId");
  std::string TrialCoinId = ReadText("trialCoinId");
  std::string SecretScrollsId = ReadText("secretScrollsId");
  std::string FearKeyId = ReadText("fearKeyId");
  std::string HealingPotionId = ReadText("healingPotionId");
  std::string PurchaseTokenId = ReadText("purchaseTokenId");
};

// What goods of the use "fuseThing" fuse into, by goods id.
struct GoodsFuseThing : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<GoodsFuseThing>;

  std::string Id = ReadText("id");
  // Both sides of a fusion have a count, so the ratio need not be one to one: with 10 here and a
  // `FuseThingNumber` of 2, 10 goods become 2 things.
  int NeedNumber = ReadInt("needNumber");
  // A thing id is wider than a goods id: it can also stand for a resource or a hero's fragments,
  // so do not assume that it has a row in `Goods`.
  std::string FuseThingId = ReadText("fuseThingId");
  int FuseThingNumber = ReadInt("fuseThingNumber");
};

// An offer of the diamond shop, listed from `StartTime` to `EndTime` inclusive.
struct Shop : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Shop>;

  std::string Id = ReadText("id");
  // The offer has an id of its own, which leaves room for several offers of the same goods at
  // different numbers and prices. Reach the `Goods` row through this field, not through `Id`.
  std::string GoodsId = ReadText("goodsId");
  int Number = ReadInt("number");
  std::string ResourceId = ReadText("resourceId");  // Diamonds when empty.
  int Price = ReadInt("price");
  // With a `Price` of 80 and 100 here, the discount is 20 percent. Both are ints, so 80 / 100
  // gives 0; convert to float or multiply by 100 before dividing.
  int OriPrice = ReadInt("oriPrice");  // Before the discount.
  int StartTime = ReadInt("startTime");
  // The end itself still counts: an offer from 100 to 200 is listed at 200 and gone at 201, so
  // compare with `<=`.
  int EndTime = ReadInt("endTime");
  // Test for 0 before comparing: with no purchases yet, `0 < 0` is false, and an unlimited offer
  // would look sold out.
  int DailyLimit = ReadInt("dailyLimit");  // 0 is no limit.
  int Limit = ReadInt("limit");
  int Show = ReadInt("show");
  int QuickShow = ReadInt("quickShow");
  int OrderNum = ReadInt("orderNum");
};

// A warehouse treasure at one level.
struct Treasure : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Treasure>;

  std::string Id = ReadText("id");
  // Each level is a row with its own id, so an upgraded treasure is another row, not this one with
  // a higher number.
  int Level = ReadInt("level");
  int FragmentNumber = ReadInt("fragmentNumber");
  OptionalText Icon = ReadOptionalText("icon");
  int IsDefault = ReadInt("isDefault");
  // Optional, so code that follows the chain from row to row needs a stop for a row that names no
  // next one.
  OptionalText NextTreasure = ReadOptionalText("nextTreasure");
  int UpgradeNeedGoldDiamond = ReadInt("upgradeNeedGoldDiamond");
  int UpgradePercent = ReadInt("upgradePercent");
  std::string Name = ReadI18n("name");
  std::string Description = ReadI18n("description");
  std::string FragmentName = ReadI18n("fragmentName");
};

// The contents of a chest or reward pack, by goods id or pack id.
struct TreasurePack : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<TreasurePack>;

  // A row may lack a thing, although its number is still read. Check this before looking the thing
  // up.
  OptionalText ThingId = ReadOptionalText("thingId");
  int Number = ReadInt("number");
  // Because 0 stands for certainty and not for impossibility, a filter such as `Probability > 0`
  // would drop the guaranteed contents.
  int Probability = ReadInt("probability");  // 0 is always given.
  int ThingGroup = ReadInt("thingGroup");
};

// An exchange of the water mill.
struct Recipe : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Recipe>;

  std::string Id = ReadText("id");
  // This and `Numbers` stay as plain text here, so their entries have to be split before they can
  // be counted or compared with what the player owns.
  std::string ThingIds = ReadText("thingIds");
  std::string Numbers = ReadText("numbers");
  std::string TargetThingId = ReadText("targetThingId");
  int TargetNumber = ReadInt("targetNumber");
  int UnlockLevel = ReadInt("unlockLevel");  // Of the mill.
  std::string LimitType = ReadText("limitType");
  int Limit = ReadInt("limit");
  std::string Type = ReadText("type");  // The mill's tab.
  int OrderNum = ReadInt("orderNum");
};

}  // namespace torvane::config

namespace torvane::Config {

// `inline` lets every source file that includes this header share one object per getter, and
// `constexpr` keeps the getters free of start-up order problems.
inline constexpr Getter<config::Resource> ResourceHash;
// The type and its getter share a name and are kept apart only by the case of the namespace:
// `config::ResourceIds` is the record, `Config::ResourceIds` the getter.
inline constexpr Getter<config::ResourceIds> ResourceIds;
inline constexpr Getter<config::Goods> GoodsHash;
inline constexpr Getter<config::GoodsIds> GoodsIds;
inline constexpr Getter<config::GoodsFuseThing> GoodsFuseThingHash;
inline constexpr Getter<config::Shop> ShopHash;
inline constexpr Getter<config::Treasure> TreasureHash;
// The suffix mirrors the row's `Table`: a `HashList` maps an id to a list of rows, a `Hash` to a
// single row. Changing one calls for changing the other.
inline constexpr Getter<config::TreasurePack> TreasurePackHashList;
inline constexpr Getter<config::Recipe> RecipeHash;

}  // namespace torvane::Config
