/*
 * Prepares a chat line from the window's parameters and sends it to the world or the alliance
 * channel. BeforeData picks the starting channel from the share type and the player's membership,
 * then writes the preview text. For a report it also builds report_, which is kept until Confirm
 * puts it in the message. Confirm reads the channel from the controller at that moment, so it
 * follows the state of the window and not the starting choice.
 */
#include "ui/dialogs/share_view.h"

#include "base/enum.h"
#include "base/text.h"
#include "config/tables/mail.h"
#include "core/controller_manager.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_data.h"
#include "rules/chat_common.h"
#include "ui/param_keys.h"
#include "ui/tips.h"

namespace torvane {
namespace {

// A missing user counts as being outside an alliance.
bool InAlliance() {
  const auto user = Data::User();
  return user && user->unionId != 0;
}

}  // namespace

void CommonShareView::BeforeData() {
  shareType_ = ViewParam.Get(kShareType);
  location_ = ViewParam.Get(ChatCommon::kLocationMessage);
  UI->type.Select(ToLower(EnumName(shareType_)));

  const bool callForHelp =
      shareType_ == proto::ChatType::RESOURCE_NEED || shareType_ == proto::ChatType::REINFORCE;
  // Tested first, so a player without an alliance starts at index 0 even for a call for help. It
  // also means that the user is known to exist in the next branch.
  if (!InAlliance()) {
    UI->channelLimit.Select("union");
    UI->channel.SelectIndex(0);
  } else if (!callForHelp) {
    UI->channelLimit.Select("none");
    const bool mine = LocalData::LocalUid.Get() == Data::User()->uid;
    // The remembered channel is used only if it was stored under this player's uid; for another
    // account on the same device it falls back to 0.
    UI->channel.SelectIndex(mine ? LocalData::ChatChannelIdx.Get() : 0);
  } else {
    UI->channelLimit.Select("world");
    UI->channel.SelectIndex(1);
  }

  switch (shareType_) {
    case proto::ChatType::LOCATION:
      UI->contentLabel.SetText(ChatCommon::FormatLocation(location_, false, false));
      break;
    case proto::ChatType::REPORT: {
      const auto& ids = Config::ReportIds();
      const std::string mailType = ViewParam.Get(kMailTypeId);
      // Either scout mail id makes it a scout report, and any other mail type is shared as an
      // attack report.
      const bool scout = mailType == ids.ScoutReportId || mailType == ids.ScoutUserReportId;
      report_ = MakePtr<proto::ReportMessage>(
          proto::ReportMessage{.reportType = scout ? proto::ReportMessage::ReportType::SCOUT
                                                   : proto::ReportMessage::ReportType::ATTACK,
                               .groupId = ViewParam.Get(kGroupId)});
      UI->contentLabel.SetText(
          LocaleText(scout ? LocaleKey::Chat_scoutReport : LocaleKey::Chat_attackReport,
                     ChatCommon::FormatLocation(location_, true, false)));
      break;
    }
    case proto::ChatType::RESOURCE_NEED:
      UI->contentLabel.SetText(LocaleText(LocaleKey::Chat_resourceNeed));
      break;
    case proto::ChatType::REINFORCE:
      UI->contentLabel.SetText(LocaleText(LocaleKey::Chat_reinforce,
                                          ChatCommon::FormatLocation(location_, true, false)));
      break;
    default:
      break;
  }
}

void CommonShareView::Handle() { UI->confirmButton.onClick.Set(this, &CommonShareView::Confirm); }

void CommonShareView::Confirm() {
  const bool toAlliance = UI->channel.Is("union");
  // Membership is checked again here, since it can have changed after the window opened. The
  // window stays open after the tip.
  if (toAlliance && !InAlliance()) {
    return PlainTips(LocaleText(LocaleKey::Common_joinUnion), TIPSICON::NORMAL);
  }
  const auto channel = toAlliance ? proto::ChatChannel::UNION : proto::ChatChannel::WORLD;
  Ptr<proto::ChatMessage> echo;
  // The temporary line is added before the command goes out, and travels with it as the echo. It
  // stays null if the controller is on neither page.
  if (toAlliance || UI->channel.Is("world")) {
    echo = ChatCommon::AddTempChatMessage(channel, shareType_, ViewParam);
  }
  proto::ChatMessage message{.chatType = shareType_, .location = location_};
  if (shareType_ == proto::ChatType::REPORT) message.report = report_;
  // The chat's controller closes this window once the line is sent.
  SendCommand(CommandType::SEND_CHAT,
              {{kChannel, channel}, {kChatMessage, message}, {kChatEcho, echo}});
}

}  // namespace torvane
