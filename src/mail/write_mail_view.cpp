/*
 * Runs two windows: one for writing a mail to a player or to the alliance, and one that shows a
 * report shared by another player. The writing view fixes the recipient when it opens, shortens
 * the title when its field loses focus, and checks all fields again on sending. The sharing view
 * asks the server for the report and hands it to the battle or scout content, depending on which
 * one the reply carries.
 */
#include "mail/write_mail_view.h"

#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/counted_text.h"
#include "core/locale.h"
#include "mail/battle_report.h"
#include "mail/param_keys.h"
#include "mail/scout_report.h"
#include "proto/mail.h"
#include "rules/building_common.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/tips.h"

namespace torvane::mail {
namespace {

struct Args : ViewArgs {
  using ViewArgs::ViewArgs;
  // Both arguments have defaults, so opening with only a name writes to a player, and opening with
  // neither leaves the recipient to be typed.
  std::string name = Read(kName, "");
  bool isUnion = Read(kIsUnion, false);
};

}  // namespace

void WriteMailView::BeforeData() {
  const auto args = ReadArgs<Args>();
  name = args.name;
  // Kept for Send, which runs much later and chooses the command by it.
  isUnion = args.isUnion;
  if (isUnion) {
    UI->toTxt.SetText(LocaleText(LocaleKey::Mail_union));
    UI->toTxt.SetEditable(false);
    UI->toTxt.SetTouchable(false);
    UI->replyCheck.SetVisible(true);
  } else {
    UI->replyCheck.SetVisible(false);
    // A given name is locked. Without one the field stays editable.
    if (!name.empty()) {
      UI->toTxt.SetText(name);
      UI->toTxt.SetEditable(false);
      UI->toTxt.SetTouchable(false);
    }
  }
  // The requirement is twice the configured level: with a MinChatCastleLevel of 5, a castle of
  // level 9 is limited and one of level 10 is not.
  const int needed = 2 * Config::Constants().MinChatCastleLevel;
  const bool limited = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId) < needed;
  if (limited) UI->limitTip.SetText(LocaleText(LocaleKey::Chat_CastleLevelLimitTip, needed));
  UI->isLimitByLevel.Select(limited);
}

void WriteMailView::Handle() {
  UI->titleTxt.onFocusOut.Set(this, &WriteMailView::CutTitle);
  UI->sendButton.onClick.Set(this, &WriteMailView::Send);
}

void WriteMailView::CutTitle() {
  const int most = Config::Constants().MaxMailTitleLength;
  const std::string& title = UI->titleTxt.GetText();
  // Length is counted in UTF-16 units, so a character outside the basic plane, such as many emoji,
  // counts as two. With a limit of 20, a title of 23 units loses its last 3.
  if (Utf16Length(title) <= most) return;
  PlainTips(CountedText(MessageKey::Mail_titleLength, most, most), TIPSICON::ALERT);
  UI->titleTxt.SetText(Utf16Substring(title, 0, most));
}

void WriteMailView::Send() {
  const auto& constants = Config::Constants();
  const std::string to = UI->toTxt.GetText();
  const std::string title = UI->titleTxt.GetText();
  const std::string content = UI->contentTxt.GetText();
  // The fields are checked from top to bottom and the first failure returns, so the player sees
  // one tip at a time.
  if (IsBlank(to)) return Tips(MessageKey::Mail_nameEmpty, TIPSICON::ALERT);
  if (IsBlank(title)) return Tips(MessageKey::Mail_titleEmpty, TIPSICON::ALERT);
  if (IsBlank(content)) return Tips(MessageKey::Mail_contentEmpty, TIPSICON::ALERT);
  if (static_cast<int>(content.size()) > constants.MaxMailContentLength) {
    return Tips(MessageKey::Mail_contentLength, TIPSICON::ALERT);
  }
  // Must come before the name check: for the alliance, toTxt holds a localized label and not a
  // player's name, and it is not sent.
  if (isUnion) {
    return SendCommand(
        CommandType::SEND_UNION_MAIL,
        {{kMailTitle, title}, {kContent, content}, {kUnReply, UI->replyCheck.IsSelected()}});
  }
  const int length = Utf16Length(to);
  // Both bounds are allowed: with limits of 3 and 16, names of 3 and 16 units pass while 2 and 17
  // are refused without a request.
  if (length < constants.MinUserNameLength || length > constants.MaxUserNameLength) {
    return ReportNetError(RetCode::NAME_INVALID);
  }
  SendCommand(CommandType::SEND_PERSON_MAIL,
              {{kUserName, to}, {kMailTitle, title}, {kContent, content}});
}

}  // namespace torvane::mail

namespace torvane::mail {
namespace {

struct ShareArgs : ViewArgs {
  using ViewArgs::ViewArgs;
  int64_t shareUid = Read(kShareUid);
  int64_t groupId = Read(kGroupId);
};

}  // namespace

void ShareReportView::SetData() {
  const auto args = ReadArgs<ShareArgs>();
  // Zero or negative ids name no shared report, so nothing is requested.
  if (args.shareUid <= 0 || args.groupId <= 0) return;
  const int64_t shareUid = args.shareUid;
  const int64_t groupId = args.groupId;
  // The handler has to receive failing codes too, because a deleted mail is shown as a state of
  // this window and not as an error.
  HandleProcessAnyCode<proto::GetShareReportResp>(
      MsgId::ID_GET_SHARE_REPORT,
      proto::GetShareReportReq{.shareUid = shareUid, .groupId = groupId},
      [this, shareUid, groupId](const proto::GetShareReportResp& reply) {
        if (reply.code == RetCode::MAIL_HAS_DELETED) return UI->type.Select("delete");
        if (reply.code != RetCode::SUCCESS) return ReportNetError(reply.code);
        // The battle report is tested first. A successful reply with neither report leaves the
        // window's state as it was.
        if (reply.battleReport) {
          UI->type.Select("attack");
          UI->battleContent.As<UIBattleReportContent>().InitShareData(reply.battleReport, shareUid,
                                                                      groupId, reply.time);
        } else if (reply.scoutReport) {
          UI->type.Select("scout");
          UI->scoutContent.As<UIScoutContent>().InitShareData(reply.scoutReport, reply.time);
        }
      });
}

}  // namespace torvane::mail
