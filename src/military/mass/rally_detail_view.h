// One alliance rally: its target, the lord who started it, the phase and its count-down, the
// soldiers and members gathered against the limits, and a row for each member's troops, which
// opens on their soldiers. The rally is cancelled or joined from here.
//
// Params: "rallyId"; "elementInfo", the target's map element, when the opener knows it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "military/mass/rally_target.h"
#include "proto/rally.h"
#include "proto/union_records.h"
#include "proto/user_info.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/player_icons.h"

namespace torvane::military {

// A hero line or a soldier line of an opened troops row.
struct UITroopsInfoItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mass", "TroopsInfoItem"};
  using Component::Component;

  void InitWithHero(const std::vector<Ptr<proto::BHero>>& heros);
  void InitWithSoldier(const std::string& sid, int count);

  // The references are bound once, while the row is being constructed, and cannot be pointed at
  // another child later. They also take away the struct's copy assignment.
  toolkit::Controller& type = Child("type");
  UISoldierIcon& soldierIcon = Child("soldierIcon");
  toolkit::Text& soldierName = Child("soldierName");
  toolkit::Text& soldierCount = Child("soldierCount");
  toolkit::List& heroList = Child("heroList");
};

// One member's troops; a tap opens or closes their soldiers.
class UIRallyTroopItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"mass", "RallyTroopItem"};
  using Button::Button;

  // One row class serves rallies, reinforcements and temple garrisons. The three methods differ in
  // the id and the role flag they take; the temple's takes no id, just the role and the page.
  void InitWithTroops(Ptr<proto::TroopsData> troops, int64_t rallyId, bool sponsor,
                      const std::string& ownerPage);
  void InitWithReinforce(Ptr<proto::TroopsData> troops, int64_t reinforceId, bool target,
                         const std::string& targetPage);
  // A temple's garrison: the commander sends the others back, and speeds up with those who came.
  void InitWithTempleTroops(Ptr<proto::TroopsData> troops, bool commander,
                            const std::string& templePage);
  bool IsExtend() const { return isExtend_; }
  // The flag is stored before SetExtend runs, because SetExtend takes no argument and has to find
  // the new state in the field.
  void SetIsExtend(bool extend) {
    isExtend_ = extend;
    SetExtend();
  }
  void TimeProgress();

  Ptr<proto::TroopsData> rallyTroops;
  bool isSponsor = false;
  std::string ownerPage;
  bool showBackButton = false;
  std::map<std::string, int> soldierDict;
  int totalNumber = 0;
  int totalTime = 0;

  toolkit::Controller& stateShow = Child("stateShow");
  toolkit::Controller& extendShow = Child("extendShow");
  toolkit::Text& username = Child("username");
  toolkit::Text& allyTroopLabel = Child("allyTroopLabel");
  toolkit::ProgressBar& countDownPb = Child("countDownPb");
  toolkit::Button& speedButton = Child("speedButton");
  toolkit::List& soldierList = Child("soldierList");
  toolkit::Button& sendBackButton = Child("sendBackButton");

 private:
  void Fill(bool speedUp);
  void InitCommon();
  void SetExtend();

  // A new row starts closed. Change this through SetIsExtend, since writing the field alone would
  // leave SetExtend unrun.
  bool isExtend_ = false;
  // Unlike soldierDict, this can be indexed by position and keeps the order it is filled in, where
  // the map goes by its sorted keys.
  std::vector<std::pair<std::string, int>> lines_;
  bool heroLine_ = false;
};

struct UIRallyDetail : toolkit::Window {
  static constexpr toolkit::Item kItem{"mass", "RallyDetail"};
  using Window::Window;

  toolkit::Image& backImg = Child("backImg");

  toolkit::Controller& owner = Child("owner");
  UIPlayerIcon& enemyIcon = Child("enemyIcon");
  toolkit::Text& enemyNameLabel = Child("enemyNameLabel");
  // The string given to Child is what names the part, so its spelling has to stay as it is even if
  // the member is renamed.
  UILocationLabel& enemyLocaltionLabel = Child("enemyLocaltionLabel");
  UIPlayerIcon& allyUserIcon = Child("allyUserIcon");
  toolkit::Text& initiateUsername = Child("initiateUsername");
  UILocationLabel& allyLocaltionLabel = Child("allyLocaltionLabel");
  toolkit::ProgressBar& rallyCountDownPb = Child("rallyCountDownPb");
  toolkit::Button& cancelBtn = Child("cancelBtn");
  toolkit::Button& joinBtn = Child("joinBtn");
  toolkit::Text& taskStateLabel = Child("taskStateLabel");
  toolkit::Button& soldierLimitIcon = Child("soldierLimitIcon");
  toolkit::Text& armyLimit = Child("armyLimit");
  toolkit::Button& soldierStatisticBtn = Child("soldierStatisticBtn");
  toolkit::Text& playerLimit = Child("playerLimit");
  toolkit::Widget& playerLimitGp = Child("playerLimitGp");
  toolkit::List& troopList = Child("troopList");
  UIDragonIcon& dragonIcon = Child("dragonIcon");
  toolkit::Text& dragonLevel = Child("dragonLevel");
  toolkit::Widget& dragonGp = Child("dragonGp");
};

// The window's parts live in UIRallyDetail, and this class holds the data behind them. The set-up
// steps are private overrides for the base to run; other code goes through the public methods.
class RallyDetailView : public BaseView<UIRallyDetail> {
 public:
  static constexpr ViewId kId = ViewId::RallyDetailView;

  void TimeProgress() override;
  // The list is taken by value, so a caller that is done with its own can move it in.
  void SetRallyTroops(std::vector<Ptr<proto::TroopsData>> troops);
  int64_t RallyId() const { return rallyId_; }
  int TotalRallySoldiers() const { return totalRallySoldiers_; }
  // This is a reference to the view's own list, not a copy. It must not outlive the view, and a
  // caller that needs a steady list across a change has to copy it.
  const std::vector<Ptr<proto::TroopsData>>& RallyTroopsList() const { return rallyTroopsList_; }

 private:
  void BeforeData() override;
  void SetData() override;
  void AfterData() override;
  void Handle() override;
  // Just the rally records are named here. The troops are not, so a new list of them reaches the
  // view by another way, such as SetRallyTroops.
  std::vector<DataType> DataInterests() const override { return {DataType::RALLY_TASKS}; }

  // Without a rally record the answer is false for every uid, so nobody counts as the sponsor
  // until the task is there.
  bool IsSponsor(int64_t uid) const { return rallyTask_ && uid == rallyTask_->initiateUid; }
  void SetEnemyInfo();
  void RallyTaskTimeProgress();
  void GetRallyTroops();
  void StatictisSoldiers();
  void Join();
  void ShowStatistics();
  void OnCloseButton();

  Params params_;
  // Stays 0 until the view has taken its rally, and RallyId() returns that 0 as it is.
  int64_t rallyId_ = 0;
  // May be null, which is why IsSponsor tests it first; other code that reads through it needs the
  // same test.
  Ptr<proto::RallyTask> rallyTask_;
  std::vector<Ptr<proto::TroopsData>> rallyTroopsList_;
  Ptr<proto::UserInfo> initiateUserInfo_;
  std::map<std::string, int> soldierInfoDict_;
  int totalRallySoldiers_ = 0;
  // A fresh variant holds std::monostate, its first alternative, which stands for a target that is
  // not known.
  RallyTarget enemyElementInfo_;
};

}  // namespace torvane::military
