/*
 * Fills three editing windows from the alliance's data, checks what the player typed and sends it
 * as a command. The name and the tag are checked separately as each field loses focus, and the
 * answers wait in an Info apiece for Change to read. The words window takes its type in
 * BeforeData, which decides the text, the length limit and later the command. Only the kingdom's
 * announcement is fetched, by SetData, and its label is shared with a translation that is kept
 * once it has arrived.
 */
#include "union/words_view.h"

#include <charconv>

#include "base/format.h"
#include "base/text.h"
#include "chat/chat_translate.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "proto/kingdom.h"
#include "proto/login.h"
#include "rules/building_common.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/world_checks.h"
#include "union/param_keys.h"

namespace torvane::union_ {
namespace {

std::string Price(int price) {
  return price < 1 ? LocaleText(LocaleKey::Common_free) : GameUtils::FormatThousandNumber(price);
}

bool BelowChatLevel() {
  return BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId) <
         Config::Constants().MinChatCastleLevel;
}

}  // namespace

// The name and the tag.

void ChangeNameTagView::BeforeData() {
  // Drops any verdict left from before, so a name confirmed earlier does not count for the texts
  // that SetData fills in.
  nameInfo = Info();
  tagInfo = Info();
}

void ChangeNameTagView::SetData() {
  const auto alliance = Data::Union();
  const auto& constants = Config::Constants();
  UI->nameInput.SetText(alliance->name);
  UI->tagInput.SetText(alliance->tag);
  // Both limits must be set before ShowLeft, which subtracts the typed length from MaxLength: with
  // a limit of 15, a name of 6 leaves 9.
  UI->nameInput.SetMaxLength(constants.MaxUnionNameLength);
  UI->tagInput.SetMaxLength(constants.MaxUnionTagLength);
  ShowLeft(UI->nameInput, UI->nameLeftLabel);
  ShowLeft(UI->tagInput, UI->tagLeftLabel);
  UI->changeButton.SetText(Price(constants.EditUnionNameAndTagDiamond));
}

void ChangeNameTagView::ShowLeft(toolkit::Input& input, toolkit::Text& label) {
  label.SetText(
      LocaleText(LocaleKey::Common_leftChar, input.MaxLength() - Utf16Length(input.GetText())));
}

void ChangeNameTagView::Handle() {
  // Entering a field withdraws its confirmation, since the text may change; leaving it runs the
  // check again.
  UI->nameInput.onFocusIn.Add(this, [this] {
    nameInfo.valid = false;
    UI->nameInputBox.InitState();
  });
  UI->tagInput.onFocusIn.Add(this, [this] {
    tagInfo.valid = false;
    UI->tagInputBox.InitState();
  });
  UI->nameInput.onFocusOut.Add(this, &ChangeNameTagView::CheckForNameInput);
  UI->tagInput.onFocusOut.Add(this, &ChangeNameTagView::CheckForTagInput);
  UI->nameInput.onChanged.Add(this, [this] { ShowLeft(UI->nameInput, UI->nameLeftLabel); });
  UI->tagInput.onChanged.Add(this, [this] { ShowLeft(UI->tagInput, UI->tagLeftLabel); });
  UI->changeButton.onClick.Set(this, &ChangeNameTagView::Change);
}

void ChangeNameTagView::CheckForNameInput() {
  Check(UI->nameInputBox, nameInfo, UI->nameInput.GetText(), true);
}

void ChangeNameTagView::CheckForTagInput() {
  Check(UI->tagInputBox, tagInfo, UI->tagInput.GetText(), false);
}

// While the player types, only a tag of exactly the least length is asked about.
void ChangeNameTagView::Check(UIInputBox& box, Info& info, const std::string& text, bool isName) {
  // The local tests come first, and only a text that passes them all is sent as a request. Each
  // failure returns with valid still false, as the focus handler left it.
  const auto alliance = Data::Union();
  const auto& constants = Config::Constants();
  // The alliance's present name or tag needs no verdict, so the box stays as InitState left it and
  // valid stays false.
  if (text == (isName ? alliance->name : alliance->tag)) return;
  if (text.empty()) return box.ShowWrong(LocaleText(LocaleKey::ChangeName_inputEmpty));
  const int length = Utf16Length(text);
  if (isName && length < constants.MinUnionNameLength) {
    return box.ShowWrong(CountText(LocaleKey::ChangeName_inputMin, constants.MinUnionNameLength));
  }
  if (!isName && length != constants.MinUnionTagLength) {
    return box.ShowWrong(CountText(LocaleKey::ChangeTag_inputTag, constants.MinUnionTagLength));
  }
  if (!GameUtils::IsLegal(text)) return box.ShowWrong(LocaleText(LocaleKey::ChangeName_illegal));
  info.readable = false;
  const proto::CheckExistReq request =
      isName ? proto::CheckExistReq{.unionName = text} : proto::CheckExistReq{.unionTag = text};
  HandleProcess<proto::CheckExistResp>(
      MsgId::ID_CHECK_EXIST, request, [&box, &info](const proto::CheckExistResp& reply) {
        // An answer of either kind ends the wait; only one that finds no such name or tag confirms
        // the text.
        info.readable = true;
        if (reply.exist) {
          return box.ShowWrong(LocaleText(LocaleKey::ChangeName_exist));
        }
        info.valid = true;
        box.ShowRight();
      });
}

void ChangeNameTagView::Change() {
  const auto alliance = Data::Union();
  const std::string name = UI->nameInput.GetText();
  const std::string tag = UI->tagInput.GetText();
  if (name == alliance->name && tag == alliance->tag) return Tips(MessageKey::Union_changeNameTag);
  if (nameInfo.readable && tagInfo.readable && !nameInfo.valid && !tagInfo.valid) return;
  // A field that equals the present value goes out blank: changing only the tag from "ABC" to
  // "ABD" sends a blank name and "ABD".
  SendCommand(CommandType::EDIT_UNION_INFO, {{kUnionName, name != alliance->name ? name : ""},
                                             {kUnionTag, tag != alliance->tag ? tag : ""}});
}

// The words.

void ChangeWordsView::BeforeData() {
  _type = ViewParam.Get(kType);
  UI->titleControl.Select(_type);
  const auto& constants = Config::Constants();
  const auto alliance = Data::Union();
  if (_type == "intro") {
    UI->textInput.SetText(alliance->intro);
    UI->textInput.SetMaxLength(constants.MaxUnionIntroLength);
  } else if (_type == "announcement") {
    UI->textInput.SetText(alliance->announcement);
    UI->textInput.SetMaxLength(constants.MaxUnionAnnouncementLength);
  } else if (_type == "kingdomAnnounce") {
    _inProtected = ViewParam.Get(kInProtected);
    _onlyCheckAnnounce = ViewParam.Get(kOnlyCheck);
    _kingdom = ViewParam.Get(kKingdom);
    UI->textInput.SetMaxLength(constants.MaxKingdomAnnouncementLength);
    // The check-only flag is tested first, so with it set editControl goes to "false" even for the
    // king.
    const bool king = !_onlyCheckAnnounce && WorldCommon::CheckKingPrivilege(_kingdom, false);
    UI->editControl.Select(king ? "true" : "false");
  }
  // Needs the length limit chosen above. For the kingdom's announcement the text comes later, and
  // the reply in SetData counts again.
  ShowLeft();
  const bool limited = BelowChatLevel();
  UI->isLimitByLevel.Select(limited ? "true" : "false");
  if (limited) {
    UI->limitTip.SetText(
        LocaleText(LocaleKey::Chat_CastleLevelLimitTip, constants.MinChatCastleLevel));
  }
}

void ChangeWordsView::ShowLeft() {
  UI->textLeftLabel.SetText(
      LocaleText(LocaleKey::Common_leftChar,
                 UI->textInput.MaxLength() - Utf16Length(UI->textInput.GetText())));
}

void ChangeWordsView::SetData() {
  if (_type != "kingdomAnnounce") return;
  HandleProcess<proto::GetKingdomAnnounceResp>(MsgId::ID_GET_KINGDOM_ANNOUNCE,
                                               proto::GetKingdomAnnounceReq{.kingdom = _kingdom},
                                               [this](const proto::GetKingdomAnnounceResp& reply) {
                                                 // Kept apart from both fields: Submit compares
                                                 // against it, and ToggleTranslation returns to it.
                                                 _kingdomAnnounce = reply.announcement;
                                                 UI->textInput.SetText(reply.announcement);
                                                 UI->texInputtShow.SetText(reply.announcement);
                                                 ShowLeft();
                                               });
}

void ChangeWordsView::Handle() {
  UI->changeButton.onClick.Set(this, &ChangeWordsView::Submit);
  UI->textInput.onChanged.Add(this, &ChangeWordsView::ShowLeft);
  UI->cacelButton.onClick.Set(this, [this] { CloseMySelf(); });
  UI->tranlateLoader.onClick.Set(this, &ChangeWordsView::ToggleTranslation);
}

void ChangeWordsView::OnClose() { StopSpin(); }

void ChangeWordsView::Submit() {
  const std::string text = UI->textInput.GetText();
  if (_type == "intro") return SendCommand(CommandType::EDIT_UNION_INTRO, {{kIntro, text}});
  if (_type == "announcement") {
    return SendCommand(CommandType::EDIT_UNION_ANNOUNCEMENT, {{kAnnouncement, text}});
  }
  if (_type != "kingdomAnnounce") return;
  // Only the typed side is trimmed for the comparison, so " War at dawn " against a stored "War at
  // dawn" closes without a command. A text that does differ is sent with its blanks.
  if (_onlyCheckAnnounce || Trim(text) == _kingdomAnnounce) return CloseMySelf();
  // The privilege is asked again at sending, and before the protection test, so a player without
  // it does not get the tip about protection.
  if (!WorldCommon::CheckKingPrivilege(_kingdom, true)) return;
  if (!_inProtected) return Tips(MessageKey::Temple_notProtected);
  SendCommand(CommandType::KINGDOM_ANNOUNCE, {{kAnnouncement, text}});
}

void ChangeWordsView::ToggleTranslation() {
  // The controller itself records which text is showing. Going back to the original leaves the
  // kept translation alone, so the next click needs no request.
  if (UI->translated.Is("true")) {
    UI->texInputtShow.SetText(_kingdomAnnounce);
    return UI->translated.Select("false");
  }
  if (_translateFlag) return ShowTranslation(_translateText);
  if (UI->texInputtShow.GetText().empty()) return;
  StopSpin();
  StartSpin();
  SendTranslate(UI->texInputtShow.GetText());
}

void ChangeWordsView::ShowTranslation(const std::string& text) {
  UI->translated.Select("true");
  _translateFlag = true;
  _translateText = text;
  UI->texInputtShow.SetText(text);
}

void ChangeWordsView::SendTranslate(const std::string& text) {
  // The id ties an answer to the owner of the text: for kingdom "001" it is "kingdomAnnounce_001",
  // while the alliance's own texts use the alliance id.
  const std::string id = _type == "kingdomAnnounce"
                             ? Format("{0}_{1}", _type, _kingdom)
                             : Format("{0}_{1}", _type, Data::Union()->unionId);
  ChatCommon::TranslateText(
      this, id, text, GameUtils::SysteLanguage(),
      {this,
       [this, id](const std::string& answered, const std::string& translation) {
         // The icon stops for any answer, but only one that carries this request's id may replace
         // the text.
         StopSpin();
         if (answered == id) ShowTranslation(translation);
       }},
      {this, [this] { StopSpin(); }});
}

void ChangeWordsView::StartSpin() {
  _isTweening = true;
  UI->turn.Play({.times = -1});
}

void ChangeWordsView::StopSpin() {
  // The flag lets callers stop without asking whether anything turns, as OnClose and a first
  // translation do.
  if (!_isTweening) return;
  _isTweening = false;
  UI->turn.Stop(false);
  // The turn may be cut at any angle, so the icon is set upright here.
  UI->tranlateLoader.SetRotation(0);
}

// Recruitment.

void RecruitSettingView::SetData() {
  const auto alliance = Data::Union();
  // The box is ticked when a power limit applies, so it shows the opposite of freeAdd; Save reads
  // it the same way.
  UI->freeAddCheck.SetSelected(!alliance->freeAdd);
  if (!alliance->freeAdd) {
    UI->powerInput.SetText(GameUtils::FormatThousandNumber(alliance->leastPowerLimit));
  }
  UI->settingControl.Select(alliance->freeAdd ? "freeAdd" : "powerLimit");
  UI->powerInput.Init(INT64_MAX, alliance->leastPowerLimit, 0, {}, -1);
}

void RecruitSettingView::Handle() {
  UI->freeAddCheck.onChanged.Add(this, [this] {
    UI->settingControl.Select(UI->freeAddCheck.IsSelected() ? "powerLimit" : "freeAdd");
  });
  UI->confirmButton.onClick.Set(this, &RecruitSettingView::Save);
}

void RecruitSettingView::Save() {
  // Stays -1 when joining is free, and is then sent together with freeAdd true.
  int64_t limit = -1;
  const bool needsPower = UI->freeAddCheck.IsSelected();
  if (needsPower) {
    // A field of blanks (or separators) alone is as empty as one never typed in, not a limit of 0.
    std::string digits = Trim(UI->powerInput.GetText());
    // SetData writes the number with thousands separators, so they go before parsing: "1,250,000"
    // becomes "1250000".
    std::erase(digits, ',');
    if (digits.empty()) {
      return UI->inputBack.ShowWrong(LocaleText(LocaleKey::ChangeName_inputEmpty));
    }
    limit = 0;
    // from_chars stops at the first character that does not fit: "12a" gives 12 with end short of
    // the data, which the next line turns into 0, as it does a number too large for int64_t. "-5"
    // parses whole and is refused after that.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), limit);
    if (error != std::errc() || end != digits.data() + digits.size()) limit = 0;
    if (limit < 0) return UI->inputBack.ShowWrong();
  }
  SendCommand(CommandType::EDIT_UNION_RECRUITMENT_LIMIT,
              {{kFreeAdd, !needsPower}, {kLeastPowerLimit, limit}});
}

}  // namespace torvane::union_
