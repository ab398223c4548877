// The chat: the world's and the alliance's channels, each the lines that the cache holds, and a row
// that sends words and emoji. Opened by the main screen's chat strip:
//
//   OpenFull(ViewId::ChatView, {{kChannelIndex, 1}});
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "chat/red_packets.h"
#include "proto/chat.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "toolkit/window.h"
#include "ui/ports/chat_window.h"
#include "ui/view.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/player_icons.h"

namespace torvane::chat {

// Declared ahead of its definition because the rows below take a ChatView& in Init and hold a Ref
// to it.
class ChatView;

// The translation of one row, kept while the view is open.
struct ChatTranslateMsg {
  // Plain words, not markup: the red packet card escapes them on display, so brackets in a
  // translation stay brackets.
  std::string translateMsg;
  // Once true, a tap on the red packet card's translate button switches the display instead of
  // asking again.
  bool translated = false;
  bool isTranslate = true;  // Asked for and not yet answered.
  // Which of the two texts is on show. The red packet card heeds it only together with translated,
  // so a true here without an answer still shows the sender's words.
  bool translateShowed = false;
  Ptr<proto::ChatMessage> message;  // The row's message when it was asked for.
};

struct UIChannelTab : toolkit::Button {
  static constexpr toolkit::Item kItem{"chat", "ChannelTab"};
  using Button::Button;

  // Bound while the object is constructed, like the other Child members in this header. A
  // reference cannot be pointed elsewhere later, so a reused row keeps its widgets and only their
  // contents change.
  toolkit::Widget& redDotPos = Child("redDotPos");
};

class UIMessageItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"chat", "MessageItem"};
  using Component::Component;

  void Init(const std::string& msgId, int channelIdx, const Ptr<proto::ChatMessage>& chatData,
            const ChatTranslateMsg* translateData, ChatView& chatView);

  toolkit::Controller& sender = Child("sender");
  toolkit::Controller& translated = Child("translated");
  toolkit::Controller& rightIconType = Child("rightIconType");
  UIPlayerIcon& playerIcon = Child("playerIcon");
  UIPlayerIcon& myIcon = Child("myIcon");
  toolkit::Text& userName = Child("userName");
  toolkit::Label& vipGp = Child("vipGp");
  UIVassalIcon& otherVassalIcon = Child("otherVassalIcon");
  UIVassalIcon& myVassalIcon = Child("myVassalIcon");
  UIUnionPos& unionPosIcon = Child("unionPosIcon");
  UIUnionPos& myUnionPosIcon = Child("myUnionPosIcon");
  toolkit::Text& timeLabel = Child("timeLabel");
  toolkit::Text& myTimeLabel = Child("myTimeLabel");
  toolkit::RichText& messageLabel = Child("messageLabel");
  toolkit::Button& tranlateLoader = Child("tranlateLoader");
  toolkit::Transition& translateAni = Child("translateAni");

 private:
  void SetUserInfo(int channelIdx);
  void TranslateTap();
  void LongPressIcon();
  void AreaTap();
  void IconTap();

  // SendTranslate and ToggleTranslation name a line by such an id and not by its place in the
  // list, so it still fits after new lines have shifted the rows.
  std::string msgId_;
  Ptr<proto::ChatMessage> chatData_;
  std::string displayText_;
  bool hasTranslation_ = false;
  bool longPressed_ = false;
  toolkit::LongPress* longPress_ = nullptr;
  // A Ref and not a reference member: it can stay unset until Init has run and be set again when
  // the row is reused.
  Ref<ChatView> chatView_;
};

// Keeps nothing of the message beyond what its two labels show, unlike the rows that hold
// chatData_ for later taps.
struct UIEventItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"chat", "EventItem"};
  using Component::Component;

  void Init(const proto::ChatMessage& chatData);

  toolkit::Text& timeLabel = Child("timeLabel");
  toolkit::RichText& eventLabel = Child("eventLabel");
};

// An alliance's call for members, with its card.
class UIUnionRecruitItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"chat", "UnionRecruitItem"};
  using Component::Component;

  void Init(const std::string& msgId, const Ptr<proto::ChatMessage>& chatData,
            const ChatTranslateMsg* translateData, ChatView& chatView);

  toolkit::Controller& translated = Child("translated");
  UIPlayerIcon& playerIcon = Child("playerIcon");
  // UISenderHeader::Init takes the portrait as an argument, which is why playerIcon stays a child
  // of the row and not of the header.
  UISenderHeader& header = Child("header");
  UIUnionBadgeIcon& badgeIcon = Child("badgeIcon");
  toolkit::Text& unionNameLabel = Child("unionNameLabel");
  toolkit::Text& powerLabel = Child("powerLabel");
  toolkit::Text& memberCountLabel = Child("memberCountLabel");
  toolkit::Button& checkButton = Child("checkButton");
  toolkit::RichText& messageLabel = Child("messageLabel");
  toolkit::Button& tranlateLoader = Child("tranlateLoader");
  toolkit::Widget& translateGp = Child("translateGp");
  toolkit::Transition& translateAni = Child("translateAni");

 private:
  void OpenUnion();

  std::string msgId_;
  Ptr<proto::ChatMessage> chatData_;
  Ref<ChatView> chatView_;
  bool translatedArrived_ = false;
};

// One row type with a child for each of four kinds of line, so that a single renderer, RenderRow,
// can serve a list in which the kinds are mixed.
struct UIChatItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"chat", "ChatItem"};
  using Component::Component;

  // translateData is a pointer because a line may have no translation. The red packet card reads
  // null as "none" and copies what it needs, so the pointer does not have to outlive the call.
  void Init(const std::string& msgId, int channelIdx, const Ptr<proto::ChatMessage>& chatData,
            const ChatTranslateMsg* translateData, ChatView& chatView);

  toolkit::Controller& style = Child("style");
  UIMessageItem& messageItem = Child("messageItem");
  UIRedPacketChatItem& redPacketItem = Child("redPacketItem");
  UIUnionRecruitItem& recruitItem = Child("recruitItem");
  UIEventItem& eventItem = Child("eventItem");
};

// What can be done with the player who wrote a line: see, write to, block or report.
class UICheckPlayerPop : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"chat", "CheckPlayerPop"};
  using Component::Component;

  // The sender's header calls this right after creating the pop and before showing it, and only
  // for a message that has a sender card.
  void InitData(const proto::UserInfo& role);

  toolkit::Controller& blackState = Child("blackState");
  toolkit::Controller& isSelf = Child("isSelf");
  toolkit::Button& checkButton = Child("checkButton");
  toolkit::Button& blackButton = Child("blackButton");
  toolkit::Button& sendMailButton = Child("sendMailButton");
  toolkit::Button& reportButton = Child("reportButton");
};

struct UIEmojiItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"chat", "EmojiItem"};
  using Button::Button;
};

class UIEmojiPop : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"chat", "EmojiPop"};
  using Component::Component;

  void InitData(Callback<void(std::string)> callback);

  std::string result;
  toolkit::List& emojiList1 = Child("emojiList1");

 private:
  Callback<void(std::string)> callback_;
};

struct UIChat : toolkit::Window {
  static constexpr toolkit::Item kItem{"chat", "Chat"};
  using Window::Window;

  // The red packet card tests this for the page "union" to choose the channel of its open command;
  // any other page counts as the world. A renamed page would therefore send alliance packets to
  // the wrong channel.
  toolkit::Controller& tab = Child("tab");
  toolkit::Controller& isLimitByLevel = Child("isLimitByLevel");
  UIChannelTab& n2 = Child("n2");
  UIChannelTab& n3 = Child("n3");
  toolkit::List& worldChatList = Child("worldChatList");
  toolkit::List& unionChatList = Child("unionChatList");
  toolkit::Input& messageInput = Child("messageInput");
  toolkit::Button& emojiButton = Child("emojiButton");
  toolkit::Button& RedPacketButton = Child("RedPacketButton");
  toolkit::Button& sendButton = Child("sendButton");
  toolkit::Text& limitTip = Child("limitTip");
};

// The rows reach back to the view through their Ref to ask for a translation, to switch it or to
// mention a sender. Translations are held here and handed to each row's Init, so a row can be
// reused for another line without losing one.
class ChatView : public BaseView<UIChat>, public ChatWindow {
 public:
  static constexpr ViewId kId = ViewId::ChatView;

  BackgroundOption Background() const override { return BackgroundOption::RESOURCE; }

  void SetChatDatas(bool isBottom) override;
  // 0 is the world and 1 the alliance, the same numbers as kChannelIndex. The red packet window
  // calls this when the chat is open already and passes the number as a parameter when it is not.
  void SetSelectedIndex(int index);
  void AddMessageNotify(proto::ChatChannel channel, const Ptr<proto::ChatMessage>& chatData);
  // Reached by holding a portrait. The sender's header has by then ruled out a missing card and
  // the player's own.
  void OnAt(const Ptr<proto::UserInfo>& userInfo);
  // The red packet card starts its looping animation before this call, and stops it only when its
  // Init runs again with translated set. The answer must therefore lead to the row being filled
  // anew.
  void SendTranslate(const std::string& msgId, const std::string& msg);
  // For a line whose translation has arrived: the red packet card calls SendTranslate until then
  // and this afterwards.
  void ToggleTranslation(const std::string& msgId);
  void LoadOtherUnionInfo(int64_t unionId);

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void OnClose() override;

  void ChannelChange();
  void RenderRow(int index, UIChatItem& row);
  toolkit::List* SelectedList();
  bool InUnion() const;
  void SendText();
  void SendEmoji(const std::string& tag);
  Ptr<proto::ChatMessage> DefineChatMessage(proto::ChatType chatType, const std::string& msg);
  void SeenTest(int channelIdx);
  void RefreshRedDots();

  // A std::map leaves its elements in place when others are added, so a ChatTranslateMsg pointer
  // given to a row's Init is not broken by a later insert.
  std::map<std::string, ChatTranslateMsg> translateMsgDict;
  std::string lastChatWorldText;
  std::string lastChatUnionText;
  std::vector<Ptr<proto::UserInfo>> AtUserList;
};

}  // namespace torvane::chat
