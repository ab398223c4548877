// A window of a layout, which brings its title and its close button:
//
//   <component name="UseGoods" kind="window" style="window-small" title="Use Item">
//
// The title is a text named "windowTitle" in the style `title`, and the close button is named
// "closeButton" in the style `close`. A window that writes a child of either name keeps its own;
// `title-name="dialogTitleLabel"` names the title for a class that binds it so, and `close="false"`
// leaves the button out.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "toolkit/component.h"

namespace torvane::toolkit {

class Window : public Component {
 public:
  Window();
  explicit Window(const Blueprint& blueprint);

  // The title's text.
  const std::string& GetText() const override;
  void SetText(std::string text) override;
  Ref<Widget> TitleField() const { return title_; }

 protected:
  void Configure(const Attributes& attributes) override;

 private:
  void AddParts(const std::string& titleName, bool withClose);

  Ref<Widget> title_;
};

}  // namespace torvane::toolkit
