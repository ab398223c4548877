// Labels and buttons: components whose children "title" and "icon" are their text and icon.
//
//   buildButton.SetText(LocaleText(LocaleKey::Common_free));
//   buildButton.onClick.Set(this, &BuildView::OpenUpgrade);
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "toolkit/component.h"

namespace torvane::toolkit {

class Text;

class Label : public Component {
 public:
  Label();
  explicit Label(const Blueprint& blueprint);

  const std::string& GetText() const override;
  void SetText(std::string text) override;
  const std::string& GetIcon() const override;
  void SetIcon(std::string path) override;
  void SetTitleColor(Color color);
  // The field that shows the title, if there is one.
  Ref<Text> TitleField() const;

 protected:
  void Configure(const Attributes& attributes) override;

  // A part that the layout has not written itself is built in, behind the icon and the title.
  Widget& EnsurePart(std::string_view name);
  // Hands the attributes "<part>-...", and those named in `plain`, on to a part.
  void ConfigurePart(Widget& part, const Attributes& attributes, std::string_view plain = {});
  void CenterParts();

 private:
  void AddParts();

  Widget* title_ = nullptr;
  Widget* icon_ = nullptr;
  Group* row_ = nullptr;  // of the built-in icon and title
  std::vector<const Widget*> builtIn_;
};

// A controller named "button" in its layout follows its state: "up", "down" (pressed or selected)
// and, if it has these pages, "selected" and "disabled" (grayed).
class Button : public Label {
 public:
  enum class Mode { Plain, Check, Radio };

  Button();
  explicit Button(const Blueprint& blueprint);

  bool IsSelected() const;
  // Raises no event of the button's.
  void SetSelected(bool selected);
  // The button is selected while the page is, and a tap selects the page.
  void TieToPage(Controller* controller, int page);
  // A resource path; empty for silence. The root's default at first.
  void SetSound(std::string path, float volume = 1);

  // When a click has switched it.
  Event<> onChanged;

 protected:
  void Configure(const Attributes& attributes) override;
  void OnTouch(TouchStep step, EventContext& event) override;
  void OnClicked(EventContext& event) override;
  void OnStateChanged() override;

 private:
  void FollowPage();

  Mode mode_ = Mode::Plain;
  Ref<Controller> controller_;
  int page_ = 0;
  std::optional<std::string> sound_;
  float volume_ = 1;
  std::string color_ = "text", selectedColor_;
  // The title's size, and its size while selected; 0 where the layout gives none.
  float fontSize_ = 0, selectedFontSize_ = 0;
};

// Reports a touch that is held on a widget. The click still follows when it is let go.
//
//   plus.Make<LongPress>(plus, LongPress::Timing{.interval = 0.1f}).onAction.Set(this, &Field::Up);
//
// With `stopsTouch`, the widget keeps the touch to itself: its begin, moves and end reach none of
// the widget's parents, and once the press has fired, neither does the click that follows.
class LongPress : public Object {
 public:
  struct Timing {
    float trigger = 1.5f;
    float interval = 1;
    bool once = false;
    bool stopsTouch = false;
  };

  LongPress(Widget& target, Timing timing);

  Event<> onBegin, onAction, onEnd;

 private:
  void Follow(TouchStep step, EventContext& event);
  void Fire();

  Timing timing_;
  Ref<Widget> target_;
  int touchId_ = 0;
  Vector2 start_{0};
  bool began_ = false;
};

}  // namespace torvane::toolkit
