// How long a new rally gathers before it marches. The choice goes on with the opener's bag to the
// march screen, which starts the rally.
//
// Params: "kingdom" and "targetXy"; the opener's other keys ("targetMapType", "targetUid",
// "militaryAct") go on to the march screen.
#pragma once

#include <string>
#include <vector>

#include "base/ptr.h"
#include "config/tables/soldiers.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::military {

struct UIRallyTimeChoose : toolkit::Window {
  static constexpr toolkit::Item kItem{"mass", "RallyTimeChoose"};
  using Window::Window;

  toolkit::Text& rallyTimeDesc = Child("rallyTimeDesc");
  toolkit::List& timeList = Child("timeList");
  toolkit::Button& chooseButton = Child("chooseButton");
  toolkit::Text& locationLabel = Child("locationLabel");
};

class RallyTimeChooseView : public BaseView<UIRallyTimeChoose> {
 public:
  static constexpr ViewId kId = ViewId::RallyTimeChooseView;

  const std::string& RallyTimeId() const { return rallyTimeId_; }

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void Choose(int index);
  void OnChoose();

  Params bag_;
  std::vector<Ptr<const config::RallyTime>> rallyTimeList_;
  std::string rallyTimeId_;
};

}  // namespace torvane::military
