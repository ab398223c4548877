// Small parts that several event pages hold: a help block of a text and a list, a line of a rule
// with its value, and a category tab with a mark for something to claim.
//
//   <use name="cateTab1" of="activity/TabTitle_mail" page="cateTab:c1"/>
//   UI->cateTab1.SetText(group.CategoryName); UI->cateTab1.redState.Select("show");
//
// Threads: main thread only.
#pragma once

#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/controller.h"
#include "toolkit/list.h"
#include "toolkit/text.h"

namespace torvane::activity {

struct UIIntroContent : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "IntroContent"};
  using Component::Component;

  static UIIntroContent& CreateInstance(Object* owner) {
    return toolkit::Create<UIIntroContent>(owner);
  }

  toolkit::RichText& tipTxt = Child("tipTxt");
  toolkit::List& tipList = Child("tipList");
};

// Its own title is the rule; `value` what the rule is worth.
struct UIRuleItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "RuleItem"};
  using Component::Component;

  static UIRuleItem& CreateInstance(Object* owner) { return toolkit::Create<UIRuleItem>(owner); }

  toolkit::Text& title = Child("title");
  toolkit::Text& value = Child("value");
};

struct UITabTitle_mail : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "TabTitle_mail"};
  using Button::Button;

  static UITabTitle_mail& CreateInstance(Object* owner) {
    return toolkit::Create<UITabTitle_mail>(owner);
  }

  toolkit::Controller& redState = Child("redState");  // show hide
  toolkit::Label& redDot = Child("redDot");
};

}  // namespace torvane::activity
