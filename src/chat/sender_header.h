// The sender above a card that a player posts to a channel (a red packet, an alliance's call for
// members): their title, their name with their alliance's tag, their VIP level and when it was
// posted. The portrait beside the card shows what can be done with the player at a tap, and
// mentions them at a long press.
//
//   header.Init(chatData, UI->playerIcon, chatView);
//
// Threads: main thread only.
#pragma once

#include "proto/chat.h"
#include "toolkit/button.h"
#include "toolkit/text.h"
#include "ui/widgets/player_icons.h"

namespace torvane::chat {

class ChatView;

// A chat row's sender: their first title on their own side of the row, and none on the other.
void ShowSenderTitle(const proto::UserInfo& sender, UIVassalIcon& shown, UIVassalIcon& other);

class UISenderHeader : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"chat", "SenderHeader"};
  using Component::Component;

  void Init(const Ptr<proto::ChatMessage>& chatData, UIPlayerIcon& portrait, ChatView& chatView);

  UIVassalIcon& otherVassalIcon = Child("otherVassalIcon");
  UIVassalIcon& myVassalIcon = Child("myVassalIcon");
  toolkit::Text& userName = Child("userName");
  toolkit::Label& vipGp = Child("vipGp");
  toolkit::Text& timeLabel = Child("timeLabel");

 private:
  void PortraitTap();
  void PortraitHeld();

  Ptr<proto::ChatMessage> chatData_;
  Ref<UIPlayerIcon> portrait_;
  Ref<ChatView> chatView_;
  bool held_ = false;
  toolkit::LongPress* longPress_ = nullptr;
};

}  // namespace torvane::chat
