/*
 * Shows the world's and the alliance's chat as two virtual lists, and sends lines, emoticons and
 * translation requests from them. The messages live in LocalCache and the view holds no copy: a
 * change there is followed by SetChatDatas, which refills the selected list, and RenderRow then
 * fills the rows by index. Rows are reused, so their Init methods set or hide again what an
 * earlier message left. Taps go from a row back to the view, which keeps the translations in
 * translateMsgDict under keys of channel and index. The seen flags in LocalCache drive the red
 * dots on the tabs.
 */
#include "chat/chat_view.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "base/text.h"
#include "chat/chat_controller.h"
#include "chat/chat_translate.h"
#include "chat/emoji_utils.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "engine/device.h"
#include "net/network_manager.h"
#include "proto/chat.h"
#include "proto/union.h"
#include "rules/building_common.h"
#include "rules/chat_common.h"
#include "rules/role_common.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/text/markup.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/extend_fun.h"
#include "ui/marks.h"
#include "ui/param_keys.h"
#include "ui/ports/main_screen.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::chat {
namespace {

using proto::ChatChannel;
using proto::ChatType;

constexpr int kSelectedTabFont = 24;
constexpr int kOtherTabFont = 22;

// A message without a sender's card counts as someone else's.
bool IsMine(const proto::ChatMessage& message) {
  return message.userInfo && message.userInfo->uid == Data::User()->uid;
}

// These types appear under the system's name and icon, even when the message carries a sender.
bool IsSystemRow(ChatType type) {
  return type == ChatType::SYSTEM_MSG || type == ChatType::RALLY ||
         type == ChatType::KINGDOM_ANNOUNCE || type == ChatType::RED_PACKET_MSG;
}

// What a row shows of a message. The players' own words are theirs: only a mention keeps a
// meaning, and an emoticon's tag is its picture. The texts that the client composes escape the
// names that they hold.
std::string DisplayText(const proto::ChatMessage& message) {
  switch (message.chatType) {
    case ChatType::MESSAGE:
      // The second argument differs between typed words and an emoticon: here a tag stays text,
      // below it becomes a picture.
      return EmojiUtils::PlayerText(message.msg, false);
    case ChatType::EMOTICON:
      return EmojiUtils::PlayerText(message.msg);
    case ChatType::UNION_SHARE:
      // A recruiting post may come without words of its own; the composed text then stands in.
      return message.msg.empty() ? ChatCommon::FormatMsg(message)
                                 : EmojiUtils::PlayerText(message.msg, false);
    case ChatType::RED_PACKET:
      return toolkit::EscapeMarkup(ChatCommon::FormatMsg(message));
    default:
      return ChatCommon::FormatMsg(message);
  }
}

constexpr const char* kViewGap = "       ";

std::string Link(const std::string& words) { return "<a>" + words + "</a>"; }

// The repeat test is switched by the locale table: it is on when the tip has a text of its own. A
// missing or empty text, or one that merely repeats the key, turns it off.
bool RepeatTestActive() {
  const auto text = Inst<LocaleManager>().FindText(TextTable::locale, "Chat_sameChatTip");
  return text && !text->empty() && *text != "Chat_sameChatTip";
}

}  // namespace

// A row.

void UIChatItem::Init(const std::string& msgId, int channelIdx,
                      const Ptr<proto::ChatMessage>& chatData,
                      const ChatTranslateMsg* translateData, ChatView& chatView) {
  // The order of the tests picks one of four layouts, and whatever is left falls to the plain
  // message row. The other three items are not initialised, so nothing may read them while their
  // style is not selected.
  if (ChatCommon::IsUnionEvent(chatData->chatType)) {
    style.Select("event");
    eventItem.Init(*chatData);
  } else if (chatData->chatType == ChatType::RED_PACKET) {
    style.Select("redPacket");
    redPacketItem.Init(msgId, chatData, translateData, chatView);
  } else if (chatData->chatType == ChatType::UNION_SHARE) {
    style.Select("unionRecruit");
    recruitItem.Init(msgId, chatData, translateData, chatView);
  } else {
    style.Select("message");
    messageItem.Init(msgId, channelIdx, chatData, translateData, chatView);
  }
}

void UIUnionRecruitItem::Init(const std::string& msgId, const Ptr<proto::ChatMessage>& chatData,
                              const ChatTranslateMsg* translateData, ChatView& chatView) {
  msgId_ = msgId;
  chatData_ = chatData;
  chatView_ = &chatView;
  const auto& card = chatData->userInfo;
  // The card is tested first, since a post can lack it.
  const bool mine = card && card->uid == Data::User()->uid;
  header.Init(chatData, playerIcon, chatView);
  translatedArrived_ = translateData && translateData->translated;
  // Having a translation and showing it are separate: after a toggle back to the original,
  // translatedArrived_ stays true and the next tap toggles again without a new request.
  const bool shown = translatedArrived_ && translateData->translateShowed;
  translated.Select(shown);
  // The player's own post and a post without words offer no translation.
  translateGp.SetVisible(!mine && !chatData->msg.empty());
  messageLabel.SetText(shown ? toolkit::EscapeMarkup(translateData->translateMsg)
                             : DisplayText(*chatData));
  if (translateAni.IsPlaying() && translatedArrived_) translateAni.Stop();
  // A reused row keeps nothing of the alliance before it.
  for (toolkit::Text* label : {&unionNameLabel, &powerLabel, &memberCountLabel}) label->SetText("");
  // The badge is hidden without an alliance, as the labels above are emptied, because the block
  // below is then skipped.
  badgeIcon.SetVisible(static_cast<bool>(chatData->union_));
  if (const auto& alliance = chatData->union_) {
    badgeIcon.InitWithUnionInfo(*alliance);
    unionNameLabel.SetText(Format("[{0}]{1}", toolkit::EscapeMarkup(alliance->tag),
                                  toolkit::EscapeMarkup(alliance->name)));
    powerLabel.SetText(GameUtils::FormatThousandNumber(alliance->power));
    memberCountLabel.SetText(UIUitls::OfLimit(alliance->member, alliance->maxMember));
  }
  tranlateLoader.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    const auto view = chatView_;
    // A tap counts only while this chat is the current view, so a view that is gone or covered
    // gets no request.
    if (!view || GetCurrentViewBase().get() != view.get()) return;
    if (translatedArrived_) return view->ToggleTranslation(msgId_);
    translateAni.Play({.times = -1});
    // The raw words are sent, not the label's text, which already carries markup.
    view->SendTranslate(msgId_, chatData_->msg);
  });
  checkButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    OpenUnion();
  });
  messageLabel.onClick.Set(this, &UIUnionRecruitItem::OpenUnion);
}

// The player's own alliance opens at once; another's is fetched first.
void UIUnionRecruitItem::OpenUnion() {
  MusicUtils::PlayDefaultSound();
  if (!chatData_->union_) return;
  const int64_t unionId = chatData_->union_->unionId;
  // For example, with own alliance 12, a post of 12 opens the window from its id alone, while one
  // of 15 goes through LoadOtherUnionInfo and opens when the reply is in.
  if (unionId == Data::User()->unionId) {
    OpenFull(ViewId::UnionInfoView, {{kUnionId, unionId}});
    return;
  }
  const auto view = chatView_;
  if (view && GetCurrentViewBase().get() == view.get()) view->LoadOtherUnionInfo(unionId);
}

void UIEventItem::Init(const proto::ChatMessage& chatData) {
  eventLabel.SetText(ChatCommon::FormatMsg(chatData));
  timeLabel.SetText(GameUtils::FormatTimeInChat(chatData.time));
}

void UIMessageItem::Init(const std::string& msgId, int channelIdx,
                         const Ptr<proto::ChatMessage>& chatData,
                         const ChatTranslateMsg* translateData, ChatView& chatView) {
  msgId_ = msgId;
  chatData_ = chatData;
  chatView_ = &chatView;
  const ChatType type = chatData->chatType;
  // The system test comes first and wins: a rally that the player started is still drawn as a
  // system row, not as their own.
  const bool system = IsSystemRow(type);
  const bool mine = !system && IsMine(*chatData);
  // SetUserInfo reads this selection to choose the side of the row, so it must be made before that
  // call.
  sender.Select(system ? "system" : mine ? "me" : "other");
  SetUserInfo(channelIdx);

  // Translation is offered for others' plain lines and for two kinds of system text. Of the rest,
  // three types lead somewhere and get the view mark: a player's own report shows "view", their
  // own plain line "none".
  if (mine || (type != ChatType::MESSAGE && type != ChatType::SYSTEM_MSG &&
               type != ChatType::RED_PACKET_MSG)) {
    const bool view =
        type == ChatType::RALLY || type == ChatType::REPORT || type == ChatType::RESOURCE_NEED;
    rightIconType.Select(view ? "view" : "none");
  } else {
    rightIconType.Select("translate");
  }

  hasTranslation_ = translateData && translateData->translated;
  const bool shown = hasTranslation_ && translateData->translateShowed;
  translated.Select(shown);
  // Kept apart from the label's text, so that TranslateTap can tell whether the message has words
  // at all, whichever text is showing.
  displayText_ = DisplayText(*chatData);
  // A translation is the service's text about a player's words: it is shown as plain words too.
  std::string text = shown ? toolkit::EscapeMarkup(translateData->translateMsg) : displayText_;
  // A line that leads somewhere says so at its end; a tap on the words or the link follows it.
  if (rightIconType.Is("view")) text += kViewGap + Link(LocaleText(LocaleKey::Common_view));
  messageLabel.SetText(text);
  (mine ? myTimeLabel : timeLabel).SetText(GameUtils::FormatTimeInChat(chatData->time));
  // A reused row may still run the animation of another message. It stops unless this message's
  // entry says that a translation is on the way.
  if (translateAni.IsPlaying() && (!translateData || !translateData->isTranslate)) {
    translateAni.Stop();
  }

  messageLabel.onClick.Set(this, &UIMessageItem::AreaTap);
  for (UIPlayerIcon* icon : {&playerIcon, &myIcon}) {
    icon->onClick.Set(this, [this](toolkit::EventContext& event) {
      event.StopPropagation();
      IconTap();
    });
  }
  tranlateLoader.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    TranslateTap();
  });
  // The recogniser is made once for the row's life, while Init runs for each message that the row
  // shows. Making it here every time would pile up recognisers on one icon.
  if (!longPress_) {
    longPress_ = &playerIcon.Make<toolkit::LongPress>(
        playerIcon, toolkit::LongPress::Timing{.trigger = 0.2f, .once = true});
    // The handler reads chatData_ when it fires, so it acts on the message shown at that moment.
    longPress_->onAction.Set(this, &UIMessageItem::LongPressIcon);
  }
}

void UIMessageItem::SetUserInfo(int channelIdx) {
  const auto& card = chatData_->userInfo;
  // A reused row keeps no title or rank of the line before it.
  for (UIVassalIcon* icon : {&otherVassalIcon, &myVassalIcon}) icon->SetVisible(false);
  for (UIUnionPos* badge : {&unionPosIcon, &myUnionPosIcon}) badge->SetVisible(false);
  // This branch returns early, which is why titles and badges are hidden above rather than in the
  // branches below.
  if (!card || sender.Is("system")) {
    playerIcon.InitSystem();
    userName.SetText(LocaleText(LocaleKey::Common_system));
    vipGp.SetVisible(false);
    return;
  }
  const bool mine = sender.Is("me");
  (mine ? myIcon : playerIcon).InitWithUserRole(*card);
  // The sender's first title, and in the alliance their rank and post.
  ShowSenderTitle(*card, mine ? myVassalIcon : otherVassalIcon,
                  mine ? otherVassalIcon : myVassalIcon);
  // RenderRow passes 1 for the alliance's channel and 0 for the world's.
  if (channelIdx == 1) {
    auto& badge = mine ? myUnionPosIcon : unionPosIcon;
    badge.InitWithUnionPos(card->unionPos, card->unionOfficer);
    badge.SetVisible(true);
  }
  vipGp.SetText(GameUtils::FormatNumber(card->vipLevel));
  vipGp.SetVisible(card->vipLevel > 0);
  const std::string name = toolkit::EscapeMarkup(card->userName);
  // The tag would say nothing inside the alliance. A sender Bo with tag ABC reads [ABC]Bo in the
  // world and Bo in the alliance; without a tag it is Bo in both. Both parts are escaped before
  // the brackets join them.
  userName.SetText(channelIdx == 1 || card->unionTag.empty()
                       ? name
                       : Format("[{0}]{1}", toolkit::EscapeMarkup(card->unionTag), name));
}

void UIMessageItem::TranslateTap() {
  const auto view = chatView_;
  if (displayText_.empty() || !view || GetCurrentViewBase().get() != view.get()) return;
  // Once a translation is held, taps switch between the two texts and ask nobody.
  if (hasTranslation_) return view->ToggleTranslation(msgId_);
  // Started before the request, because the request can end at once when the service is busy, and
  // the redraw that follows stops the animation. Started afterwards, it could go on with no answer
  // to come.
  translateAni.Play({.times = -1});
  view->SendTranslate(msgId_, chatData_->msg);
}

// A shared place leads to the map, and a shared report to the report as its sharer sees it.
void UIMessageItem::AreaTap() {
  const ChatType type = chatData_->chatType;
  // Plain, system and emoticon lines have nowhere to lead, so a tap on them stays silent.
  if (type != ChatType::SYSTEM_MSG && type != ChatType::MESSAGE && type != ChatType::EMOTICON) {
    MusicUtils::PlayDefaultSound();
  }
  switch (type) {
    case ChatType::LOCATION:
    case ChatType::REINFORCE: {
      // The cell number must lie in 0 to MAX_POS * MAX_POS - 1. If MAX_POS were 10, cell 99 would
      // open the map and cell 100 would do nothing.
      const auto& place = chatData_->location;
      // A place off the map leads nowhere; -1 in particular would stand for the own city.
      if (!place || place->xy < 0 || place->xy >= GameUtils::MAX_POS * GameUtils::MAX_POS) return;
      // The kingdom is compared with that of the player's city, and a place elsewhere takes the
      // other map's route.
      if (place->kingdom == Data::City()->kingdom)
        return UICommon::GotoMap(place->kingdom, place->xy);
      return UICommon::GotoOtherMap(place->kingdom, place->xy, "");
    }
    case ChatType::REPORT:
      // The window needs both ids: the report's group and the uid of the player who shared it.
      if (!chatData_->report || !chatData_->userInfo) return;
      OpenFull(ViewId::ShareReportView,
               {{kShareUid, chatData_->userInfo->uid}, {kGroupId, chatData_->report->groupId}});
      return;
    case ChatType::RESOURCE_NEED: {
      // The message does not hold the need itself: it is looked up by its sender in the current
      // list. Without a sender the search uses 0.
      const int64_t uid = chatData_->userInfo ? chatData_->userInfo->uid : 0;
      const auto& needs = Data::ResourceNeeds();
      const auto need =
          std::ranges::find_if(needs, [uid](const auto& each) { return each->needUid == uid; });
      // The end test must stand first, as the second half dereferences the iterator. A need made
      // at 1000 with an expiry time of 600 opens at 1599 and counts as expired at 1600.
      if (need != needs.end() &&
          GameUtils::NowUTC() < (*need)->needTime + Config::Constants().ResourceNeedExpiredTime) {
        OpenFull(ViewId::SupplyView);
        return;
      }
      return Tips(MessageKey::Chat_resourceNeedExpired, TIPSICON::ALERT);
    }
    case ChatType::RALLY: {
      const auto& rally = chatData_->rally;
      const auto& tasks = Data::RallyTasks();
      // A rally is taken as running while its id is among the player's known tasks. A message
      // without rally data fails here too, which makes the dereference below possible.
      const bool running = rally && std::ranges::any_of(tasks, [&rally](const auto& task) {
                             return task->id == rally->rallyId;
                           });
      if (!running) return Tips(MessageKey::Chat_rallyEnd, TIPSICON::ALERT);
      OpenFull(ViewId::RallyDetailView, {{kRallyId, rally->rallyId}});
      return;
    }
    case ChatType::KINGDOM_ANNOUNCE:
      // The announcement opens for reading; without a sender's card the kingdom is passed as an
      // empty text.
      OpenWindow(ViewId::ChangeWordsView,
                 {{kType, std::string("kingdomAnnounce")},
                  {kKingdom, chatData_->userInfo ? chatData_->userInfo->userKingdom : ""},
                  {kOnlyCheck, true}});
      return;
    default:
      return;
  }
}

// A tap that ends a long press has mentioned the sender already.
void UIMessageItem::IconTap() {
  // exchange reads and clears the mark in one step, so one tap is swallowed and the next one opens
  // the popup again.
  if (std::exchange(longPressed_, false)) return;
  if (sender.Is("system") || !chatData_->userInfo) return;
  MusicUtils::PlayDefaultSound();
  auto& pop = toolkit::Create<UICheckPlayerPop>(this);
  pop.InitData(*chatData_->userInfo);
  // The popup hangs on the icon of the side that the row is using.
  Popup(pop, sender.Is("me") ? myIcon : playerIcon);
}

void UICheckPlayerPop::InitData(const proto::UserInfo& role) {
  ExtendFun::SuitTitle(blackButton);
  isSelf.Select(role.uid == Data::User()->uid);
  // An id of 0 means that the player is not on the black list. Any other id is the entry's own,
  // and it is what the removal command needs in place of the uid.
  const int64_t blackId = RoleCommon::GetBlackListIdByUid(role.uid);
  blackState.Select(blackId != 0 ? "showOut" : "showIn");
  // Name and uid are copied for the handlers, which run later, when the message behind the
  // reference may be gone.
  const std::string name = role.userName;
  const int64_t uid = role.uid;
  blackButton.onClick.Set(this, [this, name, uid, blackId] {
    HidePopup(this);
    if (blackId != 0) {
      SendCommand(CommandType::OUT_BLACK_LIST,
                  {{kUserName, name}, {kClosePop, true}, {kBlackId, blackId}});
    } else {
      SendCommand(CommandType::IN_BLACK_LIST, {{kUserName, name}, {kClosePop, true}, {kUid, uid}});
    }
  });
  checkButton.onClick.Set(this, [this, uid] {
    HidePopup(this);
    OpenFull(ViewId::RoleInfoView, {{kRoleUid, uid}});
  });
  sendMailButton.onClick.Set(this, [this, name] {
    // The popup closes before the next window opens. Mail is addressed by name, whereas the role
    // window goes by uid.
    HidePopup(this);
    OpenFull(ViewId::WriteMailView, {{kName, name}});
  });
  reportButton.onClick.Set(this, [this] { HidePopup(this); });
}

void UIMessageItem::LongPressIcon() {
  // Marked before the tests below, so that releasing a long press that mentions nobody does not
  // open the popup either.
  longPressed_ = true;
  const auto view = chatView_;
  const ChatType type = chatData_->chatType;
  // The player cannot mention themselves, and a message without a sender has nobody to mention.
  if (!view || !chatData_->userInfo || IsMine(*chatData_) || type == ChatType::SYSTEM_MSG ||
      type == ChatType::RALLY || type == ChatType::KINGDOM_ANNOUNCE) {
    return;
  }
  view->OnAt(chatData_->userInfo);
}

// The emoji.

void UIEmojiPop::InitData(Callback<void(std::string)> callback) {
  callback_ = std::move(callback);
  emojiList1.SetRenderer<UIEmojiItem>(this, [](int index, UIEmojiItem& cell) {
    // Tags count from 1 and list cells from 0, so cell 0 shows tag 1. The picture's name is the
    // tag's two characters after its first two.
    const std::string tag = EmojiUtils::Tag(index + 1);
    cell.SetIcon("ui://common/" + tag.substr(2, 2));
  });
  emojiList1.OnClickItem<UIEmojiItem>(this, [this](int index, UIEmojiItem&) {
    result = EmojiUtils::Tag(index + 1);
    if (callback_) {
      // The callback is copied and the popup hidden before the call, so the call does not depend
      // on a member of a popup that is already closed.
      auto callback = callback_;
      HidePopup(this);
      callback(result);
    }
  });
  emojiList1.SetNumItems(EmojiUtils::EMOJI_COUT);
}

// The view.

void ChatView::BeforeData() {
  // A parameter outside the two tabs is pulled in: -1 opens the world and 5 the alliance.
  const int channelIndex = std::clamp(ViewParam.Get(kChannelIndex), 0, 1);
  // The keys are positions in the lists, which may hold other messages by the next opening, so the
  // translations start afresh.
  translateMsgDict.clear();
  for (toolkit::List* list : {&UI->worldChatList, &UI->unionChatList}) {
    list->SetVirtual();
    list->SetRenderer<UIChatItem>(this, &ChatView::RenderRow);
  }
  // Selected without notice: the first fill comes from SetData, and a notice here would run
  // ChannelChange an extra time.
  UI->tab.SelectIndex(channelIndex, toolkit::Notify::No);

  const int castleLevel = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId);
  const int needed = Config::Constants().MinChatCastleLevel;
  // With 5 needed, a castle of level 4 is limited and one of level 5 is not.
  const bool limited = castleLevel < needed;
  if (limited) UI->limitTip.SetText(LocaleText(LocaleKey::Chat_CastleLevelLimitTip, needed));
  UI->isLimitByLevel.Select(limited);

  Inst<NetworkManager>().RegisterNotificationHandler<proto::ChatNotify>(
      this, MsgId::ID_CHAT_NOTIFY, [this](const proto::ChatNotify& push) {
        // A notice without a message changes neither the list nor the dots.
        if (push.chatMessage) AddMessageNotify(push.chatChannel, push.chatMessage);
      });
}

// The tab was chosen silently in BeforeData, so the work of a tab change is done here once by
// hand.
void ChatView::SetData() { ChannelChange(); }

void ChatView::Handle() {
  UI->tab.onChanged.Set(this, &ChatView::ChannelChange);
  UI->sendButton.onClick.Set(this, &ChatView::SendText);
  // The enter key sends the line, as the button does.
  UI->messageInput.onSubmit.Set(this, &ChatView::SendText);
  UI->emojiButton.onClick.Set(this, [this] {
    auto& pop = toolkit::Create<UIEmojiPop>(this);
    pop.InitData({this, &ChatView::SendEmoji});
    PopupV(pop, UI->emojiButton);
  });
  UI->RedPacketButton.onClick.Set(this, [this] {
    auto& pop = toolkit::Create<UIRedPacketPopItem>(this);
    pop.InitData(
        {this, [this](std::string tid, bool locked) {
           // A locked packet explains itself with a tip and opens no window.
           if (locked) return PlainTips(LocaleText(LocaleKey::RedPacket_notGet));
           OpenWindow(ViewId::RedPacketSendView,
                      {{kTid, tid},
                       {kChannel, UI->tab.Is("union") ? ChatChannel::UNION : ChatChannel::WORLD}});
         }});
    PopupV(pop, UI->RedPacketButton);
  });
  // Reaching the end by scrolling is what marks a channel as read, so both lists report it with
  // their own index.
  UI->worldChatList.GetScrollPane().onScrollEnd.Set(this, [this] { SeenTest(0); });
  UI->unionChatList.GetScrollPane().onScrollEnd.Set(this, [this] { SeenTest(1); });
  GetController<MyChatController>().onEchoTakenBack.Add(
      this, [this](ChatChannel) { SetChatDatas(false); });
  GetController<MyChatController>().onRedPacketOpened.Add(this, [this] { SetChatDatas(false); });
}

void ChatView::OnClose() {
  Inst<LocalCache>().HasNewRedPack = false;
  // The call is owned by the network manager and not by this view, which is closing and may be
  // gone when the call runs. The main screen is looked up at that time too.
  toolkit::Timers::CallLater({&Inst<NetworkManager>(), [] {
                                if (const auto screen = Find<MainScreen>()) screen->RefreshChat();
                              }});
}

// Both the player's id and the loaded alliance data must agree, so an alliance whose data is not
// there yet counts as none.
bool ChatView::InUnion() const { return Data::User()->unionId > 0 && Data::Union()->unionId > 0; }

toolkit::List* ChatView::SelectedList() {
  if (UI->tab.Is("world")) return &UI->worldChatList;
  if (UI->tab.Is("union")) return &UI->unionChatList;
  return nullptr;
}

void ChatView::ChannelChange() {
  const bool world = UI->tab.Is("world");
  if (const auto title = UI->n2.TitleField())
    title->SetFontSize(world ? kSelectedTabFont : kOtherTabFont);
  if (const auto title = UI->n3.TitleField())
    title->SetFontSize(world ? kOtherTabFont : kSelectedTabFont);
  LocalData::LocalUid.Set(Data::User()->uid);
  // The uid and the index are stored together, and the main screen is told after both are in
  // place.
  LocalData::ChatChannelIdx.Set(UI->tab.SelectedIndex());
  if (const auto screen = Find<MainScreen>()) screen->ChangeChannelIdx();

  auto& cache = Inst<LocalCache>();
  // Opening a tab scrolls to its end, so the channel counts as read from here on.
  if (world) {
    SetChatDatas(true);
    cache.CheckWorldChat = true;
  } else if (InUnion()) {
    SetChatDatas(true);
    cache.CheckUnionChat = true;
  } else {
    // Without an alliance there is nothing to read there, so its dot goes out. The nested run then
    // stores the world's index over the alliance's index saved above.
    cache.CheckUnionChat = true;
    UI->tab.Select("world");  // which runs this again, for the world
    OpenFull(ViewId::UnionJoinView);
  }
  RefreshRedDots();
}

void ChatView::SetSelectedIndex(int index) { UI->tab.SelectIndex(std::clamp(index, 0, 1)); }

void ChatView::SetChatDatas(bool isBottom) {
  toolkit::List* list = SelectedList();
  if (!list) return;
  auto& pane = list->GetScrollPane();
  // Read before the refill, which may move the list. A redraw for a translation or a lost echo
  // puts it back, so the reader keeps their place.
  const Vector2 position = pane.Position();
  const auto& cache = Inst<LocalCache>();
  list->SetNumItems(UI->tab.Is("world") ? cache.WorldChatDatas.size()
                                        : cache.UnionChatDatas.size());
  if (isBottom) {
    pane.ScrollToEnd(true);
  } else {
    pane.SetPosition(position);
  }
}

void ChatView::RenderRow(int index, UIChatItem& row) {
  const auto& cache = Inst<LocalCache>();
  const bool world = UI->tab.Is("world");
  const auto& chats = world ? cache.WorldChatDatas : cache.UnionChatDatas;
  // The list can ask for a row that the cache no longer holds, as after an echo was removed; such
  // a row is left as it is.
  if (index < 0 || index >= static_cast<int>(chats.size())) return;
  // Row 12 gets the key world12 or union12. Both prefixes have five letters, and SendTranslate
  // relies on that when it cuts the index off again.
  const std::string key = Format("{0}{1}", world ? "world" : "union", index);
  const auto& message = chats[index];
  // A reload puts other messages under the same keys: their rows start untranslated.
  auto found = translateMsgDict.find(key);
  if (found != translateMsgDict.end() && found->second.message != message) {
    translateMsgDict.erase(found);
    // The erased iterator is invalid, so it is set to the end for the test below.
    found = translateMsgDict.end();
  }
  // The entry's address is passed for the length of Init. Rows copy the flags they need and keep
  // the key, since the entry may be erased later.
  row.Init(key, world ? 0 : 1, message, found == translateMsgDict.end() ? nullptr : &found->second,
           *this);
}

// Puts the player's line into the cache at once, before the server answers, and scrolls to it. The
// returned echo travels with the request so that a refusal can find and remove it; it is null when
// neither tab is selected.
Ptr<proto::ChatMessage> ChatView::DefineChatMessage(proto::ChatType chatType,
                                                    const std::string& msg) {
  Ptr<proto::ChatMessage> echo;
  if (UI->tab.Is("world") || UI->tab.Is("union")) {
    echo = ChatCommon::AddTempChatMessage(
        UI->tab.Is("world") ? ChatChannel::WORLD : ChatChannel::UNION, chatType,
        {{ChatCommon::kMsg, msg}});
  }
  SetChatDatas(true);
  return echo;
}

void ChatView::SendText() {
  auto& cache = Inst<LocalCache>();
  // Tested first, so a line typed too early stays in the input field.
  if (cache.IsChatCooling)
    return PlainTips(LocaleText(LocaleKey::Chat_isChatCooling), TIPSICON::ALERT);
  std::string text = UI->messageInput.GetText();
  if (!text.empty()) {
    // Mentions stand in the input in a typed form and are turned into the form that is sent. A
    // listed user whose mention was deleted again matches nothing, so the stale entry changes no
    // text.
    for (const auto& user : AtUserList) {
      text = ReplaceAll(text, EmojiUtils::TypedMention(user->userName),
                        EmojiUtils::SentMention(user->userName));
    }
  }
  // Trimmed before the empty test, so a line of blanks is not sent, and before the repeat test, so
  // added blanks do not make a line new.
  text = std::string(Trim(text));
  if (text.empty()) return;
  const bool inUnion = UI->tab.Is("union");
  if (inUnion && !InUnion()) return PlainTips(LocaleText(LocaleKey::Common_joinUnion));

  // A repeat is refused before it is echoed, so that no line stands in the list that was never
  // sent.
  std::string& last = inUnion ? lastChatUnionText : lastChatWorldText;
  if (RepeatTestActive()) {
    if (text == last) {
      UI->messageInput.SetText("");
      AtUserList.clear();
      return PlainTips(LocaleText(LocaleKey::Chat_sameChatTip), TIPSICON::ALERT);
    }
    // Remembered for each channel apart: after "hi" in the world, "hi" still goes to the alliance,
    // but a second "hi" in the world is refused.
    last = text;
  }
  // The echo is made before the command, which carries it along.
  const auto echo = DefineChatMessage(ChatType::MESSAGE, text);
  SendCommand(CommandType::SEND_CHAT,
              {{kChannel, inUnion ? ChatChannel::UNION : ChatChannel::WORLD},
               {kChatMessage, proto::ChatMessage{.chatType = ChatType::MESSAGE, .msg = text}},
               {kChatEcho, echo}});
  UI->messageInput.SetText("");
  AtUserList.clear();
  // The pause starts after a line that was sent; the refusals above return earlier and cost no
  // waiting.
  GetController<MyChatController>().StartCooling();
}

// Emoticons pass neither the pause nor the repeat test, and they leave a half-typed line and its
// mentions alone.
void ChatView::SendEmoji(const std::string& tag) {
  const bool inUnion = UI->tab.Is("union");
  if (inUnion && !InUnion()) return PlainTips(LocaleText(LocaleKey::Common_joinUnion));
  const auto echo = DefineChatMessage(ChatType::EMOTICON, tag);
  SendCommand(CommandType::SEND_CHAT,
              {{kChannel, inUnion ? ChatChannel::UNION : ChatChannel::WORLD},
               {kChatMessage, proto::ChatMessage{.chatType = ChatType::EMOTICON, .msg = tag}},
               {kChatEcho, echo}});
}

void ChatView::OnAt(const Ptr<proto::UserInfo>& userInfo) {
  if (!userInfo) return;
  const std::string mention = EmojiUtils::TypedMention(userInfo->userName);
  const std::string& typed = UI->messageInput.GetText();
  // Holding the same icon twice in a row adds the mention once.
  if (!typed.ends_with(mention)) UI->messageInput.SetText(typed + mention);
  // Compared by uid, so one player stands in the list once even if mentioned at several places in
  // the line; SendText replaces them all in one go.
  const bool known =
      std::ranges::any_of(AtUserList, [&](const auto& user) { return user->uid == userInfo->uid; });
  if (!known) AtUserList.push_back(userInfo);
}

void ChatView::AddMessageNotify(proto::ChatChannel channel,
                                const Ptr<proto::ChatMessage>& chatData) {
  auto& cache = Inst<LocalCache>();
  const bool world = channel == ChatChannel::WORLD;
  if (world || channel == ChatChannel::UNION) {
    const char* page = world ? "world" : "union";
    auto& list = world ? UI->worldChatList : UI->unionChatList;
    // Measured before the refill, as the new row would push the end away. A reader at the end
    // follows the new line and the channel stays read. A reader further up, or on the other tab,
    // keeps their place and gets a red dot.
    const bool atBottom = UI->tab.Is(page) && list.GetScrollPane().IsAtEnd();
    (world ? cache.CheckWorldChat : cache.CheckUnionChat) = atBottom;
    // The hidden tab is left alone, since ChannelChange refills it when it is chosen.
    if (UI->tab.Is(page)) SetChatDatas(atBottom);
  }
  static_cast<void>(chatData);
  RefreshRedDots();
}

void ChatView::SeenTest(int channelIdx) {
  auto& cache = Inst<LocalCache>();
  bool& seen = channelIdx == 0 ? cache.CheckWorldChat : cache.CheckUnionChat;
  const auto& list = channelIdx == 0 ? UI->worldChatList : UI->unionChatList;
  // Scrolling can only mark a channel as read; it becomes unread again through AddMessageNotify.
  if (seen || !list.GetScrollPane().IsAtEnd()) return;
  seen = true;
  RefreshRedDots();
}

void ChatView::RefreshRedDots() {
  const auto& cache = Inst<LocalCache>();
  // n2 is the world's tab and n3 the alliance's.
  UI->n2.redDotPos.SetVisible(!cache.CheckWorldChat);
  UI->n3.redDotPos.SetVisible(!cache.CheckUnionChat);
}

void ChatView::LoadOtherUnionInfo(int64_t unionId) {
  HandleProcess<proto::LoadUnionInfoResp>(
      MsgId::ID_LOAD_UNION_INFO, proto::LoadUnionInfoReq{.unionId = unionId},
      [unionId](const proto::LoadUnionInfoResp& reply) {
        // The window opens on the reply, with the loaded data beside the id, so a request without
        // a reply opens nothing.
        OpenFull(ViewId::UnionInfoView, {{kUnionId, unionId}, {kOtherUnionInfo, reply.unionInfo}});
      });
}

void ChatView::ToggleTranslation(const std::string& msgId) {
  const auto found = translateMsgDict.find(msgId);
  if (found == translateMsgDict.end()) return;
  // The entry holds the translated text throughout, so switching needs no request; the redraw
  // picks the text by this flag.
  found->second.translateShowed = !found->second.translateShowed;
  SetChatDatas(false);
}

void ChatView::SendTranslate(const std::string& msgId, const std::string& msg) {
  const auto& cache = Inst<LocalCache>();
  const bool world = msgId.starts_with("world");
  const auto& chats = world ? cache.WorldChatDatas : cache.UnionChatDatas;
  // world12 gives 12; a key without a number gives -1, which the range test below turns away.
  const auto index = ParseInt(msgId.substr(5)).value_or(-1);
  // The entry must exist before the request, as both endings look it up and give up without it. It
  // also records its message, by which RenderRow notices that another one has taken the index. An
  // entry left by a failed try is used again.
  if (!translateMsgDict.contains(msgId)) {
    ChatTranslateMsg entry;
    if (index >= 0 && index < static_cast<int64_t>(chats.size())) entry.message = chats[index];
    translateMsgDict.emplace(msgId, entry);
  }
  // Mentions are taken out of the words first, so names are not sent for translation.
  ChatCommon::TranslateText(this, msgId, EmojiUtils::WithoutMentionRuns(msg),
                            engine::Device::SystemLanguage(),
                            {this,
                             [this](const std::string& id, const std::string& text) {
                               // The entry may have been erased while the request was out; the
                               // late answer is then dropped.
                               const auto found = translateMsgDict.find(id);
                               if (found == translateMsgDict.end()) return;
                               found->second = {.translateMsg = text,
                                                .translated = true,
                                                .isTranslate = false,
                                                .translateShowed = true,
                                                .message = found->second.message};
                               SetChatDatas(false);
                             }},
                            {this, [this, msgId, msg] {
                               const auto found = translateMsgDict.find(msgId);
                               if (found == translateMsgDict.end()) return;
                               // The entry goes back to untranslated, so the animation of a
                               // message row can stop and the next tap asks again instead of
                               // toggling.
                               found->second = {.translateMsg = msg,
                                                .translated = false,
                                                .isTranslate = false,
                                                .translateShowed = false,
                                                .message = found->second.message};
                               SetChatDatas(false);
                             }});
}

}  // namespace torvane::chat
