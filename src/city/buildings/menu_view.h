// The ring of functions that drops in around a tapped building. The scene keeps one, and calls
// Init again for each building.
#pragma once

#include <string>
#include <vector>

#include "city/buildings/building_state.h"
#include "city/param_keys.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/feature_icons.h"

namespace torvane::city {

struct UIMenu : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "Menu"};
  static constexpr int MAX_MENU_NUMBER = 5;
  using Component::Component;

  // From 0.
  UIMenuIcon& Slot(int index) const { return Child("menu" + std::to_string(index + 1)); }

  toolkit::Controller& number = Child("number");
};

class MenuView : public BaseViewWorld<UIMenu> {
 public:
  static constexpr ViewId kId = ViewId::MenuView;

  void HideFinger() { ClearFinger(); }
  void TimeProgress() override;
  bool OverMainScreen() const override { return true; }
  // The entry of that menu id.
  Ref<toolkit::Widget> ObjectForGuide(std::string_view menuId) const override;

  // How many entries are shown.
  int Number = 0;
  // The name of the tapped building's object; the scene sets it.
  std::string GOName;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // A fixed building's kind; else one of the player's buildings, its state and its queue.
    std::string bid = Read(kBid, "");
    int64_t buildingId = Read(kBuildingId, 0);
    BuildingState buildingState = Read(kBuildingState, BuildingState::NONE);
    int64_t queueId = Read(kQueueId, 0);
  };

  void SetData() override;

  void ShowEntries();
  void DropIn(UIMenuIcon& slot, int index);
  void PointFromContext();
  void ShowTipIcons();
  Ref<UIMenuIcon> SlotOf(std::string_view menuId) const;
  int InstantPrice() const;

  void MenuClick(const std::string& menuId);
  void OpenCloseUp(ViewId view, const Params& params) const;
  void FinishNow() const;
  void SpeedUp() const;
  void AskForHelp() const;

  int64_t buildingId_ = 0;  // 0 for a fixed building
  std::string bid_;
  int64_t queueId_ = 0;
  BuildingState buildingState_ = BuildingState::NONE;
  std::vector<std::string> menuData_;
  int landedEntries_ = 0;
};

}  // namespace torvane::city
