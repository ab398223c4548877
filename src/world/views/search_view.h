// The way to a place by its numbers: a kingdom and the tile's x and y. On the kingdom shown the
// camera moves there; another kingdom's map is opened through its own server.
//
// Params: none.
#pragma once

#include "toolkit/button.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/number_fields.h"

namespace torvane::world {

struct UISearch : toolkit::Window {
  static constexpr toolkit::Item kItem{"world", "Search"};
  using Window::Window;

  toolkit::Button& gotoButton = Child("gotoButton");
  UINumberInputLabel& kInput = Child("kInput");
  UINumberInputLabel& xInput = Child("xInput");
  UINumberInputLabel& yInput = Child("yInput");
};

class SearchView : public BaseView<UISearch> {
 public:
  static constexpr ViewId kId = ViewId::SearchView;

  // Kingdom 7 is "007".
  static std::string KingdomName(int number);
  // Asks whether the kingdom exists and then goes to the tile on its map: by the camera when it is
  // shown, else through the kingdom's own server. The reply is the owner's.
  static void GoToPlace(Object* owner, const std::string& kingdom, int xy);

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void Go();
};

}  // namespace torvane::world
