// The chat strip of the main screens: the newest lines of the world or the alliance channel, a
// pulse on the tab whose channel has unseen lines, the red-packet mark and the server's clock. A
// tap opens the chat. The lines come from LocalCache; a refill asks the server for a channel again.
//
//   UI->chatCom.Init();
//   UI->chatCom.AddMessageNotify(channel, message);  // a push
//
// Threads: main thread only.
#pragma once

#include "data/record_list.h"
#include "engine/tween.h"
#include "proto/chat.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/text.h"

namespace torvane {

struct UIChatComSubItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "ChatComSubItem"};
  using Component::Component;

  toolkit::RichText& msgLabel = Child("msgLabel");
  toolkit::Text& nameLabel = Child("nameLabel");
};

// One channel's page: its lines "n0", and "n1", the hint for a player without an alliance.
struct UIChatComPage : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "ChatComPage"};
  using Component::Component;

  toolkit::List& n0 = Child("n0");
  toolkit::Widget& n1 = Child("n1");
};

class UIMainChatCom : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"main", "MainChatCom"};
  using Component::Component;

  // The lines that a page shows at most.
  static constexpr int kShownLines = 2;

  void Init();
  void SetServerTime();
  // Lays both pages out again.
  void RefreshUI() { OnChannelChange(false); }
  // Forgets the channel's lines and asks the server for them.
  void ResetChatData(proto::ChatChannel channel);
  void AddMessageNotify(proto::ChatChannel channel, Ptr<proto::ChatMessage> chatData);
  // Follows the channel that the chat screen chose.
  void ChangeChannelIdx();

  // What a line shows for a message: its sender, its text, and as much of that as fits. Other
  // players' words never become markup.
  static std::string SenderText(const proto::ChatMessage& message, int pageIndex);
  static std::string DisplayText(const proto::ChatMessage& message);
  // Measured in the font of the line's text, at the strip's size.
  static std::string LineText(const proto::ChatMessage& message, float room,
                              const toolkit::Font& font);

  toolkit::Controller& channelControl = Child("channelControl");
  toolkit::Button& chatBg = Child("chatBg");
  toolkit::Widget& unionIcon = Child("unionIcon");
  toolkit::Widget& worldIcon = Child("worldIcon");
  toolkit::List& chatList = Child("chatList");
  toolkit::Text& severTimeLabel = Child("severTimeLabel");
  toolkit::Label& redPackTip = Child("redPackTip");
  toolkit::Transition& newMsgTrans = Child("newMsgTrans");
  toolkit::Transition& redPackTrans = Child("redPackTrans");

 private:
  void OnChannelChange(bool byPlayer);
  void ResetTempChats(int tabIndex, int chatsCount);
  void SetChatContent(int tabChangeIdx, bool notifyChat);
  void LayOut(int pageIndex, bool notifyChat);
  // Lets the newest lines scroll in, then takes the oldest away down to kShownLines.
  void StartTrim(UIChatComPage& page);
  void CheckMsgRedGot();
  void RefreshRedPacketTip();
  void ChatTap();
  int SelectedIndex() const { return channelControl.SelectedIndex(); }

  Records<proto::ChatMessage> tempChatDataList;
  int _currentTempDataIdx = 0;
  int _resetChannelIdx = -1;
  // The trim after the latest layout; it ends with the strip.
  Ref<engine::Tween> _scrollTween;
  float _tweenNumber = 0;
  bool initRedPackTip = false;
};

}  // namespace torvane
