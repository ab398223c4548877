/*
 * Builds the widgets that show an icon beside a title and can be pressed, and tells a held finger
 * from a tap. A Label finds or makes its two parts in its constructor, and its later methods go
 * straight to them. A Button adds the pressed and selected flags; whatever changes them here then
 * calls OnStateChanged, which works out the look afresh. A tied Controller and the selected flag
 * drive each other: SetSelected moves the page, and the page change comes back through FollowPage.
 * LongPress stands apart, following a widget's gestures with a timer.
 */
#include "toolkit/button.h"

#include "base/registry.h"
#include "toolkit/layout/arrange.h"
#include "toolkit/layout/attribute_set.h"
#include "toolkit/layout/builder.h"
#include "toolkit/picture.h"
#include "toolkit/root.h"
#include "toolkit/text.h"
#include "toolkit/timers.h"
#include "toolkit/tree/touches.h"

namespace torvane::toolkit {
namespace {

// In design units: a finger that wanders further is not being held.
constexpr float kHoldRadius = 50;

// A part made by code has no layout element to configure it, so the defaults of its kind are
// applied here.
void ApplyDefaults(Widget& widget, std::string_view kind) {
  AttributeSet attributes;
  attributes.AddDefaults(kind);
  Access::Configure(widget, attributes);
}

}  // namespace

Label::Label() { AddParts(); }

Label::Label(const Blueprint& blueprint) : Component(blueprint) { AddParts(); }

// Parts written in the layout are used as they are. If either is missing, a row is made to hold
// whichever parts are made here, so row_ stays null for a label whose layout has both.
void Label::AddParts() {
  icon_ = FindChild("icon").get();
  title_ = FindChild("title").get();
  if (icon_ && title_) return;

  row_ = &Make<Group>();
  StateOf(*row_).box->kind = Box::Kind::Row;
  StateOf(*row_).mirrored = IsMirrored();
  Enrol(*row_, *this, nullptr, false);
  const auto add = [this](Widget& part, std::string name, std::string_view kind) {
    part.SetName(std::move(name));
    WidgetState& state = StateOf(part);
    state.mirrored = IsMirrored();
    state.placement.vanishesWhenEmpty = true;
    state.placement.stretches = false;
    ApplyDefaults(part, kind);
    Enrol(part, *this, row_);
    builtIn_.push_back(&part);
    return &part;
  };
  if (!icon_) icon_ = add(Make<Loader>(), "icon", "loader");
  if (!title_) title_ = add(Make<Text>(), "title", "text");
}

// Returns the child of that name from the layout, or makes a plain widget in its place.
Widget& Label::EnsurePart(std::string_view name) {
  if (const Ref<Widget> written = FindChild(name)) return *written;
  Widget& part = Make<Widget>();
  part.SetName(std::string(name));
  StateOf(part).mirrored = IsMirrored();
  Enrol(part, *this, nullptr);
  const auto isBuiltIn = [this](const Widget* widget) {
    return std::ranges::count(builtIn_, widget);
  };
  // The new part takes the index of the first part made by AddParts, and so comes before the icon
  // and title among the children. The icon is asked first because it is made first.
  const Widget* front = isBuiltIn(icon_) ? icon_ : isBuiltIn(title_) ? title_ : nullptr;
  if (front) SetChildIndex(part, GetChildIndex(*front));
  builtIn_.push_back(&part);
  return part;
}

void Label::CenterParts() {
  if (row_) StateOf(*row_).box->justify = Justify::Center;
}

// Gives one part its share of the label's attributes. RefuseUnread must come last, since only
// Configure shows which of them the part reads.
void Label::ConfigurePart(Widget& part, const Attributes& attributes, std::string_view plain) {
  const bool isBuiltIn = std::ranges::count(builtIn_, &part) > 0;
  const AttributeSet own = AttributeSet::ForPart(attributes, part.Name(), isBuiltIn, plain);
  if (own.Entries().empty()) return;
  Access::Configure(part, own);
  own.RefuseUnread();
}

void Label::Configure(const Attributes& attributes) {
  Component::Configure(attributes);
  if (row_) {
    Box& box = *StateOf(*row_).box;
    // The icon stays beside the text, wherever that is aligned.
    if (const auto align = attributes.Text("text-align")) {
      // The row's end is on the left in a mirrored label: there "left" gives End and "right" gives
      // Start, while unmirrored it is the other way round.
      const bool isEnd = *align == "end" || *align == (IsMirrored() ? "left" : "right");
      box.justify = *align == "center" ? Justify::Center : isEnd ? Justify::End : Justify::Start;
    }
    box.ReadFlow(attributes);
    if (const auto flow = attributes.Choice("flow", {"row", "column"})) {
      box.kind = *flow == 0 ? Box::Kind::Row : Box::Kind::Column;
    }
    Invalidate(*row_);
  }
  ConfigurePart(*title_, attributes, kTextAttributes);
  ConfigurePart(*icon_, attributes);
  if (auto text = attributes.Translated("text")) SetText(std::move(*text));
  if (auto icon = attributes.Text("icon")) SetIcon(std::move(*icon));
}

const std::string& Label::GetText() const { return title_->GetText(); }
void Label::SetText(std::string text) { title_->SetText(std::move(text)); }
const std::string& Label::GetIcon() const { return icon_->GetIcon(); }

void Label::SetIcon(std::string path) {
  const bool wasEmpty = icon_->GetIcon().empty();
  icon_->SetIcon(std::move(path));
  // Only a change between empty and not empty alters the room the icon needs; swapping one picture
  // for another does not call for a new layout.
  if (wasEmpty != icon_->GetIcon().empty()) Invalidate(*icon_);
}

void Label::SetTitleColor(Color color) {
  if (const Ref<Text> field = TitleField()) field->SetColor(color);
}

// The title may itself be a Label, so this goes down until it meets a Text. The result is null if
// the innermost title is something else, and callers must check it.
Ref<Text> Label::TitleField() const {
  if (const auto* label = dynamic_cast<const Label*>(title_)) return label->TitleField();
  return dynamic_cast<Text*>(title_);
}

Button::Button() {
  SetOpaque(true);
  CenterParts();
  StateOf(*this).placement.stretches = false;
}

Button::Button(const Blueprint& blueprint) : Label(blueprint) {
  SetOpaque(true);
  CenterParts();
}

bool Button::IsSelected() const { return StateOf(*this).selected; }

// The flag is set before the controller is told. Its onApply_ then calls FollowPage on this
// button, which finds nothing left to change, so the two do not chase each other.
void Button::SetSelected(bool selected) {
  if (std::exchange(StateOf(*this).selected, selected) == selected) return;
  OnStateChanged();
  if (!controller_) return;
  if (selected) {
    controller_->SelectIndex(page_);
  } else if (mode_ == Mode::Check && controller_->SelectedIndex() == page_) {
    // Unchecking has to leave this button's page: page 3 goes back to page 0, and page 0 goes to
    // page 1. In the other modes the controller stays where it is.
    controller_->SelectIndex(page_ == 0 ? 1 : 0);
  }
}

// Lets go of the old controller first, or its page changes would still reach this button. The
// button takes on the new controller's state at once; null just unties it.
void Button::TieToPage(Controller* controller, int page) {
  if (controller_) controller_->onApply_.RemoveOwner(this);
  controller_ = controller;
  page_ = page;
  if (!controller) return;
  controller->onApply_.Add(this, &Button::FollowPage);
  FollowPage();
}

// Sets the flag directly and not through SetSelected, which would turn the controller again.
// Buttons tied to other pages of the same controller are deselected this way.
void Button::FollowPage() {
  const bool selected = controller_->SelectedIndex() == page_;
  if (std::exchange(StateOf(*this).selected, selected) != selected) OnStateChanged();
}

void Button::SetSound(std::string path, float volume) {
  sound_ = std::move(path);
  volume_ = volume;
}

void Button::Configure(const Attributes& attributes) {
  Label::Configure(attributes);
  // The words must stand in the order of Mode's values, since the index is cast.
  if (const auto mode = attributes.Choice("mode", {"plain", "check", "radio"})) {
    mode_ = static_cast<Mode>(*mode);
  }
  if (auto sound = attributes.Text("sound")) sound_ = std::move(sound);
  color_ = attributes.Text("color").value_or(color_);
  selectedColor_ = attributes.Text("selected-color").value_or(selectedColor_);
  selectedFontSize_ = attributes.Number("selected-font-size").value_or(selectedFontSize_);
  if (const auto selected = attributes.Flag("selected")) SetSelected(*selected);
  // SetSelected does nothing if the flag is unchanged, so colours and sizes just read would not
  // show without this call.
  OnStateChanged();
}

// The looks rank: grayed, then selected, then pressed. A page the layout lacks is passed over, so
// a selected button without a "selected" page shows "down".
void Button::OnStateChanged() {
  const WidgetState& state = StateOf(*this);
  if (const Ref<Text> field = selectedColor_.empty() ? nullptr : TitleField()) {
    field->SetColor(state.selected ? selectedColor_ : color_);
  }
  if (const Ref<Text> field = selectedFontSize_ > 0 ? TitleField() : nullptr) {
    // The normal size is taken from the field once, before the selected size first overwrites it;
    // later calls would read the wrong one.
    if (fontSize_ <= 0) fontSize_ = field->FontSize();
    field->SetFontSize(state.selected ? selectedFontSize_ : fontSize_);
  }
  const Ref<Controller> pages = FindController("button");
  if (!pages) return;
  if (state.grayed && pages->HasPage("disabled")) {
    pages->Select("disabled");
  } else if (state.selected && pages->HasPage("selected")) {
    pages->Select("selected");
  } else {
    // Where "down" stands for being selected, a mere press must not look like it.
    const bool pressed = state.pressed && mode_ == Mode::Plain;
    const char* page = pressed || state.selected ? "down" : "up";
    if (pages->HasPage(page)) pages->Select(page);
  }
}

void Button::OnTouch(TouchStep step, EventContext& event) {
  // A button inside this one takes the press.
  const Widget* innermost = event.initiator;
  while (innermost && !dynamic_cast<const Button*>(innermost)) innermost = Enclosing(*innermost);
  const bool pressed =
      step != TouchStep::End && innermost == this && Inst<Touches>().MayClick(event.touchId);
  if (std::exchange(StateOf(*this).pressed, pressed) != pressed) OnStateChanged();
}

void Button::OnClicked(EventContext& event) {
  // The event remembers that it has sounded, so a click that reaches several buttons plays one
  // sound.
  if (!event.isByCode && !std::exchange(event.sounded, true)) GetRoot().PlaySound(sound_, volume_);
  // A list that selects its rows does so in OnChildClicked. If the button toggled itself too, the
  // two would undo each other.
  if (Parent() && ContentsOf(*Parent()).selectsChildren) return;
  // A radio button that is already selected ignores the click. onChanged is raised here and not in
  // SetSelected, so setting the flag by code stays silent.
  if (mode_ == Mode::Plain) {
    if (controller_) controller_->SelectIndex(page_);
  } else if (mode_ == Mode::Check || !IsSelected()) {
    SetSelected(!IsSelected());
    onChanged.Emit();
  }
}

LongPress::LongPress(Widget& target, Timing timing) : timing_(timing), target_(&target) {
  StateOf(target).onGesture.Add(this, &LongPress::Follow);
}

// Begin starts the timer; lifting the finger or moving too far stops it. After that nothing fires
// until the next Begin.
void LongPress::Follow(TouchStep step, EventContext& event) {
  const Action fire{this, &LongPress::Fire};
  if (step == TouchStep::Begin) {
    start_ = event.position;
    touchId_ = event.touchId;
    if (timing_.stopsTouch && target_) Inst<Touches>().StopAt(touchId_, *target_, false);
    Timers::Add(timing_.trigger, 1, fire);
  } else if (step == TouchStep::End ||
             glm::distance(event.position, start_) > kHoldRadius * GetRoot().ContentScale()) {
    Timers::Remove(fire);
    // A press that ended before the trigger never began, so it raises no onEnd. Clearing the flag
    // also keeps a finger that wandered off and then lifts from raising it twice.
    if (std::exchange(began_, false)) onEnd.Emit();
  }
}

// Orders its own next call before raising events, unless it is to fire once. onBegin comes with
// the first call of a press, onAction with each.
void LongPress::Fire() {
  if (timing_.stopsTouch && target_) Inst<Touches>().StopAt(touchId_, *target_, true);
  if (!timing_.once) Timers::Add(timing_.interval, 1, {this, &LongPress::Fire});
  if (!std::exchange(began_, true)) onBegin.Emit();
  onAction.Emit();
}

}  // namespace torvane::toolkit
