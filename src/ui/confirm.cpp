/*
 * Puts modal dialogs on the toolkit root and ties their buttons to the callers' actions. A shared
 * Dialogs object keeps at most one dialog per slot: Show or Raise creates or reuses it and brings
 * it forward, Hook then sets what a button does, and a press on a hooked button empties the slot,
 * runs the actions and disposes of the dialog. The free functions choose a slot and a dialog type
 * and hook the buttons they offer. ViewStack::AdjustModal is called whenever a dialog is raised or
 * taken away.
 */
#include "ui/confirm.h"

#include <algorithm>

#include "base/registry.h"
#include "base/text.h"
#include "config/tables/items.h"
#include "core/game_system.h"
#include "core/game_utils.h"
#include "data/local_data.h"
#include "net/network_manager.h"
#include "toolkit/toolkit.h"
#include "toolkit/window.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/show_animation.h"
#include "ui/view_stack.h"

namespace torvane {
namespace {

using toolkit::Button;
using toolkit::Component;

// A dialog whose message can count down.
struct MessageDialog : toolkit::Window {
  using Window::Window;

  Button& closeButton = Child("closeButton");
  toolkit::Text& message = Child("message");

  // Shows `show(seconds)` each second down to 0, and a second later runs `onEnd`.
  void SetTimer(int leftTime, Callback<std::string(int)> show, Action onEnd = {}) {
    leftTime_ = leftTime;
    show_ = show;
    onEnd_ = onEnd;
    message.SetText(show(leftTime));
    // With leftTime 3 the text shows 3 at once, then 2, 1 and 0 on the next three ticks, and the
    // fourth tick runs onEnd. With 0 or less the text is set once and no timer starts, so onEnd
    // does not run.
    if (leftTime >= 1) toolkit::Timers::Add(1, toolkit::Timers::kForever, Ticker());
  }
  void StopTimer() { toolkit::Timers::Remove(Ticker()); }

 private:
  // SetTimer and StopTimer both build the action here, so that Remove names the same object and
  // method that Add was given.
  Action Ticker() { return {this, &MessageDialog::CountDown}; }
  void CountDown() {
    if (--leftTime_ >= 0) return message.SetText(show_(leftTime_));
    // The timer goes first, because onEnd_ may dispose of this dialog, as the one for KillMonster
    // does.
    StopTimer();
    onEnd_();
  }

  int leftTime_ = 0;
  Callback<std::string(int)> show_;
  Action onEnd_;
};

struct UIAlert : MessageDialog {
  static constexpr toolkit::Item kItem{"components", "Alert"};
  using MessageDialog::MessageDialog;

  Button& okBtn = Child("okBtn");
};

struct UIConfirm : MessageDialog {
  static constexpr toolkit::Item kItem{"components", "Confirm"};
  using MessageDialog::MessageDialog;

  Button& yesBtn = Child("yesBtn");
  Button& noBtn = Child("noBtn");
};

struct UIDiamondCostConfirm : UIConfirm {
  static constexpr toolkit::Item kItem{"components", "DiamondCostConfirm"};
  using UIConfirm::UIConfirm;

  toolkit::Controller& type = Child("type");
  Button& remindCheckBtn = Child("remindCheckBtn");
};

struct UIUpgradeConfirm : Component {
  static constexpr toolkit::Item kItem{"main", "UpgradeConfirm"};
  using Component::Component;

  toolkit::Controller& typeControl = Child("typeControl");
  toolkit::Text& message = Child("message");
  Button& yesBtn = Child("yesBtn");
  Button& noBtn = Child("noBtn");
};

// Dialogs in different slots can be up together. A slot has to keep to one dialog type, because
// Raise casts whatever it finds there to T: Cost holds a UIDiamondCostConfirm, Alert a UIAlert,
// Upgrade a UIUpgradeConfirm, and the rest a UIConfirm.
enum class Slot { Quit, Reconnect, Plain, Tip, CountDown, Cost, Alert, Upgrade };

Slot SlotOf(Prompt prompt) { return prompt == Prompt::Quit ? Slot::Quit : Slot::Reconnect; }

class Dialogs : public Object {
 public:
  // The slot's dialog, made if there is none, in front of everything.
  template <class T>
  T& Raise(Slot slot) {
    Ref<Component>& dialog = slots_[slot];
    if (!dialog) dialog = &toolkit::Create<T>(this);
    // Over every open view, also one that is kept in front of the others (the advisor's words).
    int order = 0;
    for (const Ref<IView>& view : Inst<ViewStack>().FromTop()) {
      if (view) order = std::max(order, view->GetUI().SortingOrder());
    }
    dialog->SetSortingOrder(order);
    toolkit::GetRoot().AddChild(*dialog);
    dialog->Center(/*follow=*/true);
    Inst<ViewStack>().AdjustModal();
    return dialog->As<T>();
  }

  template <class T>
  T& Show(Slot slot, const std::string& message) {
    T& dialog = Raise<T>(slot);
    MarkEndsProgram(dialog, false);
    // A countdown still running on a reused dialog would overwrite the new message at its next
    // tick.
    dialog.StopTimer();
    dialog.message.SetText(message);
    const Ref<IView> top = GetCurrentViewBase();
    UIShowAnimation(dialog, top ? &top->GetUI() : nullptr, /*window=*/true);
    return dialog;
  }

  // The button runs the actions and closes the dialog. The slot is given up first, so that a dialog
  // which an action opens is a new one, and stays.
  void Hook(Slot slot, Button& button, Action action, Action beforeClose = {}) {
    // Written on each hook, true or false, so a reused button does not keep the mark of its former
    // action.
    MarkEndsProgram(button, action.Calls(&GameSystem::Quit));
    button.onClick.Set(this, [=, this] {
      const Ref<Component> dialog = std::exchange(slots_[slot], nullptr);
      Guarded(action);
      // Has to come before Dispose: the cost confirmation passes an action here that reads the
      // dialog's check box.
      Guarded(beforeClose);
      dialog.Dispose();
      Inst<ViewStack>().AdjustModal();
    });
  }

  UIConfirm& AskYesOrNo(Slot slot, const std::string& message, Action yes, Action no) {
    UIConfirm& dialog = Show<UIConfirm>(slot, message);
    Hook(slot, dialog.closeButton, no);
    Hook(slot, dialog.yesBtn, yes);
    Hook(slot, dialog.noBtn, no);
    return dialog;
  }

  // The no button stays hidden on a reused dialog, so the slots used here must not be shared with
  // AskYesOrNo. The close button is not hooked; a caller that shows it does that itself, as
  // ConfirmTip does.
  UIConfirm& AskYes(Slot slot, const std::string& message, Action yes, bool closable) {
    UIConfirm& dialog = Show<UIConfirm>(slot, message);
    dialog.noBtn.SetVisible(false);
    dialog.closeButton.SetVisible(closable);
    Hook(slot, dialog.yesBtn, yes);
    return dialog;
  }

  bool IsShown(Slot slot) { return static_cast<bool>(slots_[slot]); }

  // Runs none of the buttons' actions. It may be called for a slot without a dialog, as
  // ClearConfirmUI does.
  void Hide(Slot slot) {
    slots_[slot].Dispose();
    Inst<ViewStack>().AdjustModal();
  }

  Ref<Component> Top() const {
    const toolkit::Root& root = toolkit::GetRoot();
    Ref<Component> top;
    for (const auto& [slot, dialog] : slots_) {
      // A later child of the root lies in front of an earlier one. Slots emptied by a press stay
      // in the map as null entries, hence the first test.
      if (dialog && (!top || root.GetChildIndex(*dialog) > root.GetChildIndex(*top))) top = dialog;
    }
    return top;
  }

 private:
  std::map<Slot, Ref<Component>> slots_;
};

// A ticked box means "do not ask". Most types store today's UTC day, so the question comes back on
// another day. CostGoldDiamond and, through the default, CostDiamond store 0 instead, which has no
// end date; unticked they store 1, the value for which ReminderFor asks each time.
void StoreReminder(RemindConfirmType type, bool ticked) {
  const std::string day = ticked ? GameUtils::TodayUTC() : "";
  switch (type) {
    case RemindConfirmType::Appoint:
      return LocalData::RemindDay.Set(day);
    case RemindConfirmType::KillMonster:
      return LocalData::KillMonsterRemindDay.Set(day);
    case RemindConfirmType::UseSpeedGoods:
      return LocalData::UseSpeedGoodsDay.Set(day);
    case RemindConfirmType::ArenaDefBuff:
      return LocalData::RemindArenaDefBuffDay.Set(day);
    case RemindConfirmType::CostBigDiamond:
      return LocalData::UseBigDiamondDay.Set(day);
    case RemindConfirmType::ExchangeEvent:
      return LocalData::ExchangeEventDay.Set(day);
    case RemindConfirmType::CostGoldDiamond:
      return LocalData::ShowGoldDiamondCostConfirm.Set(ticked ? 0 : 1);
    default:
      return LocalData::ShowCostConfirm.Set(ticked ? 0 : 1);
  }
}

}  // namespace

Component& PlainConfirm(const std::string& message, Action yes, Action no) {
  return Inst<Dialogs>().AskYesOrNo(Slot::Plain, message, yes, no);
}

void ConfirmTip(const std::string& message, Action yes, bool hideCloseButton) {
  Dialogs& dialogs = Inst<Dialogs>();
  // The close button gets an empty action but still needs the hook, which closes the dialog and
  // frees the slot.
  dialogs.Hook(Slot::Tip, dialogs.AskYes(Slot::Tip, message, yes, !hideCloseButton).closeButton,
               {});
}

void ConfirmWithLeftTime(const std::string& message, int leftTime, Action yes) {
  UIConfirm& dialog = Inst<Dialogs>().AskYes(Slot::CountDown, message, yes, /*closable=*/false);
  // No end action is given: when the time is up, the dialog stays with the text for 0 until yes is
  // pressed.
  dialog.SetTimer(leftTime, {&dialog, [message](int left) {
                               return message + GameUtils::FormatLeftTime(left);
                             }});
}

void PlainAlert(const std::string& message, Action ok) {
  Dialogs& dialogs = Inst<Dialogs>();
  UIAlert& dialog = dialogs.Show<UIAlert>(Slot::Alert, message);
  dialogs.Hook(Slot::Alert, dialog.closeButton, ok);
  dialogs.Hook(Slot::Alert, dialog.okBtn, ok);
}

Component& PlainConfirmWithRemind(const std::string& message, Action yes, Action no,
                                  RemindConfirmType type, std::optional<int> leftTime) {
  Dialogs& dialogs = Inst<Dialogs>();
  auto& dialog = dialogs.Show<UIDiamondCostConfirm>(Slot::Cost, message);
  const std::string page = ToLower(EnumName(type));
  // The controller's pages are named after the type in lower case, so CostBigDiamond looks for
  // "costbigdiamond". A type without a page of its own gets "common".
  dialog.type.Select(dialog.type.HasPage(page) ? page : "common");
  if (type == RemindConfirmType::Appoint) dialog.remindCheckBtn.SetSelected(true);

  // Hooked to all three buttons, so the choice in the check box is kept even when the player says
  // no. It reads the box at the press, not now.
  const Action store{&dialog,
                     [&dialog, type] { StoreReminder(type, dialog.remindCheckBtn.IsSelected()); }};
  dialogs.Hook(Slot::Cost, dialog.closeButton, no, store);
  dialogs.Hook(Slot::Cost, dialog.yesBtn, yes, store);
  dialogs.Hook(Slot::Cost, dialog.noBtn, no, store);

  if (type == RemindConfirmType::KillMonster && leftTime) {
    const auto show = [message](int left) {
      return Format(message, GameUtils::FormatLeftTime(left));
    };
    // Clicking the close button instead of hiding the dialog makes the timeout count as a no: `no`
    // and `store` run as for a real press, and then the views close.
    const auto giveUp = [&dialog] {
      dialog.closeButton.Click();
      CloseAll();
    };
    dialog.SetTimer(*leftTime, {&dialog, show}, {&dialog, giveUp});
  }
  return dialog;
}

std::string CurrencyName(const std::string& resId) {
  const auto& resources = Config::ResourceHash();
  return resources[resources.Contains(resId) ? resId : Config::ResourceIds().DiamondId]->Name;
}

void UpgradeConfirm(const std::string& text, Action upgrade, bool upgradeAfterClose, Action no) {
  Dialogs& dialogs = Inst<Dialogs>();
  // Raise and not Show, because this dialog is no MessageDialog and has no timer or close button.
  auto& dialog = dialogs.Raise<UIUpgradeConfirm>(Slot::Upgrade);
  // The text may hold a backslash followed by the letter n where a line break is meant. This comes
  // before LineCount, which decides the alignment.
  dialog.message.SetText(ReplaceAll(text, "\\n", "\n"));
  dialog.message.SetAlign(dialog.message.LineCount() > 1 ? toolkit::Align::Left
                                                         : toolkit::Align::Center);
  dialog.typeControl.Select(no ? "notice" : "force");
  WindowShowAnimation(dialog);
  if (upgradeAfterClose) {
    dialogs.Hook(Slot::Upgrade, dialog.yesBtn, upgrade);
  } else {
    // Without the hook the prompt stays up after yes, and the player can press it again, until
    // HideUpgradeConfirm takes it away.
    dialog.yesBtn.onClick.Set(&dialog, [upgrade] { upgrade(); });
  }
  dialogs.Hook(Slot::Upgrade, dialog.noBtn, no);
}

void HideUpgradeConfirm() { Inst<Dialogs>().Hide(Slot::Upgrade); }

void CloseTopConfirmOrAlert() {
  const auto& children = toolkit::GetRoot().Children();
  if (children.empty()) return;
  // A click, so that the close button's action runs as for the player. The upgrade prompt is no
  // MessageDialog, so it is left alone, and so are dialogs below the last child.
  if (auto* dialog = dynamic_cast<MessageDialog*>(children.back())) dialog->closeButton.Click();
}

void ClearConfirmUI() {
  using enum Slot;
  for (const Slot slot : {Quit, Reconnect, Plain, Tip, CountDown, Cost, Alert}) {
    Inst<Dialogs>().Hide(slot);
  }
  // The reconnect prompt has gone without an answer. If the flag stayed set, the next lost
  // connection would bring no prompt, and slow requests no mask.
  Inst<Connection>().EndReconnect();
  Inst<NetworkManager>().StopTestConnect();
}

void MarkEndsProgram(toolkit::Widget& control, bool ends) {
  control.Data().Set(kEndsProgram, ends);
}

bool EndsProgram(toolkit::Widget& control) { return control.Data().Get(kEndsProgram); }

Ref<Component> TopDialog() { return Inst<Dialogs>().Top(); }

void ShowPrompt(Prompt prompt, const std::string& message, Action yes, Action no) {
  Inst<Dialogs>().AskYesOrNo(SlotOf(prompt), message, yes, no);
}

bool IsPromptShown(Prompt prompt) { return Inst<Dialogs>().IsShown(SlotOf(prompt)); }

void HidePrompt(Prompt prompt) { Inst<Dialogs>().Hide(SlotOf(prompt)); }

}  // namespace torvane
