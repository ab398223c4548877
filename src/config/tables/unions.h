// The alliance: privileges, gifts, shop, technology, castle, daily task and flag.
#pragma once

#include "base/numbers.h"
#include "config/config.h"
#include "config/tables/constants.h"

namespace torvane::config {

// Something that only some ranks may do.
struct UnionPrivilege : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UnionPrivilege>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
};

// The `UnionPrivilege` rows that the client names.
struct UnionPrivilegeIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = UnionPrivilegeIds;

  std::string ChangeUnionFlagId = ReadText("changeUnionFlagId");
  std::string EditUnionNameAndTagId = ReadText("editUnionNameAndTagId");
  std::string ChooseUnionLanguageId = ReadText("chooseUnionLanguageId");
  std::string ShareUnionId = ReadText("shareUnionId");
  std::string EditUnionIntroId = ReadText("editUnionIntroId");
  std::string EditUnionAnnouncementId = ReadText("editUnionAnnouncementId");
  std::string PromoteMembersId = ReadText("promoteMembersId");
  std::string DemoteMembersId = ReadText("demoteMembersId");
  std::string KickMembersId = ReadText("kickMembersId");
  std::string CreateUnionCastleId = ReadText("createUnionCastleId");
  std::string OpenRecruitmentAndApplicationsId = ReadText("openRecruitmentAndApplicationsId");
  std::string DeleteDiplomacyMessagesId = ReadText("deleteDiplomacyMessagesId");
  std::string ResearchUnionTechnologyId = ReadText("researchUnionTechnologyId");
  std::string SummonVortexId = ReadText("summonVortexId");
  std::string ManageApplicationsId = ReadText("manageApplicationsId");
  std::string InviteToUnionId = ReadText("inviteToUnionId");
  std::string SendUnionMailId = ReadText("sendUnionMailId");
  std::string ShowUnionLocationId = ReadText("showUnionLocationId");
  std::string ShowUnionOnlineId = ReadText("showUnionOnlineId");
  std::string DeleteUnionFestQuestId = ReadText("deleteUnionFestQuestId");
};

// The ranks that hold a privilege by default, by its id.
struct UnionPrivilegePos : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<UnionPrivilegePos>;

  int UnionPos = ReadInt("unionPos");  // A proto::UnionPos.
  int Editable = ReadInt("editable");
};

// The bonus of an officer post, by the post's number from "1".
struct UnionOfficerBuff : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UnionOfficerBuff>;

  std::string Id = ReadText("id");
  std::string Buff = ReadText("buff");
  float BuffValue = ReadFloat("buffValue");
};

// A language that an alliance can declare.
struct UnionLanguage : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UnionLanguage>;

  std::string Id = ReadText("id");
  int OrderNum = ReadInt("orderNum");
  int IsDefault = ReadInt("isDefault");
  int OrvelCode = ReadInt("orvelCode");  // The engine's system language.
  std::string Name = ReadI18n("name");
};

// A kind of alliance gift.
struct UnionGift : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UnionGift>;

  std::string Id = ReadText("id");
  std::string Quality = ReadText("quality");
  int KeyEnergy = ReadInt("keyEnergy");
  int GiftExp = ReadInt("giftExp");
  OptionalText IconLabel = ReadOptionalText("iconLabel");  // The icon; the id when empty.
  std::string Name = ReadI18n("name");
};

// Row i holds the total experience at which gift level i + 1 begins.
struct UnionGiftLevel : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<UnionGiftLevel>;

  int Exp = ReadInt("exp");
};

// A big gift.
struct UnionBigGift : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UnionBigGift>;

  std::string Id = ReadText("id");
  std::string Quality = ReadText("quality");
  std::string UnionGift = ReadText("unionGift");
  std::string Name = ReadI18n("name");
};

// An offer for alliance coins, on sale from `StartTime` to `EndTime` inclusive.
struct UnionShop : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UnionShop>;

  std::string Id = ReadText("id");
  std::string GoodsId = ReadText("goodsId");
  int Price = ReadInt("price");
  int StartTime = ReadInt("startTime");
  int EndTime = ReadInt("endTime");
  int OrderNum = ReadInt("orderNum");
};

// A box of barbarian goods.
struct BarbarianGoods : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<BarbarianGoods>;

  std::string Id = ReadText("id");
  int Star = ReadInt("star");
  int Level = ReadInt("level");
  std::string Name = ReadI18n("name");
};

// An alliance technology.
struct UnionTechnology : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UnionTechnology>;

  std::string Id = ReadText("id");
  int Stage = ReadInt("stage");
  OptionalText Buff = ReadOptionalText("buff");
  OptionalText Icon = ReadOptionalText("icon");
  OptionalText IconLabel = ReadOptionalText("iconLabel");
  std::string Name = ReadI18n("name");
  OptionalText Description = ReadOptionalI18n("description");
};

// The `UnionTechnology` rows that the client names.
struct UnionTechnologyIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = UnionTechnologyIds;

  std::string EnlargeUnionId = ReadText("enlargeUnionId");
  std::string UnionCastleLevelIId = ReadText("unionCastleLevelIId");
  std::string UnionCastleLevelIIId = ReadText("unionCastleLevelIIId");
  std::string BarbarianGoodsFieldId = ReadText("barbarianGoodsFieldId");
  std::string EnlargeUnionIIId = ReadText("enlargeUnionIIId");
};

// By technology id. Row i is level i + 1.
struct UnionTechnologyUpgrade : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<UnionTechnologyUpgrade>;

  std::string ResourceId = ReadText("resourceId");
  int ResourceNumber = ReadInt("resourceNumber");
  int UpgradeNeedPoint = ReadInt("upgradeNeedPoint");  // In total.
  std::optional<float> EffectValue = ReadOptionalFloat("effectValue");
  int Time = ReadInt("time");
  int DonationPoint = ReadInt("donationPoint");
};

// The barbarian goods slots of a lord whose alliance has the slot technology at `level`: those that
// every lord has, and what the upgrade row of that level adds, cut to a whole number. A level of 0,
// or one above the technology's rows, adds none.
inline int BarbarianGoodsFieldNumber(const Registry& tables, int64_t level) {
  const auto& tid = tables.Get<UnionTechnologyIds>().BarbarianGoodsFieldId;
  const auto row = tables.Get<UnionTechnologyUpgrade>()[tid].Find(level - 1);
  const int64_t added = row ? TruncToInt(row->EffectValue.value_or(0)) : 0;
  return Saturate<int>(tables.Get<Constants>().BarbarianGoodsInitialField + added);
}

// Row i holds the sum of technology levels that opens stage i + 1.
struct UnionTechnologyStageUnlock : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<UnionTechnologyStageUnlock>;

  int UnlockTechnologyLevel = ReadInt("unlockTechnologyLevel");
};

// A bonus of the alliance castle, by the buff that it raises.
struct UnionCastleBuff : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UnionCastleBuff>;

  std::string Id = ReadText("id");
  float BuffValue = ReadFloat("buffValue");  // Percent.
};

// Row i is alliance castle level i + 1.
struct UnionCastleLevel : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<UnionCastleLevel>;

  int ReinforceSoldiersNumber = ReadInt("reinforceSoldiersNumber");
};

// A daily alliance task.
struct UnionDaily : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UnionDaily>;

  std::string Id = ReadText("id");
  int FinishPoint = ReadInt("finishPoint");
  int VortexPoint = ReadInt("vortexPoint");
  int BigGiftKeyEnergy = ReadInt("bigGiftKeyEnergy");
  std::string Title = ReadI18n("title");
};

// The `UnionDaily` rows that the client names.
struct UnionDailyIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = UnionDailyIds;

  std::string HitMonsterId = ReadText("hitMonsterId");
  std::string DonateId = ReadText("donateId");
  std::string DestroyBarbarianId = ReadText("destroyBarbarianId");
  std::string TransportResourceId = ReadText("transportResourceId");
  std::string CollectResourceId = ReadText("collectResourceId");
  std::string HelpId = ReadText("helpId");
  std::string PurchaseId = ReadText("purchaseId");
  std::string UnionTaskId = ReadText("unionTaskId");
  std::string HellEventId = ReadText("hellEventId");
};

// The choices for one part of the flag, by a value of `UnionFlagIds`.
struct UnionFlag : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<UnionFlag>;

  std::string PartId = ReadText("partId");
};

// The `UnionFlag` rows that the client names.
struct UnionFlagIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = UnionFlagIds;

  std::string BadgeId = ReadText("badgeId");  // The totems.
  std::string BackgroundShapeId = ReadText("backgroundShapeId");
  std::string BackgroundColourId = ReadText("backgroundColourId");
};

// The last row is the reward of the summoned vortex.
struct Vortex : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<Vortex>;

  std::string ThingIds = ReadText("thingIds");
  std::string Numbers = ReadText("numbers");
};

// An activity of the solidarity event.
struct UnionSolidarity : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UnionSolidarity>;

  std::string Id = ReadText("id");
  OptionalText GotoUI = ReadOptionalText("gotoUI");
  int InUse = ReadInt("inUse");
  std::string Title = ReadI18n("title");
  std::string Description = ReadI18n("description");
};

// The `UnionSolidarity` rows that the client names.
struct UnionSolidarityIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = UnionSolidarityIds;

  std::string GetResourceId = ReadText("getResourceId");
  std::string HuntMonsterId = ReadText("huntMonsterId");
  std::string CollectResourceId = ReadText("collectResourceId");
  std::string TimeTaskId = ReadText("timeTaskId");
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::UnionPrivilege> UnionPrivilegeHash;
inline constexpr Getter<config::UnionPrivilegeIds> UnionPrivilegeIds;
inline constexpr Getter<config::UnionPrivilegePos> UnionPrivilegePosHashList;
inline constexpr Getter<config::UnionOfficerBuff> UnionOfficerBuffHash;
inline constexpr Getter<config::UnionLanguage> UnionLanguageHash;
inline constexpr Getter<config::UnionGift> UnionGiftHash;
inline constexpr Getter<config::UnionGiftLevel> UnionGiftLevelList;
inline constexpr Getter<config::UnionBigGift> UnionBigGiftHash;
inline constexpr Getter<config::UnionShop> UnionShopHash;
inline constexpr Getter<config::BarbarianGoods> BarbarianGoodsHash;
inline constexpr Getter<config::UnionTechnology> UnionTechnologyHash;
inline constexpr Getter<config::UnionTechnologyIds> UnionTechnologyIds;
inline constexpr Getter<config::UnionTechnologyUpgrade> UnionTechnologyUpgradeHashList;
inline constexpr Getter<config::UnionTechnologyStageUnlock> UnionTechnologyStageUnlockList;
inline constexpr Getter<config::UnionCastleBuff> UnionCastleBuffHash;
inline constexpr Getter<config::UnionCastleLevel> UnionCastleLevelList;
inline constexpr Getter<config::UnionDaily> UnionDailyHash;
inline constexpr Getter<config::UnionDailyIds> UnionDailyIds;
inline constexpr Getter<config::UnionFlag> UnionFlagHashList;
inline constexpr Getter<config::UnionFlagIds> UnionFlagIds;
inline constexpr Getter<config::Vortex> VortexList;
inline constexpr Getter<config::UnionSolidarity> UnionSolidarityHash;
inline constexpr Getter<config::UnionSolidarityIds> UnionSolidarityIds;

}  // namespace torvane::Config
