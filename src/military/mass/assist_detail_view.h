// One attack on an ally that members can help defend: the attacker, the defended place, the phase
// and its count-down, and a row for each member's reinforcing troops. Reinforcements are sent from
// here through the march screen.
//
// Params: "reinforceId"; "reinforceTaskData", the task's details from the list.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "military/mass/rally_detail_view.h"
#include "proto/rally.h"
#include "proto/union_records.h"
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

struct UIAssistDetail : toolkit::Window {
  static constexpr toolkit::Item kItem{"mass", "AssistDetail"};
  using Window::Window;

  toolkit::Image& backImg = Child("backImg");

  toolkit::Controller& targetControl = Child("targetControl");
  toolkit::Controller& armyControl = Child("armyControl");
  UIPlayerIcon& enemyIcon = Child("enemyIcon");
  toolkit::Text& enemyNameLabel = Child("enemyNameLabel");
  UILocationLabel& enemyLocaltionLabel = Child("enemyLocaltionLabel");
  toolkit::ProgressBar& rallyCountDownPb = Child("rallyCountDownPb");
  toolkit::Text& taskStateLabel = Child("taskStateLabel");
  UIPlayerIcon& allyUserIcon = Child("allyUserIcon");
  toolkit::Text& allyUserName = Child("allyUserName");
  UILocationLabel& allyLocaltionLabel = Child("allyLocaltionLabel");
  toolkit::Button& replaceTargetButton = Child("replaceTargetButton");
  toolkit::Button& helpButton = Child("helpButton");
  toolkit::Button& soldierLimitIcon = Child("soldierLimitIcon");
  toolkit::Text& armyLimit = Child("armyLimit");
  toolkit::Button& soldierStatisticBtn = Child("soldierStatisticBtn");
  toolkit::List& troopList = Child("troopList");
  UIDragonIcon& dragonIcon = Child("dragonIcon");
  toolkit::Text& dragonLevel = Child("dragonLevel");
  toolkit::Widget& dragonGp = Child("dragonGp");
};

class AssistDefDetailView : public BaseView<UIAssistDetail> {
 public:
  static constexpr ViewId kId = ViewId::AssistDefDetailView;

  void TimeProgress() override;
  void SetReinforceTroops(std::vector<Ptr<proto::TroopsData>> troops);
  // The commander of the defended temple (at `templeXy`) or alliance castle (no location).
  void SetReinforceTargetInfo(std::optional<int> templeXy, int64_t commanderUid);
  int64_t ReinforceId() const { return reinforceId_; }
  int TotalReinforceSoldiers() const { return totalReinforceSoldiers_; }

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override { return {DataType::REINFORCE_TASKS}; }

  void SetReinforceTaskInfo();
  void SetTargetControl();
  void StatictisSoldiers();
  void ReinforceTaskTimeProgress();
  void Help();
  void ReplaceCommander();
  void OnCloseButton();

  int64_t reinforceId_ = 0;
  Ptr<proto::ReinforceTask> reinforceTask_;
  Ptr<proto::ReinforceTaskData> reinforceTaskData_;
  std::vector<Ptr<proto::TroopsData>> reinforceTroopsList_;
  bool troopsKnown_ = false;
  std::map<std::string, int> soldierInfoDict_;
  int totalReinforceSoldiers_ = 0;
  int64_t reinforceTargetUid_ = 0;
  int templexy_ = -1;
};

}  // namespace torvane::military
