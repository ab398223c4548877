// A battle report, drawn for its owner: the player whose mailbox holds it, or who shared it. The
// owner's place in the battle decides the banner, which half of the two sides is green, which
// amounts are shown and whether the whole battle or only the owner's losses appear.
//
//   UI->battleContent.InitData(reply, outline);              // from the mailbox
//   UI->battleContent.InitShareData(report, uid, groupId, time);  // shared into chat
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>

#include "mail/report_items.h"
#include "proto/chat.h"
#include "proto/mail.h"
#include "proto/report.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/feature_icons.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/player_icons.h"

namespace torvane::mail {

// Where the report's owner stands in the battle.
enum class MyBattleSide {
  // The explicit numbers interleave the two camps: among 0 to 3, an even value is the attacking
  // side and an odd one the defending side. NEUTRAL is 4, also even, so a test by parity has to
  // rule it out first.
  ATTACK_LEADER = 0,
  DEFEND_LEADER = 1,
  ATTACKER = 2,
  DEFENDER = 3,
  NEUTRAL = 4
};

// One half of a battle row. The inherited constructors still run the default initialisers below,
// so the children are looked up when the component is built, and each reference stays bound to
// that one object for the component's lifetime.
class UIBattleSideInfo : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"mail", "BattleSideInfo"};
  using Component::Component;

  // backNum is a non-const reference, so the call can change the caller's counter and needs a real
  // int64_t variable, not a literal. UIBattleSideItem holds one of the same name and type.
  void InitPlayerData(std::string_view direct, const Ptr<proto::BSide>& side, bool myside,
                      bool soldierBack, int64_t& backNum);
  void InitBarbarainData(std::string_view direct, const Ptr<proto::BSide>& side, int32_t xy,
                         const std::string& kingdom);
  void InitTrialData(std::string_view direct, const Ptr<proto::BSide>& side, int32_t xy,
                     const std::string& kingdom);
  // Static, so a summary can be worked out from a list of monsters without a component on screen.
  // The result comes back by value and has the type that CommonUI takes.
  static MailCommon::SoldierSummary GetMonsterSummary(
      const std::vector<Ptr<proto::BMonster>>& monsters);
  static MailCommon::SoldierSummary GetTrialSummary(
      const std::vector<Ptr<proto::BMonster>>& monsters);

  // The string has to match the name of a child in the layout, since the lookup goes by that text
  // and not by the C++ member name. Renaming either one alone would break the pairing or hide it
  // from a text search.
  toolkit::Controller& lrDirect = Child("lrDirect");
  toolkit::Controller& playerState = Child("playerState");
  toolkit::Controller& battleState = Child("battleState");
  toolkit::Controller& tagState = Child("tagState");
  toolkit::Controller& colorState = Child("colorState");
  toolkit::Widget& mysideTip = Child("mysideTip");
  UIPlayerIcon& playerIcon = Child("playerIcon");
  UIUnionPos& unionPos = Child("unionPos");
  toolkit::Text& userNameTxt = Child("userNameTxt");
  UIDragonIcon& dragonIcon = Child("dragonIcon");
  toolkit::Text& dragonLevel = Child("dragonLevel");
  toolkit::Widget& dragonGp = Child("dragonGp");
  toolkit::Widget& dragonRoomBefore = Child("dragonRoomBefore");
  toolkit::Widget& dragonRoomAfter = Child("dragonRoomAfter");
  toolkit::Widget& unknownIcon = Child("unknownIcon");
  UIPlayerIcon& barbarianIcon = Child("barbarianIcon");
  toolkit::Text& barbarianLevel = Child("barbarianLevel");
  toolkit::RichText& positionTxt = Child("positionTxt");
  toolkit::Text& powerLoseTxt = Child("powerLoseTxt");
  toolkit::Text& armyLoseTxt = Child("armyLoseTxt");
  toolkit::Text& totalSoldierTxt = Child("totalSoldierTxt");
  toolkit::Text& woundedSoldierTxt = Child("woundedSoldierTxt");
  toolkit::Text& dieSoldierTxt = Child("dieSoldierTxt");
  toolkit::Text& surviveSoldierTxt = Child("surviveSoldierTxt");
  toolkit::Text& wallLoseTxt = Child("wallLoseTxt");
  toolkit::Text& wallDurableTxt = Child("wallDurableTxt");
  toolkit::Text& wallLeftHp = Child("wallLeftHp");
  toolkit::Widget& wallGp = Child("wallGp");

 protected:
  void Arrange() override;

 private:
  void SetSide(std::string_view direct, bool isMe);
  void InitUserData(const Ptr<proto::BUser>& user);
  // Takes the side by reference where the Init methods take a Ptr, so a null side has to be dealt
  // with before this call.
  void CommonUI(const proto::BSide& side, const MailCommon::SoldierSummary& summary);
  void SetPlace(const std::string& kingdom, int32_t xy);
  // Takes the same four arguments as InitBarbarainData and InitTrialData, plus a flag that tells
  // the two kinds apart.
  void InitFort(std::string_view direct, const Ptr<proto::BSide>& side, int32_t xy,
                const std::string& kingdom, bool trial);

  // The initialiser runs once, at construction. If the same component is filled a second time, the
  // value left by the first fill stays until something assigns it.
  bool dragonBefore_ = true;
};

// A row that pairs two UIBattleSideInfo halves. Castle and barbarian reports each embed one, so a
// change here shows in both.
struct UIBattleSideItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "BattleSideItem"};
  using Component::Component;

  // The row stores no owner of its own, so the caller passes the owner's place with each call. The
  // report comes by reference and must exist.
  void InitPlayerData(const proto::BattleReport& report, MyBattleSide whoAmI, bool showLine);
  void InitBarbarainData(const proto::BattleReport& report);
  void InitTrialData(const proto::BattleReport& report);

  toolkit::Controller& retureState = Child("retureState");
  UIBattleSideInfo& rightSide = Child("rightSide");
  UIBattleSideInfo& leftSide = Child("leftSide");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Widget& line = Child("line");
  toolkit::Text& returnTip = Child("returnTip");
  // Set to 0 only when the row is built, so filling the row again starts from the previous total
  // unless it is reset first.
  int64_t backNum = 0;
};

struct UIBarbaraingoodItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "BarbaraingoodItem"};
  using Component::Component;

  // A controller that selects a page of the layout, not a bool, despite its name. Testing it as a
  // flag would not tell which page is showing.
  toolkit::Controller& isTrial = Child("isTrial");
  UIBarbarainGoodIcon& goodIcon = Child("goodIcon");
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& nameTxt = Child("nameTxt");
};

// Besides the battle row it has two separate lists, one for resources and one for rewards, each
// with its own group widget so that one can be hidden without the other.
struct UIBattleReportCastle : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "BattleReportCastle"};
  using Component::Component;

  toolkit::Controller& captureState = Child("captureState");
  toolkit::Controller& infoState = Child("infoState");
  toolkit::Controller& resState = Child("resState");
  toolkit::Widget& captureGp = Child("captureGp");
  toolkit::List& resList = Child("resList");
  toolkit::Text& resTip = Child("resTip");
  toolkit::Widget& resGp = Child("resGp");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Widget& rewardGp = Child("rewardGp");
  UIBattleSideItem& sideItem = Child("sideItem");
  UINoBattleReportItem& noReportItem = Child("noReportItem");
};

struct UIBattleReportBarbarian : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "BattleReportBarbarian"};
  using Component::Component;

  toolkit::Controller& rewardState = Child("rewardState");
  toolkit::Controller& infoState = Child("infoState");
  UIBarbaraingoodItem& barbarainGood = Child("barbarainGood");
  toolkit::Widget& rewardGp = Child("rewardGp");
  UIBattleSideItem& sideItem = Child("sideItem");
  UINoBattleReportItem& noReportItem = Child("noReportItem");
};

// Unlike the castle and barbarian blocks, this one embeds neither a side row nor a no-report item.
// It has its own soldier and hero lists, so changes to UIBattleSideItem do not reach it.
struct UIBattleReportVortex : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "BattleReportVortex"};
  using Component::Component;

  toolkit::Controller& heroState = Child("heroState");
  toolkit::Text& progressTxt = Child("progressTxt");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Widget& rewardGp = Child("rewardGp");
  toolkit::List& soldierList = Child("soldierList");
  toolkit::List& heroList = Child("heroList");
  UIDragonIcon& dragonIcon = Child("dragonIcon");
  toolkit::Text& dragonLevel = Child("dragonLevel");
  toolkit::Widget& dragonGp = Child("dragonGp");
  toolkit::Text& deadSoldierTip = Child("deadSoldierTip");
};

// Holds the three report blocks side by side as children. They are bound at construction whatever
// kind of report comes later, so the layout must contain all three even though a given report
// needs just one kind.
class UIBattleReportContent : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"mail", "BattleReportContent"};
  using Component::Component;

  void InitData(const proto::GetMailContentResp& reply, const proto::OutlineMail& outline);
  // The uid and the group id are neighbouring int64_t parameters, so swapping them compiles
  // without a warning. No outline is passed here, so code reached from this entry cannot count on
  // outLineMail_ being set.
  void InitShareData(const Ptr<proto::BattleReport>& report, int64_t shareUid, int64_t shareGroupId,
                     int32_t time);
  // The report's place, for sharing it; null before a report is shown.
  Ptr<proto::LocationMessage> Location();
  // Returns NEUTRAL before a report is shown as well as for an owner on neither side, so the value
  // alone does not prove that a report is loaded.
  MyBattleSide WhoAmI() const { return whoAmI_; }

  toolkit::Controller& contentState = Child("contentState");
  UIImageInfoItem& result = Child("result");
  UIBattleReportBarbarian& barbarian = Child("barbarian");
  UIBattleReportCastle& castle = Child("castle");
  UIBattleReportVortex& vortex = Child("vortex");
  toolkit::Text& PosNameTxt = Child("PosNameTxt");
  toolkit::RichText& positionTxt = Child("positionTxt");
  toolkit::Group& header = Child("header");
  toolkit::Widget& newTips = Child("newTips");
  toolkit::Text& timeTxt = Child("timeTxt");
  toolkit::Text& shortMsg = Child("shortMsg");

 private:
  void Show(int64_t shareUid, int64_t shareGroupId);
  void ShowNoReport();
  void ShowCastle();
  void ShowBarbarian();
  // Trial reports have a Show method but no block of their own among the children, which are for
  // barbarian, castle and vortex.
  void ShowTrial();
  void ShowVortex();
  void RedInfo();
  bool InitResList();
  // The list and its group are parameters because the castle and vortex blocks each have such a
  // pair. The resource list exists only in the castle block, so InitResList needs no arguments.
  bool InitRewardList(toolkit::List& list, toolkit::Widget& group);
  void WireButtons();
  void OpenDetail();
  // Returns a reference, which cannot express a missing owner, while owner_ starts out empty. Call
  // it only once a report has been set up.
  const proto::BPlayer& Owner() const;

  Ptr<proto::BattleReport> report_;
  Ptr<proto::OutlineMail> outLineMail_;
  int32_t reportTime_ = 0;
  int64_t reportOwnerUId_ = 0;
  int64_t reportGroupId_ = 0;
  MyBattleSide whoAmI_ = MyBattleSide::NEUTRAL;
  Ptr<proto::BPlayer> owner_;
  Ptr<proto::LocationMessage> location_;
};

}  // namespace torvane::mail
