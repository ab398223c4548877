// One stage of the campaign: its name and place in the chapter, the first clear's rewards, the
// enemy's hero and troops round by round, and what the player can do with it now: attack it, read
// why it is closed, or sweep it with energy once it has been passed. Also the round statistics of
// a stage or arena battle, which the result view opens.
//
//   OpenFull(ViewId::ChallengeStageView, {{kStageId, id}, {kCanAttack, true}, {kIsPassed, false},
//                                         {kSelectIndex, 4}, {kStageCount, 10}});
//   OpenWindow(ViewId::ChallengeStatisticsView, {{kResultDatas, rounds}});
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "config/tables/challenge.h"
#include "proto/battle.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/main_cells.h"
#include "ui/widgets/model_holders.h"
#include "war/challenge/battle_result_side.h"

namespace torvane::war {

struct UIChallengeStage : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "ChallengeStage"};
  using Window::Window;

  toolkit::Controller& pageControl = Child("pageControl");
  toolkit::Controller& haveHero = Child("haveHero");
  toolkit::Controller& isShowMopUp = Child("isShowMopUp");
  toolkit::ProgressBar& energyPb = Child("energyPb");
  UIResourceIcon& energyIcon = Child("energyIcon");
  toolkit::Widget& energyArea = Child("energyArea");
  toolkit::Widget& energyGroup = Child("energyGroup");
  toolkit::Text& stageName = Child("stageName");
  UIResourceIcon& expIcon = Child("expIcon");
  toolkit::Text& expLabel = Child("expLabel");
  UIResourceIcon& heroSoulIcon = Child("heroSoulIcon");
  toolkit::Text& heroSoulLabel = Child("heroSoulLabel");
  toolkit::Widget& heightGraph = Child("heightGraph");
  toolkit::List& rewardsList = Child("rewardsList");
  toolkit::List& mopRewardsList = Child("mopRewardsList");
  toolkit::Button& attackButton = Child("attackButton");
  toolkit::Button& mopUpButton1 = Child("mopUpButton1");
  toolkit::Button& mopUpButton10 = Child("mopUpButton10");
  toolkit::Text& leftTimesLabel = Child("leftTimesLabel");
  toolkit::Text& castleLvTxt = Child("castleLvTxt");
  toolkit::Loader& backModelImg = Child("backModelImg");
  toolkit::Text& heroLevel = Child("heroLevel");
  toolkit::Text& heroName = Child("heroName");
  UIHeroModel& heroModel = Child("heroModel");
  toolkit::Widget& heroStarCom = Child("heroStarCom");
  toolkit::Button& armyInfoBtn = Child("armyInfoBtn");
  toolkit::Widget& center = Child("center");
};

// A wall, a dragon or a soldier kind of an enemy round.
struct UIRoundArmyItem : toolkit::Label {
  static constexpr toolkit::Item kItem{"main", "RoundArmyItem"};
  using Label::Label;

  void InitWithSid(const std::string& key, int number);

  toolkit::Controller& itemType = Child("itemType");
  toolkit::Text& count = Child("count");
  UIDragonIcon& dragonIcon = Child("dragonIcon");
};

struct UIRoundArmy : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "RoundArmy"};
  using Component::Component;

  // The round's wall and battery levels, its dragon ("dragon_" + id) and soldiers, by key.
  void InitRoundArmy(int roundCount, int round, const std::map<std::string, int>& army);

  static constexpr float minHieght = 22;
  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::Controller& singleRound = Child("singleRound");
  toolkit::Text& roundLabel = Child("roundLabel");
  toolkit::List& soldierList = Child("soldierList");
};

// The stage's enemy troops, round by round.
struct UIRoundArmyPopup : toolkit::Label {
  static constexpr toolkit::Item kItem{"main", "RoundArmyPopup"};
  using Label::Label;

  UIRoundArmyPopup& Init(const std::string& stageId);

  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::List& armyList = Child("armyList");
};

class ChallengeStageView : public BaseView<UIChallengeStage> {
 public:
  static constexpr ViewId kId = ViewId::ChallengeStageView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  // The rounds of a stage, keyed as the troops pop-up lists them.
  static std::vector<std::map<std::string, int>> RoundArmies(const std::string& stageId);

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;
  void TimeProgress() override;

  void SetPage();
  void RefreshStageState();
  void RefreshEnergy();
  void EnergyTip();
  void Sweep(bool batch);
  void ShowInfo(toolkit::Widget& at, const std::string& thingId);

  std::string stageId_;
  bool canAttack_ = false;
  bool isPassed_ = false;
  int selectIndex_ = 0;
  int stageCount_ = 0;
  Ptr<const config::ChallengeStage> stage_;
  Ptr<const config::ChallengeChapter> chapter_;
  std::vector<std::pair<std::string, int>> mopRewards_;
};

struct UIChallengeStatisItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "ChallengeStatisItem"};
  using Component::Component;

  void SetSoldierData(int index, Ptr<proto::BattleSoldier> attack,
                      Ptr<proto::BattleSoldier> defence);

  toolkit::Controller& highlight = Child("highlight");
  UISoldierIcon& soldierIcon = Child("soldierIcon");
  toolkit::Text& atkTotalLabel = Child("atkTotalLabel");
  toolkit::Text& atkDieLabel = Child("atkDieLabel");
  toolkit::Text& defTotalLabel = Child("defTotalLabel");
  toolkit::Text& defDieLabel = Child("defDieLabel");
};

struct UIChallengeRoundItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "ChallengeRoundItem"};
  using Component::Component;

  void InitData(int roundCount, int round, const proto::RoundBattleResultData& data);

  toolkit::Controller& singleRound = Child("singleRound");
  toolkit::Text& roundLabel = Child("roundLabel");
  UIBattleResultSide& atkSide = Child("atkSide");
  UIBattleResultSide& defSide = Child("defSide");
  toolkit::List& soldierList = Child("soldierList");
};

struct UIChallengeStatistics : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "ChallengeStatistics"};
  using Window::Window;

  toolkit::List& roundList = Child("roundList");
  toolkit::Widget& center = Child("center");
};

class ChallengeStatisticsView : public BaseView<UIChallengeStatistics> {
 public:
  static constexpr ViewId kId = ViewId::ChallengeStatisticsView;

 private:
  void SetData() override;
};

}  // namespace torvane::war
