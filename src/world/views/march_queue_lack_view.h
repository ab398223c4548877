// Told when a march cannot leave because every march queue is in use: the queues against the
// most, the lord's noble rank, and the first rank that gives more queues, with the way to it.
//
// Params: none.
#pragma once

#include "toolkit/button.h"
#include "toolkit/controller.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::world {

struct UIMarchQueueLack : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "MarchQueueLack"};
  using Window::Window;

  toolkit::Controller& wayState = Child("wayState");
  toolkit::RichText& nobilityWayTxt = Child("nobilityWayTxt");
  toolkit::Button& nobilityGotoBtn = Child("nobilityGotoBtn");
  toolkit::Text& queueCountTxt = Child("queueCountTxt");
  toolkit::Text& currentNobility = Child("currentNobility");
};

class MarchQueueLackView : public BaseView<UIMarchQueueLack> {
 public:
  static constexpr ViewId kId = ViewId::MarchQueueLackView;

  // The name of the first noble rank, by id as text, whose queues are more than `most`; empty when
  // none is.
  static std::string NextRankName(int most);

 private:
  void SetData() override;
  void Handle() override;
};

}  // namespace torvane::world
