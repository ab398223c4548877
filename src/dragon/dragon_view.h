// The dragons of the game, owned or not: an owned one with its level and power and the way to its
// page, one the castle is high enough for with the way to recruit it, and the others with the
// castle level they wait for.
//
//   OpenFull(ViewId::DragonView);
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

namespace torvane::config {
struct Dragon;
}

namespace torvane::dragon {

class UIDragonItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"dragoncave", "DragonItem"};
  using Label::Label;

  void InitWithData(const config::Dragon& row);

  toolkit::Controller& stateShow = Child("stateShow");
  UIDragonIcon& icon = Child("icon");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Button& recruitButton = Child("recruitButton");
  toolkit::Text& powerLabel = Child("powerLabel");
  toolkit::Widget& powerGp = Child("powerGp");
  toolkit::Text& lockLabel = Child("lockLabel");
};

struct UIDragon : toolkit::Window {
  static constexpr toolkit::Item kItem{"dragoncave", "Dragon"};
  using Window::Window;

  toolkit::List& dragonList = Child("dragonList");
};

// Owned first, then those the castle allows, then by the castle level they need.
std::vector<std::string> SortedDragonIds();

class DragonView : public BaseView<UIDragon> {
 public:
  static constexpr ViewId kId = ViewId::DragonView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::DRAGONS, DataType::DRAGON_SKILLS};
  }
  void BeforeData() override;
  void SetData() override;

  std::vector<std::string> tempDragons;
};

}  // namespace torvane::dragon
