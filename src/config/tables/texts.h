// Texts that the server can change without a new client: overrides, notices, tips and languages.
#pragma once

#include "config/config.h"

namespace torvane::config {

// Overrides a shipped label, by `LocaleKey` name. An empty text overrides nothing.
struct LocaleText : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<LocaleText>;

  std::string Id = ReadText("id");
  std::string Text = ReadI18n("text");
};

// Overrides a shipped tip or alert, by `MessageKey` name.
struct MessageText : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<MessageText>;

  std::string Id = ReadText("id");
  std::string Text = ReadI18n("text");
};

// Overrides a shipped help text, by `PopupKey` name.
struct PopupText : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<PopupText>;

  std::string Id = ReadText("id");
  std::string Text = ReadI18n("text");
};

// Overrides the text shown when a request succeeds, by `MsgId` name.
struct SuccessTip : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<SuccessTip>;

  std::string Id = ReadText("id");
  std::string TipText = ReadI18n("tipText");
};

// Overrides the text of a reply code, by `RetCode` name.
struct FailTip : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<FailTip>;

  std::string Id = ReadText("id");
  std::string TipText = ReadI18n("tipText");
};

// A kind of scrolling notice.
struct Marquee : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Marquee>;

  std::string Id = ReadText("id");
  int Round = ReadInt("round");        // Times it scrolls.
  int Interval = ReadInt("interval");  // Seconds between two rounds.
  std::string Text = ReadI18n("text");
};

// The `Marquee` rows that the client names.
struct MarqueeIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = MarqueeIds;

  std::string TemporaryId = ReadText("temporaryId");
  std::string SummonHeroId = ReadText("summonHeroId");
  std::string TempleEventId = ReadText("templeEventId");
  std::string OccupyTempleId = ReadText("occupyTempleId");
  std::string OccupyWorldTempleId = ReadText("occupyWorldTempleId");
  std::string KingdomClashEventId = ReadText("kingdomClashEventId");
  std::string DecreeId = ReadText("decreeId");
  std::string BeEmperorId = ReadText("beEmperorId");
  std::string CompleteTrialId = ReadText("completeTrialId");
  std::string UnionCastleId = ReadText("unionCastleId");
  std::string EnemyRoleCapturedId = ReadText("enemyRoleCapturedId");
  std::string OnePieceRefreshId = ReadText("onePieceRefreshId");
  std::string WinWheelLotteryAwardId = ReadText("winWheelLotteryAwardId");
};

// A tip of the guiding character. The id is also its icon's name.
struct NPCTip : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<NPCTip>;

  std::string Id = ReadText("id");
  int IsNormalTip = ReadInt("isNormalTip");  // Higher is listed first.
  std::string Title = ReadI18n("title");
  std::string TipText = ReadI18n("tipText");
};

// The `NPCTip` rows that the client names.
struct NPCTipIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = NPCTipIds;

  std::string BuildingQueueId = ReadText("buildingQueueId");
  std::string TechnologyQueueId = ReadText("technologyQueueId");
  std::string ArmorUpgradeId = ReadText("armorUpgradeId");
  std::string RecruitSoldierId = ReadText("recruitSoldierId");
  std::string GetSoldierId = ReadText("getSoldierId");
  std::string GetResourceId = ReadText("getResourceId");
  std::string AppointHeroId = ReadText("appointHeroId");
  std::string DonateUnionTechnologyId = ReadText("donateUnionTechnologyId");
  std::string SummonHeroId = ReadText("summonHeroId");
  std::string HealWoundedSoldierId = ReadText("healWoundedSoldierId");
  std::string GetWoundedSoldierId = ReadText("getWoundedSoldierId");
  std::string GetAFKAwardId = ReadText("getAFKAwardId");
  std::string TroopsQueueId = ReadText("troopsQueueId");
  std::string StaminaFullId = ReadText("staminaFullId");
  std::string ColosseumChallengeId = ReadText("colosseumChallengeId");
  std::string SweepId = ReadText("sweepId");
};

// A kind of local notification, by `NoticationKey` name.
struct Notification : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Notification>;

  std::string Id = ReadText("id");
  std::string Settings = ReadText("settings");  // Its NotificationSettings switch.
  std::string Content = ReadI18n("content");
};

// A switch of the notification settings screen.
struct NotificationSettings : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<NotificationSettings>;

  std::string Id = ReadText("id");
  std::string Type = ReadText("type");  // Its NotificationType group.
  int OrderNum = ReadInt("orderNum");
  std::string Name = ReadI18n("name");
};

// A group of notification switches.
struct NotificationType : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<NotificationType>;

  std::string Id = ReadText("id");
  int OrderNum = ReadInt("orderNum");
  std::string Name = ReadI18n("name");
};

// The `Notification` rows that the client names.
struct NotificationIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = NotificationIds;

  std::string CompleteBuildingId = ReadText("completeBuildingId");
  std::string CompleteTechnologyId = ReadText("completeTechnologyId");
  std::string CompleteRecruitId = ReadText("completeRecruitId");
  std::string CompleteHealId = ReadText("completeHealId");
  std::string CompleteForgeId = ReadText("completeForgeId");
  std::string ResourceFullId = ReadText("resourceFullId");
  std::string OnlineAwardId = ReadText("onlineAwardId");
  std::string StaminaFullId = ReadText("staminaFullId");
  std::string EnemyScoutId = ReadText("enemyScoutId");
  std::string EnemyAttackId = ReadText("enemyAttackId");
  std::string EnemyRallyId = ReadText("enemyRallyId");
  std::string ProtectEndSoonId = ReadText("protectEndSoonId");
  std::string ProtectEndId = ReadText("protectEndId");
  std::string UnionGiftId = ReadText("unionGiftId");
  std::string UnionCastleBeAttackedId = ReadText("unionCastleBeAttackedId");
  std::string AllyShortTimeRallyId = ReadText("allyShortTimeRallyId");
  std::string AllyBeShortTimeRalliedId = ReadText("allyBeShortTimeRalliedId");
  std::string BarbarianRallyId = ReadText("barbarianRallyId");
  std::string OpenVortexId = ReadText("openVortexId");
  std::string PrisonerCouldKillId = ReadText("prisonerCouldKillId");
  std::string PrisonerPoisonedId = ReadText("prisonerPoisonedId");
  std::string LordBeReleasedId = ReadText("lordBeReleasedId");
  std::string LordBeRescuedId = ReadText("lordBeRescuedId");
  std::string TempleEventBeginningId = ReadText("templeEventBeginningId");
  std::string UnionMailId = ReadText("unionMailId");
  std::string PersonMailId = ReadText("personMailId");
  std::string TroopsReturnId = ReadText("troopsReturnId");
  std::string ColosseumRankId = ReadText("colosseumRankId");
};

// A community page outside the game.
struct Community : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Community>;

  std::string Id = ReadText("id");
  std::string Url = ReadText("url");
  std::string MeUrl = ReadText("meUrl");  // Used in right-to-left languages.
  OptionalText Icon = ReadOptionalText("icon");
  std::string Name = ReadI18n("name");
};

// A language that the player can choose, by language code.
struct SystemLanguage : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<SystemLanguage>;

  std::string Id = ReadText("id");
  std::string Name = ReadText("name");
  int OrderNum = ReadInt("orderNum");
  int IsDefault = ReadInt("isDefault");
  std::string TranslateCode = ReadText("translateCode");
};

// The translation service's code for a device language.
struct TranslateLanguage : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<TranslateLanguage>;

  std::string Id = ReadText("id");
  std::string TranslateCode = ReadText("translateCode");
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::LocaleText> LocaleTextHash;
inline constexpr Getter<config::MessageText> MessageTextHash;
inline constexpr Getter<config::PopupText> PopupTextHash;
inline constexpr Getter<config::SuccessTip> SuccessTipHash;
inline constexpr Getter<config::FailTip> FailTipHash;
inline constexpr Getter<config::Marquee> MarqueeHash;
inline constexpr Getter<config::MarqueeIds> MarqueeIds;
inline constexpr Getter<config::NPCTip> NPCTipHash;
inline constexpr Getter<config::NPCTipIds> NPCTipIds;
inline constexpr Getter<config::Notification> NotificationHash;
inline constexpr Getter<config::NotificationSettings> NotificationSettingsHash;
inline constexpr Getter<config::NotificationType> NotificationTypeHash;
inline constexpr Getter<config::NotificationIds> NotificationIds;
inline constexpr Getter<config::Community> CommunityHash;
inline constexpr Getter<config::SystemLanguage> SystemLanguageHash;
inline constexpr Getter<config::TranslateLanguage> TranslateLanguageHash;

}  // namespace torvane::Config
