// Red packets: a bag item that a player posts into a chat channel, and whose first openers each
// get a share of its reward. The server keeps the packet and decides who gets what.
//
//   PopupV(pop, UI->RedPacketButton);                    // the packets the player can post
//   OpenWindow(ViewId::RedPacketSendView, {{kTid, id}, {kChannel, ChatChannel::WORLD}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "base/params.h"
#include "chat/sender_header.h"
#include "proto/chat.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::chat {

// Declarations are enough for the references, pointers and Ref used here. chat_view.h includes
// this header, so including it in return would make a cycle.
class ChatView;
struct ChatTranslateMsg;

// The posted message: the card sends it with the open command, and RedPacketGetView takes the
// packet, its time and its sender from it.
inline constexpr ParamKey<Ptr<proto::ChatMessage>> kChatData{"chatData"};
// The reply whose receivers RedPacketGetView lists. Without it the window is left unfilled.
inline constexpr ParamKey<Ptr<proto::GetRedPacketResp>> kRedPacketResp{"resp"};
inline constexpr ParamKey<Ptr<proto::UnionInfo>> kOtherUnionInfo{"otherUnionInfo"};
inline constexpr ParamKey<int64_t> kRallyId{"rallyId"};
inline constexpr ParamKey<bool> kOnlyCheck{"onlyCheck"};

// A packet that the player lacks stays in the list and can be tapped; the lock is shown and passed
// on, not enforced here.
struct UIRedPacketItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"chat", "RedPacketItem"};
  using Button::Button;

  void InitData(const std::string& thingId);

  toolkit::Controller& isLock = Child("isLock");
  UIThingIcon& thingIcon = Child("thingIcon");
  // Read back by the list's click handler, so it has to match what the row shows.
  std::string tid;
  bool isLocked = true;
};

class UIRedPacketPopItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"chat", "RedPacketPopItem"};
  using Component::Component;

  // The callback gets the packet's id and whether it is locked, after the popup has been hidden,
  // and the caller decides what a locked one does. With an empty callback a tap does nothing and
  // the popup stays.
  void InitData(Callback<void(std::string, bool)> action);

  toolkit::List& redPacketList = Child("redPacketList");
  // Maps a row's index to its packet. The renderer reads it whenever a row is drawn, so its size
  // must go on matching the list's count.
  std::vector<std::string> orderedId;

 private:
  Callback<void(std::string, bool)> action_;
};

// A row of a packet's receivers.
struct UITipItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"chat", "TipItem"};
  using Component::Component;

  // Selected for the row at BestIndex; since -1 equals no index, no row is marked while shares are
  // left.
  toolkit::Controller& isBest = Child("isBest");
  toolkit::Text& name = Child("name");
  toolkit::Text& awardValueTxt = Child("awardValueTxt");
  UIThingIcon& thingIcon = Child("thingIcon");
};

// A posted packet in a chat list.
class UIRedPacketChatItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"chat", "RedPacketChatItem"};
  using Component::Component;

  // chatData must not be null, though its sender card and its packet may be. It is kept for later
  // taps, whereas translateData is only read during the call.
  void Init(const std::string& msgId, const Ptr<proto::ChatMessage>& chatData,
            const ChatTranslateMsg* translateData, ChatView& chatView);

  toolkit::Controller& translated = Child("translated");
  toolkit::Controller& opened = Child("opened");
  UIPlayerIcon& playerIcon = Child("playerIcon");
  UISenderHeader& header = Child("header");
  UIThingIcon& redPacketIcon = Child("redPacketIcon");
  toolkit::Button& checkButton = Child("checkButton");
  toolkit::Widget& clickArea = Child("clickArea");
  toolkit::Text& titleLabel = Child("titleLabel");
  toolkit::RichText& messageLabel = Child("messageLabel");
  toolkit::Button& tranlateLoader = Child("tranlateLoader");
  toolkit::Widget& translateGp = Child("translateGp");
  toolkit::Transition& translateAni = Child("translateAni");

 private:
  // Only sends the command. The opened mark changes when Init runs again and asks the controller.
  void Open();
  // The translation is asked for until one has arrived; from then on a tap switches between it and
  // the sender's words.
  void TranslateTap();

  std::string msgId_;
  Ptr<proto::ChatMessage> chatData_;
  // Both tap handlers test it before use, as it can be empty.
  Ref<ChatView> chatView_;
  // Remembered from Init, because translateData is gone by the time of a tap.
  bool msgTranslated_ = false;
  bool requestTranslate_ = false;
};

struct UIRedPacketSend : toolkit::Window {
  static constexpr toolkit::Item kItem{"chat", "RedPacketSend"};
  using Window::Window;

  // "all" is the world and "union" the alliance. Share takes the channel from here, so the pages'
  // names are part of the logic.
  toolkit::Controller& type = Child("type");
  // Its prompt is more than a hint: it is the text that is sent when the player types nothing.
  toolkit::Input& textInput = Child("textInput");
  toolkit::RichText& redpacketDesc = Child("redpacketDesc");
  toolkit::Button& shareButton = Child("shareButton");
  toolkit::Text& textLeftLabel = Child("textLeftLabel");
};

class RedPacketSendView : public BaseView<UIRedPacketSend> {
 public:
  static constexpr ViewId kId = ViewId::RedPacketSendView;
  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void TextLeft();
  void Share();

  // The packet's id in the item tables, sent as the message's gid.
  std::string tid;
};

struct UIRedPacketGet : toolkit::Window {
  static constexpr toolkit::Item kItem{"chat", "RedPacketGet"};
  using Window::Window;

  // Selected at once for a packet that is over when the window opens, otherwise by TimeProgress
  // when the time runs out.
  toolkit::Controller& timeout = Child("timeout");
  toolkit::Text& redpacketName = Child("redpacketName");
  toolkit::Text& redpacketDesc = Child("redpacketDesc");
  toolkit::Text& timeCountDownTxt = Child("timeCountDownTxt");
  // The label's own text serves as a prefix to the count, as that of redpacketDesc does to the
  // sender's name.
  toolkit::RichText& getCount = Child("getCount");
  toolkit::Widget& finishLabel = Child("finishLabel");
  toolkit::List& rankList = Child("rankList");
  UIThingIcon& thingIcon = Child("thingIcon");
};

// Shows a reply that has already come and sends no request itself. It needs kRedPacketResp and a
// kChatData whose message carries a packet.
class RedPacketGetView : public BaseView<UIRedPacketGet> {
 public:
  static constexpr ViewId kId = ViewId::RedPacketGetView;
  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // The receiver with the most, the first of equals; -1 while shares are left.
  static int BestIndex(const proto::GetRedPacketResp& resp, int claimPlayerNum);

 private:
  void BeforeData() override;
  void SetData() override {}
  void TimeProgress() override;

  Ptr<proto::GetRedPacketResp> resp;
  Ptr<proto::ChatMessage> chatData;
  int64_t endTime = 0;  // A line's time and the packet's life can add up past 2038.
  // After BeforeData it only ever goes from true to false, so an ended countdown does not start
  // again.
  bool isCountDown = false;
};

}  // namespace torvane::chat
