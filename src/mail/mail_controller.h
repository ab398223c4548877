// The mailbox's requests: sending, reading and claiming, replying, deleting, favouring,
// translating a conversation's line, and fetching a reported battle's rounds for its replay.
//
//   SendCommand(CommandType::DELETE_MAIL, {{kGroupIds, {groupId}}, {kMailBox, type}});
//
// A reply whose follow-up belongs to the mailbox does nothing more while the mailbox is not on top.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "base/params.h"
#include "proto/mail.h"
#include "ui/base_controller.h"

namespace torvane::mail {

// The translation of one line of a conversation, kept while the conversation is open.
struct TranslateMail {
  Ptr<proto::PersonMail> mail;
  bool showTranslation = false;  // the translation is shown in place of the words
  bool translating = false;      // asked for and not yet answered
  std::string translation;
};

class MailController : public BaseController {
 public:
  static void Register();

  void SendPersonMailFunc(const Params& params);
  void SendUnionMailFunc(const Params& params);
  void ReadMailAndGetReward(const Params& params);
  void ReplyMailFunc(const Params& params);
  void DeleteMail(const Params& params);
  void FavorMail(const Params& params);
  void TranslateFunc(const Params& params);
  void BattleDetail(const Params& params);
};

// Whether a title and a content may be sent: both given, and within the limits in characters.
bool MailTextsFit(const std::string& title, const std::string& content);

}  // namespace torvane::mail
