// Progress bars, sliders and drop-downs.
//
//   timeBar.SetProgress(elapsed, total);  // a total of 0 is safe
//   timeBar.SetText(GameUtils::FormatLeftTime(left));
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "toolkit/button.h"

namespace torvane::toolkit {

// Its child "bar" shows the value. Setting the value rewrites "title", which code may then replace.
class ProgressBar : public Label {
 public:
  using Label::Label;

  double Value() const;
  double Max() const;  // 100 at first
  void SetValue(double value);
  void SetMax(double max);
  void SetProgress(double value, double max);
  engine::Tween& TweenValue(double to, float seconds);
};

class Slider : public ProgressBar {
 public:
  using ProgressBar::ProgressBar;

  void SetMin(double min);
  void SetWholeNumbers(bool whole);

  // Only the player's moves raise these.
  Event<> onChanged, onGripTouchEnd;
};

class DropDown : public Label {
 public:
  using Label::Label;

  // `values` are what the items stand for; the items themselves if left out.
  void SetItems(std::vector<std::string> items, std::vector<std::string> values = {});
  int SelectedIndex() const;
  void SetSelectedIndex(int index);
  const std::string& Value() const;
  void SetValue(std::string_view value);

  // Only the player's choice raises it.
  Event<> onChanged;
};

}  // namespace torvane::toolkit
