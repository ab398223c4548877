// Two small windows of the arena: one defence line-up, the player's own or another player's, with
// its heroes, dragon, soldiers and formation; and the rank award, which gathers coins at the
// player's rank and is collected here, with the next award's amount and the time until it.
//
//   OpenWindow(ViewId::ArenaDefenceDetailView, {{kConstellationId, id}, {kType, "Colosseum"},
//                                               {kOwnLineUp, Data::Colosseum()}});
//   OpenWindow(ViewId::ArenaGetNewCoinView);
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "arena/param_keys.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/slot_items.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::arena {

struct UIArenaDefenceDetail : toolkit::Window {
  static constexpr toolkit::Item kItem{"arena", "ArenaDefenceDetail"};
  using Window::Window;

  toolkit::Text& nameTxt = Child("nameTxt");
  UIHeroAloneNameItem& heroItem1 = Child("heroItem1");
  UIHeroAloneNameItem& heroItem2 = Child("heroItem2");
  UIHeroAloneNameItem& heroItem3 = Child("heroItem3");
  UIDragonAloneItem& dragonItem = Child("dragonItem");
  toolkit::Text& sumTroopsLabel = Child("sumTroopsLabel");
  toolkit::List& soldierList = Child("soldierList");
  toolkit::Text& formationTitleTxt = Child("formationTitleTxt");
  toolkit::Text& formationValueTxt = Child("formationValueTxt");
  toolkit::Widget& center = Child("center");
};

class ArenaDefenceDetailView : public BaseView<UIArenaDefenceDetail> {
 public:
  static constexpr ViewId kId = ViewId::ArenaDefenceDetailView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  // The soldier kinds shown, in order, with their counts.
  const std::vector<std::pair<std::string, int>>& Soldiers() const { return soldiers_; }

 private:
  void BeforeData() override;
  void SetData() override {}

  void SetHero(const std::string& infoStr, const std::string& leader);
  void SetSoldier(const std::string& infoStr);
  void SetDragon(const std::string& infoStr);

  std::vector<std::string> heroesIds_, soldierTypes_;
  std::vector<std::pair<std::string, int>> soldiers_;
};

struct UIArenaGetNewCoin : toolkit::Window {
  static constexpr toolkit::Item kItem{"arena", "ArenaGetNewCoin"};
  using Window::Window;

  toolkit::Controller& state = Child("state");
  toolkit::Widget& emptyCom = Child("emptyCom");
  toolkit::Text& timeCountDownTxt = Child("timeCountDownTxt");
  UIThingIcon& reward = Child("reward");
  toolkit::Text& numTxt = Child("numTxt");
  toolkit::Widget& canGetTip = Child("canGetTip");
  toolkit::Button& okButton = Child("okButton");
  toolkit::Text& nextCoinValue = Child("nextCoinValue");
  UIResourceIcon& nextCoinIcon = Child("nextCoinIcon");
};

class ArenaGetNewCoinView : public BaseView<UIArenaGetNewCoin> {
 public:
  static constexpr ViewId kId = ViewId::ArenaGetNewCoinView;

  // The moment of the next award; 0 without a rank.
  int EndTime() const { return endTime_; }
  // The next award after `now`, counted in whole periods from the last collection.
  static int NextAwardTime(int now, int collectTime, int interval);

 private:
  void SetData() override;
  void Handle() override;
  void TimeProgress() override { _refreshLeftTime(); }
  void _refreshLeftTime();
  void RequestGet();

  int endTime_ = 0;
};

}  // namespace torvane::arena
