// Reports that come in numbers and carry little each: finished gatherings, scoutings of the
// player's places, resource transports. One mail holds them all, a row a report, newest first,
// fetched a page at a time as the player scrolls. Also the hunt report.
//
//   UI->mergeContent.InitData(reply, outline, startIndex == 0);
//   UI->huntContent.InitData(reply, outline);
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "mail/report_items.h"
#include "proto/mail.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/player_icons.h"

namespace torvane::mail {

using MergedReport =
    std::variant<Ptr<proto::CollectReport>, Ptr<proto::BeScoutReport>, Ptr<proto::TransportReport>>;

// A row holds its widgets by reference, so it can be filled again with another report but never
// assigned from another row. What belongs to one report sits in plain members such as the list of
// things.
struct UIGatherItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "GatherItem"};
  using Component::Component;

  void InitData(const Ptr<proto::CollectReport>& report);

  // References like this one are bound by name while the row is constructed. The string has to
  // match the child's name in the UI package, so a rename there needs the same rename here.
  toolkit::Text& PosNameTxt = Child("PosNameTxt");
  toolkit::RichText& positionTxt = Child("positionTxt");
  // PlaceTimeLabel takes this header with the time and the new mark. Its size handler keeps
  // references to all three, so they have to live as long as the handler can run.
  toolkit::Group& header = Child("header");
  toolkit::Widget& newTips = Child("newTips");
  toolkit::Text& timeTxt = Child("timeTxt");
  toolkit::List& resList = Child("resList");
  // This is the row's own vector, in the type that SortRule reorders in place. Sorting it leaves
  // the order inside the report untouched.
  std::vector<Ptr<proto::ThingInfo>> thingList;
};

struct UITransportItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "TransportItem"};
  using Component::Component;

  void InitData(const Ptr<proto::TransportReport>& report);
  // Static, so the result depends on the name alone and no row is needed to get it. The argument
  // stays as it was.
  static std::string FitName(const std::string& name);

  toolkit::Controller& transportState = Child("transportState");
  toolkit::Controller& infoState = Child("infoState");
  toolkit::Group& header = Child("header");
  toolkit::Widget& newTips = Child("newTips");
  toolkit::Text& timeTxt = Child("timeTxt");
  toolkit::RichText& PlayerNameTxt = Child("PlayerNameTxt");
  toolkit::List& resList = Child("resList");
  int64_t otherUid = 0;
  // The two lists use the types that UIResourceItem::InitData takes, a string tid and a 64-bit
  // amount. They are separate vectors, so code that reads both at one index must fill them in the
  // same order and to the same length.
  std::vector<std::string> ridList;
  std::vector<int64_t> numList;
};

struct UIBeScoutedItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "BeScoutedItem"};
  using Component::Component;

  void InitData(const Ptr<proto::BeScoutReport>& report);

  toolkit::Controller& iconState = Child("iconState");
  toolkit::Controller& infoState = Child("infoState");
  toolkit::RichText& positionTxt = Child("positionTxt");
  toolkit::Group& header = Child("header");
  // The child is called newTip in this row, while the gathering and transport rows have newTips,
  // so code moved between the rows has to change the name.
  toolkit::Widget& newTip = Child("newTip");
  toolkit::Text& timeTxt = Child("timeTxt");
  toolkit::Text& PosNameTxt = Child("PosNameTxt");
  UIPlayerIcon& playerIcon = Child("playerIcon");
  toolkit::Text& scoutPlaceTxt = Child("scoutPlaceTxt");
  toolkit::Text& userNameTxt = Child("userNameTxt");
  toolkit::Text& shortMsg = Child("shortMsg");
};

// Carries a child for each of MergedReport's three alternatives, so a list with a single row type
// can mix the kinds. A fourth alternative would need its own child here.
struct UIMergeReportItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "MergeReportItem"};
  using Component::Component;

  // The variant holds one of three pointers, and std::get for another one throws
  // std::bad_variant_access. The pointer that it holds can still be null.
  void InitData(const std::string& type, const MergedReport& report);

  toolkit::Controller& typeControl = Child("typeControl");
  UIGatherItem& gatherItem = Child("gatherItem");
  UIBeScoutedItem& beScoutItem = Child("beScoutItem");
  UITransportItem& transportItem = Child("transportItem");
};

// Its state outlives one InitData call, because a mail's reports arrive over several replies.
class UIMergeContent : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"mail", "MergeContent"};
  using Component::Component;

  void InitData(const proto::GetMailContentResp& reply, const Ptr<proto::OutlineMail>& outline,
                bool initial);
  // Counts distinct keys, not reports received: if 20 reports arrive and 5 carry keys already in
  // the map, the count grows by 15.
  size_t Held() const { return reportSet.size(); }

  UIImageInfoItem& result = Child("result");
  toolkit::List& mergeList = Child("mergeList");

 private:
  void Paging();
  std::string RowPage() const;

  Ptr<proto::OutlineMail> outLineMail;
  // A std::map keeps its keys unique and in ascending order, so a walk from the front meets the
  // lowest key first.
  std::map<int64_t, MergedReport> reportSet;
  // A list asks for its rows by index, which a vector answers directly and a map only by walking.
  std::vector<MergedReport> shown_;
  int32_t totalNum = 0;
  int32_t startIndex = 0;
  bool pagingBound_ = false;
};

// MergedReport has no hunt alternative, so a hunt report gets this content to itself and is never
// a row of the merged list.
class UIMonsterBattleContent : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"mail", "MonsterBattleContent"};
  using Component::Component;

  void InitData(const proto::GetMailContentResp& reply, const proto::OutlineMail& outline);
  // The line under the monster's bar: the share of the damage that counted, in green, its percent
  // sign written where the player's language reads it.
  static std::string ValidAttackText(int32_t validDamageBoost);

  toolkit::Controller& infoState = Child("infoState");
  toolkit::Controller& heroState = Child("heroState");
  toolkit::Controller& bonusState = Child("bonusState");
  toolkit::Controller& firstKill = Child("firstKill");
  UIImageInfoItem& result = Child("result");
  toolkit::Text& shortMsg = Child("shortMsg");
  toolkit::RichText& positionTxt = Child("positionTxt");
  toolkit::Group& header = Child("header");
  toolkit::Widget& newTips = Child("newTips");
  toolkit::Text& timeTxt = Child("timeTxt");
  toolkit::Text& monsterNameTxt = Child("monsterNameTxt");
  toolkit::List& soldierList = Child("soldierList");
  toolkit::Text& damageTxt = Child("damageTxt");
  toolkit::Widget& dmGp = Child("dmGp");
  toolkit::Text& damageCountTxt = Child("damageCountTxt");
  toolkit::Widget& descGp = Child("descGp");
  toolkit::ProgressBar& monsterProgress = Child("monsterProgress");
  toolkit::Text& pbValueTxt = Child("pbValueTxt");
  toolkit::Widget& ProgP = Child("ProgP");
  UIPlayerIcon& monster = Child("monster");
  toolkit::Text& monsterLevel = Child("monsterLevel");
  UIPlayerIcon& myUser = Child("myUser");
  toolkit::Text& myUsername = Child("myUsername");
  toolkit::Text& criticalValue = Child("criticalValue");
  toolkit::Widget& criticalTip = Child("criticalTip");
  UIDragonIcon& dragonIcon = Child("dragonIcon");
  toolkit::Text& dragonLevel = Child("dragonLevel");
  toolkit::Widget& dragonGp = Child("dragonGp");
  toolkit::Text& deadSoldierTip = Child("deadSoldierTip");
  toolkit::RichText& validAttackDesc = Child("validAttackDesc");
  toolkit::List& firstKillRewardList = Child("firstKillRewardList");
  toolkit::Widget& rewardGp = Child("rewardGp");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::List& heroList = Child("heroList");

 private:
  void InitUIData();
  void ShowNoReport();
  void InitMonsterUI(const proto::BMonster& monster);
  void InitSodierList();

  // Held by value, unlike the pointer in UIMergeContent, so later changes to the caller's outline
  // do not reach it.
  proto::OutlineMail outLineMail;
  // Created together with the component, so the pointer is not null even before the first
  // InitData.
  Ptr<proto::HuntReport> huntReport = MakePtr<proto::HuntReport>();
};

// Resources first, then materials, then the rest, each kind in the order received.
void SortRule(std::vector<Ptr<proto::ThingInfo>>& things);

}  // namespace torvane::mail
