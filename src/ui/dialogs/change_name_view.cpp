/*
 * Runs the name through local checks and, if asked to, a question to the server, and lets Confirm
 * send only a name that has passed. Three flags carry the state between the events: valid_ is the
 * verdict, checking_ marks an open question, and confirmOnAnswer_ remembers a tap that came too
 * early. Gaining focus drops the verdict, and losing it starts a new check.
 */
#include "ui/dialogs/change_name_view.h"

#include <utility>

#include "base/text.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "proto/login.h"
#include "toolkit/text/markup.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/tips.h"

namespace torvane {

void ChangeNameView::BeforeData() {
  name_ = ViewParam.Get(kName);
  type_ = ViewParam.Get(kCommandType);
  minLength_ = ViewParam.Get(kMinLength);
  maxLength_ = ViewParam.Get(kMaxLength);
  check_ = ViewParam.Get(kCheck);
  if (ViewParam.Contains(kSendParams)) sendParams_ = ViewParam.Get(kSendParams);
  UI->newNameTxt.SetMaxLength(maxLength_);
}

// A name is the player's own text: shown as typed, never read as markup.
void ChangeNameView::SetData() { UI->nameNowTxt.SetText(toolkit::EscapeMarkup(name_)); }

void ChangeNameView::Handle() {
  UI->newNameTxt.onFocusIn.Add(this, &ChangeNameView::OnFocusIn);
  UI->newNameTxt.onFocusOut.Add(this, &ChangeNameView::Validate);
  UI->confirmButton.onClick.Add(this, &ChangeNameView::Confirm);
}

void ChangeNameView::OnFocusIn() {
  valid_ = false;
  confirmOnAnswer_ = false;
  UI->inputBox.InitState();
}

void ChangeNameView::Validate() {
  checking_ = false;
  const std::string text = UI->newNameTxt.GetText();
  // The old name gets no verdict here: valid_ stays as it was, and Confirm answers this case with
  // a tip.
  if (text == name_) return;
  // Length is counted in UTF-16 units, so an emoji outside the basic plane counts as two.
  if (Utf16Length(text) < minLength_) {
    return UI->inputBox.ShowWrong(CountText(LocaleKey::ChangeName_inputMin, minLength_));
  }
  if (!GameUtils::IsLegal(text)) {
    return UI->inputBox.ShowWrong(LocaleText(LocaleKey::ChangeName_illegal));
  }
  if (!check_) {
    valid_ = true;
    return UI->inputBox.ShowRight();
  }
  // Set before the request goes out, so that a Confirm during the wait is remembered instead of
  // dropped.
  checking_ = true;
  HandleProcessAnyCode<proto::CheckExistResp>(
      MsgId::ID_CHECK_EXIST, proto::CheckExistReq{.userName = text},
      [this, text](const proto::CheckExistResp& reply) {
        // The player has typed again since; the answer is for another name.
        if (UI->newNameTxt.GetText() != text) return;
        checking_ = false;
        // Read and cleared in one step, before the outcomes below. If the name turns out to be
        // taken or the request fails, the early tap is used up and can't send a later name by
        // itself.
        const bool confirm = std::exchange(confirmOnAnswer_, false);
        if (reply.code != RetCode::SUCCESS) return ReportNetError(reply.code);
        if (reply.exist) return UI->inputBox.ShowWrong(LocaleText(LocaleKey::ChangeName_exist));
        valid_ = true;
        UI->inputBox.ShowRight();
        // Confirm was tapped straight from the field, before the answer came.
        if (confirm) Confirm();
      });
}

void ChangeNameView::Confirm() {
  const std::string text = UI->newNameTxt.GetText();
  if (text.empty()) return UI->inputBox.ShowWrong(LocaleText(LocaleKey::ChangeName_inputEmpty));
  if (text == name_) return Tips(MessageKey::Union_changeNameTag, TIPSICON::ALERT);
  if (!valid_ && checking_) {
    confirmOnAnswer_ = true;
    return;
  }
  if (!valid_ || !sendParams_) return;
  // Set writes into the stored bag, so a second Confirm replaces the name of the first.
  sendParams_->Set(kName, text);
  SendCommand(type_, *sendParams_);
}

}  // namespace torvane
