// A reported battle broken down by side and by player: a block for each side, and for a side of
// several players one more for each player's share, with the soldiers or monsters row by row.
// Opened by the report's detail button:
//
//   OpenFull(ViewId::BattleDetailInfoView, {{kReport, report}, {kMyAttack, attacking},
//                                           {kAttackTag, tag}, {kDefenceTag, tag}});
//
// Built from the report alone; it sends nothing.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "mail/report_items.h"
#include "proto/report.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/player_icons.h"

namespace torvane::mail {

// One row of a block. The counts are wide, since a row may sum the rows of many players.
struct SoldierInfo {
  std::string id;
  int64_t original = 0;
  int64_t wounded = 0;
  int64_t survive = 0;
  int32_t level = 0;
  int64_t battleSurvive = 0;
};

// One block of the breakdown.
struct BattleDetail {
  enum class Type { ATTACK = 0, DEFFENCE = 1, NORMAL = 2 };

  std::vector<Ptr<proto::BHero>> heroList;
  std::vector<SoldierInfo> soldierList;
  Type type = Type::NORMAL;
  int64_t loseSoldier = 0;
  Ptr<proto::BPlayer> player;
  bool noAlly = false;
};

struct UIPlayerItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "PlayerItem"};
  using Component::Component;

  toolkit::Text& allyName = Child("allyName");
  UIPlayerIcon& playerIcon = Child("playerIcon");
};

struct UIBattleDetailItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "BattleDetailItem"};
  using Component::Component;

  void InitData(const SoldierInfo& row);

  toolkit::Controller& typeState = Child("typeState");
  toolkit::Text& survivalNum = Child("survivalNum");
  toolkit::Text& InjuredNum = Child("InjuredNum");
  toolkit::Text& deathNum = Child("deathNum");
  UISoldierIcon& soldierIcon = Child("soldierIcon");
  UIMonsterIcon& monsterIcon = Child("monsterIcon");
};

struct UIBattleDetailContent : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "BattleDetailContent"};
  using Component::Component;

  void InitData(const BattleDetail& detail, bool myAttack);

  toolkit::Controller& normalState = Child("normalState");
  toolkit::Controller& sideState = Child("sideState");
  toolkit::Controller& heroState = Child("heroState");
  toolkit::Widget& titleRedBg = Child("titleRedBg");
  toolkit::Widget& titleGreenBg = Child("titleGreenBg");
  toolkit::Widget& sideTxt = Child("sideTxt");
  toolkit::List& heroList = Child("heroList");
  toolkit::List& detailList = Child("detailList");
  UIPlayerItem& playerItem = Child("playerItem");
  toolkit::Text& destroyCount = Child("destroyCount");
  toolkit::Widget& mySideTip = Child("mySideTip");

 private:
  std::vector<SoldierInfo> rows_;
  std::vector<Ptr<proto::BHero>> heroes_;
};

// The tip of a hero's skill: its name as the title, and what it does at the hero's level.
struct UIHeroSkillPop : toolkit::Label {
  static constexpr toolkit::Item kItem{"mail", "HeroSkillPop"};
  using Label::Label;

  void InitData(const proto::BHero& hero, const std::string& skillId);

  toolkit::Text& desc = Child("desc");
};

struct UIBattleDetailInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"mail", "BattleDetailInfo"};
  using Window::Window;

  toolkit::List& detailList = Child("detailList");
};

class BattleDetailInfoView : public BaseView<UIBattleDetailInfo> {
 public:
  static constexpr ViewId kId = ViewId::BattleDetailInfoView;

  // The blocks of a report, attack side first; empty without both sides.
  static std::vector<BattleDetail> InitDataList(const proto::BattleReport& report,
                                                const std::string& attackTag,
                                                const std::string& defenceTag);
  static void SortSoldier(std::vector<SoldierInfo>& rows);
  static void SortMonster(std::vector<SoldierInfo>& rows);

 private:
  void BeforeData() override;
  void SetData() override;

  Ptr<proto::BattleReport> report;
  std::vector<BattleDetail> _detailList;
  bool myAttak = false;
  std::string attackTag;
  std::string defenceTag;
};

}  // namespace torvane::mail
