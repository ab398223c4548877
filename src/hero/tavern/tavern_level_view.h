// The tavern's level: this level and the next with the star grades of the tasks that each offers,
// and how many tasks of a grade the next level asks to have finished.
//
//   OpenWindow(ViewId::TavernLevelView);
//
// Threads: main thread only.
#pragma once

#include <vector>

#include "hero/tavern/tavern_common.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::hero {

struct UIboxitem : toolkit::Component {
  static constexpr toolkit::Item kItem{"tavern", "boxitem"};
  using Component::Component;

  toolkit::Controller& starControl = Child("starControl");
};

struct UIstaritem : toolkit::Component {
  static constexpr toolkit::Item kItem{"tavern", "staritem"};
  using Component::Component;

  toolkit::List& boxlist = Child("boxlist");
  toolkit::Text& LV = Child("LV");
};

struct UIrequirementline : toolkit::Component {
  static constexpr toolkit::Item kItem{"tavern", "requirementline"};
  using Component::Component;

  toolkit::Controller& starControl = Child("starControl");
  toolkit::Text& tasknum = Child("tasknum");
};

struct UITavernLevel : toolkit::Window {
  static constexpr toolkit::Item kItem{"tavern", "TavernLevel"};
  using Window::Window;

  UIstaritem& nowBox = Child("nowstarnum");
  UIstaritem& nextBox = Child("starlevelnum");
  toolkit::Widget& coin = Child("coin");
  UIrequirementline& requirement1 = Child("requirement1");
  UIrequirementline& requirement2 = Child("requirement2");
  toolkit::ProgressBar& moreprogress = Child("moreprogress");
  toolkit::ProgressBar& lessprogress = Child("lessprogress");
  toolkit::Text& moreValue = Child("moreValue");
  toolkit::Text& lessValue = Child("lessValue");
};

class TavernLevelView : public BaseView<UITavernLevel> {
 public:
  static constexpr ViewId kId = ViewId::TavernLevelView;

  // The star grades that a level's tasks have, each once, in the order first met.
  static std::vector<int> StarNumList(int level);

 private:
  void SetData() override;
  void View();
  void Getprogress(int provalue, int max, int starnum, int line);
  void ListStar();

  TavernLevel level_;
  int starlevelnum = 2;
  int moremax = 1;
  int lessmax = 1;
};

}  // namespace torvane::hero
