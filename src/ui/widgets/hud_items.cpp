#include "ui/widgets/hud_items.h"

#include "data/data.h"
#include "toolkit/timers.h"
#include "ui/ui_manager.h"
#include "ui/views.h"

namespace torvane {

void UIButtonMainMenu::ShowNumber(int number) {
  if (number < 1) return HideMark();
  tipControl.Select("number");
  numberTip.SetText(number >= 100 ? "99+" : std::to_string(number));
}

void UIMainDiamondLabel::Init() {
  toolkit::Timers::CallLater({this, [this] { UIUitls::Set(number, Amount()); }});
  if (std::exchange(isInit, true)) return;
  onClick.Set(this, [](toolkit::EventContext& event) {
    if (!UICommon::MultiTouchCheck(event)) OpenFull(ViewId::ShopNewView);
  });
}

int64_t UIMainDiamondLabel::Amount() const { return Data::User()->diamond; }

int64_t UIMainGoldDiamondLabel::Amount() const { return Data::User()->goldDiamond; }

}  // namespace torvane
