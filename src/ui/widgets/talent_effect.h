// The window that lists an effect at every level: of a talent, or of a technology.
#pragma once

#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"

namespace torvane {

struct UITalentEffectItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "TalentEffectItem"};
  using Component::Component;

  toolkit::Controller& lineState = Child("lineState");  // highLight odd even
  toolkit::Text& sortTxt = Child("sortTxt");
  toolkit::Text& buffValueTxt = Child("buffValueTxt");

  // Row `index` from 0, of which `currentLevel` is highlighted.
  void SetLine(int index, int currentLevel) {
    lineState.Select(index + 1 == currentLevel ? "highLight" : index % 2 == 0 ? "odd" : "even");
  }
};

struct UITalentEffect : toolkit::Window {
  static constexpr toolkit::Item kItem{"role", "TalentEffect"};
  using Window::Window;

  toolkit::Label& talentNameTxt = Child("talentNameTxt");
  toolkit::Text& talentDescTxt = Child("talentDescTxt");
  toolkit::Button& closeButton = Child("closeButton");
  toolkit::List& talentEffectList = Child("talentEffectList");
};

}  // namespace torvane
