// The city's main screen: assets/ui/main/hud.xml. Right to left it is the same layout, mirrored.
#pragma once

#include "hud/queue/circle_queue_item.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "ui/widgets/activity_icon.h"
#include "ui/widgets/feature_icons.h"
#include "ui/widgets/hud_items.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/main_chat.h"
#include "ui/widgets/scroll_notice.h"

namespace torvane::hud {

// The quest worth doing next; its stateControl is "go" or "claim".
struct UIRecommendTask : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "RecommendTask"};
  using Button::Button;

  // Each Child reference is bound while the object is constructed and cannot be pointed elsewhere
  // later. The string must be the child's name in the layout, and the member's type must fit that
  // child.
  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Controller& isZhongdong = Child("isZhongdong");
  toolkit::Text& taskTxt = Child("taskTxt");
  // claimBtn and goBtn have the same type, so swapping their names would still compile and only
  // show on the screen.
  toolkit::Button& claimBtn = Child("claimBtn");
  toolkit::Button& goBtn = Child("goBtn");
  toolkit::Image& rightFlag = Child("rightFlag");
  toolkit::Transition& t0 = Child("t0");
};

// The guiding character; tipControl is "true" while it offers a tip.
struct UIGuiderHead : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "GuiderHead"};
  using Button::Button;

  // A controller whose pages are the texts "true" and others, not a bool: it is compared and
  // selected by page name.
  toolkit::Controller& tipControl = Child("tipControl");
  toolkit::Holder& holder = Child("holder");
};

// A button whose parts sit one level down, inside content, so they are fetched from there and not
// through Child.
struct UIReliefSupply : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "ReliefSupply"};
  using Button::Button;

  // Must stay declared above the members below: members are initialized in the order of
  // declaration, and those call GetChild on this reference.
  toolkit::Component& content = Child("content");
  // The animation of the supplies.
  toolkit::Holder& n3 = content.GetChild("n3").As<toolkit::Holder>();
  // GetChild gives a general widget, so As names the type here, where Child leaves that to the
  // member's declaration.
  toolkit::Text& title = content.GetChild("title").As<toolkit::Text>();
};

// Binds the whole main screen by name and holds no logic or state of its own. A child renamed in
// the layout has to be renamed in its string here too.
struct UIMain : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "Main"};
  using Component::Component;

  toolkit::Controller& background = Child("background");
  toolkit::Controller& alert = Child("alert");
  toolkit::Controller& chatChannel = Child("chatChannel");
  toolkit::Controller& notch = Child("notch");
  toolkit::Controller& showGoldDiamondOrArenaCoin = Child("showGoldDiamondOrArenaCoin");
  UIRecommendTask& recommendTask = Child("recommendTask");
  toolkit::Button& testButton = Child("testButton");
  UIReliefSupply& reliefSupply = Child("reliefSupply");
  toolkit::Button& towerBtn = Child("towerBtn");
  UICityBufIcon& boostButton = Child("boostButton");
  // Both queues use one class and start out alike. Whoever sets up the screen must set
  // isExtraQueue on the extra one, or it would treat a missing building as plain idle and never
  // look at the rental.
  UICircleQueueItem& defaultBuildingQueue = Child("defaultBuildingQueue");
  UICircleQueueItem& extraBuildingQueue = Child("extraBuildingQueue");
  UIMainChatCom& chatCom = Child("chatCom");
  UIGuiderHead& npcGuider = Child("npcGuider");
  UIButtonMainMenuSmall& unionHelpBtn = Child("unionHelpBtn");
  // activityBtn, weightActivityBtn, shopBtn and shopTrigBtn share one type, so the name string
  // alone tells them apart.
  UIActivityIcon& activityBtn = Child("activityBtn");
  UIActivityIcon& weightActivityBtn = Child("weightActivityBtn");
  UIBottomMenu& menu = Child("menu");
  UIButtonMainMenuSmall& challengeBtn = Child("challengeBtn");
  UISceneSwich& sceneSwitchButton = Child("sceneSwitchButton");
  UIVorleButton& unionRallyAlert = Child("unionRallyAlert");
  toolkit::Widget& bottomGroup = Child("bottomGroup");
  UIActivityIcon& shopBtn = Child("shopBtn");
  UIActivityIcon& shopTrigBtn = Child("shopTrigBtn");
  UIVorleButton& battlePassBtn = Child("battlePassBtn");
  UIButtonMainMenuSmall& dailyTaskBtn = Child("dailyTaskBtn");
  toolkit::Widget& sceneTips = Child("sceneTips");
  UIStatusIconqSquare& arenaTip = Child("arenaTip");
  UIStatusIconqSquare& powerChestTip = Child("powerChestTip");
  toolkit::Widget& mainMenuGroup = Child("mainMenuGroup");
  UIScrollNotice& gameNotice = Child("gameNotice");
  UIUserHeadInfo& headInfo = Child("headInfo");
  toolkit::Widget& mask1 = Child("mask1");
  // The three currency labels have types of their own, so a mixed-up pair of members does not pass
  // unnoticed where they are used.
  UIMainDiamondLabel& diamondLabel = Child("diamondLabel");
  UIMainGoldDiamondLabel& goldDiamondLabel = Child("goldDiamondLabel");
  UICoinLabel& arenaCoinLabel = Child("arenaCoinLabel");
  // The five resource buttons are plain buttons of one type; their names are what ties each to its
  // resource.
  toolkit::Button& foodButton = Child("foodButton");
  toolkit::Button& woodButton = Child("woodButton");
  toolkit::Button& rockButton = Child("rockButton");
  toolkit::Button& ironButton = Child("ironButton");
  toolkit::Button& crystalButton = Child("crystalButton");
  toolkit::Widget& resGroup = Child("resGroup");
  UIClosableNotice& moveNotice = Child("moveNotice");
  toolkit::Transition& t0 = Child("t0");
};

}  // namespace torvane::hud
