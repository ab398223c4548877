// The parts of the lucky wheel: a slot of the disc (also a cell of the reward window), the disc of
// twelve slots, the slot's information tip, the refresh button, the spin counter and the
// countdown, the guarantee markers with their bubble, and the bubble of the latest winners.
//
//   UIWheelGuaranteeIcon& icon = toolkit::Create<UIWheelGuaranteeIcon>(this);
//   icon.InitMe(*row, index);   // glows while claimable; a tap claims or explains
//
// Threads: main thread only.
#pragma once

#include <string>

#include "activity/event_top_content.h"
#include "config/tables/event_games.h"
#include "proto/common.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/thing_icon.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {

// A prize on the disc, or a thing won in the reward window.
class UILuckyItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"activity", "LuckyItem"};
  using Button::Button;

  // On the disc.
  void InitData(const Ptr<const config::Wheel>& row);
  void SetActiveVorle(bool active);
  void ResetUnreachable() { unReachFlag.SetVisible(false); }
  void SetUnreachable() { unReachFlag.SetVisible(true); }

  // In the reward window.
  void OnlyShowNumber(const proto::ThingInfo& thing);
  void PlayUpgrageEffect();
  void ShowConvert();

  Ptr<const config::Wheel> wheelData;
  proto::ThingInfo info;

  toolkit::Controller& SelectState = Child("SelectState");  // armor thing
  UIThingIcon& thingIcon4Get = Child("thingIcon4Get");
  UIThingIcon& thingIcon = Child("thingIcon");
  UIArmorIcon& armorIcon = Child("armorIcon");
  toolkit::Text& num = Child("num");
  toolkit::Widget& unReachFlag = Child("unReachFlag");
  toolkit::Holder& vorleHolder = Child("vorleHolder");
  toolkit::Holder& convertHolder = Child("convertHolder");
  toolkit::Holder& superHolder = Child("superHolder");
  toolkit::Transition& shake = Child("shake");

 private:
  Ref<engine::Node> rareGlow_;
};

struct UIWheel : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "Wheel"};
  using Component::Component;

  // r1 to r12, clockwise from the pointer.
  UILuckyItem& Slot(int index) {
    return GetChild("r" + std::to_string(index + 1)).As<UILuckyItem>();
  }
};

struct UIWheelItemTip : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "WheelItemTip"};
  using Component::Component;

  toolkit::Widget& arrow = Child("arrow");
  toolkit::Widget& bg = Child("bg");
  UIThingInfoPop& thingInfo = Child("thingInfo");
  toolkit::Widget& tip = Child("tip");
};

struct UIRefreshButton : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "RefreshButton"};
  using Button::Button;

  toolkit::Controller& state = Child("state");  // free notFree
};

struct UILuckyWheelNum : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "LuckyWheelNum"};
  using Component::Component;

  toolkit::Text& num = Child("num");
};

struct UILuckyWheelTimes : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "LuckyWheelTimes"};
  using Component::Component;

  toolkit::Text& timeLabel = Child("timeLabel");
};

// A step of the guarantee bar.
class UIWheelGuaranteeIcon : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"activity", "WheelGuaranteeIcon"};
  using Button::Button;

  static UIWheelGuaranteeIcon& CreateInstance(Object* owner);

  void InitMe(const Ptr<const config::WheelGuarantee>& row, int index);
  // True while the step has not been received.
  bool IsReceive(int index) const;
  bool IsClaimable(const config::WheelGuarantee& row, int index) const;

  toolkit::Controller& isFinal = Child("isFinal");  // no yes
  toolkit::Widget& iconBg = Child("iconBg");
  toolkit::Text& Txt = Child("Txt");
  toolkit::Transition& t0 = Child("t0");

 private:
  void OnTap(const Ptr<const config::WheelGuarantee>& row, int index);
};

class UIWheelGuaranteeIconPop : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"activity", "WheelGuaranteeIconPop"};
  using Component::Component;

  static UIWheelGuaranteeIconPop& CreateInstance(Object* owner);

  UIWheelGuaranteeIconPop& Init(const config::WheelGuarantee* row);

  toolkit::Text& descLabel = Child("descLabel");
  UIChestRewardItem& reward = Child("reward");
};

struct UIRecordItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "RecordItem"};
  using Component::Component;

  toolkit::RichText& descTxt = Child("descTxt");
};

struct UIRecordPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "RecordPop"};
  using Component::Component;

  toolkit::List& recordList = Child("recordList");
  toolkit::Widget& emptyTips = Child("emptyTips");
};

}  // namespace torvane::activity
