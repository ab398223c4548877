/*
 * Turns the mailbox's commands into server requests and hands each reply to the view that shows
 * its result. Register ties the command types to the handlers, which read their values from Params
 * by typed key and keep nothing in the controller. The handlers for sending a letter look for the
 * mailbox even beneath another screen, while the others that touch it want it on top. Views are
 * looked up once the reply is in, since the player may have moved on meanwhile; only translation
 * takes hold of its view beforehand. A fetched battle goes to the war scene instead of the
 * mailbox.
 */
#include "mail/mail_controller.h"

#include "base/log.h"
#include "base/text.h"
#include "chat/chat_translate.h"
#include "chat/emoji_utils.h"
#include "config/tables/constants.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "engine/device.h"
#include "mail/mail_content.h"
#include "mail/mail_home_view.h"
#include "mail/param_keys.h"
#include "net/network_manager.h"
#include "proto/battle.h"
#include "proto/login.h"
#include "ui/param_keys.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::mail {

// Lengths are counted in UTF-16 units and both limits are inclusive. A character outside the basic
// plane, as many emoji are, counts as two, so ten of them use up twenty units of the title.
// Nothing is trimmed: a title of one space counts as given.
bool MailTextsFit(const std::string& title, const std::string& content) {
  const auto& constants = Config::Constants();
  return !title.empty() && !content.empty() && Utf16Length(title) <= constants.MaxMailTitleLength &&
         Utf16Length(content) <= constants.MaxMailContentLength;
}

void MailController::Register() {
  RegisterCommand(CommandType::SEND_PERSON_MAIL, &MailController::SendPersonMailFunc);
  RegisterCommand(CommandType::SEND_UNION_MAIL, &MailController::SendUnionMailFunc);
  RegisterCommand(CommandType::READ_MAIL_AND_GET_REWARD, &MailController::ReadMailAndGetReward);
  RegisterCommand(CommandType::REPLY_MAIL, &MailController::ReplyMailFunc);
  RegisterCommand(CommandType::DELETE_MAIL, &MailController::DeleteMail);
  RegisterCommand(CommandType::FAVOR_MAIL, &MailController::FavorMail);
  RegisterCommand(CommandType::TRANSLATE, &MailController::TranslateFunc);
  RegisterCommand(CommandType::BATTLE_DETAIL, &MailController::BattleDetail);
  // The store has counted the push by now; an open mailbox, on top or under another screen,
  // redraws its dots, and a line of the conversation that it shows joins it.
  Inst<NetworkManager>().RegisterNotificationHandler<proto::LazyDataUpdateNotify>(
      &GetController<MailController>(), MsgId::ID_LAZY_DATA_UPDATE_NOTIFY,
      [](const proto::LazyDataUpdateNotify& push) {
        const auto view = GetOpenedView<MailHomeView>();
        // An update without unreadMail leaves the mailbox as it is. With one, the view redraws its
        // dots from the cache, and the group and line passed along only decide whether the open
        // conversation grows.
        if (!view || !push.unreadMail) return;
        view->RedDot4Tab(push.unreadMail->groupId, push.unreadMail->personMail);
      });
}

void MailController::SendPersonMailFunc(const Params& params) {
  const std::string title = params.Get(kMailTitle);
  const std::string content = params.Get(kContent);
  if (!MailTextsFit(title, content)) return LogDebug("empty");
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SEND_PERSON_MAIL,
      proto::SendPersonMailReq{
          .userName = params.Get(kUserName), .title = title, .content = content},
      [] {
        Tips(MessageKey::Mail_sendSuccess, TIPSICON::NORMAL);
        // Closes the writing screen only while it is the current one, so a late reply does not
        // shut whatever the player has opened since.
        CloseIfCurrent({ViewId::WriteMailView});
        if (const auto mailbox = GetOpenedView<MailHomeView>()) mailbox->RefreshAfterSend();
      });
}

void MailController::SendUnionMailFunc(const Params& params) {
  const std::string title = params.Get(kMailTitle);
  const std::string content = params.Get(kContent);
  if (!MailTextsFit(title, content)) return LogDebug("empty");
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SEND_UNION_MAIL,
      proto::SendUnionMailReq{.title = title, .content = content, .unReply = params.Get(kUnReply)},
      [] {
        Tips(MessageKey::Mail_sendSuccess, TIPSICON::NORMAL);
        CloseIfCurrent({ViewId::WriteMailView});
        if (const auto mailbox = GetOpenedView<MailHomeView>()) mailbox->RefreshAfterSend();
      });
}

void MailController::ReadMailAndGetReward(const Params& params) {
  HandleProcess<proto::ReadMailAndGetAwardResp>(
      MsgId::ID_READ_MAIL_AND_GET_AWARD,
      proto::ReadMailAndGetAwardReq{.groupIds = params.Get(kGroupIds)},
      [](const proto::ReadMailAndGetAwardResp& reply) {
        if (const auto view = GetCurrentView<MailHomeView>()) {
          // The view marks as read the groups that the reply names, not those that were asked for,
          // so a group the server leaves out keeps its dot and attachment.
          view->RefreshAfterReadAll(reply.groupIds, reply.things);
        }
      });
}

void MailController::ReplyMailFunc(const Params& params) {
  HandleProcess<proto::ReplyMailResp>(
      MsgId::ID_REPLY_MAIL,
      proto::ReplyMailReq{.groupId = params.Get(kMailId), .content = params.Get(kContent)},
      [](const proto::ReplyMailResp& reply) {
        const auto view = GetCurrentView<MailHomeView>();
        // The new bubble is drawn from the mail in the reply, not from the text sent, so a reply
        // without a mail adds no line.
        if (view && reply.personMail) view->MailContent().RefreshPersonMailList(reply.personMail);
      });
}

void MailController::DeleteMail(const Params& params) {
  const auto ids = params.Get(kGroupIds);
  if (ids.empty()) return;
  HandleProcess<proto::DeleteMailResp>(
      MsgId::ID_DELETE_MAIL,
      proto::DeleteMailReq{
          .type = static_cast<proto::DeleteMailReq::MailType>(params.Get(kMailBox)),
          .groupIds = ids},
      [](const proto::DeleteMailResp& reply) {
        if (const auto view = GetCurrentView<MailHomeView>()) {
          // The rows are not gone when this returns: the view flags them and shrinks them first.
          // The sound belongs to that effect and so plays only when the mailbox is on top.
          view->RefreshAfterDelete(reply.groupIds);
          MusicUtils::PlaySound("delete_mail", 1);
        }
      });
}

void MailController::FavorMail(const Params& params) {
  HandleProcess<proto::FavorMailResp>(MsgId::ID_FAVOR_MAIL,
                                      proto::FavorMailReq{.groupId = params.Get(kFavorId)},
                                      [](const proto::FavorMailResp& reply) {
                                        if (const auto view = GetCurrentView<MailHomeView>())
                                          view->RefreshAfterMark(reply.groupId);
                                      });
}

void MailController::TranslateFunc(const Params& params) {
  const auto translate = params.Get(kTranslateMail);
  const auto view = GetCurrentView<MailHomeView>();
  // The translating flag doubles as a lock: a second tap on a line whose answer is still awaited
  // sends nothing. The refresh below makes the row show the waiting state at once.
  if (!translate || !translate->mail || !view || translate->translating) return;
  translate->translating = true;
  view->MailContent().contentList.Refresh();

  // Takes the mention markup out before translating: "[color=#005FFF]@Ann [/color]hi" first
  // becomes "@Ann [/color]hi", then "@Ann hi". Colour tags that do not open a mention stay in the
  // text.
  std::string text = ReplaceAll(translate->mail->content, "[color=#005FFF]@", "@");
  text = ReplaceAll(text, " [/color]", " ");
  const std::string id = std::to_string(translate->mail->id);
  // Every ending clears the spinner: a failed translation may be asked for again.
  ChatCommon::TranslateText(
      this, id, text, engine::Device::SystemLanguage(),
      {this,
       [view, translate, id](const std::string& answered, const std::string& translation) {
         if (!view) return;
         // Only an answer bearing this line's id is used as its translation. With another id the
         // text is dropped and just the waiting state ends.
         if (answered == id) {
           view->MailContent().CheckTranslation(answered, translation);
         } else {
           translate->translating = false;
           view->MailContent().contentList.Refresh();
         }
       }},
      {this, [view, translate] {
         translate->translating = false;
         if (view) view->MailContent().contentList.Refresh();
       }});
}

void MailController::BattleDetail(const Params& params) {
  int64_t uid = params.Get(kUid);
  // A uid of 0, given or read as such, stands for the player, whose own copy of the report is then
  // fetched. Ids still below 1 after this are refused without a request.
  if (uid == 0) uid = Data::User()->uid;
  const int64_t groupId = params.Get(kGroupId);
  if (groupId < 1 || uid < 1) return ReportNetError(RetCode::FAIL);
  // What the reply needs is copied into locals, because the lambda captures those by value while
  // params is only a reference. Whether a war type was given is kept apart from its value: without
  // one the reply opens no scene.
  const bool hasWarType = params.Contains(kWarType);
  const auto warType = params.Get(kWarType);
  const int32_t huntBoost = params.Get(kHuntBoost);
  const int32_t monsterLevel = params.Get(kMonsterLevel);
  const std::string stage = params.Get(kStage);
  HandleProcess<proto::GetRoundBattleDataResp>(
      MsgId::ID_GET_ROUND_BATTLE_DATA,
      proto::GetRoundBattleDataReq{.reportUid = uid, .groupId = groupId},
      [=](const proto::GetRoundBattleDataResp& reply) {
        if (!hasWarType) return;
        // The assignment yields the shared slot itself, so the Init calls fill the very parameters
        // that the slot now holds. They must be filled before GotoWar; a type not listed returns
        // without changing scene.
        auto& warParams = WarSceneLogic::warParams() = MakePtr<WarSceneLogic::WarParams>();
        const auto& rounds = reply.roundBattleResultDatas;
        switch (warType) {
          case WarSceneLogic::WarType::NORMAL:
            warParams->InitNormal(rounds, uid);
            break;
          case WarSceneLogic::WarType::HUNT:
            warParams->InitHunt(rounds, huntBoost, monsterLevel);
            break;
          case WarSceneLogic::WarType::BABARIAN:
            warParams->InitBabarian(rounds);
            break;
          case WarSceneLogic::WarType::CHALLENGE:
            warParams->InitChallenge(rounds, stage);
            break;
          default:
            return;
        }
        UICommon::GotoWar(true);
      });
}

}  // namespace torvane::mail
