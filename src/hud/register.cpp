#include "hud/lazy_login.h"
#include "hud/main_view.h"
#include "ui/views.h"

namespace torvane::hud {

void Register() {
  RegisterViews<MainView>();
  RegisterUserCommands();
}

}  // namespace torvane::hud
