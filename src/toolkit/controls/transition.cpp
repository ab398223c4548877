/*
 * Plays the timed steps of a transition, which are read from markup and change properties of
 * widgets. Play sets the clock going, Update adds the frame's time to it, and Seek brings the
 * steps up to that time, forwards or backwards. Values of all kinds travel as four floats, which
 * Get and Set translate for the widget. A step leaves Waiting when its time comes and is passed
 * over once it is Done, so Rewind has to come before another round. run_ changes with Play and
 * with a Stop during play, which tells a loop in progress that a setter or handler has interfered.
 */
#include "toolkit/transition.h"

#include <algorithm>
#include <glm/vec4.hpp>
#include <stdexcept>

#include "base/numbers.h"
#include "base/registry.h"
#include "base/text.h"
#include "toolkit/layout/attribute_set.h"
#include "toolkit/paint/theme.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/timers.h"
#include "toolkit/tree/state.h"

namespace torvane::toolkit {
namespace {

using Value = glm::vec4;

// The order counts: the constructor casts the index of a name in its own list to this type, and
// reads a start value for Scale and what follows it.
enum class Property {
  None,
  X,
  Y,
  Position,
  Offset,
  Size,
  Scale,
  Rotation,
  RotationY,
  Alpha,
  Visible,
  Color
};

Value Pack(Vector2 pair) { return {pair.x, pair.y, 0, 0}; }
Value Pack(Color color) { return {color.r, color.g, color.b, color.a}; }

// A single number fills all four parts, of which Set reads x. A widget that has no colour to read
// gives zeros.
Value Get(Widget& widget, Property property) {
  switch (property) {
    case Property::None:
      break;
    case Property::X:
      return Value(widget.X());
    case Property::Y:
      return Value(widget.Y());
    case Property::Position:
      return Pack(widget.Position());
    case Property::Offset:
      return Pack(widget.Offset());
    case Property::Size:
      return Pack(widget.Size());
    case Property::Scale:
      return Pack(widget.Scale());
    case Property::Rotation:
      return Value(widget.Rotation());
    case Property::RotationY:
      return Value(widget.RotationY());
    case Property::Alpha:
      return Value(widget.Alpha());
    case Property::Visible:
      return Value(widget.IsVisible());
    case Property::Color:
      if (auto* text = dynamic_cast<Text*>(&widget)) return Pack(text->GetColor());
      if (auto* image = dynamic_cast<Image*>(&widget)) return Pack(image->GetColor());
      if (auto* graph = dynamic_cast<Graph*>(&widget)) return Pack(graph->GetColor());
  }
  return Value(0);
}

void Set(Widget& widget, Property property, Value value) {
  const Vector2 pair{value.x, value.y};
  const Color color{value.x, value.y, value.z, value.w};
  switch (property) {
    case Property::None:
      return;
    case Property::X:
      return widget.SetX(value.x);
    case Property::Y:
      return widget.SetY(value.x);
    case Property::Position:
      return widget.SetPosition(pair);
    case Property::Offset:
      return widget.SetOffset(pair);
    case Property::Size:
      return widget.SetSize(pair);
    case Property::Scale:
      return widget.SetScale(pair);
    case Property::Rotation:
      return widget.SetRotation(value.x);
    case Property::RotationY:
      return widget.SetRotationY(value.x);
    case Property::Alpha:
      return widget.SetAlpha(value.x);
    case Property::Visible:
      return widget.SetVisible(value.x != 0);
    case Property::Color:
      if (auto* text = dynamic_cast<Text*>(&widget)) text->SetColor(color);
      if (auto* image = dynamic_cast<Image*>(&widget)) image->SetColor(color);
      if (auto* graph = dynamic_cast<Graph*>(&widget)) graph->SetColor(color);
  }
}

// The property decides how the text is read: a flag for Visible, the name of a theme ink for
// Color, and a pair of numbers for the rest.
std::optional<Value> ReadValue(const Attributes& attributes, std::string_view name,
                               Property property) {
  const auto text = attributes.Text(name);
  if (!text) return std::nullopt;
  if (property == Property::Visible) return Value(*attributes.Flag(name));
  if (property != Property::Color) return Pack(*attributes.Pair(name));
  const auto ink = Inst<Theme>().FindInk(*text);
  if (!ink) attributes.Fail("'" + *text + "' is not a colour");
  return Pack(ink->onDark);
}

// "linear", or the like of "out-back" and "in-out-sine".
engine::Ease ReadEase(const Attributes& attributes) {
  const std::string text = attributes.Text("ease").value_or("out-quad");
  if (text == "linear") return engine::Ease::Linear;
  // Counts through the names in the order of engine::Ease, which must hold in, out and in-out for
  // one curve after another from InSine. Thus "out-quad" is the fifth, InSine + 4.
  int index = static_cast<int>(engine::Ease::InSine);
  for (const char* curve :
       {"sine", "quad", "cubic", "quart", "quint", "expo", "circ", "back", "elastic", "bounce"}) {
    for (const std::string way : {"in-", "out-", "in-out-"}) {
      if (text == way + curve) return static_cast<engine::Ease>(index);
      ++index;
    }
  }
  attributes.Fail("unknown ease '" + text + "'");
}

// A child's name, or a path through components such as "icon/frame".
Ref<Widget> FindTarget(Component& component, std::string_view path) {
  Ref<Widget> target = &component;
  for (const std::string& name : CommaList(path, '/')) {
    const Ref<Component> parent = target.As<Component>();
    target = parent ? parent->FindChild(name) : nullptr;
  }
  return target;
}

}  // namespace

struct Transition::Step {
  enum class Phase { Waiting, Running, Done };

  Ref<Widget> target;
  Property property = Property::None;
  float at = 0, duration = 0;
  engine::Ease ease = engine::Ease::OutQuad;
  std::optional<Value> from;
  Value to{0};
  std::string label, endLabel;

  Phase phase = Phase::Waiting;
  Value start{0};
};

Transition::Transition(Component& component, const engine::XmlElement& element)
    : name_(element.Required("name")) {
  element.AllowOnly("name auto");
  for (const engine::XmlElement& child : element.children) {
    if (child.name != "step") child.Fail("expected <step>");
    AttributeSet attributes;
    attributes.AddElement(child);
    Step step;
    const std::string path = attributes.Text("target").value_or("");
    step.target = FindTarget(component, path);
    if (!step.target) child.Fail("there is no child '" + path + "'");
    step.property = static_cast<Property>(
        attributes
            .Choice("property", {"none", "x", "y", "position", "offset", "size", "scale",
                                 "rotation", "rotation-y", "alpha", "visible", "color"})
            .value_or(0));
    step.at = attributes.Number("at").value_or(0);
    step.duration = attributes.Number("duration").value_or(0);
    step.ease = ReadEase(attributes);
    step.label = attributes.Text("label").value_or("");
    step.endLabel = attributes.Text("end-label").value_or("");
    if (step.property != Property::None) {
      // Fails here if `to` is missing, so that the value read below can be dereferenced.
      child.Required("to");
      step.from = ReadValue(attributes, "from", step.property);
      step.to = *ReadValue(attributes, "to", step.property);
      // A step that shows its target starts hidden, as 1 - 1 is 0, and one that hides it starts
      // visible.
      if (step.property == Property::Visible && !step.from) step.from = Value(1) - step.to;
    }
    // Should it first be played backwards, a step without a `from` returns to what the layout says.
    if (step.property >= Property::Scale) step.start = Get(*step.target, step.property);
    if (step.property == Property::Offset && component.IsMirrored()) {
      step.to.x = -step.to.x;
      if (step.from) step.from->x = -step.from->x;
    }
    attributes.RefuseUnread();
    steps_.push_back(std::move(step));
  }
  // Stable, so that steps for the same moment run in the order written when Seek goes forwards.
  std::ranges::stable_sort(steps_, {}, &Step::at);

  if (const std::string* play = element.Find("auto")) {
    if (*play != "once" && *play != "loop") element.Fail("'auto' is once or loop");
    autoPlayTimes_ = *play == "once" ? 1 : engine::kEndless;
    component.onAddedToStage.Add(this, &Transition::AutoPlay);
    component.onRemovedFromStage.Add(this, [this] { Stop(); });
  }
}

Transition::~Transition() = default;

void Transition::AutoPlay() { Play({.times = autoPlayTimes_}); }

void Transition::Play(Action onComplete) { Play(PlayOptions{}, std::move(onComplete)); }

void Transition::Play(PlayOptions options, Action onComplete) {
  Stop();
  if (!IsAlive()) return;
  options_ = options;
  onComplete_ = std::move(onComplete);
  playing_ = true;
  ++run_;
  Rewind();
  // A delay of half a second starts the clock at -0.5, and Update plays nothing until it has
  // reached 0.
  time_ = -std::max(0.f, options.delay);
  Timers::AddUpdate({this, &Transition::Update});
  // What starts at once shows in this frame already.
  if (time_ == 0) Seek(0);
}

void Transition::Stop(bool jumpToEnd, bool runCompletion) {
  if (!playing_) return;
  ++run_;
  // Plays what is left in one go: steps that were still waiting start and end here too. run_ has
  // changed by now, so a Seek from which this was called stops before its next step.
  if (jumpToEnd) Seek(Duration());
  Finish(runCompletion);
}

void Transition::Finish(bool runCompletion) {
  playing_ = false;
  Timers::Remove({this, &Transition::Update});
  // Taken out before it is called, so that the handler can play the transition again with another
  // one.
  const Action onComplete = std::exchange(onComplete_, {});
  if (runCompletion) onComplete();
}

float Transition::Duration() const {
  float duration = 0;
  for (const Step& step : steps_) duration = std::max(duration, step.at + step.duration);
  return duration;
}

void Transition::Rewind() {
  for (Step& step : steps_) step.phase = Step::Phase::Waiting;
}

void Transition::Update() {
  time_ += engine::Time::UnscaledDeltaTime() * timeScale_;
  if (time_ < 0) return;
  const int run = run_;
  const float duration = Duration();
  Seek(std::min(time_, duration));
  if (run != run_ || time_ < duration) return;
  if (options_.times != engine::kEndless && --options_.times <= 0) return Finish(true);
  // What the frame ran over goes into the next round: with a duration of 1, a time of 1.02 goes on
  // at 0.02. However long the frame was, it is held to one further round.
  time_ = std::min(time_ - duration, duration);
  Rewind();
  Seek(time_);
}

void Transition::Seek(float time) {
  const int run = run_;
  const bool reversed = options_.reversed;
  const float total = Duration();
  for (size_t i = 0; i < steps_.size() && run == run_; ++i) {
    Step& step = steps_[reversed ? steps_.size() - 1 - i : i];
    // Backwards, a step is laid out from the other end: in a total of 2, one at 0.5 that lasts 0.5
    // begins at 1.
    const float at = reversed ? total - (step.at + step.duration) : step.at;
    if (step.phase == Step::Phase::Done || time < at) continue;

    const bool starts = step.phase == Step::Phase::Waiting;
    // A step of no duration ends as it starts, which keeps the division below from being by 0. The
    // limit to total lets a step end even if rounding puts the sum of start and duration just
    // beyond it.
    const bool ends = time >= std::min(total, at + step.duration);
    step.phase = ends ? Step::Phase::Done : Step::Phase::Running;
    if (step.target) {
      // Backwards, a step without a `from` returns to what it last started from.
      if (starts && step.from) step.start = *step.from;
      if (starts && !step.from && !reversed) step.start = Get(*step.target, step.property);
      const float done = ends ? 1 : (time - at) / step.duration;
      // Backwards, the same curve is run down again, as the ease is applied to what is still
      // ahead. Visible does not blend: it takes its `to` value at 1 alone, so forwards it changes
      // when the step ends.
      const float along = reversed ? 1 - done : done;
      const float eased = step.property == Property::Visible ? (along < 1 ? 0 : 1)
                          : ends                             ? along
                                                             : engine::Eased(step.ease, along);
      Set(*step.target, step.property,
          eased == 1 ? step.to : step.start + (step.to - step.start) * eased);
    }
  }
}

std::vector<Transition::Step*> Transition::Labelled(std::string_view label) {
  std::vector<Step*> found;
  for (Step& step : steps_) {
    // An empty label is refused, for steps that were given none hold an empty one and would match.
    if (!label.empty() && (step.label == label || step.endLabel == label)) found.push_back(&step);
  }
  if (found.empty()) {
    throw std::invalid_argument(Format("The transition '{0}' has no label '{1}'", name_, label));
  }
  return found;
}

void Transition::SetValue(std::string_view label, std::initializer_list<float> value) {
  // One number fills all four parts. Otherwise the missing ones stay 1, so a colour given as 1, 0,
  // 0 is opaque, and numbers after the fourth are dropped.
  Value packed(value.size() == 1 ? *value.begin() : 1);
  for (int i = 0; i < std::min<int>(value.size(), Value::length()); ++i)
    packed[i] = value.begin()[i];
  for (Step* step : Labelled(label)) {
    // A label stands for the start of a step that has a `from` and takes time. For an end label,
    // or a step without those, the value goes to `to`.
    if (step->label == label && step->from && step->duration > 0) {
      step->from = packed;
    } else {
      step->to = packed;
    }
  }
}

void Transition::SetTarget(std::string_view label, Widget& target) {
  for (Step* step : Labelled(label)) step->target = &target;
}

}  // namespace torvane::toolkit
