/*
 * Lets a player enter a number on a pad, in a label that opens the pad, or with a slider that has
 * step keys. An owner makes its pad on first use and calls Init at each opening with a start value
 * and a callback; the pad gives its number back when it leaves the stage, however it was closed.
 * Keys, holds, drags and the pad end in the owner's SetNumber, which clamps the number, shows it
 * and runs the action. The SetOnlyNumber and SetNumberNoAction variants leave the action out.
 */
#include "ui/widgets/number_fields.h"

#include <cmath>

#include "base/numbers.h"
#include "core/game_utils.h"
#include "toolkit/root.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"

namespace torvane {
namespace {

constexpr float kHoldInterval = 0.01f;
// From the pad's top or bottom edge to the middle of its target.
constexpr float kPadOverTarget = 50;
constexpr float kPadUnderTarget = 70;

// If the limits cross, min wins: a value of 5 between 3 and 0 gives 3.
int64_t Within(int64_t value, int64_t min, int64_t max) {
  return std::max(min, std::min(value, max));
}

// A negative special means that there is none.
bool IsSpecial(int64_t value, const UINumberInputer::Range& range) {
  return range.special >= 0 && value == range.special;
}

// Makes the pad on first use. Gives null if this tap has closed it instead.
Ref<UINumberInputer> TogglePad(Ref<UINumberInputer>& pad, toolkit::Widget& owner) {
  if (!pad) {
    pad = &toolkit::Create<UINumberInputer>(&owner);
    // The pad is a popup, so it has to be closed when its owner leaves the screen.
    owner.onRemovedFromStage.Add(pad.get(), [pad] { HidePopup(pad.get()); });
  }
  TogglePopup(*pad, owner);
  return pad->IsOnStage() ? pad : nullptr;
}

}  // namespace

void UINumberInputer::OnConstruct() {
  for (int digit = 1; digit <= 9; ++digit) {
    GetChild(Format("key{0}", digit)).onClick.Set(this, [this, digit] { Type(digit); });
  }
  zeroButton.onClick.Set(this, [this] { Type(0); });
  returnButton.onClick.Set(this, &UINumberInputer::Erase);
  confirmButton.onClick.Set(this, [this] {
    // Below the minimum the pad stays open and shows the minimum, so a second tap confirms that.
    if (CheckMinimum()) HidePopup(this);
  });
  // Keeps a tap on the pad from reaching handlers further up.
  onClick.Set(this, [](toolkit::EventContext& event) { event.StopPropagation(); });
  onRemovedFromStage.Add(this, &UINumberInputer::HandBack);
}

void UINumberInputer::Init(toolkit::Widget& target, Range range, int64_t value,
                           Callback<void(int64_t)> handBack) {
  range_ = range;
  handBack_ = std::move(handBack);
  // Makes the first key replace the start value instead of adding to it.
  untouched_ = true;
  SetNumber(value);
  PlaceBeside(target);
}

void UINumberInputer::SetNumber(int64_t number) {
  // The lower limit is 0 and not range_.min, or 12 could not be typed where the minimum is 10,
  // since its first digit is below that.
  number_ = Within(number, 0, range_.max);
  UIUitls::Set(numberLabel, number_);
}

void UINumberInputer::Type(int digit) {
  const int64_t before = std::exchange(untouched_, false) ? 0 : number_;
  // Tested before multiplying, as signed overflow is undefined. With a start value of 25, typing 3
  // and 4 gives 3, then 34; a maximum of 30 makes that 30.
  const bool overflows = before > (INT64_MAX - digit) / 10;
  SetNumber(overflows ? range_.max : before * 10 + digit);
}

// Clears an untouched start value at once; later it drops the last digit, so 345 becomes 34.
void UINumberInputer::Erase() { SetNumber(std::exchange(untouched_, false) ? 0 : number_ / 10); }

bool UINumberInputer::CheckMinimum() {
  if (number_ >= range_.min || IsSpecial(number_, range_)) return true;
  SetNumber(range_.min);
  Tips(MessageKey::Common_numberNoLess, TIPSICON::ALERT, range_.min);
  return false;
}

void UINumberInputer::HandBack() {
  // Emptied before the call, so one opening hands back at most once and the callback may set up
  // the pad again.
  const auto handBack = std::exchange(handBack_, nullptr);
  // A number below the minimum is not handed back, so the owner keeps the one it had.
  if (handBack && CheckMinimum()) handBack(number_);
}

// On the side of the target that faces the middle of the screen, and kept on the screen: beside a
// field in the screen's lowest 70 pixels the pad would reach below the edge (by 48 pixels for a
// field whose middle is 22 above it), and its lowest keys, zero and confirm among them, could not
// be tapped; beside one at the very top its display would stand above the edge.
void UINumberInputer::PlaceBeside(toolkit::Widget& target) {
  const Vector2 screen = toolkit::GetRoot().Size();
  const Vector2 first = target.LocalToRoot({0, 0}), last = target.LocalToRoot(target.Size());
  const Vector2 middle = (first + last) / 2.f;
  const Vector2 place{
      middle.x <= screen.x / 2 ? last.x : first.x - Width(),
      middle.y - (middle.y > screen.y / 2 ? Height() - kPadUnderTarget : kPadOverTarget)};
  // The outer max comes last, so a pad larger than the screen keeps its top left corner in view.
  SetPosition(glm::max(Vector2(0), glm::min(place, screen - Size())));
}

void UINumberInputLabel::Init(int64_t maxValue, int64_t initValue, int64_t minValue,
                              Action numberAction, int64_t specialValue) {
  range_ = {.max = maxValue, .min = minValue, .special = specialValue};
  numberAction_ = std::move(numberAction);
  // Range and action are set before this, because it clamps to the one and runs the other at once.
  SetNumber(initValue);
  onClick.Set(this, &UINumberInputLabel::OpenPad);
}

int UINumberInputLabel::Number() const { return Saturate<int>(number_); }

void UINumberInputLabel::SetOnlyNumber(int64_t number) {
  // If the maximum is below the minimum, the maximum wins: a minimum of 1 and a maximum of 0 give
  // 0.
  const int64_t min = std::min(range_.min, range_.max);
  number_ = IsSpecial(number, range_) ? number : Within(number, min, range_.max);
}

void UINumberInputLabel::SetNumber(int64_t number) {
  SetOnlyNumber(number);
  UIUitls::Set(*this, number_);
  numberAction_();
}

void UINumberInputLabel::ChangeValue(int64_t by) {
  int64_t sum = 0;
  // The sum is pinned to the end it ran past, and SetNumber then brings it into the range.
  if (__builtin_add_overflow(number_, by, &sum)) sum = by > 0 ? INT64_MAX : INT64_MIN;
  SetNumber(sum);
}

void UINumberInputLabel::OpenPad(toolkit::EventContext& event) {
  event.StopPropagation();
  if (const auto pad = TogglePad(numberInputer_, *this)) {
    pad->Init(*this, range_, number_, {this, &UINumberInputLabel::SetNumber});
  }
}

void SteppedSlider::OnConstruct() {
  for (const int sign : {-1, 1}) {
    toolkit::Button& key = sign < 0 ? reduceButton : addButton;
    key.onClick.Set(this, [this, sign] { Step(sign); });
    auto& hold = key.Make<toolkit::LongPress>(
        key, toolkit::LongPress::Timing{.trigger = HoldDelay(), .interval = kHoldInterval});
    // A new hold starts again with the smallest step.
    hold.onBegin.Set(this, [this] { repeats_ = 0; });
    hold.onAction.Set(this, [this, sign] { Step(sign * HoldStep(repeats_++)); });
  }
  countSlider.onChanged.Set(this, [this] { OnDragged(TruncToInt(countSlider.Value())); });
}

void SteppedSlider::Start(int maxValue, int minValue, int initValue, Action numberAction) {
  // The minimum comes first because SetMaxNumber compares with it, and SetNumber needs both
  // limits.
  minNumber_ = minValue;
  SetMaxNumber(maxValue);
  SetNumber(initValue);
  numberAction_ = std::move(numberAction);
  CallAction = true;
}

void SteppedSlider::SetMaxNumber(int maxValue) {
  maxNumber_ = maxValue;
  // The slider's own maximum stays at least 1, even for a range of 0 to 0; such a range cannot be
  // dragged.
  countSlider.SetMax(std::max(maxValue, 1));
  countSlider.SetTouchable(minNumber_ < maxValue);
}

void SteppedSlider::SetNumberNoAction(int64_t number) {
  // The argument is 64 bits wide so that a number plus a large step does not overflow before it is
  // clamped.
  number_ = static_cast<int>(Within(number, minNumber_, maxNumber_));
  countSlider.SetValue(number_);
}

void SteppedSlider::SetNumber(int64_t number) {
  SetNumberNoAction(number);
  if (CallAction) numberAction_();
}

float SteppedSlider::HoldDelay() const { return 0.3f; }

// After the first repeat the step grows every ten, by less each time.
int64_t SteppedSlider::HoldStep(int repeats) const {
  constexpr std::array kSteps{1, 2, 4, 7, 12, 18, 27, 36, 45, 52, 56};
  // Repeat 0 steps by 1, repeats 1 to 10 by 2, 11 to 20 by 4, and from 91 on by 56.
  return kSteps.at(std::min<size_t>((repeats + 9) / 10, kSteps.size() - 1));
}

void UINumberSlider::OnConstruct() {
  SteppedSlider::OnConstruct();
  touchArea.onClick.Set(this, &UINumberSlider::OpenPad);
}

void UINumberSlider::Init(int maxValue, int minValue, int initValue, Action numberAction,
                          bool hideMax, int height) {
  if (const auto sizes = FindController("scaleControl")) sizes->Select(std::to_string(height));
  // Set before Start, since SetMaxNumber reads it.
  hideMax_ = hideMax;
  Start(maxValue, minValue, initValue, std::move(numberAction));
}

// The maximum's text is written when the maximum changes, from the 0 that a new slider holds.
void UINumberSlider::SetMaxNumber(int maxValue) {
  // Compared before the base class overwrites the old maximum.
  const bool changed = maxValue != MaxNumber();
  SteppedSlider::SetMaxNumber(maxValue);
  if (changed && !hideMax_) maxLabel.SetText("/ " + GameUtils::FormatThousandNumber(maxValue));
}

void UINumberSlider::SetNumberNoAction(int64_t number) {
  SteppedSlider::SetNumberNoAction(number);
  // Shows the number as the base class clamped it, not the argument.
  UIUitls::Set(numberLabel, Number());
}

void UINumberSlider::OpenPad() {
  if (const auto pad = TogglePad(numberInputer_, touchArea)) {
    // The pad is not told the slider's minimum; SetNumber raises a lower number when it comes
    // back.
    pad->Init(touchArea, {.max = MaxNumber()}, Number(), {this, &UINumberSlider::SetNumber});
  }
}

void UINumberSlider50::Init(int maxValue, int minValue, int initValue, Action numberAction,
                            bool hideMax) {
  // A negative limit means none, so an earlier limit does not outlast Init.
  limitNumber_ = -1;
  UINumberSlider::Init(maxValue, minValue, initValue, std::move(numberAction), hideMax);
}

float UINumberSlider50::HoldDelay() const { return 1; }

int64_t UINumberSlider50::HoldStep(int repeats) const {
  constexpr int kRepeatsPerDoubling = 6, kMostDoublings = 32;
  // Repeats 0 to 5 step by 1, 6 to 11 by 2, 12 to 17 by 4. The cap, reached at repeat 192, keeps
  // the shift within 64 bits.
  return int64_t{1} << std::min(repeats / kRepeatsPerDoubling, kMostDoublings);
}

void UINumberSlider50::OnDragged(int value) {
  SetNumber(limitNumber_ >= 0 ? std::min(value, limitNumber_) : value);
}

void UISearchSlider::OnConstruct() {
  SteppedSlider::OnConstruct();
  // A drag past the cap leaves the number alone but not the grip, so letting go puts the grip back
  // on the number.
  countSlider.onGripTouchEnd.Set(this, [this] { countSlider.SetValue(Number()); });
}

void UISearchSlider::Init(int maxValue, int minValue, int initValue, Action numberAction) {
  cap_ = maxValue;
  Start(maxValue, minValue, initValue, std::move(numberAction));
}

void UISearchSlider::Step(int64_t by) {
  if (by < 0) return SteppedSlider::Step(by);
  // The last step is cut to the cap: 95 plus 10 under a cap of 100 gives 100. At the cap nothing
  // happens, and the action does not run.
  if (Number() < cap_) SetNumber(std::min<int64_t>(Number() + by, cap_));
}

void UISearchSlider::OnDragged(int value) {
  if (value <= cap_) SetNumber(value);
}

}  // namespace torvane
