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

class List;

// Its child "bar" shows the value. Setting the value rewrites "title", which code may then replace.
class ProgressBar : public Label {
 public:
  ProgressBar();
  explicit ProgressBar(const Blueprint& blueprint);

  double Value() const { return value_; }
  double Max() const { return max_; }  // 100 at first
  void SetValue(double value);
  void SetMax(double max);
  void SetProgress(double value, double max);
  engine::Tween& TweenValue(double to, float seconds);

 protected:
  void Configure(const Attributes& attributes) override;
  void Arrange() override;

  double Min() const { return min_; }
  void SetRange(double min, double value, double max);
  // How much of the bar is filled, from 0 to 1.
  float Fraction() const;
  // Where the bar lies when it is full. Valid once arranged.
  const Rect& Track() const { return track_; }
  bool FillsLeftwards() const { return reversed_ != IsMirrored(); }

 private:
  enum class Title { Percent, Fraction, Value, None };

  Widget* bar_ = &EnsurePart("bar");
  Rect track_;
  double min_ = 0, value_ = 0, max_ = 100;
  Title titleKind_ = Title::None;
  bool reversed_ = false;
  Ref<engine::Tween> tween_;
};

class Slider : public ProgressBar {
 public:
  Slider();
  explicit Slider(const Blueprint& blueprint);

  using ProgressBar::Min;

  // Only the player's moves raise these.
  Event<> onChanged, onGripTouchEnd;

 protected:
  void Configure(const Attributes& attributes) override;
  void Arrange() override;
  bool IsSolidAt(Vector2) const override { return true; }
  void OnTouch(TouchStep step, EventContext& event) override;

 private:
  Widget* grip_ = &EnsurePart("grip");
  bool wholeNumbers_ = false;
  std::optional<float> grab_;  // from the grip's centre to the finger, while it is held
};

class DropDown : public Label {
 public:
  DropDown();
  explicit DropDown(const Blueprint& blueprint);

  // `values` are what the items stand for; the items themselves if left out.
  void SetItems(std::vector<std::string> items, std::vector<std::string> values = {});
  int SelectedIndex() const { return selected_; }
  void SetSelectedIndex(int index);
  const std::string& Value() const;
  void SetValue(std::string_view value);

  // Only the player's choice raises it.
  Event<> onChanged;

 protected:
  void Configure(const Attributes& attributes) override;
  bool IsSolidAt(Vector2) const override { return true; }
  void OnClicked(EventContext& event) override;

 private:
  void Choose(int index);

  std::vector<std::string> items_, values_;
  int selected_ = -1;
  Ref<List> menu_;
};

}  // namespace torvane::toolkit
