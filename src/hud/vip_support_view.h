// The letter to a VIP: it greets the player, gives the VIP support address, and writes a mail to
// it. It opens by itself once, when the player's payments first reach the threshold.
#pragma once

#include <string>

#include "toolkit/button.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::hud {

struct UIVipSupport : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "VipSupport"};
  using Window::Window;

  toolkit::Holder& letterHolder = Child("letterHolder");
  toolkit::Label& messageLabel = Child("messageLabel");
  toolkit::Button& closeButton = Child("closeButton");
  toolkit::Text& userNameLabel = Child("userNameLabel");
  toolkit::Button& contactButton = Child("contactButton");
  toolkit::Widget& messagePage = Child("messagePage");
  toolkit::Holder& npcHolder = Child("npcHolder");
  toolkit::Widget& center = Child("center");
};

class VipSupportView : public BaseView<UIVipSupport> {
 public:
  static constexpr ViewId kId = ViewId::VipSupportView;

  // The mail to the VIP support address, as the platform words it; "" where there is none.
  static std::string MailBody(std::string_view platform);

 private:
  // It takes no parameters.
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
  };

  void BeforeData() override;
  void SetData() override {}
  void Handle() override;

  void WriteMail();
};

}  // namespace torvane::hud
