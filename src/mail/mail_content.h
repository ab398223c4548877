// The conversation of a person or alliance mail: a bubble a line, the player's own on one side,
// and the bar that answers it. A long press on a sender's picture mentions the sender.
//
//   UI->mailContent.InitData(reply, groupId);
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "core/text_keys.h"
#include "mail/mail_controller.h"
#include "proto/mail.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "ui/widgets/player_icons.h"

namespace torvane::mail {

class UIMailContent;

class UIMailContentMine : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"mail", "MailContentMine"};
  using Component::Component;

  void InitData(const Ptr<TranslateMail>& mail, UIMailContent& owner);
  static std::string GetName(const proto::PersonMail& mail);

  toolkit::Controller& sideState = Child("sideState");
  toolkit::Controller& lineState = Child("lineState");
  toolkit::Controller& translateState = Child("translateState");
  toolkit::Text& myTimeTxt = Child("myTimeTxt");
  toolkit::RichText& otherContentTxt = Child("otherContentTxt");
  toolkit::Text& otherTimeTxt = Child("otherTimeTxt");
  UIPlayerIcon& playerIcon = Child("playerIcon");
  toolkit::Button& translateButton = Child("translateButton");
  toolkit::Transition& turn = Child("turn");
  toolkit::Widget& myNew = Child("myNew");
  toolkit::Widget& otherNew = Child("otherNew");
  toolkit::Text& otherNameTxt = Child("otherNameTxt");
  toolkit::RichText& myContentTxt = Child("myContentTxt");

 private:
  void Toggle();
  void LongPressed();

  Ptr<TranslateMail> traMail;
  Ref<UIMailContent> mailContentSubview;
  bool isLongPress = false;
  toolkit::LongPress* longPress_ = nullptr;
};

class UIMailContent : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"mail", "MailContent"};
  using Component::Component;

  void InitData(const proto::GetMailContentResp& reply, int64_t groupId);
  void RefreshPersonMailList(const Ptr<proto::PersonMail>& mail);
  void RefreshPersonMailListAfterGetMail(const Ptr<proto::PersonMail>& mail);
  void CheckTranslation(const std::string& id, const std::string& text);
  void RefreshTranslation();
  void OnAt(const Ptr<proto::PersonMail>& mail);
  int64_t MailId() const { return mailId; }

  // Who the conversation is with, once its content has come: for the home's heading.
  Event<LocaleKey, std::string> onFromName;

  toolkit::Controller& unReplyControl = Child("unReplyControl");
  toolkit::List& contentList = Child("contentList");
  toolkit::Input& inputField = Child("inputField");
  toolkit::Button& emojiButton = Child("emojiButton");
  toolkit::Button& sendButton = Child("sendButton");

 private:
  void Send();
  void SendEmoji(std::string tag);
  void Append(const Ptr<proto::PersonMail>& mail);
  static std::string JointStr(std::string_view tag, std::string_view name);

  int64_t mailId = 0;
  // Whether the reply on the way is the typed words, which its success clears; an emoji leaves
  // them.
  bool sentTyped_ = false;
  std::vector<Ptr<TranslateMail>> mailList;
  std::vector<Ptr<proto::PersonMail>> AtUserList;
};

}  // namespace torvane::mail
