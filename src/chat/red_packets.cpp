/*
 * Fills the popup of packets to post, the card of a posted packet, and the windows that send one
 * and show its receivers. A pick in the popup leaves through a callback; the send window turns the
 * typed words, or else its prompt, into a SEND_CHAT command and then brings up the chat. A tap on
 * a card sends SEND_GET_RED_POINT with the message. The receivers' window takes a reply and a
 * message from its parameters, and BeforeData must work out the end time before TimeProgress can
 * count down to it.
 */
#include "chat/red_packets.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/format.h"
#include "base/text.h"
#include "chat/chat_controller.h"
#include "chat/chat_view.h"
#include "config/tables/event_games.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "proto/rank.h"
#include "rules/chat_common.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/get_thing.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::chat {
namespace {

constexpr const char* kPromptColour = "[color=#c8c8b6]";
constexpr const char* kPromptEnd = " [/color]";

// Both are needed: an id without the union's data does not count as membership here.
bool InUnion() { return Data::User()->unionId != 0 && Data::Union(); }

std::string SenderName(const proto::UserInfo& card) {
  // Escaped after the tag and name are joined, so brackets in either stay literal.
  return toolkit::EscapeMarkup(
      card.unionTag.empty() ? card.userName
                            : GameUtils::UserNameInfo("", card.unionTag, card.userName, false));
}

}  // namespace

// The packets that can be posted.

void UIRedPacketItem::InitData(const std::string& thingId) {
  tid = thingId;
  thingIcon.InitWithTid(thingId);
  // An id that the packet table lacks counts as locked, even if the player holds such a thing.
  const bool owned =
      Config::RedPacketHash().Contains(thingId) && UICommon::GetThingOwnNumber(thingId) >= 1;
  isLocked = !owned;
  isLock.Select(isLocked);
}

void UIRedPacketPopItem::InitData(Callback<void(std::string, bool)> action) {
  action_ = std::move(action);
  // Owned packets come first and each group keeps the table's order: with A, B, C in the table and
  // only B owned, the list is B, A, C. Emptied first, or a second call would append to the old
  // list.
  orderedId.clear();
  std::vector<std::string> others;
  for (const auto& row : Config::RedPacketHash()) {
    (UICommon::GetThingOwnNumber(row->Id) >= 1 ? orderedId : others).push_back(row->Id);
  }
  orderedId.insert(orderedId.end(), others.begin(), others.end());
  redPacketList.SetRenderer<UIRedPacketItem>(
      this, [this](int index, UIRedPacketItem& row) { row.InitData(orderedId[index]); });
  redPacketList.OnClickItem<UIRedPacketItem>(this, [this](int, UIRedPacketItem& row) {
    if (!action_) return;
    // Copied before the popup is hidden, so that the call below needs neither this popup nor the
    // row to exist any longer.
    const auto action = action_;
    const std::string tid = row.tid;
    const bool locked = row.isLocked;
    HidePopup(this);
    action(tid, locked);
  });
  redPacketList.SetNumItems(orderedId.size());
}

// A posted packet.

void UIRedPacketChatItem::Init(const std::string& msgId, const Ptr<proto::ChatMessage>& chatData,
                               const ChatTranslateMsg* translateData, ChatView& chatView) {
  msgId_ = msgId;
  chatData_ = chatData;
  chatView_ = &chatView;
  const auto& card = chatData->userInfo;
  // A message without a sender card counts as someone else's.
  const bool mine = card && card->uid == Data::User()->uid;
  header.Init(chatData, playerIcon, chatView);
  const std::string gid = chatData->redPacket ? chatData->redPacket->gid : "";
  redPacketIcon.InitWithTid(gid);
  titleLabel.SetText(UICommon::GetThingName(gid, true));
  msgTranslated_ = translateData && translateData->translated;
  // msgTranslated_ is true only when translateData is not null, so the test order keeps a null
  // pointer from being read here and in the text below.
  const bool shown = msgTranslated_ && translateData->translateShowed;
  translated.Select(shown);
  // Translation is not offered for the player's own words or for a packet without any.
  translateGp.SetVisible(!mine && !chatData->msg.empty());
  // The words are the sender's: a translation of them, too, stays words.
  messageLabel.SetText(shown ? toolkit::EscapeMarkup(translateData->translateMsg)
                             : toolkit::EscapeMarkup(ChatCommon::FormatMsg(*chatData, false)));
  // TranslateTap starts this animation without an end; the refill that brings the translation is
  // what ends it.
  if (translateAni.IsPlaying() && msgTranslated_) translateAni.Stop();

  opened.Select(
      chatData->redPacket &&
      ::torvane::GetController<MyChatController>().HasOpenedRedPacket(chatData->redPacket->genId));

  ShowThingInfoOnTap(redPacketIcon, gid);
  checkButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    // Keeps the tap from going on to a parent that also opens the packet, which would send the
    // command twice.
    event.StopPropagation();
    Open();
  });
  // The whole card opens the packet, its words too.
  clickArea.onClick.Set(this, &UIRedPacketChatItem::Open);
  titleLabel.onClick.Set(this, &UIRedPacketChatItem::Open);
  messageLabel.onClick.Set(this, &UIRedPacketChatItem::Open);
  tranlateLoader.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    TranslateTap();
  });
}

void UIRedPacketChatItem::Open() {
  MusicUtils::PlayDefaultSound();
  const auto view = chatView_;
  // The channel is that of the tab on show when the card is tapped. With the view gone it falls
  // back to the world.
  const bool alliance = view && view->UI->tab.Is("union");
  SendCommand(CommandType::SEND_GET_RED_POINT,
              {{kChannel, alliance ? proto::ChatChannel::UNION : proto::ChatChannel::WORLD},
               {kChatData, chatData_}});
}

void UIRedPacketChatItem::TranslateTap() {
  const auto view = chatView_;
  // Does nothing while another view is the current one.
  if (!view || GetCurrentViewBase().get() != view.get()) return;
  if (msgTranslated_) return view->ToggleTranslation(msgId_);
  requestTranslate_ = true;
  translateAni.Play({.times = -1});
  view->SendTranslate(msgId_, chatData_->msg);
}

// Posting.

void RedPacketSendView::BeforeData() {
  tid = ViewParam.Get(kTid);
  // Any channel but WORLD selects "union". Share reads the target back from this controller and
  // not from the parameter.
  UI->type.Select(ViewParam.Get(kChannel) != proto::ChatChannel::WORLD ? "union" : "all");
  UI->redpacketDesc.SetText(toolkit::EscapeMarkup(UICommon::GetThingName(tid, true) + ": " +
                                                  UICommon::GetThingDesc(tid, true)));
  // Cleared first, so an id that the table lacks leaves no prompt.
  UI->textInput.SetPrompt("");
  if (const auto& row = Config::RedPacketHash().Find(tid)) {
    // The description is escaped before the colour goes round it, so only the colour acts as
    // markup.
    UI->textInput.SetPrompt(kPromptColour + toolkit::EscapeMarkup(row->Description) + kPromptEnd);
  }
  TextLeft();
}

void RedPacketSendView::Handle() {
  UI->textInput.onChanged.Set(this, &RedPacketSendView::TextLeft);
  UI->shareButton.onClick.Set(this, &RedPacketSendView::Share);
}

void RedPacketSendView::TextLeft() {
  // Counts UTF-16 units without the outer spaces, so an emoji outside the basic plane takes two.
  // With a limit of 50, " hi " leaves 48; the result never drops below 0.
  const int left =
      std::max(0, UI->textInput.MaxLength() - Utf16Length(Trim(UI->textInput.GetText())));
  UI->textLeftLabel.SetText(GameUtils::FormatThousandNumber(left));
}

void RedPacketSendView::Share() {
  // Returns before anything is sent, and the window stays open with the typed words.
  if (UI->type.Is("union") && !InUnion()) {
    return PlainTips(LocaleText(LocaleKey::Common_joinUnion), TIPSICON::NORMAL);
  }
  const auto channel = UI->type.Is("all") ? proto::ChatChannel::WORLD : proto::ChatChannel::UNION;
  std::string text = Trim(UI->textInput.GetText());
  // Typing nothing, or only spaces, sends the prompt's words.
  if (text.empty()) text = toolkit::StripMarkup(UI->textInput.Prompt());
  // Applied to typed words as well, so the prompt's colour marks are not sent in either case.
  text = ReplaceAll(ReplaceAll(text, kPromptEnd, ""), kPromptColour, "");
  SendCommand(CommandType::SEND_CHAT,
              {{kChannel, channel},
               {kChatMessage,
                proto::ChatMessage{.chatType = proto::ChatType::RED_PACKET,
                                   .msg = text,
                                   .redPacket = MakePtr(proto::RedPacketMessage{.gid = tid})}}});
  // The order of the chat's tabs: 0 for the world, 1 for the alliance.
  const int index = channel == proto::ChatChannel::WORLD ? 0 : 1;
  if (const auto view = GetOpenedView<ChatView>()) {
    view->SetSelectedIndex(index);
  } else {
    OpenFull(ViewId::ChatView, {{kChannelIndex, index}});
  }
  CloseMySelf();
}

// Opening.

int RedPacketGetView::BestIndex(const proto::GetRedPacketResp& reply, int claimPlayerNum) {
  // While shares are left, a later opener could still get more. Points 5, 9, 9 with claimPlayerNum
  // 3 give index 1, since only a strictly larger value replaces the best; with claimPlayerNum 4
  // they give -1.
  if (static_cast<int>(reply.users.size()) != claimPlayerNum) return -1;
  int best = -1;
  for (int i = 0; i < static_cast<int>(reply.users.size()); ++i) {
    if (best < 0 || reply.users[i]->point > reply.users[best]->point) best = i;
  }
  return best;
}

void RedPacketGetView::BeforeData() {
  resp = ViewParam.Get(kRedPacketResp);
  chatData = ViewParam.Get(kChatData);
  // On this return isCountDown keeps its false, so TimeProgress does nothing.
  if (!resp || !chatData || !chatData->redPacket) return;
  const std::string gid = chatData->redPacket->gid;
  UI->thingIcon.InitWithTid(gid);
  ShowThingInfoOnTap(UI->thingIcon, gid);
  const auto& packet = Config::RedPacketHash()[gid];
  const int count = static_cast<int>(resp->users.size());
  const bool allGot = count == packet->ClaimPlayerNum;
  const int best = BestIndex(*resp, packet->ClaimPlayerNum);
  UI->finishLabel.SetVisible(allGot);
  // The renderer captures copies, because it can run after this method has returned.
  const auto users = resp->users;
  const std::string reward = packet->ThingId;
  UI->rankList.SetRenderer<UITipItem>(this, [users, reward, best](int index, UITipItem& row) {
    row.name.SetText(toolkit::EscapeMarkup(users[index]->name));
    row.awardValueTxt.SetText("x" + std::to_string(users[index]->point));
    row.thingIcon.InitWithTid(reward);
    ShowThingInfoOnTap(row.thingIcon, reward);
    row.isBest.Select(index == best);
  });
  UI->rankList.SetNumItems(count);
  UI->redpacketName.SetText(Config::GoodsHash()[gid]->Name);
  if (chatData->userInfo) {
    // Added to the words that the label already has, so a second run on the same window would
    // repeat the name.
    UI->redpacketDesc.SetText(UI->redpacketDesc.GetText() + " " + SenderName(*chatData->userInfo));
  }
  UI->getCount.SetText(UI->getCount.GetText() +
                       Format(" [b]({0})[/b]", UIUitls::OfLimit(count, packet->ClaimPlayerNum)));
  // Widened before the addition: 2147480000 plus a life of 86400 is 2147566400, which is past the
  // 32-bit limit of 2147483647.
  endTime = int64_t{chatData->time} + packet->ExpiredTime;
  isCountDown = GameUtils::NowUTC() < endTime;
  UI->timeout.Select(!isCountDown);
  if (resp->number >= 1) {
    const int32_t number = resp->number;
    // Put off, so that the icon's place on the screen is read then and not while the window is
    // still being filled.
    toolkit::Timers::CallLater(
        {this, [this, reward, number] {
           PlainTips(
               LocaleText(LocaleKey::RedPacket_get, UICommon::GetThingName(reward, true), number),
               TIPSICON::REWARD);
           auto& icon = UI->thingIcon;
           GetThing::Inst().GetReward(reward, icon.LocalToGlobal(icon.Size() / 2.f), icon.Width(),
                                      icon.Height());
         }});
  }
}

void RedPacketGetView::TimeProgress() {
  if (!isCountDown) return;
  const int64_t left = endTime - GameUtils::NowUTC();
  // At exactly the end time the text still shows zero left; the first call after it switches the
  // page and ends the counting.
  if (left < 0) {
    isCountDown = false;
    UI->timeout.Select("true");
    return;
  }
  // Held to the 32-bit maximum before the cast, which could otherwise turn a very long time into a
  // negative one.
  UI->timeCountDownTxt.SetText(GameUtils::FormatLeftTime(
      static_cast<int>(std::min<int64_t>(left, std::numeric_limits<int32_t>::max()))));
}

}  // namespace torvane::chat
