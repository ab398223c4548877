// Small cells of the main package that other screens fill: a drop of the dragon cave, a reward of
// a challenge stage, and a dragon's aura with its lasting and cooling phases.
//
//   cell.Init(thingId, number);          // UIDropThingItem
//   item.InitWithAura(Config::DragonAuraHash()[aid]);  // then TimeProgress() once a second
//
// Threads: main thread only.
#pragma once

#include <string>

#include "base/ptr.h"
#include "proto/fwd.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/widgets/reward_cell.h"

namespace torvane {

namespace config {
struct DragonAura;
}

// A thing that a drop holds; `isEmpty` is "true" without one.
struct UIDropThingItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "DropThingItem"};
  using Component::Component;

  // Resources are counted "+15K", other things "x3". Without a thing only the empty page shows,
  // over what the cell showed before.
  void Init(const std::string& thingId, int thingNumber);

  std::string ThingId;
  int ThingNumber = 0;

  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::Button& rewardItem = Child("rewardItem");
};

namespace main {

// A reward of a challenge stage, with its count beside it.
struct UIRewardItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "RewardItem"};
  using Component::Component;

  // `page` is the caller's, and changes nothing.
  void InitData(const std::string& tid, int num, int page = 0);

  UICommonReward& reward = Child("reward");
  toolkit::Text& numberLabel = Child("numberLabel");
};

}  // namespace main

// An aura of the dragon: "normal", "lasting" while it acts, "cooldown" until it can act again.
class UISkillsItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"main", "SkillsItem"};
  using Button::Button;

  // An aura that the player does not own is greyed, and counts nothing down.
  void InitWithAura(Ptr<const config::DragonAura> aura);
  void SetAuraState();
  void TimeProgress();

  Ptr<const config::DragonAura> configAura;
  std::string Aid;
  Ptr<proto::DragonSkill> dataAura;
  int64_t AuraId = 0;
  int endTime = 0;  // of the phase that counts down; 0 when none does

  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Text& stateLabel = Child("stateLabel");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
};

struct UISkillsActive : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "SkillsActive"};
  using Window::Window;

  toolkit::Label& windowTitle = Child("windowTitle");
  toolkit::Button& closeButton = Child("closeButton");
  toolkit::List& skillsList = Child("skillsList");
  toolkit::Text& descLabel = Child("descLabel");
  toolkit::Button& activeButton = Child("activeButton");
  toolkit::Widget& center = Child("center");
};

}  // namespace torvane
