/*
 * Gives the main screens' counters and buttons their numbers and taps. A diamond label reads its
 * amount through the virtual Amount, so the gold label reuses Init with another balance.
 * BindResourceBar ties each of the five buttons to one resource id, which picks both its picture
 * and the screen that it opens.
 */
#include "ui/widgets/hud_items.h"

#include "config/tables/items.h"
#include "data/data.h"
#include "toolkit/timers.h"
#include "ui/param_keys.h"
#include "ui/ui_manager.h"
#include "ui/view_id.h"
#include "ui/views.h"
#include "ui/widgets/item_icons.h"

namespace torvane {

void UIButtonMainMenu::ShowNumber(int number) {
  if (number < 1) return HideMark();
  tipControl.Select("number");
  numberTip.SetText(number >= 100 ? "99+" : std::to_string(number));
}

void UIMainDiamondLabel::Init() {
  toolkit::Timers::CallLater({this, [this] { UIUitls::Set(number, Amount()); }});
  // The exchange returns the old flag, so the first call goes on to set the tap handler and later
  // calls stop after scheduling the refresh.
  if (std::exchange(isInit, true)) return;
  onClick.Set(this, [](toolkit::EventContext& event) {
    if (!UICommon::MultiTouchCheck(event)) OpenFull(ViewId::ShopNewView);
  });
}

int64_t UIMainDiamondLabel::Amount() const { return Data::User()->diamond; }

int64_t UIMainGoldDiamondLabel::Amount() const { return Data::User()->goldDiamond; }

void BindResourceBar(Object* owner, toolkit::Button& food, toolkit::Button& wood,
                     toolkit::Button& rock, toolkit::Button& iron, toolkit::Button& crystal) {
  const auto& ids = Config::ResourceIds();
  const std::pair<toolkit::Button*, std::string> resources[] = {{&food, ids.FoodId},
                                                                {&wood, ids.WoodId},
                                                                {&rock, ids.RockId},
                                                                {&iron, ids.IronId},
                                                                {&crystal, ids.CrystalId}};
  for (const auto& [button, id] : resources) {
    button->GetChild("icon").As<UIResourceIcon>().InitWithRid(id);
    // The id is captured by copy because the resources array is gone by the time of a tap.
    UICommon::OnFirstFingerTap(*button, owner,
                               {owner, [id] { OpenFull(ViewId::ResourceView, {{kResId, id}}); }});
  }
}

}  // namespace torvane
