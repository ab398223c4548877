// The gift code page: the player types a code, and the user controller checks and redeems it.
//
//   OpenFull(ViewId::GiftExchangeView);
//
// Threads: main thread only.
#pragma once

#include "toolkit/button.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::settings {

struct UIGiftExchange : toolkit::Window {
  static constexpr toolkit::Item kItem{"set", "GiftExchange"};
  using Window::Window;

  toolkit::Button& okBtn = Child("okBtn");
  toolkit::Input& titleInput = Child("titleInput");
};

// The check box of the options' frame rates.
struct UIButtonCheckBox : toolkit::Button {
  static constexpr toolkit::Item kItem{"set", "ButtonCheckBox"};
  using Button::Button;
};

// An invite code fits too, so that the controller can tell the player what he typed.
int CodeInputLength();

class GiftExchangeView : public BaseView<UIGiftExchange> {
 public:
  static constexpr ViewId kId = ViewId::GiftExchangeView;

  // After a code was redeemed; a refused one stays as it was typed.
  void ClearGiftCode() { UI->titleInput.SetText(""); }

 private:
  void SetData() override;
  void Handle() override;
};

}  // namespace torvane::settings
