/*
 * Fills the head of a chat line and gives the sender's portrait two gestures. Init stores the
 * message, the portrait and the view, and taps and holds read them later, so it must run before
 * either. A hold mentions the sender through the view; a tap opens a pop about them. held_ links
 * the two, so that one touch does not do both.
 */
#include "chat/sender_header.h"

#include <utility>

#include "chat/chat_view.h"
#include "core/game_utils.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"

namespace torvane::chat {
namespace {

constexpr float kLongPressSeconds = 0.2f;

}  // namespace

void ShowSenderTitle(const proto::UserInfo& sender, UIVassalIcon& shown, UIVassalIcon& other) {
  // Hidden on each call, since a reused row may have shown its last title on the other side.
  other.SetVisible(false);
  shown.SetVisible(!sender.vassalTitleIds.empty());
  if (!sender.vassalTitleIds.empty()) shown.InitWithVassal(sender.vassalTitleIds.front(), true);
}

void UISenderHeader::Init(const Ptr<proto::ChatMessage>& chatData, UIPlayerIcon& portrait,
                          ChatView& chatView) {
  chatData_ = chatData;
  portrait_ = &portrait;
  chatView_ = &chatView;
  const auto& card = chatData->userInfo;
  const bool mine = card && card->uid == Data::User()->uid;
  timeLabel.SetText(GameUtils::FormatTimeInChat(chatData->time));
  // A reused row keeps nothing of the line before it.
  otherVassalIcon.SetVisible(false);
  myVassalIcon.SetVisible(false);
  vipGp.SetVisible(false);
  userName.SetText("");
  if (card) {
    portrait.InitWithUserRole(*card);
    userName.SetText(
        toolkit::EscapeMarkup(GameUtils::FormatTagAndName(card->unionTag, card->userName)));
    ShowSenderTitle(*card, mine ? myVassalIcon : otherVassalIcon,
                    mine ? otherVassalIcon : myVassalIcon);
    vipGp.SetText(GameUtils::FormatThousandNumber(card->vipLevel));
    vipGp.SetVisible(card->vipLevel > 0);
  }
  portrait.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    PortraitTap();
  });
  // Made once for the row. The handler reads chatData_ when it fires, so a reused row mentions its
  // present sender.
  if (!longPress_ && card) {
    longPress_ = &portrait.Make<toolkit::LongPress>(
        portrait, toolkit::LongPress::Timing{.trigger = kLongPressSeconds, .once = true});
    longPress_->onAction.Set(this, &UISenderHeader::PortraitHeld);
  }
}

// A tap that ends a long press has mentioned the sender already.
void UISenderHeader::PortraitTap() {
  // The exchange stands first, so the flag is cleared even when there is no card to show.
  if (std::exchange(held_, false) || !chatData_->userInfo || !portrait_) return;
  MusicUtils::PlayDefaultSound();
  auto& pop = toolkit::Create<UICheckPlayerPop>(this);
  pop.InitData(*chatData_->userInfo);
  Popup(pop, *portrait_);
}

void UISenderHeader::PortraitHeld() {
  // Set before the checks: holding one's own portrait mentions nobody, yet the tap that ends it
  // opens nothing.
  held_ = true;
  const auto view = chatView_;
  const auto& card = chatData_->userInfo;
  if (view && card && card->uid != Data::User()->uid) view->OnAt(card);
}

}  // namespace torvane::chat
