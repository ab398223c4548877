// The alliance's war: its rallies on targets of the city's kingdom, and the attacks on allies that
// members can help defend. A row opens the rally's or the defence's detail.
//
// Params: "tabType", "rally" or "assist", optional.
#pragma once

#include <map>
#include <set>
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
#include "ui/widgets/player_icons.h"

namespace torvane::military {

// A rally's card in the list. InitWithRallyTask must come first, as it clears the leader and
// target that the two setters then fill, in either order.
class UIRallyAttckItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"mass", "RallyAttckItem"};
  using Button::Button;

  void InitWithRallyTask(Ptr<proto::RallyTask> rally);
  void SetUserInfo(const proto::UserInfo& info);
  void SetTargetInfo(const RallyTarget& target);
  void TimeProgress();

  Ptr<proto::RallyTask> rallyTask;
  // True once the leader is shown, so that a late reply does not fill the row again.
  bool isSetUser = false;
  // The rally's target, or std::monostate while it is unknown.
  RallyTarget ElementInfo;

  toolkit::Controller& typeControl = Child("typeControl");
  UIPlayerIcon& allyUserIcon = Child("allyUserIcon");
  toolkit::Text& rallyUserName = Child("rallyUserName");
  toolkit::Text& rallyTroopLabel = Child("rallyTroopLabel");
  toolkit::Text& stateLabel = Child("stateLabel");
  toolkit::ProgressBar& countDownPb = Child("countDownPb");
  UIPlayerIcon& enemyIcon = Child("enemyIcon");
  toolkit::Text& enemyInfoLabel = Child("enemyInfoLabel");
  toolkit::Text& enemyLocationLabel = Child("enemyLocationLabel");
  toolkit::Button& checkButton = Child("checkButton");
  toolkit::Button& manageButton = Child("manageButton");
  // Its height, set from the names, drives the height of the whole card.
  toolkit::Graph& heightArea = Child("heightArea");

 private:
  // As tall as the taller name; the card grows with it.
  void FitHeight();
};

// A defended ally's card. Unlike a rally's card it is filled in one call, because its details are
// fetched before the row is made.
class UIAssistDefenceItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"mass", "AssistDefenceItem"};
  using Button::Button;

  void InitWithData(Ptr<proto::ReinforceTask> task, Ptr<proto::ReinforceTaskData> data);
  void TimeProgress();

  Ptr<proto::ReinforceTask> reinforceTask;
  // Handed on to the detail screen on a click, together with the task's id.
  Ptr<proto::ReinforceTaskData> reinforceTaskData;

  UIPlayerIcon& enemyIcon = Child("enemyIcon");
  toolkit::Text& enemyName = Child("enemyName");
  toolkit::Text& enemyLocationLabel = Child("enemyLocationLabel");
  toolkit::Text& stateLabel = Child("stateLabel");
  toolkit::ProgressBar& countDownPb = Child("countDownPb");
  UIPlayerIcon& allyIcon = Child("allyIcon");
  toolkit::Text& allyName = Child("allyName");
  toolkit::Text& allyReinforceLabel = Child("allyReinforceLabel");
  toolkit::Button& checkButton = Child("checkButton");
  toolkit::Image& allyPosIcon = Child("allyPosIcon");
  toolkit::Graph& heightArea = Child("heightArea");
};

struct UIMass : toolkit::Window {
  static constexpr toolkit::Item kItem{"mass", "Mass"};
  using Window::Window;

  toolkit::Controller& tabControl = Child("tabControl");
  toolkit::Controller& stateShow = Child("stateShow");
  toolkit::Button& attackTab = Child("attackTab");
  toolkit::Button& beAttackedTab = Child("beAttackedTab");
  toolkit::List& taskList = Child("taskList");
  toolkit::Text& armyLimit = Child("armyLimit");
  toolkit::List& allyBattleList = Child("allyBattleList");
  toolkit::Image& backRallyImg = Child("backRallyImg");
  toolkit::Image& backAssistImg = Child("backAssistImg");
  toolkit::Holder& vsHolder = Child("vsHolder");
};

// Keeps what it has fetched about leaders and targets for as long as it is open, so a refresh asks
// only for what is new. Defence details are fetched anew each time that tab is filled.
class MassView : public BaseView<UIMass> {
 public:
  static constexpr ViewId kId = ViewId::MassView;

  void TimeProgress() override;
  // Refreshes the tab on show; the details call it when they close after a change.
  void OnTabChange();
  void RefreshListData() { OnTabChange(); }

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void SetRallyLimit();
  void RedDot4Tab();
  void SetTypeTabStyle();
  void SetRallyTaskTab();
  void HandleListItemRenderer(int index, UIRallyAttckItem& row);
  void SetListUserInfo();
  void SetListTargetInfo();
  void SetAssitDefenceTab();
  void HandleAssistListItem(int index, UIAssistDefenceItem& row);

  // Set once the first tab has been chosen by content; from then on refreshes keep the player's
  // tab.
  bool initTab_ = false;
  // Leaders' cards by uid, kept across refreshes.
  std::map<int64_t, Ptr<proto::UserInfo>> userInfoDict_;
  // Leaders whose card was missing when their row was rendered.
  std::set<int64_t> uidRequests_;
  // Targets by location. The kingdom is not part of the key, because the list holds only rallies
  // of the city's kingdom.
  std::map<int64_t, RallyTarget> targetInfoDict_;
  // Rally id to target location, for targets that were unknown when the row was rendered; emptied
  // when the reply comes.
  std::map<int64_t, int> targetXyRequests_;
  // The rallies on show, in row order: a row's index is an index into this list, so it must be
  // rebuilt before the row count is set.
  std::vector<Ptr<proto::RallyTask>> validRallyTaskList_;
  // Defence details by reinforceId, which equals the id of the task they belong to.
  std::map<int64_t, Ptr<proto::ReinforceTaskData>> reinforceTaskDataDict_;
};

}  // namespace torvane::military
