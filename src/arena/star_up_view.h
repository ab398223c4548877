// The period's constellation: the soldier types and heroes it favours, a line for each bonus it
// grants, and the time the period has left; and the arena's help with its rank bands and their
// coins.
//
//   OpenWindow(ViewId::ArenaStarUpView, {{kColosseumConstellations, row}, {kEndTime, end}});
//   OpenFull(ViewId::ArenaTipView);
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "arena/param_keys.h"
#include "base/ptr.h"
#include "config/tables/arena.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"

namespace torvane::arena {

// A favoured soldier type or hero: small on the arena screen, large in the constellation window.
struct UIStarObjectItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"arena", "StarObjectItem"};
  using Component::Component;

  toolkit::Controller& type = Child("type");
  UISoldierIcon& smallSoldier = Child("smallSoldier");
  UIHeroIcon& smallHero = Child("smallHero");
  UIHeroIcon& largeHero = Child("largeHero");
  UISoldierIcon& largeSoldier = Child("largeSoldier");
};

// One bonus of the constellation.
struct UIStarUpLine : toolkit::Component {
  static constexpr toolkit::Item kItem{"arena", "StarUpLine"};
  using Component::Component;

  toolkit::RichText& line = Child("line");
};

struct UIArenaStarUp : toolkit::Window {
  static constexpr toolkit::Item kItem{"arena", "ArenaStarUp"};
  using Window::Window;

  toolkit::Text& timeCountDownTxt = Child("timeCountDownTxt");
  toolkit::List& starObjList = Child("starObjList");
  toolkit::List& upTxtList = Child("upTxtList");
};

class ArenaStarUpView : public BaseView<UIArenaStarUp> {
 public:
  static constexpr ViewId kId = ViewId::ArenaStarUpView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  // The bonus lines, in the order shown.
  std::vector<std::string> Lines() const;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    Ptr<const config::ColosseumConstellations> row = Read(kColosseumConstellations, nullptr);
    int32_t endTime = Read(kEndTime, 0);
  };

  void BeforeData() override;
  void SetData() override {}
  void TimeProgress() override { _refreshLeftTime(); }
  void _refreshLeftTime();

  std::vector<std::string> soldierBuffIds_, soldierBuffValues_, heroBuffPrecents_, heroesIds_,
      soldierTypes_;
  int endTime_ = 0;
};

// One band of ranks and the coins of each award.
class UITipItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"arena", "TipItem"};
  using Component::Component;

  void InitWithTip(int index);

  toolkit::Controller& even = Child("even");
  toolkit::RichText& rankValueTxt = Child("rankValueTxt");
  toolkit::Text& awardValueTxt = Child("awardValueTxt");
};

struct UIIntroContent : toolkit::Component {
  static constexpr toolkit::Item kItem{"arena", "IntroContent"};
  using Component::Component;

  toolkit::RichText& tipTxt = Child("tipTxt");
  toolkit::List& tipList = Child("tipList");
};

struct UIArenaTip : toolkit::Window {
  static constexpr toolkit::Item kItem{"arena", "ArenaTip"};
  using Window::Window;

  toolkit::Text& titleLabel = Child("titleLabel");
  UIIntroContent& content = Child("content");
  toolkit::Widget& center = Child("center");
};

class ArenaTipView : public BaseView<UIArenaTip> {
 public:
  static constexpr ViewId kId = ViewId::ArenaTipView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  void BeforeData() override;
  void SetData() override;
  void RenderTipListItem(int index, UITipItem& row) { row.InitWithTip(index); }
};

}  // namespace torvane::arena
