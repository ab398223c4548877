// A scouting report: what a scout saw at a lord's city, an occupied tile, a barbarian camp or an
// alliance castle. Each section opens at its own watchtower level; below it the section names the
// level it needs. Counts may be estimates, marked with a full-width tilde.
//
//   UI->scoutContent.InitData(reply, outline);
//   UI->scoutContent.InitShareData(report, time);
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>

#include "mail/battle_report.h"
#include "mail/report_items.h"
#include "proto/chat.h"
#include "proto/mail.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/player_icons.h"

namespace torvane::mail {

// Each member is bound by name while the item is constructed, so the string passed to Child must
// match the name of that child in the interface resource. The same Child call yields texts, bars
// and controllers: the type declared on the left decides which. Because the members are
// references, an item can't be assigned or pointed at other widgets later. The item types below
// follow the same pattern.
struct UIWallItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "WallItem"};
  using Component::Component;

  toolkit::Text& wallTxt = Child("wallTxt");
  toolkit::Text& canonTxt = Child("canonTxt");
  toolkit::Text& canonLevelTxt = Child("canonLevelTxt");
  toolkit::ProgressBar& wallHpProgress = Child("wallHpProgress");
  toolkit::Text& wallValue = Child("wallValue");
  toolkit::Text& wallLevelTxt = Child("wallLevelTxt");
};

// Embedded by the city, the alliance castle and the mine content, so a child renamed or removed
// here affects all three pages.
struct UIDragonItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "DragonItem"};
  using Component::Component;

  UIDragonIcon& dragonIcon = Child("dragonIcon");
  toolkit::Text& levelTxt = Child("levelTxt");
  UIDragonTalentIcon& talentIcon = Child("talentIcon");
};

struct UICountInfoItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "CountInfoItem"};
  using Component::Component;

  toolkit::Controller& backState = Child("backState");
  toolkit::Text& addNameTxt = Child("addNameTxt");
  toolkit::Text& addValueTxt = Child("addValueTxt");
};

struct UIScoutSoldierItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "ScoutSoldierItem"};
  using Component::Component;

  toolkit::Controller& showState = Child("showState");
  UISoldierIcon& soldierIcon = Child("soldierIcon");
  toolkit::Text& value = Child("value");
};

// The row for a monster, with its own name text, where UIScoutSoldierItem has only an icon, a
// value and a state.
struct UIMonsterItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "MonsterItem"};
  using Component::Component;

  UIMonsterIcon& monsterIcon = Child("monsterIcon");
  toolkit::Text& nameTxt = Child("nameTxt");
  toolkit::Text& value = Child("value");
};

struct UIReinforcePlayerItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "ReinforcePlayerItem"};
  using Component::Component;

  toolkit::Controller& playerState = Child("playerState");
  toolkit::Text& userNameTxt = Child("userNameTxt");
  UIPlayerIcon& faceIcon = Child("faceIcon");
};

// The sections of the pages, each with its state and its tip.
struct UIScoutCityContent : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "ScoutCityContent"};
  using Component::Component;

  // A section is a controller, a tip and the list or item that it covers. Gate takes the
  // controller and the tip together, so both must belong to the same section: wallState goes with
  // wallTip, and wall is to be filled only when Gate returns true.
  toolkit::Controller& citySoldierState = Child("citySoldierState");
  toolkit::Controller& reinforceSoldierState = Child("reinforceSoldierState");
  toolkit::Controller& wallState = Child("wallState");
  toolkit::Controller& reinforcePlayerState = Child("reinforcePlayerState");
  toolkit::Controller& woundSoldierState = Child("woundSoldierState");
  toolkit::Controller& buffState = Child("buffState");
  toolkit::Controller& resState = Child("resState");
  toolkit::Controller& dragonState = Child("dragonState");
  toolkit::Controller& hideSoldierState = Child("hideSoldierState");
  // The one state here without a tip or a list of its own. Gate needs a tip, so this section can't
  // pass through it with the widgets of this component alone.
  toolkit::Controller& hideHeroState = Child("hideHeroState");
  toolkit::Controller& concentrateSoldierState = Child("concentrateSoldierState");
  toolkit::List& resList = Child("resList");
  toolkit::Text& resTip = Child("resTip");
  toolkit::List& soldierList = Child("soldierList");
  toolkit::Text& citySoldierTip = Child("citySoldierTip");
  toolkit::List& reinforceSoldierList = Child("reinforceSoldierList");
  toolkit::Text& reinforceSoldierTip = Child("reinforceSoldierTip");
  // A single item and not a list. It has the same type as the wall of the barbarian content, which
  // lets InitWall fill either.
  UIWallItem& wall = Child("wall");
  toolkit::Text& wallTip = Child("wallTip");
  toolkit::List& reinforcePlayerList = Child("reinforcePlayerList");
  toolkit::Text& reinforcePlayerTip = Child("reinforcePlayerTip");
  toolkit::List& hideSoldierList = Child("hideSoldierList");
  toolkit::Text& hideSoldierTip = Child("hideSoldierTip");
  toolkit::List& concentrateSoldierList = Child("concentrateSoldierList");
  toolkit::Text& concentrateSoldierTip = Child("concentrateSoldierTip");
  UIDragonItem& dragonItem = Child("dragonItem");
  toolkit::Text& dragonTip = Child("dragonTip");
  toolkit::List& woundSoldierList = Child("woundSoldierList");
  toolkit::Text& woundSoldierTip = Child("woundSoldierTip");
  // Belongs with buffState and buffTip, though its name is formed differently.
  toolkit::List& bufferList = Child("bufferList");
  toolkit::Text& buffTip = Child("buffTip");
};

// Three states but only two tips: the wall and the monsters can show a lock tip, while rewardState
// has none to show. Its wall is the same item type as on the city page, so a change to UIWallItem
// must suit both.
struct UIScoutBarbarianContent : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "ScoutBarbarianContent"};
  using Component::Component;

  toolkit::Controller& rewardState = Child("rewardState");
  toolkit::Controller& wallState = Child("wallState");
  toolkit::Controller& monsterState = Child("monsterState");
  UIBarbaraingoodItem& barbarainGood = Child("barbarainGood");
  UIWallItem& wall = Child("wall");
  toolkit::Text& wallTip = Child("wallTip");
  // The only list of this page. It sits beside monsterState and monsterTip, whose names differ
  // from its own.
  toolkit::List& soldierList = Child("soldierList");
  toolkit::Text& monsterTip = Child("monsterTip");
};

// The reinforcement and dragon members repeat names and types of the city content, so the methods
// that fill a list or a dragon item serve both pages. There is no wall, resource or buff section
// here.
struct UIScoutUnionCastleContent : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "ScoutUnionCastleContent"};
  using Component::Component;

  toolkit::Controller& reinforceSoldierState = Child("reinforceSoldierState");
  toolkit::Controller& reinforcePlayerState = Child("reinforcePlayerState");
  toolkit::Controller& dragonState = Child("dragonState");
  toolkit::List& reinforceSoldierList = Child("reinforceSoldierList");
  toolkit::Text& reinforceSoldierTip = Child("reinforceSoldierTip");
  toolkit::List& reinforcePlayerList = Child("reinforcePlayerList");
  toolkit::Text& reinforcePlayerTip = Child("reinforcePlayerTip");
  UIDragonItem& dragonItem = Child("dragonItem");
  toolkit::Text& dragonTip = Child("dragonTip");
};

// The smallest page: one soldier list and one dragon, each with its state and tip.
struct UIScoutMine : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "ScoutMine"};
  using Component::Component;

  toolkit::Controller& soldierState = Child("soldierState");
  toolkit::Controller& dragonState = Child("dragonState");
  toolkit::List& soldierList = Child("soldierList");
  toolkit::Text& soldierTip = Child("soldierTip");
  UIDragonItem& dragonItem = Child("dragonItem");
  toolkit::Text& dragonTip = Child("dragonTip");
};

// Shows one scouting report, which arrives either with a mail or through a share. Most filling
// methods take only the widget to fill and no report, so the report member has to be set before
// they run. The hero section and the header belong to this component, while the other sections
// live in the four page contents.
class UIScoutContent : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"mail", "ScoutContent"};
  using Component::Component;

  // The sections that the watchtower opens, each at its level.
  enum class ScoutUnlock {
    // The numbers identify sections and are not watchtower levels: WALL is 3, but the level that
    // opens it is whatever UnlockLevel returns for WALL. A new section needs a level there as
    // well.
    RES = 0,
    SOLIDER = 1,
    // Separate from HERO below, so the leading hero and the heroes can open at different levels.
    HERO_LEADER = 2,
    WALL = 3,
    REINFORCE_PLAYER = 4,
    DRAGON_SHOW = 5,
    WOUND_SOLDIER = 6,
    BUFF = 7,
    HERO = 8,
    REINFORCE_SOLDER = 9,
    HIDE_SOLDER = 10,
    CONCENTRATE_SOLDER = 11,
  };
  // Static, so a section's level can be asked without a component or a loaded report.
  static int UnlockLevel(ScoutUnlock section);

  void InitData(const proto::GetMailContentResp& reply, const proto::OutlineMail& outline);
  // The path without an outline: the caller hands over only the report and its time.
  // ShareReportView calls it after testing that the reply holds a scout report, so the pointer is
  // not null there.
  void InitShareData(const Ptr<proto::ScoutReport>& report, int32_t time);
  Ptr<proto::LocationMessage> Location();

  toolkit::Controller& scoutType = Child("scoutType");
  // Kept here with heroTip and heroList, outside the page contents, so one hero section serves
  // whichever page is shown.
  toolkit::Controller& heroState = Child("heroState");
  UIImageInfoItem& result = Child("result");
  toolkit::Text& heroTip = Child("heroTip");
  toolkit::List& heroList = Child("heroList");
  // All four page contents are bound when this component is constructed, whatever kind of report
  // follows, so each of them must exist in the resource.
  UIScoutBarbarianContent& barbarianContent = Child("barbarianContent");
  UIScoutCityContent& cityContent = Child("cityContent");
  toolkit::Text& shortMsg = Child("shortMsg");
  UIScoutUnionCastleContent& unionCastleContent = Child("unionCastleContent");
  UIScoutMine& mineContent = Child("mineContent");
  toolkit::Text& PosNameTxt = Child("PosNameTxt");
  toolkit::RichText& positionTxt = Child("positionTxt");
  toolkit::Group& header = Child("header");
  toolkit::Widget& newTips = Child("newTips");
  toolkit::Text& timeTxt = Child("timeTxt");

 private:
  void Show();
  void ShowNoReport();
  void InitHeader();
  void SetContent();
  void SetLeadHero();
  // Selects "hide" with the lock tip, "none" or "show"; true when the section is to be filled.
  bool Gate(toolkit::Controller& state, toolkit::Text& tip, ScoutUnlock section, bool hasData);
  // The soldiers are passed in because a report has several groups of them, each with its own
  // list. The vector is taken by mutable reference, so a change made inside would reach the
  // caller's data and not a copy.
  void InitSoldiers(toolkit::List& list, std::vector<Ptr<proto::BPlayerSoldier>>& soldiers,
                    int kind);
  void InitResData(toolkit::List& list);
  void InitWall(UIWallItem& wall);
  // Takes the state and the item but no tip, unlike Gate, so a lock tip has to be handled by the
  // caller.
  void InitDragon(toolkit::Controller& state, UIDragonItem& item);
  // Both the city and the alliance castle content have such a list, hence the parameter.
  void InitReinforcePlayers(toolkit::List& list);
  void InitBuffs(toolkit::List& list);
  void InitMonsters(toolkit::List& list);

  int32_t myLevel = 0;
  // Null until a report is given. The component shares ownership, so the report stays alive after
  // the reply that brought it is gone.
  Ptr<proto::ScoutReport> report;
  Ptr<proto::OutlineMail> outLineMail;
  int32_t reportTime = 0;
  bool resourceMissing_ = false;
  Ptr<proto::LocationMessage> location;
};

// The count of cells of a soldier list: an even list of four or fewer on a city report gets an
// empty cell at its end, so that its rows stay paired.
int AdjustCount(int count, bool city);

}  // namespace torvane::mail
