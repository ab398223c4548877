// The manager that sets the UI up and drives it each frame. What screens ask of it is in
// ui/views.h, ui/confirm.h, ui/tips.h, ui/bubbles.h, ui/marks.h and ui/connection.h.
//
// Threads: main thread only.
#pragma once

#include <string_view>

#include "core/game_system.h"
#include "core/locale.h"
#include "toolkit/component.h"

namespace torvane {

// Sorting orders among the root's children; views and dialogs have 0. A tap menu anchored in the
// world stands over the main screen's buttons, the other world views under them.
inline constexpr int kWorldViewsOrder = -3;
inline constexpr int kMainViewOrder = -2;
inline constexpr int kWorldMenusOrder = -1;

class UIManager : public Manager, public LanguageUi {
 public:
  // After a change of language.
  void ReloadI18n();

 private:
  void Awake() override;
  void Update() override;
  void BeforeLanguageChange() override;
  void AfterLanguageChange() override;
  void OnBackKey();

  float timePass_ = 0;
};

// Selects the page "true" or "false" of the component's "notch" controller, if it has one.
void NotchUI(toolkit::Component& component);

// Marks a package as the one used last.
void AddPackage(std::string_view package);
// Unloads the packages that were used longest ago.
void TrimPackages();

// Steps back out of a menu or a scene, or else asks whether to quit.
void CheckShowQuitConfirm();
void HideQuitConfirm();
bool IsQuitConfirm();

namespace UICommon {
// Whether a click comes from a second finger, and is to be ignored.
bool MultiTouchCheck(const toolkit::EventContext& event);
// Sets the button's one click handler, kept by `owner`, to an action that a second finger's tap
// does not start.
void OnFirstFingerTap(toolkit::Widget& button, Object* owner, Action action);
}  // namespace UICommon

}  // namespace torvane
