// What a spin of the lucky wheel won: a chest, one cell a thing popping in one after another, the
// banner of the final prize, glows on once-only and final prizes, the turn of every thing that the
// server converted into another, and two buttons that spin again through the wheel's own.
//
//   OpenWindow(ViewId::LuckyRewardThingsView, {{kThingList, things}, {kSuper, false}});
//
// Threads: main thread only.
#pragma once

#include <vector>

#include "activity/event_top_content.h"
#include "activity/wheel/wheel_widgets.h"
#include "config/tables/event_games.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "ui/view.h"

namespace torvane::activity {

struct UILuckyRewardThings : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "LuckyRewardThings"};
  using Component::Component;

  toolkit::Controller& typeState = Child("typeState");  // one ten superone superten
  toolkit::Widget& backLeft = Child("backLeft");
  toolkit::Widget& backRight = Child("backRight");
  toolkit::List& thingsList = Child("thingsList");
  toolkit::Holder& vorleHolder = Child("vorleHolder");
  toolkit::Button& closeButton = Child("closeButton");
  UIButtonWheelCoin& oneButton = Child("oneButton");
  UIButtonWheelCoin& tenMoreButton = Child("tenMoreButton");
  toolkit::Widget& getRewardTxt = Child("getRewardTxt");
  toolkit::Transition& t0 = Child("t0");
};

class LuckyRewardThingsView : public BaseView<UILuckyRewardThings> {
 public:
  static constexpr ViewId kId = ViewId::LuckyRewardThingsView;
  static constexpr float DELTA_TIME = 0.1f;

  // Whether the cells take taps yet: not until the last has come in and every conversion turned.
  bool IsListTouchable() const { return UI->thingsList.IsTouchable(); }

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void OnDispose() override;

  void InitListData();
  void ListAnimation();
  void ItemAni3(UILuckyItem& cell, float delay, int index, int count);
  void ConvertAni2();
  void EffectItem(UILuckyItem& cell);
  void CanUseMoney();
  void SpinAgain(bool batch);

  std::vector<proto::ThingInfo> thingList;
  Ptr<const config::WheelGroup> wg;
  std::string coin_;
  bool super_ = false;
};

}  // namespace torvane::activity
