// The strip of the world's main screen that lists the player's troops outside the city, a row
// each, and one for the shelter: what each does, its count-down, and the one action that fits.
// A tap on a row's body jumps the camera to the troop.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "proto/military_records.h"
#include "proto/union_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "ui/widgets/feature_icons.h"
#include "world/views/troop_end.h"

namespace torvane::world {

// The strip's fold button, whose arrow says which way a tap folds it.
struct UIButtonShrink : toolkit::Button {
  static constexpr toolkit::Item kItem{"world", "ButtonShrink"};
  using Button::Button;

  toolkit::Controller& direction = Child("direction");
};

// The main screen's button to the troops that are out, with their count.
struct UITroopsBtn : toolkit::Button {
  static constexpr toolkit::Item kItem{"world", "TroopsBtn"};
  using Button::Button;

  toolkit::Text& tip = Child("tip");
};

class UITroopQueueItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"world", "TroopQueueItem"};
  using Button::Button;

  void InitWithTroops(const Ptr<proto::Troops>& troop);
  // A castle under repair turns a reinforcement's icon into building.
  void SetElementInfo(const TroopEnd& element);
  void InitWithShelter();
  void QueueProgress();
  bool CanSpeedUp() const;
  bool CanReturnTroop() const;

  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Controller& typeControl = Child("typeControl");
  UIBuildNeedIcon& taskIcon = Child("taskIcon");
  toolkit::Text& titleLabel = Child("titleLabel");
  toolkit::ProgressBar& timePb = Child("timePb");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  toolkit::Widget& clickArea = Child("clickArea");
  toolkit::Button& accButton = Child("accButton");
  toolkit::Button& viewButton = Child("viewButton");
  toolkit::Button& backButton = Child("backButton");

  Ptr<proto::Troops> troopsQueue;
  Ptr<proto::RallyTask> troopsRallyTask;
  int totalTime = 0;
  bool isTimeTick = false;
  bool taskIconKeepInit = false;
  bool targetIsTemple = false;
  // What stands at the troop's other end, once the server has said.
  TroopEnd elementInfo;

 private:
  void Init();
  void Step(int left);
  void End();
  void View();
  void SpeedUp();
  void Tapped();
};

class UITroopsQueueExtend : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"world", "TroopsQueueExtend"};
  using Component::Component;

  // `troopsBtn` is the main screen's troop-count button, whose count shows while the strip is
  // collapsed.
  void InitTroopsAndShelter(std::vector<Ptr<proto::Troops>> troops,
                            UITroopsBtn* troopsBtn = nullptr);
  // The tiles whose elements the rows want, for the owner to ask about.
  const std::set<int32_t>& XyRequests() const { return xyRequests_; }
  void AfterElementRequest(const proto::GetPureMapElementsResp& reply);
  void SetTroopsElementInfo();
  bool Extend() const { return extend_; }
  void Extend(bool extend);
  void TimeProgress();

  toolkit::Controller& isExtend = Child("isExtend");
  toolkit::List& troopsQueueList = Child("troopsQueueList");
  UIButtonShrink& shrinkButton = Child("shrinkButton");
  toolkit::Controller& direction = shrinkButton.direction;
  toolkit::Button& extendButton = Child("extendButton");
  toolkit::Text& tip = extendButton.Child("tip");

 private:
  void Render(int index, UITroopQueueItem& row);

  std::vector<Ptr<proto::Troops>> troopsDataList_;
  Ref<UITroopsBtn> troopsBtn_;
  std::set<int32_t> xyRequests_;
  std::map<int32_t, TroopEnd> mapElementDict_;
  bool isClickTrigger_ = false;
  bool inited_ = false;
  bool extend_ = true;
};

}  // namespace torvane::world
