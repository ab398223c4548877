// What real money buys, the diamond bank and the VIP levels.
#pragma once

#include "config/config.h"

namespace torvane::config {

// The store products of an offer, by `PurchaseGroup` id.
struct Purchase : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<Purchase>;

  int Diamond = ReadInt("diamond");
  int ExtraDiamond = ReadInt("extraDiamond");
  float Price = ReadFloat("price");                           // US dollars.
  std::optional<int> Discount = ReadOptionalInt("discount");  // Percent.
  std::optional<int> PurchaseLimit = ReadOptionalInt("purchaseLimit");
  std::string PurchaseKey = ReadText("purchaseKey");  // The store's product id.
  OptionalText ThingIds = ReadOptionalText("thingIds");
  OptionalText Numbers = ReadOptionalText("numbers");
  std::optional<int> SupplyDay = ReadOptionalInt("supplyDay");
  OptionalText DiyPurchaseGroupIds = ReadOptionalText("diyPurchaseGroupIds");
  OptionalText UnionGift = ReadOptionalText("unionGift");
  OptionalText Tag = ReadOptionalI18n("tag");
};

// A tab of the store.
struct PurchaseCategory : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<PurchaseCategory>;

  std::string Id = ReadText("id");
  int OrderNum = ReadInt("orderNum");
  int RecommendNum = ReadInt("recommendNum");
  std::string Title = ReadI18n("title");
};

// An offer of the store.
struct PurchaseGroup : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<PurchaseGroup>;

  std::string Id = ReadText("id");
  std::string Category = ReadText("category");
  std::optional<int> Countdown = ReadOptionalInt("countdown");  // Its period in hours.
  int OrderNum = ReadInt("orderNum");
  OptionalText Icon = ReadOptionalText("icon");    // Name[,scale[,x,y,z]].
  OptionalText NewUI = ReadOptionalText("newUI");  // The banner picture.
  int IsNoEnd = ReadInt("isNoEnd");
  std::string Title = ReadI18n("title");
  OptionalText Description = ReadOptionalI18n("description");
  OptionalText GuideText = ReadOptionalI18n("guideText");
};

// A thing that a purchase unlocks.
struct PurchaseUnlock : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<PurchaseUnlock>;

  std::string Id = ReadText("id");
  OptionalText CalendarEvent = ReadOptionalText("calendarEvent");
  std::string Name = ReadI18n("name");
  std::string Description = ReadI18n("description");
};

// The `PurchaseCategory` rows that the client names.
struct PurchaseCategoryIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = PurchaseCategoryIds;

  std::string FirstPurchaseId = ReadText("firstPurchaseId");
  std::string TriggerOfferId = ReadText("triggerOfferId");
  std::string SuperValueId = ReadText("superValueId");
  std::string DailyOfferId = ReadText("dailyOfferId");
  std::string CastleFundId = ReadText("castleFundId");
  std::string SupplyDepotId = ReadText("supplyDepotId");
  std::string NormalId = ReadText("normalId");
  std::string OtherId = ReadText("otherId");
};

// The `PurchaseGroup` rows that the client names.
struct PurchaseGroupIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = PurchaseGroupIds;

  std::string NormalId = ReadText("normalId");
  std::string CastleFundId = ReadText("castleFundId");
  std::string MonthCardId = ReadText("monthCardId");
  std::string NoviceId = ReadText("noviceId");
  std::string AdvanceEvilDragonId = ReadText("advanceEvilDragonId");
  std::string DiyPurchaseId = ReadText("diyPurchaseId");
  std::string NoPaySpecialId = ReadText("noPaySpecialId");
};

// The `PurchaseUnlock` rows that the client names.
struct PurchaseUnlockIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = PurchaseUnlockIds;

  std::string AdvancedEvilId = ReadText("advancedEvilId");
  std::string MysticBadgeId = ReadText("mysticBadgeId");
};

// A slot of a do-it-yourself gift box.
struct DiyPurchaseGroup : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<DiyPurchaseGroup>;

  std::string Id = ReadText("id");
  int Limit = ReadInt("limit");  // Choices to make.
};

// The choices of a slot, by `DiyPurchaseGroup` id. A choice is sent as its index.
struct DiyPurchaseThing : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<DiyPurchaseThing>;

  OptionalText ThingId = ReadOptionalText("thingId");
  int Number = ReadInt("number");
};

// The reward for a total of diamonds bought.
struct CumulativeCharge : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<CumulativeCharge>;

  std::string Id = ReadText("id");
  int Diamond = ReadInt("diamond");
  OptionalText ThingIds = ReadOptionalText("thingIds");
  OptionalText Numbers = ReadOptionalText("numbers");
};

// A pack that needs a key.
struct LockedPack : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<LockedPack>;

  std::string PackGoodsId = ReadText("packGoodsId");
  std::string KeyGoodsId = ReadText("keyGoodsId");
};

// A deposit plan of the diamond bank.
struct BasicInterest : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<BasicInterest>;

  std::string Id = ReadText("id");
  int DepositDay = ReadInt("depositDay");
  int Interest = ReadInt("interest");  // Percent.
  int KeepBasicInterest = ReadInt("keepBasicInterest");
};

// Row n is VIP level n: unlike other level tables it starts at level 0.
struct UserVipLevel : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<UserVipLevel>;

  int VipPoint = ReadInt("vipPoint");  // In total.
  int BuildingFreeTime = ReadInt("buildingFreeTime");
  int DailySweepTimes = ReadInt("dailySweepTimes");
  int DailyUseEnergy = ReadInt("dailyUseEnergy");
  int DailyPubTaskNumber = ReadInt("dailyPubTaskNumber");
  OptionalText Buffs = ReadOptionalText("buffs");
  OptionalText BuffValues = ReadOptionalText("buffValues");
};

// A feature that a VIP level opens.
struct VIPUnlock : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<VIPUnlock>;

  std::string Id = ReadText("id");
  int UnlockLevel = ReadInt("unlockLevel");
  std::string Description = ReadI18n("description");
};

// The `VIPUnlock` rows that the client names.
struct VIPUnlockIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = VIPUnlockIds;

  std::string InteriorTaskAutoFinishId = ReadText("interiorTaskAutoFinishId");
  std::string UnionTaskAutoFinishId = ReadText("unionTaskAutoFinishId");
  std::string OpenAllUnionGiftsId = ReadText("openAllUnionGiftsId");
  std::string ExtraBuildQueueId = ReadText("extraBuildQueueId");
  std::string ExtraResearchQueueId = ReadText("extraResearchQueueId");
  std::string ChallengeEndImmediatelyId = ReadText("challengeEndImmediatelyId");
  std::string CollectAllResourcesId = ReadText("collectAllResourcesId");
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::Purchase> PurchaseHashList;
inline constexpr Getter<config::PurchaseCategory> PurchaseCategoryHash;
inline constexpr Getter<config::PurchaseGroup> PurchaseGroupHash;
inline constexpr Getter<config::PurchaseUnlock> PurchaseUnlockHash;
inline constexpr Getter<config::PurchaseCategoryIds> PurchaseCategoryIds;
inline constexpr Getter<config::PurchaseGroupIds> PurchaseGroupIds;
inline constexpr Getter<config::PurchaseUnlockIds> PurchaseUnlockIds;
inline constexpr Getter<config::DiyPurchaseGroup> DiyPurchaseGroupHash;
inline constexpr Getter<config::DiyPurchaseThing> DiyPurchaseThingHashList;
inline constexpr Getter<config::CumulativeCharge> CumulativeChargeHash;
inline constexpr Getter<config::LockedPack> LockedPackList;
inline constexpr Getter<config::BasicInterest> BasicInterestHash;
inline constexpr Getter<config::UserVipLevel> UserVipLevelList;
inline constexpr Getter<config::VIPUnlock> VIPUnlockHash;
inline constexpr Getter<config::VIPUnlockIds> VIPUnlockIds;

}  // namespace torvane::Config
