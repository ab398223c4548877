// Widgets with which the player chooses an amount. Each keeps its value within a range, and runs an
// action after every change; where the minimum exceeds the maximum, the minimum holds.
//
//   UI->amount.Init(owned, 1, 1, {this, &BatchUseView::RefreshTotal});
//   int count = UI->amount.Number();
//
// Threads: main thread only.
#pragma once

#include <cstdint>

#include "toolkit/list.h"
#include "toolkit/range.h"

namespace torvane {

// The pop-up keypad of the fields and sliders below.
class UINumberInputer : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"components", "NumberInputer"};
  using Component::Component;

  struct Range {
    int64_t max = 0;
    int64_t min = 0;
    int64_t special = -1;  // allowed although it is below the minimum; negative for none
  };

  // Places the pad beside the target. It hands its value back once, on leaving the screen.
  void Init(toolkit::Widget& target, Range range, int64_t value, Callback<void(int64_t)> handBack);
  int64_t Number() const { return number_; }

  toolkit::Button& returnButton = Child("returnButton");
  toolkit::Widget& numberLabel = Child("numberLabel");
  toolkit::Button& zeroButton = Child("zeroButton");
  toolkit::Button& confirmButton = Child("confirmButton");

 protected:
  void OnConstruct() override;

 private:
  void SetNumber(int64_t number);
  void Type(int digit);
  void Erase();
  bool CheckMinimum();
  void HandBack();
  void PlaceBeside(toolkit::Widget& target);

  Range range_;
  int64_t number_ = 0;
  bool untouched_ = true;  // the next key replaces the value that the pad was opened with
  Callback<void(int64_t)> handBack_;
};

// A number that opens the pad when it is tapped.
class UINumberInputLabel : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"common", "NumberInputLabel"};
  using Label::Label;

  // The action also runs for the first value.
  void Init(int64_t maxValue, int64_t initValue = 0, int64_t minValue = 0, Action numberAction = {},
            int64_t specialValue = -1);
  int Number() const;
  int64_t LongNumber() const { return number_; }
  void SetNumber(int64_t number);
  // Neither shows it nor runs the action.
  void SetOnlyNumber(int64_t number);
  void ChangeValue(int64_t by);

 private:
  void OpenPad(toolkit::EventContext& event);

  UINumberInputer::Range range_;
  int64_t number_ = 0;
  Action numberAction_;
  Ref<UINumberInputer> numberInputer_;
};

// A slider between a minus and a plus key, which step ever faster while they are held.
class SteppedSlider : public toolkit::Component {
 public:
  using Component::Component;

  int Number() const { return number_; }
  int MaxNumber() const { return maxNumber_; }
  void SetNumber(int64_t number);
  virtual void SetNumberNoAction(int64_t number);
  // Leaves the value as it is.
  virtual void SetMaxNumber(int maxValue);

  // Off silences the action; Init turns it on.
  bool CallAction = true;

  toolkit::Slider& countSlider = Child("countSlider");
  toolkit::Button& reduceButton = Child("reduceButton");
  toolkit::Button& addButton = Child("addButton");

 protected:
  // Only an action left by an earlier call runs for the first value.
  void Start(int maxValue, int minValue, int initValue, Action numberAction);
  void OnConstruct() override;

  virtual float HoldDelay() const;
  // The step of a held key, after it has repeated that many times.
  virtual int64_t HoldStep(int repeats) const;
  virtual void Step(int64_t by) { SetNumber(number_ + by); }
  virtual void OnDragged(int value) { SetNumber(value); }

 private:
  int number_ = 0, minNumber_ = 0, maxNumber_ = 0;
  int repeats_ = 0;
  Action numberAction_;
};

// With the value and the maximum as text; a tap on them opens the pad.
class UINumberSlider : public SteppedSlider {
 public:
  static constexpr toolkit::Item kItem{"components", "NumberSlider"};
  using SteppedSlider::SteppedSlider;

  // The height is 40, 50 or 60.
  void Init(int maxValue, int minValue = 0, int initValue = 0, Action numberAction = {},
            bool hideMax = false, int height = 60);
  void SetNumberNoAction(int64_t number) override;
  void SetMaxNumber(int maxValue) override;

  toolkit::Widget& numberLabel = Child("numberLabel");
  toolkit::Widget& maxLabel = Child("maxLabel");
  toolkit::Widget& touchArea = Child("touchArea");

 protected:
  void OnConstruct() override;

 private:
  void OpenPad();

  bool hideMax_ = false;
  Ref<UINumberInputer> numberInputer_;
};

// For the rows of a list: smaller, slower to start repeating, and with a limit on dragging.
class UINumberSlider50 : public UINumberSlider {
 public:
  static constexpr toolkit::Item kItem{"components", "NumberSlider50"};
  using UINumberSlider::UINumberSlider;

  void Init(int maxValue, int minValue = 0, int initValue = 0, Action numberAction = {},
            bool hideMax = false);
  // Negative for none. The keys and the pad still reach the maximum.
  void SetLimitNumber(int limit) { limitNumber_ = limit; }
  // Puts the handle back on the value.
  void ResetSliderValue() { countSlider.SetValue(Number()); }

 private:
  float HoldDelay() const override;
  int64_t HoldStep(int repeats) const override;
  void OnDragged(int value) override;

  int limitNumber_ = -1;
};

// Without text, and with a cap below its maximum that the player cannot pass.
class UISearchSlider : public SteppedSlider {
 public:
  static constexpr toolkit::Item kItem{"components", "SearchSlider"};
  using SteppedSlider::SteppedSlider;

  void Init(int maxValue, int minValue = 0, int initValue = 0, Action numberAction = {});
  void NoMoreThan(int value) { cap_ = value; }

 private:
  void OnConstruct() override;
  void Step(int64_t by) override;
  void OnDragged(int value) override;

  int cap_ = 0;
};

}  // namespace torvane
