// The components of the quest screen (assets/ui/quest/).
#pragma once

#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/reward_cell.h"

namespace torvane::hud {

namespace quest {

// A tab, with its mark or count.
struct UITabTitle : toolkit::Button {
  // Package and component name in the assets. Each Child below is looked up by its name there, so
  // rename both together.
  static constexpr toolkit::Item kItem{"quest", "TabTitle"};
  using Button::Button;

  // Page mark, number or hide, chosen by SetTabTip; numberTip is written only for number.
  toolkit::Controller& dotTipControl = Child("dotTipControl");
  toolkit::Label& numberTip = Child("numberTip");
  toolkit::Label& markTip = Child("markTip");
  toolkit::Image& plusFlag = Child("plusFlag");
};

// Its PageState is kept in step with the window's by MainQuestView::SetPage.
struct UISpecialPosItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"quest", "SpecialPosItem"};
  using Component::Component;

  toolkit::Controller& PageState = Child("PageState");
  toolkit::Button& infoButton = Child("infoButton");
};

// A cell of rewardList, showing either the task's power or a resource.
struct UIRewardItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"quest", "RewardItem"};
  using Component::Component;

  std::string thingId;

  // Page power or thing; for a lord's quest rewardIcon is filled only on thing.
  toolkit::Controller& iconState = Child("iconState");
  toolkit::Controller& plusFlag = Child("plusFlag");
  toolkit::Text& valueTxt = Child("valueTxt");
  UIResourceIcon& rewardIcon = Child("rewardIcon");
};

}  // namespace quest

// A cell for rewards that are neither resources nor soldiers; a tap reads the id back from
// reward.CommonId.
struct UIAdvRewardItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"quest", "AdvRewardItem"};
  using Component::Component;

  UICommonReward& reward = Child("reward");
};

struct UILordQuestDetailItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"quest", "LordQuestDetailItem"};
  using Button::Button;

  // The quest now shown, set at each drawing; the claim handler reads it when tapped.
  std::string tid;

  // Page reward for finished quests, goto for recommended ones, none for the rest.
  toolkit::Controller& State = Child("State");
  // Selected or None, worked out at each drawing from the view's static selection.
  toolkit::Controller& ButtonState = Child("ButtonState");
  toolkit::Controller& typeState = Child("typeState");
  toolkit::Button& claimButton = Child("claimButton");
  toolkit::Button& gotoButton = Child("gotoButton");
  // Filled only in the recommended group, by the category of each quest.
  toolkit::Loader& recommendIcon = Child("recommendIcon");
  toolkit::Text& descTxt = Child("descTxt");
};

// Holds only the children; UICDQuestItem derives from it and adds the asset name and the
// behaviour.
struct UICDQuestItemParts : toolkit::Button {
  using Button::Button;

  toolkit::Controller& CDState = Child("CDState");
  toolkit::Controller& ButtonState = Child("ButtonState");
  toolkit::Controller& selected = Child("selected");
  toolkit::Controller& qualityState = Child("qualityState");
  toolkit::Loader& questPic = Child("questPic");
  toolkit::Text& descTxt = Child("descTxt");
  toolkit::Text& timeTxt = Child("timeTxt");
  toolkit::Button& startButton = Child("startButton");
  toolkit::Button& claimButton = Child("claimButton");
  toolkit::Button& speedButton = Child("speedButton");
  toolkit::ProgressBar& timeProgress = Child("timeProgress");
  toolkit::Button& autoFinishButton = Child("autoFinishButton");
};

struct UIMainQuest : toolkit::Window {
  static constexpr toolkit::Item kItem{"quest", "MainQuest"};
  using Window::Window;

  // The lit tab: LordQuest, admin or union. Set it before _tabTitleFontSize, which reads it.
  toolkit::Controller& SelectState = Child("SelectState");
  toolkit::Controller& PageState = Child("PageState");
  toolkit::Button& closeButton = Child("closeButton");
  quest::UITabTitle& guildQuestButton = Child("guildQuestButton");
  quest::UISpecialPosItem& specaiPosItem = Child("specaiPosItem");
  toolkit::Text& freshTimeTxt = Child("freshTimeTxt");
  // The string's spelling has to match the asset's.
  toolkit::Button& refresnButton = Child("refresnButton");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::List& advRewardList = Child("advRewardList");
  // Virtual, with one row per group, each holding a questList of its own.
  toolkit::List& LordQuestList = Child("LordQuestList");
  toolkit::List& cdQuestList = Child("cdQuestList");
  quest::UITabTitle& adminQuestButton = Child("adminQuestButton");
  quest::UITabTitle& lordQuestButton = Child("lordQuestButton");
};

}  // namespace torvane::hud
