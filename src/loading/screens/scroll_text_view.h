// One long text under a title. Opened with "title" and "text", or with the "type" "userAgreement"
// or "privacyPolicy", which it fetches.
#pragma once

#include "base/files.h"
#include "toolkit/window.h"
#include "ui/screen.h"

namespace torvane::loading {

struct UIScrollTextWindow : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "ScrollTextWindow"};
  using Window::Window;

  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::Text& titleText = Child("titleText");
  toolkit::Component& scroll = Child("scroll");
  toolkit::Text& descTxt = scroll.Child("descTxt");
};

class ScrollTextView : public BaseView<UIScrollTextWindow> {
 public:
  static constexpr ViewId kId = ViewId::ScrollTextView;

 private:
  void SetData() override;
  void SetTitleAndText(const std::string& title, const std::string& text);
  Routine RequestUserAgreement();
  Routine RequestPrivacyPolicy();
  // The page's text under the title; the window closes when there is none.
  Routine RequestPage(std::string title, std::string url, Path savePath);
};

}  // namespace torvane::loading
