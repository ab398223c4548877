// What the maintenance protection does, from the city's list of boosts.
#pragma once

#include "toolkit/button.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::hud {

struct UIMaintainProtecBuff : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "MaintainProtecBuff"};
  using Window::Window;

  toolkit::Label& titleText = Child("titleText");
  toolkit::Button& closeButton = Child("closeButton");
  toolkit::Text& descTxt = Child("descTxt");
};

class MaintainBuffView : public BaseView<UIMaintainProtecBuff> {
 public:
  static constexpr ViewId kId = ViewId::MaintainBuffView;

 private:
  // It takes no parameters.
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
  };

  void BeforeData() override;
  void SetData() override {}
};

}  // namespace torvane::hud
