/*
 * Fills the settings page and connects its buttons. Some buttons open another view directly, while
 * the ranks, the invitation and the support mail go through handlers that check a condition first
 * and may show a tip or do nothing instead. The mail is put together from two static methods, one
 * choosing the mailbox and one writing the body for the platform.
 */
#include "role/settings/main_set_view.h"

#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "core/constants.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/settings.h"
#include "data/data.h"
#include "data/local_data.h"
#include "engine/device.h"
#include "platform/links.h"
#include "rules/building_common.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::settings {

void MainSetView::SetData() {
  // The same flag shows one label, hides the other and picks the one that gets the version, so the
  // hidden label is left unfilled.
  const bool mirrored = IsZhongdong();
  UI->versionNum.SetVisible(!mirrored);
  UI->zdVersionNum.SetVisible(mirrored);
  (mirrored ? UI->zdVersionNum : UI->versionNum).SetText(Constants::GAME_VERSION);
  UI->inviteButton.SetVisible(true);
  UI->giftCodeButton.SetVisible(true);
}

void MainSetView::Handle() {
  RegisterOpenFull(UI->optionButton, ViewId::OptionsInfoView);
  RegisterOpenFull(UI->languageButton, ViewId::LanguageInfoView);
  RegisterOpenFull(UI->noticeButton, ViewId::NotificationsInfoView);
  RegisterOpenFull(UI->blackListButton, ViewId::BlackListInfoView);
  RegisterOpenWindow(UI->commuityButton, ViewId::CommunityInfoView);
  RegisterOpenFull(UI->accountButton, ViewId::AccountInfoView);
  RegisterOpenFull(UI->giftCodeButton, ViewId::GiftExchangeView);
  UI->rankButton.onClick.Set(this, &MainSetView::OpenRanks);
  UI->inviteButton.onClick.Set(this, &MainSetView::OpenInvite);
  UI->contactUsButton.onClick.Set(this, &MainSetView::ContactUs);
}

void MainSetView::OpenRanks() {
  // A level equal to RANK_OPEN_CASTLE_LEVEL passes; only a lower one gets the tip.
  if (BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId) <
      BuildingCommon::RANK_OPEN_CASTLE_LEVEL) {
    return Tips(MessageKey::Rankinfo_openTip, TIPSICON::ALERT);
  }
  OpenFull(ViewId::RankInfoView);
}

void MainSetView::OpenInvite() {
  // A blank WelcomePack in the constants table keeps the invitation closed, with a tip in place of
  // the view.
  if (IsBlank(Config::Constants().WelcomePack)) {
    return PlainTips(LocaleText(LocaleKey::Dragon_tempNotOpen), TIPSICON::NORMAL);
  }
  OpenFull(ViewId::InviteView);
}

std::string MainSetView::SupportAddress() {
  const Settings& settings = Inst<Settings>();
  if (IsZhongdong()) return settings.ZHONGDONG_EMAIL_ADDRESS;
  return LocalData::GetVipSupportEmail() > 0 ? settings.VIP_EMAIL_ADDRESS : settings.EMAIL_ADDRESS;
}

std::string MainSetView::SupportMailBody(std::string_view platform) {
  const auto user = Data::User();
  if (platform == "android") {
    return LocaleText(LocaleKey::Common_contactUsContent, engine::Device::Model(),
                      Constants::GAME_VERSION) +
           "\n" + LocaleText(LocaleKey::Common_contactUsContentOfUser, user->uid, user->kingdom) +
           "\n";
  }
  if (platform == "ios") {
    // The # is added only when there is a kingdom: "5" becomes "#5", and an empty kingdom leaves
    // no lone # in the mail.
    const std::string kingdom = user->kingdom.empty() ? "" : "#" + user->kingdom;
    return std::string(Constants::GAME_VERSION) + "\n" +
           LocaleText(LocaleKey::Common_contactUsContentOfUser, user->uid, kingdom) + "\n";
  }
  return "";
}

// The mail link is escaped on every platform, so that the player's texts cannot reach beyond the
// body.
void MainSetView::ContactUs() {
  const std::string body = SupportMailBody(GameUtils::Platform());
  // SupportMailBody knows only android and ios, so on another platform the button does nothing.
  if (body.empty()) return;
  Inst<platform::Links>().Mail(SupportAddress(),
                               LocaleText(LocaleKey::Common_contactUs) + "-Torvane", body);
}

}  // namespace torvane::settings
