// The window that picks the attribute by which the forge's catalogue is narrowed, or none.
//
//   OpenWindow(ViewId::EffectFilterView);
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "config/tables/gear.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::smith {

struct UIEffectFilter : toolkit::Window {
  static constexpr toolkit::Item kItem{"blacksmith", "EffectFilter"};
  using Window::Window;

  toolkit::List& effectList = Child("effectList");
  toolkit::Button& chooseButton = Child("chooseButton");
};

class EffectFilterView : public BaseView<UIEffectFilter> {
 public:
  static constexpr ViewId kId = ViewId::EffectFilterView;

  const std::string& Chosen() const { return buffId; }

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  std::vector<std::string> buffIdList;
  std::string buffId;
};

}  // namespace torvane::smith
