#include "ui/widgets/main_chat.h"

#include <algorithm>
#include <regex>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/quests.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "net/network_manager.h"
#include "rules/chat_common.h"
#include "toolkit/text/markup.h"
#include "ui/param_keys.h"
#include "ui/rename.h"
#include "ui/ui_manager.h"
#include "ui/views.h"

namespace torvane {
namespace {

using proto::ChatChannel;

constexpr int kFontSize = 18;
constexpr int kNameRoom = 164;
// What the cut-outs put where they cut a text.
constexpr std::string_view kCutMark = "...";

bool HasUnion() { return Data::User()->unionId > 0 && Data::Union()->unionId > 0; }

std::string PrefixOf(int index) { return index == 1 ? "union" : "world"; }

// The runs with which a mention and a red packet colour the client's own texts; the strip shows
// them plain.
std::string WithoutColourRuns(std::string text) {
  text = ReplaceAll(text, "[color=#005FFF]@", "@");
  text = ReplaceAll(text, "[color=#c8c8b6]", "");
  text = ReplaceAll(text, " [/color]", " ");
  text = ReplaceAll(text, "[color=#A500CE]", "");
  return ReplaceAll(text, "[/color]", "");
}

// A mention is the one run that a player's words carry which the client wrote itself, around a
// name without brackets (chat/emoji_utils.h); the strip shows it plain, and all else as written.
std::string WithoutMentionRuns(const std::string& words) {
  static const std::regex kMention(R"(\[color=#005FFF\]@([^\[\]<>]*) \[/color\])");
  return std::regex_replace(words, kMention, "@$1 ");
}

// An emoticon's text is its tag, "[:01]" to "[:46]"; each tag becomes its picture, and nothing
// else is markup.
std::string EmoticonMarkup(const std::string& text) {
  static const std::regex kTag(R"(\[:(0[1-9]|[1-3][0-9]|4[0-6])\])");
  std::string out;
  auto begin = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), kTag), end; it != end; ++it) {
    out += toolkit::EscapeMarkup(std::string(begin, text.cbegin() + it->position()));
    out += "[:" + (*it)[1].str() + "]";
    begin = text.cbegin() + it->position() + it->length();
  }
  return out + toolkit::EscapeMarkup(std::string(begin, text.cend()));
}

}  // namespace

// Players' words are escaped after their mentions are made plain, so that nobody can write a tag, a
// link or a picture other than an emoji, and a tag that a player typed shows as typed; the
// client's own links stay.
std::string UIMainChatCom::DisplayText(const proto::ChatMessage& message) {
  using Type = proto::ChatType;
  switch (message.chatType) {
    case Type::MESSAGE:  // a tag that the player typed shows as typed, as in the chat itself
      return toolkit::EscapeMarkup(WithoutMentionRuns(message.msg));
    case Type::EMOTICON:
      return EmoticonMarkup(message.msg);
    case Type::RED_PACKET:  // the sender's words, with the prompt's colour gone
      return toolkit::EscapeMarkup(ChatCommon::FormatMsg(message, true));
    default:
      return WithoutColourRuns(ChatCommon::FormatMsg(message, true));
  }
}

void UIMainChatCom::Init() {
  tempChatDataList.clear();
  SetServerTime();
  _resetChannelIdx = -1;
  const int64_t uid = Data::User()->uid;
  const int stored = LocalData::LocalUid.Get() == uid ? LocalData::ChatChannelIdx.Get() : 0;
  channelControl.SelectIndex(std::clamp(stored, 0, 1), toolkit::Notify::No);
  OnChannelChange(false);
  channelControl.onChanged.Set(this, [this] { OnChannelChange(true); });
  // Back on the screen, the unseen lines of another channel are pointed out again.
  onAddedToStage.Add(this, &UIMainChatCom::CheckMsgRedGot);
  chatBg.onClick.Set(this, [this](toolkit::EventContext& event) {
    if (!UICommon::MultiTouchCheck(event)) ChatTap();
  });
  redPackTip.onClick.Set(this, [this](toolkit::EventContext& event) {
    if (!UICommon::MultiTouchCheck(event)) ChatTap();
  });
}

void UIMainChatCom::SetServerTime() { severTimeLabel.SetText(GameUtils::ServerTimeUTC()); }

void UIMainChatCom::OnChannelChange(bool byPlayer) {
  auto& cache = Inst<LocalCache>();
  if (SelectedIndex() == 0) cache.CheckWorldChat = true;
  if (SelectedIndex() == 1) cache.CheckUnionChat = true;
  SetChatContent(byPlayer ? SelectedIndex() : -1, false);
  LocalData::LocalUid.Set(Data::User()->uid);
  LocalData::ChatChannelIdx.Set(SelectedIndex());
  RefreshRedPacketTip();
}

void UIMainChatCom::ChangeChannelIdx() {
  const int stored = std::clamp(LocalData::ChatChannelIdx.Get(), 0, 1);
  if (stored == SelectedIndex()) return;
  channelControl.SelectIndex(stored, toolkit::Notify::No);
  OnChannelChange(false);
}

void UIMainChatCom::ResetTempChats(int tabIndex, int chatsCount) {
  tempChatDataList.clear();
  auto& cache = Inst<LocalCache>();
  if (tabIndex == 0 || tabIndex == 1) {
    const auto& chats = tabIndex == 1 ? cache.UnionChatDatas : cache.WorldChatDatas;
    const auto prefix = PrefixOf(tabIndex);
    for (int p = static_cast<int>(chats.size()) - 1;
         p >= 0 && static_cast<int>(tempChatDataList.size()) < chatsCount; --p) {
      if (cache.MsgSendFlag(prefix + std::to_string(p))) tempChatDataList.push_back(chats[p]);
    }
  }
  RefreshRedPacketTip();
}

void UIMainChatCom::SetChatContent(int tabChangeIdx, bool notifyChat) {
  if (chatList.NumItems() < 2) chatList.SetNumItems(2);
  for (int index = 0; index < 2; ++index) {
    if (tabChangeIdx < 0 || tabChangeIdx == index) LayOut(index, notifyChat);
  }
  if (SelectedIndex() >= 0 && SelectedIndex() < chatList.NumChildren()) {
    chatList.ScrollToView(SelectedIndex());
  }
  CheckMsgRedGot();
}

void UIMainChatCom::LayOut(int pageIndex, bool notifyChat) {
  auto& page = chatList.RowAt<UIChatComPage>(pageIndex);
  // A page is as large as the strip's window onto them.
  chatList.EnsureBoundsCorrect();
  page.SetSize(chatList.Size());
  page.Data().Set(kPage, pageIndex == 1 ? "union" : "world");
  const bool withoutUnion = pageIndex == 1 && !HasUnion();
  page.n1.SetVisible(withoutUnion);
  page.n0.SetVisible(!withoutUnion);
  if (withoutUnion) {
    if (_currentTempDataIdx == 1) tempChatDataList.clear();
    page.n0.RemoveChildrenToPool();
    return;
  }
  if (!notifyChat) {
    _currentTempDataIdx = pageIndex;
    ResetTempChats(pageIndex, kShownLines);
  }
  std::ranges::stable_sort(tempChatDataList, {}, [](const auto& message) { return message->time; });
  const int count = static_cast<int>(tempChatDataList.size());
  while (page.n0.NumChildren() > count) page.n0.RemoveChildToPool(page.n0.GetChildAt(0));
  while (page.n0.NumChildren() < count) page.n0.AddRow<UIChatComSubItem>();
  page.EnsureBoundsCorrect();
  for (int i = 0; i < count; ++i) {
    auto& line = page.n0.RowAt<UIChatComSubItem>(i);
    line.nameLabel.SetText(SenderText(*tempChatDataList[i], pageIndex));
    line.EnsureBoundsCorrect();
    // What the sender leaves, in either direction; the gap after the sender takes the two pixels
    // that the cut line may be longer.
    const float room = page.n0.Width() - line.nameLabel.Width() - 2;
    line.msgLabel.SetText(LineText(*tempChatDataList[i], room, line.msgLabel.GetFont()));
  }
  if (page.n0.NumChildren() > kShownLines) StartTrim(page);
}

void UIMainChatCom::StartTrim(UIChatComPage& page) {
  // A trim under way ends at once, so that the lines never pile up.
  if (_scrollTween) {
    if (_scrollTween->IsPlaying()) _scrollTween->Complete();
    if (_scrollTween) _scrollTween->Kill();
  }
  page.n0.GetScrollPane().ScrollToEnd(true);
  _tweenNumber = 0;
  _scrollTween =
      &engine::TweenTo(0.f, 0.5f, 0.5f, {this, [this](float value) { _tweenNumber = value; }})
           .SetAutoKill(false)
           .OnComplete({this, [this, page = Ref<UIChatComPage>(&page)] {
                          while (page && page->n0.NumChildren() > kShownLines) {
                            page->n0.RemoveChildToPool(page->n0.GetChildAt(0));
                          }
                          while (static_cast<int>(tempChatDataList.size()) > kShownLines) {
                            tempChatDataList.erase(tempChatDataList.begin());
                          }
                        }});
}

std::string UIMainChatCom::SenderText(const proto::ChatMessage& message, int pageIndex) {
  if (ChatCommon::IsUnionEvent(message.chatType)) return "";
  if (ChatCommon::IsSystemSend(message.chatType)) return LocaleText(LocaleKey::Common_system) + ":";
  if (!message.userInfo) return "";
  const auto& card = *message.userInfo;
  const std::string name = pageIndex == 0 && !card.unionTag.empty()
                               ? GameUtils::UserNameInfo("", card.unionTag, card.userName)
                               : card.userName;
  // A cut name ends in dots, as the message beside it does, so that it never reads as another
  // player's whole name; a blank before the dots goes, and the colon still follows.
  std::string cut = GameUtils::CutoutTitleLength(name, kFontSize, kNameRoom, true);
  if (cut != name && cut.ends_with(kCutMark)) {
    cut = TrimEnd(std::string_view(cut).substr(0, cut.size() - kCutMark.size())) +
          std::string(kCutMark);
  }
  const std::string escaped = toolkit::EscapeMarkup(cut);
  // The colon is the strip's, and stands after the whole name where the screen reads on: the line
  // takes the screen's direction, never that of the name's own letters or of an override in it.
  if (Inst<LocaleManager>().IsZhongdong()) return "\u200F\u2068" + escaped + "\u2069:";
  // Latin letters alone, and the joiners that escape brackets, already read left to right.
  const bool plain = std::ranges::all_of(ReplaceAll(escaped, "\u2060", ""),
                                         [](char c) { return (c & 0x80) == 0; });
  return (plain ? "" : "\u200E") + escaped + ":";
}

std::string UIMainChatCom::LineText(const proto::ChatMessage& message, float room,
                                    const toolkit::Font& font) {
  const std::string text = DisplayText(message);
  if (message.chatType == proto::ChatType::EMOTICON || text.empty()) return text;

  const int pixels = std::max(0, static_cast<int>(room));
  std::vector<std::string> parts;
  const auto pieces = Split(text, "<a>");
  if (pieces.size() >= 2) {
    parts.push_back(pieces[0]);
    for (auto& piece : Split(pieces[1], "</a>")) parts.push_back(piece);
  } else {
    parts.push_back(text);
  }
  toolkit::Font measured = font;
  measured.size = kFontSize;
  auto kept = GameUtils::CutoutStringList(parts, measured, pixels, true);
  if (kept.size() == 3) kept[1] = "<a>" + kept[1] + "</a>";
  std::string joined;
  for (const auto& part : kept) joined += part;
  // An emoji is cut whole or not at all: a player's own "[" is escaped, so "[:" opens a picture.
  if (const size_t open = joined.rfind("[:");
      open != joined.npos && joined.find(']', open) == joined.npos) {
    joined.resize(open);
  }
  if (!joined.empty() && joined.size() < text.size()) return joined + "...";
  return text;
}

void UIMainChatCom::CheckMsgRedGot() {
  if (newMsgTrans.IsPlaying()) newMsgTrans.Stop();
  worldIcon.SetScale(1);
  unionIcon.SetScale(1);
  const auto& cache = Inst<LocalCache>();
  if (!cache.CheckWorldChat) {
    newMsgTrans.SetTarget("iconScaleMark", worldIcon);
    newMsgTrans.Play();
  } else if (!cache.CheckUnionChat) {
    newMsgTrans.SetTarget("iconScaleMark", unionIcon);
    newMsgTrans.Play();
  }
  RefreshRedPacketTip();
}

void UIMainChatCom::RefreshRedPacketTip() {
  const bool shown = Inst<LocalCache>().HasNewRedPack;
  redPackTip.SetVisible(shown);
  // The first time it shows, it starts to ask for attention, and goes on while it is there.
  if (shown && !initRedPackTip) {
    initRedPackTip = true;
    redPackTrans.Play({.times = engine::kEndless});
  }
}

void UIMainChatCom::ResetChatData(ChatChannel channel) {
  _resetChannelIdx = static_cast<int>(channel);
  Inst<LocalCache>().ClearChats(channel);
  Inst<NetworkManager>().HandleProcessAnyCode<proto::GetChatMsgResp>(
      this, MsgId::ID_GET_CHAT, proto::GetChatMsgReq{.chatChannel = channel},
      [this](const proto::GetChatMsgResp& reply) {
        // Any answer ends the refill, or the channel would stay silent for good.
        _resetChannelIdx = -1;
        if (reply.code != RetCode::SUCCESS) return;
        if (const auto& data = reply.chatChannelData) {
          Inst<LocalCache>().InitChannelChats(data->chatChannel, data->chatMessage);
        }
        OnChannelChange(false);
      });
}

void UIMainChatCom::AddMessageNotify(ChatChannel channel, Ptr<proto::ChatMessage> chatData) {
  auto& cache = Inst<LocalCache>();
  const int index = static_cast<int>(channel);
  if (channel == ChatChannel::UNION) cache.CheckUnionChat = SelectedIndex() == 1;
  if (channel == ChatChannel::WORLD) cache.CheckWorldChat = SelectedIndex() == 0;
  if (index == _resetChannelIdx) return CheckMsgRedGot();

  const bool fromOther = ChatCommon::IsSystemSend(chatData->chatType) || !chatData->userInfo ||
                         chatData->userInfo->uid != Data::User()->uid;
  if (fromOther) {
    cache.AddChat(channel, chatData);
  } else {
    cache.ChangeLastChat(channel, chatData);
  }
  if (index == SelectedIndex()) {
    if (_currentTempDataIdx == SelectedIndex()) {
      tempChatDataList.push_back(chatData);
    } else {
      ResetTempChats(SelectedIndex(), kShownLines + 1);
      _currentTempDataIdx = SelectedIndex();
    }
    SetChatContent(SelectedIndex(), true);
  } else {
    CheckMsgRedGot();
  }
  RefreshRedPacketTip();
}

void UIMainChatCom::ChatTap() {
  const auto& renameId = Config::TaskIds().RenameId;
  const bool renamed =
      std::ranges::any_of(Data::Tasks(), [&](const auto& task) { return task->tid == renameId; });
  if (!renamed) return UICommon::ShowRenameView(true);
  if (SelectedIndex() == 1 && !HasUnion())
    return static_cast<void>(OpenFull(ViewId::UnionJoinView));
  OpenFull(ViewId::ChatView, {{kChannelIndex, SelectedIndex()}});
}

}  // namespace torvane
