/*
 * Shows a value within a range as a bar, lets a finger drag it, and offers a choice from a pop-up
 * list. Changes of a bar's numbers go through SetRange, which stores them, asks for a new
 * arrangement and rewrites the title; the bar is sized later, in Arrange. A Slider puts its grip
 * at the end of that bar and turns touches back into values. A DropDown keeps items and values
 * side by side, and fills a List with buttons whenever it is clicked open.
 */
#include "toolkit/range.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/registry.h"
#include "base/text.h"
#include "toolkit/attributes.h"
#include "toolkit/layout/arrange.h"
#include "toolkit/layout/library.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/root.h"
#include "toolkit/tree/touches.h"

namespace torvane::toolkit {
namespace {

// NaN and the infinities become 0, so that neither the bar nor its title is worked out from them.
double Finite(double value) { return std::isfinite(value) ? value : 0; }

}  // namespace

ProgressBar::ProgressBar() { CenterParts(); }

ProgressBar::ProgressBar(const Blueprint& blueprint) : Label(blueprint) { CenterParts(); }

void ProgressBar::SetValue(double value) { SetProgress(value, max_); }
// Does not stop a running tween, which reads the maximum afresh at each step.
void ProgressBar::SetMax(double max) { SetRange(min_, value_, max); }

void ProgressBar::SetProgress(double value, double max) {
  // A tween still running would overwrite the new value at its next step.
  tween_.Dispose();
  SetRange(min_, value, max);
}

// The tween calls this directly, as SetProgress would dispose of it. Unless the title is of kind
// None, its text is replaced each time.
void ProgressBar::SetRange(double min, double value, double max) {
  min_ = Finite(min);
  value_ = Finite(value);
  max_ = Finite(max);
  ContentsOf(*this).needsArranging = true;
  MarkUnsettled();
  switch (titleKind_) {
    case Title::Percent:
      // A hair is added so that 29 of 100 does not read 28%.
      // Arabic writes the percent before the number, as the rest of the game does.
      return SetText(Format(IsMirrored() ? "%{0}" : "{0}%", FloorToInt(Fraction() * 100.0 + 1e-4)));
    case Title::Fraction:
      // A bar that runs from right to left gives its maximum first, as its readers say it.
      return SetText(IsMirrored() ? Format("{1}/{0}", RoundToLong(value_), RoundToLong(max_))
                                  : Format("{0}/{1}", RoundToLong(value_), RoundToLong(max_)));
    case Title::Value:
      return SetText(Format("{0}", RoundToLong(value_)));
    case Title::None:
      return;
  }
}

// An empty or reversed range gives 0 and avoids dividing by zero. From 10 to 110, a value of 40
// gives 0.3; values outside the range give 0 or 1.
float ProgressBar::Fraction() const {
  return max_ > min_ ? Clamp01(static_cast<float>((value_ - min_) / (max_ - min_))) : 0;
}

engine::Tween& ProgressBar::TweenValue(double to, float seconds) {
  tween_.Dispose();
  const auto show = [this, from = value_, to](float t) {
    // Halfway from 20 to 80 this shows 50. The last step sets the target itself, so that no
    // rounding error remains.
    SetRange(min_, t >= 1 ? to : from + (to - from) * t, max_);
  };
  engine::Tween& tween = engine::TweenTo(0.f, 1.f, seconds, {this, show});
  tween_ = &tween;
  return tween.SetEase(engine::Ease::Linear).SetClock(engine::Clock::Unscaled);
}

void ProgressBar::Configure(const Attributes& attributes) {
  Label::Configure(attributes);
  ConfigurePart(*bar_, attributes);
  Placement& placement = StateOf(*bar_).placement;
  if (!placement.Floats() && !StateOf(*bar_).GetGroup()) {
    // A bar that neither floats nor sits in a group fills the whole widget, which makes that its
    // track.
    placement.dock = {Alignment::Fill, Alignment::Fill};
  }
  reversed_ = attributes.Flag("reverse").value_or(reversed_);
  const auto title = attributes.Choice("title", {"percent", "fraction", "value", "none"});
  if (title) titleKind_ = static_cast<Title>(*title);
  if (title || attributes.Has("min") || attributes.Has("value") || attributes.Has("max")) {
    const auto read = [&](std::string_view name, double otherwise) {
      return attributes.Has(name) ? *attributes.Number(name) : otherwise;
    };
    // Numbers not given keep their present value, and all are set in one go.
    SetRange(read("min", min_), read("value", value_), read("max", max_));
    // Label::Configure has already set this text, but SetRange may have written the number over
    // it.
    if (auto text = attributes.Translated("text")) SetText(std::move(*text));
  }
}

void ProgressBar::Arrange() {
  Label::Arrange();
  // Label::Arrange has just laid the bar out at full size. That is kept as the track before the
  // bar is shortened below, or the track would shrink with it.
  track_ = StateOf(*bar_).Bounds();
  if (auto* image = dynamic_cast<Image*>(bar_); image && image->GetFill() != Image::Fill::None) {
    return image->SetFillAmount(Fraction());
  }
  Rect filled = track_;
  filled.width = std::round(track_.width * Fraction());
  // With a track from 10 to 210 and a fraction of 0.25 the bar is 50 wide, and starts at 160 if it
  // fills leftwards.
  if (FillsLeftwards()) filled.x = track_.Right() - filled.width;
  Place(*bar_, filled);
}

Slider::Slider() = default;

Slider::Slider(const Blueprint& blueprint) : ProgressBar(blueprint) {}

void Slider::Configure(const Attributes& attributes) {
  ProgressBar::Configure(attributes);
  ConfigurePart(*grip_, attributes);
  // At either end of the track half of the grip sticks out.
  StateOf(*grip_).placement.overhang = true;
  wholeNumbers_ = attributes.Flag("whole").value_or(wholeNumbers_);
}

// The base class goes first because it sets the track. The grip's middle lies on the end of the
// bar: at 0.25 of a track of 200 from 0, a grip 20 wide starts at 40.
void Slider::Arrange() {
  ProgressBar::Arrange();
  Rect grip = StateOf(*grip_).Bounds();
  const float along = FillsLeftwards() ? 1 - Fraction() : Fraction();
  grip.x = std::round(Track().x + along * Track().width - grip.width / 2);
  Place(*grip_, grip);
}

// A drag runs from a claimed Begin to its End, and grab_ is empty outside it, so the steps of a
// touch that could not be claimed are ignored.
void Slider::OnTouch(TouchStep step, EventContext& event) {
  const float x = GlobalToLocal(event.position).x;
  if (step == TouchStep::Begin) {
    if (!Inst<Touches>().Claim(event.touchId)) return;
    const float center = grip_->X() - StateOf(*grip_).AnchorOffset().x + grip_->Width() / 2;
    // How far from the grip's middle it was taken. Held 5 to the right, a finger at 125 aims at
    // 120, so the grip does not jump. A touch beside the grip gives 0, and the grip comes to the
    // finger.
    grab_ = std::abs(x - center) <= grip_->Width() / 2 ? x - center : 0;
  }
  if (!grab_) return;
  if (step == TouchStep::End) {
    grab_.reset();
    return onGripTouchEnd.Emit();
  }
  // Taking hold of the grip must not nudge a value that lies between two pixels.
  if (step == TouchStep::Begin && *grab_ != 0) return;

  const float along = Clamp01(Ratio(x - *grab_ - Track().x, Track().width));
  // A maximum below the minimum counts as no range at all, and gives the minimum.
  double value = Min() + std::max(0.0, Max() - Min()) * (FillsLeftwards() ? 1 - along : along);
  if (wholeNumbers_) value = Round(value);
  if (value == Value()) return;
  SetValue(value);
  onChanged.Emit();
}

DropDown::DropDown() = default;

DropDown::DropDown(const Blueprint& blueprint) : Label(blueprint) {}

// An open menu still shows the old items, so it is closed first. Without values the items serve as
// their own; missing ones become empty and surplus ones are dropped.
void DropDown::SetItems(std::vector<std::string> items, std::vector<std::string> values) {
  if (menu_) GetRoot().HidePopup(menu_.get());
  values_ = values.empty() ? items : std::move(values);
  values_.resize(items.size());
  items_ = std::move(items);
  // The selection is kept if it still fits: 5 of now three items becomes 2. No selection becomes
  // the first item, and an empty list leaves none. onChanged is not raised.
  SetSelectedIndex(Clamp<int>(selected_, 0, static_cast<int>(items_.size()) - 1));
}

void DropDown::SetSelectedIndex(int index) {
  selected_ = index >= 0 && index < std::ssize(items_) ? index : -1;
  SetText(selected_ < 0 ? "" : items_[selected_]);
}

const std::string& DropDown::Value() const {
  static const std::string kNoValue;
  return selected_ < 0 ? kNoValue : values_[selected_];
}

// A value that is not found gives the index past the end, which SetSelectedIndex turns into no
// selection and an empty text.
void DropDown::SetValue(std::string_view value) {
  SetSelectedIndex(static_cast<int>(std::ranges::find(values_, value) - values_.begin()));
}

void DropDown::Configure(const Attributes& attributes) {
  Label::Configure(attributes);
  const auto text = attributes.Text("items");
  if (!text) return;
  // The words as written become the values and their translations the items, so Value() does not
  // depend on the language.
  std::vector<std::string> values = CommaList(*text), items;
  for (const std::string& value : values)
    items.push_back(Translate(value, attributes.Package("items")));
  SetItems(std::move(items), std::move(values));
}

// The menu is made at the first click and kept, but its rows are built anew each time, so they
// match the present items.
void DropDown::OnClicked(EventContext& event) {
  if (items_.empty()) return;
  if (!event.isByCode) GetRoot().PlaySound(std::nullopt);
  if (!menu_) {
    menu_ = &Make<List>();
    menu_->SetName("menu");
    menu_->SetStyle("dropdown-menu");
    menu_->OnClickItem(this, [this](int index, Component&) { Choose(index); });
    // The menu is a pop-up of the root and no child of this widget, so it has to be hidden when
    // this leaves the stage.
    onRemovedFromStage.Add(menu_.get(), [this] { GetRoot().HidePopup(menu_.get()); });
  }
  menu_->RemoveChildren(true);
  for (const std::string& item : items_) {
    Button& row = menu_->Add<Button>();
    row.SetStyle("dropdown-item");
    row.SetText(item);
  }
  menu_->SetSelectedIndex(selected_);
  menu_->SetMinSize({Width(), 0});
  GetRoot().TogglePopup(*menu_, this);
}

// Picking the item already selected just closes the menu. Otherwise the new value is in place
// before onChanged is raised.
void DropDown::Choose(int index) {
  GetRoot().HidePopup(menu_.get());
  if (index == selected_) return;
  SetSelectedIndex(index);
  onChanged.Emit();
}

}  // namespace torvane::toolkit
