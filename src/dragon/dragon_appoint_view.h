// The military post of the city: every dragon, owned ones with level, talent and power, and the
// buttons that put a dragon on the post or take it off.
//
//   OpenFull(ViewId::DragonAppointView);
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"

namespace torvane::dragon {

class UIDragonAppointItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"dragoncave", "DragonAppointItem"};
  using Label::Label;

  void InitWithData(const std::string& did);

  toolkit::Controller& stateShow = Child("stateShow");
  UIDragonIcon& icon = Child("icon");
  toolkit::Button& deployButton = Child("deployButton");
  toolkit::Button& unDeployButton = Child("unDeployButton");
  toolkit::Text& powerLabel = Child("powerLabel");
  toolkit::Widget& powerGp = Child("powerGp");
  UIDragonTalentIcon& talentIcon = Child("talentIcon");
};

struct UIDragonAppoint : toolkit::Window {
  static constexpr toolkit::Item kItem{"dragoncave", "DragonAppoint"};
  using Window::Window;

  toolkit::List& dragonList = Child("dragonList");
};

class DragonAppointView : public BaseView<UIDragonAppoint> {
 public:
  static constexpr ViewId kId = ViewId::DragonAppointView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // Owned first, the one on the post first among them, then by level and by the castle level.
  static std::vector<std::string> SortDragons();

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::DRAGONS, DataType::DRAGON_SKILLS};
  }
  void BeforeData() override;
  void SetData() override;

  std::vector<std::string> dragons_;
};

}  // namespace torvane::dragon
