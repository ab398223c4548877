// The options of this device and player: music, sound effects, the VIP level in chat, the spending
// confirmations, the notch and the frame rate. Each change is stored and applied at once.
//
//   OpenFull(ViewId::OptionsInfoView);
//
// Threads: main thread only.
#pragma once

#include "role/settings/gift_exchange_view.h"
#include "toolkit/button.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::settings {

// An option's row: its title comes from the layout.
struct UIOptionsItem : toolkit::Label {
  static constexpr toolkit::Item kItem{"set", "OptionsItem"};
  using Label::Label;

  toolkit::Button& checkButton = Child("checkButton");
};

struct UIOptionsInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"set", "OptionsInfo"};
  using Window::Window;

  UIOptionsItem& musicOp = Child("musicOp");
  UIOptionsItem& soundOp = Child("soundOp");
  UIOptionsItem& showVipOp = Child("showVipOp");
  UIOptionsItem& confirmCostOp = Child("confirmCostOp");
  UIOptionsItem& confirmGoldDiamondCostOp = Child("confirmGoldDiamondCostOp");
  UIOptionsItem& notchOp = Child("notchOp");
  toolkit::Text& fpsTip = Child("fpsTip");
  UIButtonCheckBox& fps15Op = Child("fps15Op");
  UIButtonCheckBox& fps30Op = Child("fps30Op");
  UIButtonCheckBox& fps60Op = Child("fps60Op");
  toolkit::Widget& center = Child("center");
};

class OptionsInfoView : public BaseView<UIOptionsInfo> {
 public:
  static constexpr ViewId kId = ViewId::OptionsInfoView;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
  };

  void BeforeData() override;
  void SetData() override {}
  void Handle() override;

  void InitialOptions();
  // Selects only the stored level's button; another level leaves them as they are.
  void refreshFps();
  void ChooseFps(toolkit::Button& button, int level);
};

}  // namespace torvane::settings
