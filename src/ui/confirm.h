// Modal dialogs that ask or tell the player something.
//
//   Confirm(MessageKey::Build_cancel, {this, &View::Cancel}, {}, building.name);
//   PlainAlert(text);
//
// There is one dialog of each kind: asking again while it is up replaces its text and actions.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>

#include "base/callback.h"
#include "base/enum.h"
#include "toolkit/component.h"
#include "ui/key_text.h"

namespace torvane {

// Which of the player's settings a cost confirmation's check box writes.
TORVANE_ENUM(RemindConfirmType, int32_t, CostDiamond, Appoint, KillMonster, UseSpeedGoods,
             ArenaDefBuff, CostBigDiamond, ExchangeEvent, CostGoldDiamond);

// Yes or no; the close button counts as no.
toolkit::Component& PlainConfirm(const std::string& message, Action yes, Action no = {});
template <class... Args>
toolkit::Component& Confirm(MessageKey key, Action yes, Action no = {}, const Args&... args) {
  return PlainConfirm(TextOrName(key, MessageText(key, args...)), yes, no);
}
template <class... Args>
toolkit::Component& Confirm(std::string_view text, Action yes, Action no = {},
                            const Args&... args) {
  return PlainConfirm(text.empty() ? "null" : Format(text, args...), yes, no);
}

// Only yes; the close button does nothing more.
void ConfirmTip(const std::string& message, Action yes, bool hideCloseButton = false);
template <class... Args>
void ConfirmTip(MessageKey key, Action yes, bool hideCloseButton = false, const Args&... args) {
  ConfirmTip(TextOrName(key, MessageText(key, args...)), yes, hideCloseButton);
}

// Only yes, with a count-down after the message.
void ConfirmWithLeftTime(const std::string& message, int leftTime, Action yes);

// The close button counts as OK.
void PlainAlert(const std::string& message, Action ok = {});
template <class... Args>
void Alert(MessageKey key, Action ok = {}, const Args&... args) {
  PlainAlert(TextOrName(key, MessageText(key, args...)), ok);
}

// Yes or no, with a "do not remind me" box. For KillMonster, `leftTime` counts down in the
// message's {0}, and when it is up the dialog and all views close.
toolkit::Component& PlainConfirmWithRemind(const std::string& message, Action yes, Action no = {},
                                           RemindConfirmType type = RemindConfirmType::CostDiamond,
                                           std::optional<int> leftTime = {});

// The resource's name; that of diamonds if the id is no resource's.
std::string CurrencyName(const std::string& resId);

// In the key's text {0} is the currency's name, and the arguments follow from {1}.
template <class... Args>
void ConfirmWithRemind(LocaleKey key, Action yes, Action no = {},
                       RemindConfirmType type = RemindConfirmType::CostDiamond,
                       const std::string& resId = "", const Args&... args) {
  const std::string text = LocaleText(key, CurrencyName(resId), args...);
  if (text.empty()) return PlainAlert(TextOrName(key, text));
  PlainConfirmWithRemind(text, yes, no, type);
}

// The prompt for a new version. Without `no` the player cannot decline it.
void UpgradeConfirm(const std::string& text, Action upgrade, bool upgradeAfterClose = false,
                    Action no = {});
void HideUpgradeConfirm();

// Presses the close button of the root's topmost child, if that is a confirmation or an alert.
void CloseTopConfirmOrAlert();
// Takes all of them away but the upgrade prompt, without running their actions.
void ClearConfirmUI();
// The frontmost dialog.
Ref<toolkit::Component> TopDialog();

// Whether a tap on the control, or on any control in it, ends the program, as the quit prompt's yes
// does. A dialog's buttons are marked by their actions; tools that tap at random keep off them.
void MarkEndsProgram(toolkit::Widget& control, bool ends = true);
bool EndsProgram(toolkit::Widget& control);

// The reconnect and quit prompts, which no other confirmation can replace.
enum class Prompt { Reconnect, Quit };
void ShowPrompt(Prompt prompt, const std::string& message, Action yes, Action no);
bool IsPromptShown(Prompt prompt);
void HidePrompt(Prompt prompt);

}  // namespace torvane
