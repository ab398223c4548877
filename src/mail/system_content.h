// The content of a system mail: its text from the kind's template, what it brings, and the button
// that its kind offers (claim, the events, or an alliance's invitation).
//
//   UI->systemContent.InitData(reply, outline);
//
// Threads: main thread only.
#pragma once

#include "proto/mail.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/text.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::mail {

struct UISysRewardItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "SysRewardItem"};
  using Component::Component;

  UIThingIcon& rewardIcon = Child("rewardIcon");
  toolkit::Text& num = Child("num");
  std::string thingId;
};

class UISystemContent : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"mail", "SystemContent"};
  using Component::Component;

  void InitData(const proto::GetMailContentResp& reply, const proto::OutlineMail& outline);

  toolkit::Controller& AwardState = Child("AwardState");
  toolkit::RichText& ContentTxt = Child("ContentTxt");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Widget& rewardGp = Child("rewardGp");
  toolkit::Button& claimBUtton = Child("claimBUtton");
  toolkit::Button& acceptButton = Child("acceptButton");
  toolkit::Button& checkUnionBtn = Child("checkUnionBtn");
  toolkit::Button& eventMoreButton = Child("eventMoreButton");

 private:
  void InitContent(const proto::GetMailContentResp& reply);
  void InitAwardList();
  void OpenLink(toolkit::EventContext& event);

  proto::OutlineMail outLineMail;
  Ptr<proto::SystemMail> content;
};

}  // namespace torvane::mail
