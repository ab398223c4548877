/*
 * Shows an alliance's message board: loads the messages, sorts them oldest first, and lets the
 * player write, strike out and translate them. The view's communicationList is what the virtual
 * list draws from, and rows report presses by message id instead of by position. A change alters
 * the entry first and then redraws, either jumping to the end or keeping the scroll position.
 * Writing and deleting leave as commands, and their results come back through the view's
 * callbacks.
 */
#include "union/diplomacy_view.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "chat/chat_translate.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/unions.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/building_common.h"
#include "rules/union_common.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/text/markup.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "union/param_keys.h"

namespace torvane::union_ {

// Fills a row for a message that is not struck out; the entry's diplomacy must not be null. The
// handlers copy ids and do not hold the entry, because a reload empties and refills the list
// behind them.
void UIDiplomacyItem::InitWithDiplomacy(Communication& communication, bool ownBoard,
                                        UnionDiplomacyView& view) {
  const auto& diplomacy = *communication.diplomacy;
  player.InitWithUserRole(diplomacy);
  // Names and messages are typed by players, so they are escaped; otherwise markup inside them
  // would be interpreted by the label.
  userNameLabel.SetText(
      toolkit::EscapeMarkup(GameUtils::UserNameInfo("", diplomacy.unionTag, diplomacy.userName)));
  timeLabel.SetText(GameUtils::FormatPastTime(diplomacy.time));
  // While a translation is wanted but has not arrived, its text is empty and the original stays on
  // show.
  const bool translated = communication.showTranslation && !communication.translation.empty();
  messageLabel.SetText(
      toolkit::EscapeMarkup(translated ? communication.translation : diplomacy.message));
  // Rows are reused, so one that was spinning for another message must be stopped and turned
  // upright. While waiting, the animation is started if it is not yet playing, so a redraw does
  // not restart it.
  if (!communication.translating) {
    translationState.Select(communication.showTranslation ? "true" : "false");
    if (turn.IsPlaying()) turn.Stop(false);
    translateButton.SetRotation(0);
  } else if (!turn.IsPlaying()) {
    turn.Play({.times = -1});
  }
  player.onClick.Set(this, [uid = diplomacy.uid](toolkit::EventContext& event) {
    // Keeps a press on the portrait from also counting as a press on what encloses it.
    event.StopPropagation();
    OpenFull(ViewId::RoleInfoView, {{kRoleUid, uid}});
  });
  // Deleting needs both the player's own board and the privilege; on another alliance's board the
  // privilege is not even looked up.
  deleteButton.SetVisible(ownBoard && UnionCommon::CheckPrivilege(
                                          Config::UnionPrivilegeIds().DeleteDiplomacyMessagesId));
  deleteButton.onClick.Set(this, [id = diplomacy.id] {
    SendCommand(CommandType::DELETE_UNION_DIPLOMACY, {{kDiplomacyId, id}});
  });
  // The row is the board's own, and goes with it.
  translateButton.onClick.Set(this, [&view, id = diplomacy.id] { view.ToggleTranslation(id); });
}

// The board.

void UnionDiplomacyView::BeforeData() {
  _unionId = ViewParam.Get(kUnionId);
  // An id of 0 stands for the player's own alliance.
  if (_unionId == 0) _unionId = Data::User()->unionId;
  auto& list = UI->diplomacyList;
  list.SetVirtual();
  list.SetScrollItemToViewOnClick(false);
  list.SetRenderer<UIDiplomacyItem>(this, [this](int index, UIDiplomacyItem& row) {
    Communication& communication = communicationList.at(index);
    // A struck-out message keeps its row and its time but loses its text. Both branches select a
    // page, since the row may last have shown the other kind.
    if (communication.diplomacy->deleteFlag) {
      row.contentState.Select("delete");
      row.messageLabel.SetText("");
      row.deleteItem.SetText(LocaleText(LocaleKey::UnionDiplomacy_delete));
      row.deleteItem.label.SetText(GameUtils::FormatPastTime(communication.diplomacy->time));
      return;
    }
    row.contentState.Select("normal");
    row.InitWithDiplomacy(communication, _unionId == Data::User()->unionId, *this);
  });
  const int most = Config::Constants().MaxUnionDiplomacyLength;
  UI->messageInput.SetMaxLength(most);
  UI->textLeftLabel.SetText(LocaleText(LocaleKey::Common_leftChar, most));
  communicationList.clear();
  LoadInitUnionDiplomacies();
  const int least = Config::Constants().MinChatCastleLevel;
  // The level limit affects this state and its tip, not the reading: the messages are requested
  // above whatever the castle's level.
  const bool limited = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId) < least;
  UI->isLimitByLevel.Select(limited ? "true" : "false");
  if (limited) UI->limitTip.SetText(LocaleText(LocaleKey::Chat_CastleLevelLimitTip, least));
}

void UnionDiplomacyView::LoadInitUnionDiplomacies() {
  HandleProcess<proto::LoadUnionDiplomacyResp>(
      MsgId::ID_LOAD_UNION_DIPLOMACY, proto::LoadUnionDiplomacyReq{.unionId = _unionId},
      [this](const proto::LoadUnionDiplomacyResp& reply) {
        // Emptied again here so that a reply replaces the list instead of adding to it. Sorting by
        // time puts the newest message last, where the jump to the end lands and where
        // WriteDiplomacyCallBack appends.
        communicationList.clear();
        for (const auto& diplomacy : reply.unionDiplomacys) {
          communicationList.push_back({.diplomacy = diplomacy});
        }
        std::ranges::sort(communicationList, {},
                          [](const Communication& entry) { return entry.diplomacy->time; });
        SetUnionDiplomacy(true, true);
      });
}

void UnionDiplomacyView::Handle() {
  UI->sendButton.onClick.Set(this, [this] {
    const std::string text = UI->messageInput.GetText();
    // Trimming is for this test alone: a text of spaces is not sent, but " hi " goes out with its
    // spaces. The input is cleared in WriteDiplomacyCallBack, so a refused message stays there to
    // be sent again.
    if (Trim(text).empty()) return;
    SendCommand(CommandType::WRITE_UNION_DIPLOMACY, {{kUnionId, _unionId}, {kMessage, text}});
  });
  UI->messageInput.onChanged.Add(this, &UnionDiplomacyView::ShowLeft);
}

void UnionDiplomacyView::ShowLeft() {
  // Counts in UTF-16 units, so an emoji outside the basic plane takes two: with a limit of 100,
  // two letters and one such emoji leave 96.
  UI->textLeftLabel.SetText(
      LocaleText(LocaleKey::Common_leftChar,
                 UI->messageInput.MaxLength() - Utf16Length(UI->messageInput.GetText())));
}

void UnionDiplomacyView::SetUnionDiplomacy(bool bottom, bool animate) {
  auto& pane = UI->diplomacyList.GetScrollPane();
  // Read before the number of items changes, since that can move the pane; it is put back below
  // unless a jump to the end is asked for.
  const auto position = pane.Position();
  UI->diplomacyList.SetNumItems(communicationList.size());
  UI->emptyCom.SetVisible(communicationList.empty());
  if (bottom) return pane.ScrollToEnd(animate);
  pane.SetPosition(position, false);
}

void UnionDiplomacyView::WriteDiplomacyCallBack(const Ptr<proto::UnionDiplomacy>& diplomacy) {
  UI->messageInput.SetText("");
  ShowLeft();
  communicationList.push_back({.diplomacy = diplomacy});
  SetUnionDiplomacy(true, true);
}

void UnionDiplomacyView::DeleteDiplomacyCallBack(int64_t diplomacyId) {
  const auto found = std::ranges::find(communicationList, diplomacyId,
                                       [](const auto& entry) { return entry.diplomacy->id; });
  if (found != communicationList.end()) {
    // Marks a copy and swaps it in, so others holding the same message do not see it change. The
    // entry stays in the list and is drawn as struck out.
    auto struck = MakePtr(*found->diplomacy);
    struck->deleteFlag = true;
    found->diplomacy = struck;
  }
  SetUnionDiplomacy(false, false);
}

void UnionDiplomacyView::ToggleTranslation(int64_t diplomacyId) {
  const auto found = std::ranges::find(communicationList, diplomacyId,
                                       [](const auto& entry) { return entry.diplomacy->id; });
  if (found != communicationList.end()) TranslatedContent(*found);
}

// Switches between original and translation, asking for a translation when there is none yet. A
// second press during the wait returns to the original, and a third wants the translation again
// without sending another request. Once the text has arrived, presses just switch the display.
void UnionDiplomacyView::TranslatedContent(Communication& communication) {
  communication.showTranslation = !communication.showTranslation;
  if (!communication.showTranslation || !communication.translation.empty()) {
    return SetUnionDiplomacy(false, false);
  }
  if (communication.translating) return;
  // Set before the redraw, so that the row starts spinning, and before the request, whose
  // callbacks clear it.
  communication.translating = true;
  UI->diplomacyList.Refresh();
  const std::string id = std::to_string(communication.diplomacy->id);
  LogDebug("id====>send" + id);
  ChatCommon::TranslateText(this, id, communication.diplomacy->message, GameUtils::SysteLanguage(),
                            {this, &UnionDiplomacyView::Translated},
                            {this, [this, id] {
                               // Every failure ends the wait on its message.
                               for (auto& entry : communicationList) {
                                 // The wish for the translation stays set, with the original on
                                 // show. The next press clears the wish, and the one after that
                                 // sends a new request.
                                 if (std::to_string(entry.diplomacy->id) == id)
                                   entry.translating = false;
                               }
                               SetUnionDiplomacy(false, false);
                             }});
}

// Finds the entry by id, as the list may have been reloaded meanwhile. The display choice is left
// alone: if the player went back to the original during the wait, the text is stored for a later
// press.
void UnionDiplomacyView::Translated(const std::string& id, const std::string& text) {
  LogDebug("id====>receive" + id);
  const auto found = std::ranges::find_if(communicationList, [&id](const auto& entry) {
    return std::to_string(entry.diplomacy->id) == id;
  });
  if (found != communicationList.end()) {
    found->translation = text;
    found->translating = false;
  }
  SetUnionDiplomacy(false, false);
}

}  // namespace torvane::union_
