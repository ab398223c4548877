// Fills the pieces that the city's and the world's main screens share, and wires their taps. The
// rules behind each mark are in rules/role_hud.h.
//
//   RoleCommon::SetBottomMenuHandle(UI->menu);
//   RoleCommon::RedDot4Hero(UI->menu);
//
// Threads: main thread only.
#pragma once

#include <string>

#include "engine/node.h"
#include "ui/widgets/hud_items.h"

namespace torvane {

class UIActivityIcon;

namespace RoleCommon {

// The six buttons' taps; the jungle button only while the jungle has rules.
void SetBottomMenuHandle(UIBottomMenu& menu);
// The level (with a burst when it rose since the last fill), VIP, nobility, diamonds and red tip.
// `levelUp` is the animation over the level, if the screen has one.
void SetUserInfo(UIUserHeadInfo& info, UIMainDiamondLabel* diamondLabel, Ref<engine::Node> levelUp,
                 bool initUserInfo);
// The lord's portrait as the lord is now: free, captured or killed.
void SetUserRole(UIUserHeadInfo& info);
void SetUserPower(UIUserHeadInfo& info);
void RedDot4Nobility(UIUserHeadInfo& info);
void RedDot4Vip(UIVipItem& vip);

void RedDot4Hero(UIBottomMenu& menu);
void RedDot4Jungle(UIBottomMenu& menu);
// The alliance's mark, and the rally alert while rallies or reinforcements of the city's kingdom
// are under way.
void RedDot4Alliance(UIBottomMenu& menu, UIVorleButton& rallyAlert);
void _hideUnionAllyAlert(UIBottomMenu& menu, UIVorleButton& rallyAlert);
void RedDot4CdTask(UIBottomMenu& menu, bool lordTaskFinish);
// The new goods' count, "99+" from 100.
void SetRedDot4Bag(UIBottomMenu& menu);
// Marks the goods that came in since they were last seen, and forgets those that went. Without a
// goods id it looks at every goods that can carry a mark, unless the bag is open; it answers
// whether the caller should redraw the count.
bool RedDot4BagNewGoodsTip(const std::string& gidForChange = "");
void RedDot4Mail(UIBottomMenu& menu);
// After the city was destroyed: every view closes, and a prompt that `owner` keeps leads to the
// world map.
void CheckBeatedToFlyInUIView(Object* owner);

// The shop button's sign and tap, and the triggered offer's tap.
void ResetShopIcon(UIActivityIcon& shopBtn, UIActivityIcon& shopTrigBtn);
// Each second: the packs' countdowns on both buttons, and another pack where one has run out.
void CheckRecommendShopIconTimeTick(UIActivityIcon& shopBtn, UIActivityIcon& shopTrigBtn);
// Draws the pack that the shop button shows.
void _selectRecommendStoreItem(UIActivityIcon& shopBtn);
// Shows the first live triggered offer, or hides its button.
void _setTrigStoreButton(UIActivityIcon& shopTrigBtn);

}  // namespace RoleCommon
}  // namespace torvane
