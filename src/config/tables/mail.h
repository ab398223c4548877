// The kinds of mail and report, by the mail type id of an outline.
#pragma once

#include "config/config.h"

namespace torvane::config {

// The templates of a kind of system mail.
struct SystemMail : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<SystemMail>;

  // The row carries its own id, so code that was handed only the struct can still tell which kind
  // of mail it has.
  std::string Id = ReadText("id");
  // Can be absent, so a caller must handle a kind with no title before it uses the text. Title and
  // content go through the translated reader, while the id is read as plain text and can be
  // compared in any language.
  OptionalText Title = ReadOptionalI18n("title");
  // For example, a template "You won {0}" and a mail whose content is "5 gems" show "You won 5
  // gems". The template can be absent as well, on its own or together with the title.
  OptionalText Content = ReadOptionalI18n("content");  // "{0}" shows the mail's own content.
};

// The `SystemMail` rows that the client names.
struct SystemMailIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = SystemMailIds;

  // Each member holds just the id of a row. Its texts take a second step: look the id up in
  // `SystemMailHash`. The string given to the reader is the key in the data, so a key renamed
  // there must be renamed here too, while the C++ member name can change freely.
  std::string GmMailId = ReadText("gmMailId");
  std::string JoinUnionId = ReadText("joinUnionId");
  std::string UnionInviteId = ReadText("unionInviteId");
  std::string WelcomeId = ReadText("welcomeId");
  std::string PurchaseId = ReadText("purchaseId");
  std::string PurchaseSupplyDepotId = ReadText("purchaseSupplyDepotId");
  std::string ReachCumulativeChargeId = ReadText("reachCumulativeChargeId");
  std::string FirstPurchaseId = ReadText("firstPurchaseId");
  std::string RescuedRoleId = ReadText("rescuedRoleId");
  std::string RescuedRewardId = ReadText("rescuedRewardId");
  std::string PersonalEventAwardId = ReadText("personalEventAwardId");
  std::string UnionEventAwardId = ReadText("unionEventAwardId");
  std::string UnionEventGiftAwardId = ReadText("unionEventGiftAwardId");
  std::string PersonalEventRankAwardId = ReadText("personalEventRankAwardId");
  std::string UnionEventRankAwardId = ReadText("unionEventRankAwardId");
  std::string ReplaceLeaderId = ReadText("replaceLeaderId");
  std::string TransferLeaderId = ReadText("transferLeaderId");
  std::string BeKickedId = ReadText("beKickedId");
  // One of three keys on disbanding a union, with `DisbandUnionNoticeId` and
  // `SystemDisbandUnionId`. Code meant to cover them all has to compare with all three.
  std::string DisbandUnionId = ReadText("disbandUnionId");
  std::string CancelRallyId = ReadText("cancelRallyId");
  std::string BeSentBackId = ReadText("beSentBackId");
  std::string AmnestyId = ReadText("amnestyId");
  // Read from its own key, so a test against `AmnestyId` alone does not cover this one.
  std::string Amnesty2Id = ReadText("amnesty2Id");
  std::string MassResurrectionId = ReadText("massResurrectionId");
  std::string DigTreasureId = ReadText("digTreasureId");
  std::string ForbidChatId = ReadText("forbidChatId");
  std::string UnForbidChatId = ReadText("unForbidChatId");
  std::string UpdateAnnouncementId = ReadText("updateAnnouncementId");
  std::string BindingAccountId = ReadText("bindingAccountId");
  std::string ReceiveAppearanceId = ReadText("receiveAppearanceId");
  std::string BattlePassDiamondRebateId = ReadText("battlePassDiamondRebateId");
  std::string BattlePassPointCompensationId = ReadText("battlePassPointCompensationId");
  std::string DisbandUnionNoticeId = ReadText("disbandUnionNoticeId");
  std::string SystemDisbandUnionId = ReadText("systemDisbandUnionId");
  std::string EndlessTrialAwardId = ReadText("endlessTrialAwardId");
  std::string ReferrerAwardId = ReadText("referrerAwardId");
  std::string RebateId = ReadText("rebateId");
  std::string OnePieceAwardId = ReadText("onePieceAwardId");
  std::string MergeServerCompensationId = ReadText("mergeServerCompensationId");
  std::string SoulCapacityFullId = ReadText("soulCapacityFullId");
};

// The mail types of mail between players.
struct PersonMailIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = PersonMailIds;

  // These are mail type ids to compare with, and this struct holds no template text for them.
  std::string UserMailId = ReadText("userMailId");
  std::string UnionMailId = ReadText("unionMailId");
};

// A kind of report.
struct Report : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Report>;

  std::string Id = ReadText("id");
  OptionalText Icon = ReadOptionalText("icon");
  // Required, unlike the title of a `SystemMail`, so just the icon needs a check for absence.
  std::string Title = ReadI18n("title");
};

// The `Report` rows that the client names.
struct ReportIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ReportIds;

  std::string CollectReportId = ReadText("collectReportId");
  // Scouting is spread over four keys, from here to `OccupyBeScoutReportId`. A branch for scout
  // reports must name each one it wants.
  std::string ScoutReportId = ReadText("scoutReportId");
  std::string ScoutUserReportId = ReadText("scoutUserReportId");
  std::string BeScoutReportId = ReadText("beScoutReportId");
  std::string OccupyBeScoutReportId = ReadText("occupyBeScoutReportId");
  std::string HuntReportId = ReadText("huntReportId");
  // Battles have five keys, from here to `BattleOccupyDefenderReportId`, two for attackers and
  // three for defenders.
  std::string BattleAttackerReportId = ReadText("battleAttackerReportId");
  std::string UserBattleAttackerReportId = ReadText("userBattleAttackerReportId");
  std::string BattleDefenderReportId = ReadText("battleDefenderReportId");
  std::string BattleDefenderReinforceReportId = ReadText("battleDefenderReinforceReportId");
  std::string BattleOccupyDefenderReportId = ReadText("battleOccupyDefenderReportId");
  std::string TransportReportId = ReadText("transportReportId");
  std::string BeTransportReportId = ReadText("beTransportReportId");
};

}  // namespace torvane::config

namespace torvane::Config {

// Being inline, each getter is one object for the whole program, however many sources include this
// header.
inline constexpr Getter<config::SystemMail> SystemMailHash;
// The `config::` prefix is needed: inside this namespace the bare name means the getter, not the
// row type.
inline constexpr Getter<config::SystemMailIds> SystemMailIds;
inline constexpr Getter<config::PersonMailIds> PersonMailIds;
inline constexpr Getter<config::Report> ReportHash;
inline constexpr Getter<config::ReportIds> ReportIds;

}  // namespace torvane::Config
