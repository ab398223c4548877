// The world map's main screen: where the view's centre is, and the way back to the city.
//
// Params: none.
#pragma once

#include "toolkit/text.h"
#include "ui/view.h"
#include "ui/widgets/hud_items.h"

namespace torvane::world {

struct UIWorldMain : toolkit::Component {
  static constexpr toolkit::Item kItem{"world", "WorldMain"};
  using Component::Component;

  toolkit::Text& locationLabel = Child("locationLabel");
  UISceneSwich& sceneSwitchButton = Child("sceneSwitchButton");
};

class WorldMainView : public BaseView<UIWorldMain> {
 public:
  static constexpr ViewId kId = ViewId::WorldMainView;

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void OnClose() override;
  void SetCenter(const Params& params);
};

}  // namespace torvane::world
