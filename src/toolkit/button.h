// Labels and buttons: components whose children "title" and "icon" are their text and icon.
//
//   buildButton.SetText(LocaleText(LocaleKey::Common_free));
//   buildButton.onClick.Set(this, &BuildView::OpenUpgrade);
//
// Threads: main thread only.
#pragma once

#include <string>

#include "toolkit/component.h"

namespace torvane::toolkit {

class Text;

class Label : public Component {
 public:
  using Component::Component;

  const std::string& GetText() const override;
  void SetText(std::string text) override;
  const std::string& GetIcon() const override;
  void SetIcon(std::string path) override;
  void SetTitleColor(Color color);
  // The field that shows the title, if there is one.
  Ref<Text> TitleField() const;
};

// A controller named "button" in its layout follows its state: "up", "down", "disabled".
class Button : public Label {
 public:
  enum class Mode { Plain, Check, Radio };

  using Label::Label;

  Mode GetMode() const;
  void SetMode(Mode mode);
  bool IsSelected() const;
  // Raises no event of the button's.
  void SetSelected(bool selected);
  // Whether a tap switches a check or radio button; it does so before the click handlers run.
  void SetChangeStateOnClick(bool change);
  // The button is selected while the page is, and a tap selects the page.
  void TieToPage(Controller* controller, int page);
  // A resource path; empty for silence. The root's default at first.
  void SetSound(std::string path, float volume = 1);

  void Click() override;

  Event<> onChanged;
};

// Reports a touch that is held on a widget. The click still follows when it is let go.
//
//   plus.Make<LongPress>(plus, LongPress::Timing{.interval = 0.1f}).onAction.Set(this, &Field::Up);
class LongPress : public Object {
 public:
  struct Timing {
    float trigger = 1.5f;
    float interval = 1;
    bool once = false;
  };

  LongPress(Widget& target, Timing timing);

  Event<> onBegin, onAction, onEnd;
};

}  // namespace torvane::toolkit
