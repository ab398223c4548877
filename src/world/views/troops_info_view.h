// The player's troops outside the city, a card each: the task, the dragon, the soldiers, what
// stands at the other end, and the time left of the phase, with the actions that fit. The shelter
// view shows its own card with the same item. The list closes once no troop is out.
//
// TroopsInfoView params: none.
#pragma once

#include <map>
#include <vector>

#include "data/record_list.h"
#include "proto/military_records.h"
#include "proto/union_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/feature_icons.h"
#include "ui/widgets/hero_icons.h"
#include "world/views/troop_end.h"

namespace torvane::engine {
// A forward declaration is enough here, since the card only keeps a Ref to the tween; code that
// drives the animation needs the full type.
class Tween;
}  // namespace torvane::engine

namespace torvane::world {

class UITroopsInfoItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"main", "TroopsInfoItem"};
  using Component::Component;

  void InitWithData(const Ptr<proto::Troops>& troop);
  void InitWithShelter();
  void SetElementInfo(const TroopEnd& element);
  void TimeProgress();
  // Returns a reference to the card's own pointer, so it changes when the card is given another
  // troop. Copy the pointer to hold on to the record for longer.
  const Ptr<proto::Troops>& MyTroops() const { return myTroops_; }

 protected:
  // The number animation stops with the card.
  void OnDispose() override;

 public:
  // Each part is looked up by name while the card is being constructed and bound to a reference,
  // which can't be pointed elsewhere later. A part renamed in the UI item has to be renamed here
  // too.
  toolkit::Controller& typeControl = Child("typeControl");
  toolkit::Controller& stateIcon = Child("stateIcon");
  toolkit::Controller& uiType = Child("uiType");
  UITroopsTaskIcon& taskIcon = Child("taskIcon");
  UIDragonIcon& dragonIcon = Child("dragonIcon");
  UITroopsTargetIcon& targetIcon = Child("targetIcon");
  toolkit::Text& targetInfoLabel = Child("targetInfoLabel");
  toolkit::RichText& targetXyLabel = Child("targetXyLabel");
  toolkit::Text& troopsLabel = Child("troopsLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Button& recallButton = Child("recallButton");
  toolkit::Button& speedBtn = Child("speedBtn");
  toolkit::Button& checkButton = Child("checkButton");
  toolkit::ProgressBar& timePb = Child("timePb");
  // Looked up inside timePb rather than in the card. Members are initialised in the order they are
  // declared, so this line has to stay below timePb.
  toolkit::Text& value = timePb.Child("value");
  toolkit::Text& gatherLeftTimeLabel = Child("gatherLeftTimeLabel");
  toolkit::Text& gatherCarryLabel = Child("gatherCarryLabel");
  toolkit::Widget& timeGp = Child("timeGp");
  toolkit::Widget& leaderFlag = Child("leaderFlag");
  toolkit::Transition& gatherTrans = Child("gatherTrans");

 private:
  void SetButtonState();
  void Bind();
  void SetBar(int left);
  void ShowGathered();
  void GotoXy();
  void Detail();
  void Recall();
  void Check();
  void SpeedUp();

  Ptr<proto::Troops> myTroops_;
  Ptr<proto::RallyTask> myRallyTask_;
  // Starts out as an empty variant, which means that nothing is known yet about the far end. Test
  // which alternative it holds before reading a record from it.
  TroopEnd elementInfo_;
  bool isSetElement_ = false;
  bool taskIconKeepInit_ = false;
  int totalTime_ = 0;
  int showXy_ = 0;
  int mineCarry_ = 0;
  float gathered_ = 0;
  int64_t shelterHeroId_ = 0;
  Ref<engine::Tween> tweener_;
};

struct UITroopsInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "TroopsInfo"};
  using Window::Window;

  toolkit::Controller& uiType = Child("uiType");
  toolkit::Text& queueCountLabel = Child("queueCountLabel");
  toolkit::Widget& queueIcon = Child("queueIcon");
  toolkit::List& troopsList = Child("troopsList");
};

class TroopsInfoView : public BaseView<UITroopsInfo> {
 public:
  static constexpr ViewId kId = ViewId::TroopsInfoView;

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  // Rally tasks are named beside the troops because a card holds a rally task as well as its
  // troop. The shelter and the map elements are not among these interests.
  std::vector<DataType> DataInterests() const override {
    return {DataType::TROOPSS, DataType::RALLY_TASKS};
  }
  void SetQueueCount();
  void Render(int index, UITroopsInfoItem& row);
  void OnElements(const proto::GetPureMapElementsResp& reply);

  Records<proto::Troops> tempTroopsList_;
  std::map<int32_t, TroopEnd> mapElementDict_;
  // A vector keeps repeats, so two troops bound for the same place can put the same number in
  // twice unless the code that fills it checks.
  std::vector<int32_t> xyRequests_;
};

}  // namespace torvane::world
