/*
 * Draws a private mail conversation and sends the player's answers to it. InitData fills a list of
 * lines sorted by time, and the list widget asks for rows as they are needed, each bound to one
 * shared line record. Translation state lives in that record and not in the row, so it survives a
 * row being redrawn for another line. Rows call back into the conversation for mentions and
 * redraws, while answers go out as commands and come back through the refresh methods. InitData
 * has to run first, as it sets the mail id that replies carry.
 */
#include "mail/mail_content.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "base/text.h"
#include "chat/chat_view.h"
#include "chat/emoji_utils.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "mail/param_keys.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::mail {
namespace {

constexpr float kLongPressSeconds = 0.2f;
// Counted in UTF-16 units after markup is stripped: 36 units still fit the one-line layout and 37
// switch to the other. A character outside the basic plane counts as two.
constexpr int kOneLineLetters = 36;

bool IsMine(const proto::PersonMail& mail) { return mail.fromUid == Data::User()->uid; }

}  // namespace

// A line.

std::string UIMailContentMine::GetName(const proto::PersonMail& mail) {
  // Tag and name are escaped separately, before the brackets are added. Tag ABC and name Bob give
  // [ABC]Bob, and an empty tag gives plain Bob.
  const std::string name = toolkit::EscapeMarkup(mail.fromName);
  return mail.fromTag.empty() ? name
                              : Format("[{0}]{1}", toolkit::EscapeMarkup(mail.fromTag), name);
}

void UIMailContentMine::InitData(const Ptr<TranslateMail>& mail, UIMailContent& owner) {
  // Kept because the translate and long-press handlers read the current line from here when they
  // fire, so a reused row acts on its latest line.
  traMail = mail;
  mailContentSubview = &owner;
  const auto& line = *mail->mail;
  // Both conditions matter: after the player asks for a translation, the original words stay until
  // the text has arrived.
  const bool translated = mail->showTranslation && !mail->translation.empty();
  // The words are the sender's, and a translation is the service's words about them: only a
  // mention and the emoji keep a meaning.
  const std::string text =
      translated ? toolkit::EscapeMarkup(mail->translation) : EmojiUtils::PlayerText(line.content);
  if (mail->translating) {
    // The check keeps a redraw during the wait from restarting the animation.
    if (!turn.IsPlaying()) turn.Play({.times = -1});
  } else {
    if (turn.IsPlaying()) turn.Stop();
    translateState.Select(mail->showTranslation);
  }
  const bool mine = IsMine(line);
  sideState.Select(mine ? "me" : "other");
  // A long line puts the translate button under the words instead of beside them.
  lineState.Select(Utf16Length(toolkit::StripMarkup(text)) > kOneLineLetters ? "more" : "one");
  // The unused side is cleared too, because a reused row may still hold the words of its previous
  // line.
  myContentTxt.SetText(mine ? text : "");
  otherContentTxt.SetText(mine ? "" : text);
  otherNameTxt.SetText(mine ? "" : GetName(line));
  myNew.SetVisible(line.unRead);
  otherNew.SetVisible(line.unRead);
  const std::string past = GameUtils::FormatPastTime(line.time);
  myTimeTxt.SetText(past);
  otherTimeTxt.SetText(past);
  playerIcon.InitWithLeader(line.fromFace, line.fromLockedFigure, line.fromProfileFrame);

  // Copied by value, since the handler outlives the local reference to the line.
  const int64_t uid = line.fromUid;
  playerIcon.onClick.Set(this, [this, uid](toolkit::EventContext& event) {
    event.StopPropagation();
    // LongPressed sets this flag, so the click that ends a long press is used up here once and
    // does not open the sender's profile.
    if (isLongPress) {
      isLongPress = false;
      return;
    }
    OpenFull(ViewId::RoleInfoView, {{kRoleUid, uid}});
  });
  translateButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    Toggle();
  });
  // InitData runs again for each line the row shows, so the gesture is created only the first
  // time.
  if (!longPress_) {
    longPress_ = &playerIcon.Make<toolkit::LongPress>(
        playerIcon, toolkit::LongPress::Timing{.trigger = kLongPressSeconds, .once = true});
    longPress_->onAction.Set(this, &UIMailContentMine::LongPressed);
  }
}

void UIMailContentMine::Toggle() {
  const auto owner = mailContentSubview;
  if (!traMail || !owner) return;
  traMail->showTranslation = !traMail->showTranslation;
  // Switching off, or on with a translation already held, needs only a redraw. Otherwise the
  // service is asked, and the answer arrives through CheckTranslation.
  if (!traMail->showTranslation || !traMail->translation.empty())
    return owner->RefreshTranslation();
  SendCommand(CommandType::TRANSLATE, {{kTranslateMail, traMail}});
}

void UIMailContentMine::LongPressed() {
  const auto owner = mailContentSubview;
  if (!owner || !traMail || !traMail->mail) return;
  // Set for the player's own lines as well, so that a long press there adds no mention and opens
  // no profile either.
  isLongPress = true;
  if (!IsMine(*traMail->mail)) owner->OnAt(traMail->mail);
}

// The conversation.

std::string UIMailContent::JointStr(std::string_view tag, std::string_view name) {
  if (tag.empty() && name.empty()) return LocaleText(LocaleKey::Mail_union);
  return GameUtils::FormatTagAndName(toolkit::EscapeMarkup(tag), toolkit::EscapeMarkup(name));
}

void UIMailContent::InitData(const proto::GetMailContentResp& reply, int64_t groupId) {
  mailId = groupId;
  mailList.clear();
  for (const auto& line : reply.personMail) {
    // Null lines are dropped here, which lets the sort and the rows below dereference the mail
    // unchecked.
    if (line) mailList.push_back(MakePtr(TranslateMail{.mail = line}));
  }
  // Oldest first, and lines with equal times keep the reply's order. The newest is therefore last,
  // where the list scrolls to.
  std::ranges::stable_sort(mailList, {}, [](const auto& t) { return t->mail->time; });
  contentList.SetVirtual();
  contentList.SetScrollItemToViewOnClick(false);
  contentList.SetRenderer<UIMailContentMine>(this, [this](int index, UIMailContentMine& row) {
    if (index < static_cast<int>(mailList.size())) row.InitData(mailList[index], *this);
  });
  contentList.SetNumItems(mailList.size());
  if (!mailList.empty()) contentList.ScrollToView(static_cast<int>(mailList.size()) - 1, true);
  sendButton.onClick.Set(this, &UIMailContent::Send);
  emojiButton.onClick.Set(this, [this] {
    auto& pop = toolkit::Create<chat::UIEmojiPop>(this);
    pop.InitData({this, &UIMailContent::SendEmoji});
    PopupV(pop, emojiButton);
  });

  // A reply without a line shows an empty conversation that takes no answer.
  if (mailList.empty()) {
    unReplyControl.Select("true");
    return onFromName.Emit(LocaleKey::Mail_union, "");
  }
  // The oldest line sets the title: the recipient if the player wrote it, otherwise the sender. It
  // alone also decides whether answers are allowed.
  const auto& first = *mailList.front()->mail;
  if (IsMine(first)) {
    onFromName.Emit(LocaleKey::PersonalMail_sendTo, JointStr(first.toTag, first.toName));
  } else {
    onFromName.Emit(LocaleKey::PersonalMail_sendFrom, JointStr(first.fromTag, first.fromName));
  }
  unReplyControl.Select(first.unReply);
}

void UIMailContent::Append(const Ptr<proto::PersonMail>& mail) {
  if (!mail) return;
  // Added at the end without sorting again, so the order holds only if the new line is the latest.
  mailList.push_back(MakePtr(TranslateMail{.mail = mail}));
  contentList.SetNumItems(mailList.size());
  contentList.ScrollToView(static_cast<int>(mailList.size()) - 1, true);
}

void UIMailContent::RefreshPersonMailList(const Ptr<proto::PersonMail>& mail) {
  Append(mail);
  // The exchange clears the flag as it reads it, so one typed reply empties the input field once.
  if (std::exchange(sentTyped_, false)) inputField.SetText("");
}

void UIMailContent::RefreshPersonMailListAfterGetMail(const Ptr<proto::PersonMail>& mail) {
  Append(mail);
}

void UIMailContent::CheckTranslation(const std::string& id, const std::string& text) {
  // An id that is not a number, or that matches no line, changes nothing and leads only to a
  // redraw.
  if (const auto number = ParseLong(id)) {
    const auto found = std::ranges::find_if(
        mailList, [&](const auto& t) { return t->mail && t->mail->id == *number; });
    if (found != mailList.end()) {
      (*found)->translating = false;
      (*found)->translation = text;
    }
  }
  RefreshTranslation();
}

void UIMailContent::RefreshTranslation() {
  auto& pane = contentList.GetScrollPane();
  // Saved and restored around the redraw so that the player keeps their place in the conversation.
  const auto position = pane.Position();
  contentList.SetNumItems(mailList.size());
  pane.SetPosition(position);
}

void UIMailContent::OnAt(const Ptr<proto::PersonMail>& mail) {
  const std::string mention = EmojiUtils::TypedMention(mail->fromName);
  const std::string& typed = inputField.GetText();
  if (!typed.ends_with(mention)) inputField.SetText(typed + mention);
  // Compares pointers, not names, so two lines from one sender make two entries.
  if (std::ranges::find(AtUserList, mail) == AtUserList.end()) AtUserList.push_back(mail);
}

void UIMailContent::Send() {
  std::string text = inputField.GetText();
  if (IsBlank(text)) return;
  // Mentions are swapped for their sent form before the length check, so the limit applies to what
  // really goes out. A mention the player has deleted is simply not found.
  for (const auto& user : AtUserList) {
    text = ReplaceAll(text, EmojiUtils::TypedMention(user->fromName),
                      EmojiUtils::SentMention(user->fromName));
  }
  // size() counts bytes, not letters. A text exactly at the limit passes, and a longer one stays
  // in the field for editing.
  if (static_cast<int>(text.size()) > Config::Constants().MaxMailContentLength) {
    return Tips(MessageKey::Mail_contentLength, TIPSICON::ALERT);
  }
  // Set before the command, so the flag is ready even if the answer is handled during the call.
  sentTyped_ = true;
  SendCommand(CommandType::REPLY_MAIL, {{kMailId, mailId}, {kContent, text}});
}

// The typed words stay until a reply with words goes out.
void UIMailContent::SendEmoji(std::string tag) {
  sentTyped_ = false;
  SendCommand(CommandType::REPLY_MAIL, {{kMailId, mailId}, {kContent, tag}});
}

}  // namespace torvane::mail
