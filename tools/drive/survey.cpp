/*
 * Reads the widget tree for the driver: finds widgets by path, prints the stage as text and works
 * out where a touch would land on a widget. Path lookup goes through Named, which filters
 * AllWidgets step by step; Matching keeps the shown results, while ExplainMissing looks for what
 * hides the first one. TryReach narrows a widget's screen box by the screen and the clipping
 * parents, then hit-tests points inside it. Results are raw pointers that own nothing, and a
 * lookup can scroll a list, so it is not purely a read.
 */
#include "tools/drive/survey.h"

#include <algorithm>
#include <ranges>

#include "base/numbers.h"
#include "base/registry.h"
#include "base/text.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/root.h"
#include "toolkit/text.h"
#include "toolkit/tree/geometry.h"
#include "toolkit/tree/state.h"

namespace torvane::drive {
namespace {

using namespace toolkit;

// Children go in before their parent, the last child first: a parent P holding A and B gives B, A,
// P. A component that arranges all its children keeps their order, giving A, B, P.
void Collect(Widget& widget, Widgets& all) {
  if (const Component* component = AsComponent(widget)) {
    Widgets children = component->Children();
    if (!ContentsOf(*component).arrangesAllChildren) std::ranges::reverse(children);
    for (Widget* child : children) Collect(*child, all);
  }
  all.push_back(&widget);
}

// A widget counts as within itself, and null is within nothing.
bool IsWithin(const Widget* widget, const Widget& outer) {
  while (widget && widget != &outer) widget = Enclosing(*widget);
  return widget != nullptr;
}

// A row has no name of its own, so its item's serves.
bool IsCalled(Widget& widget, std::string_view name) {
  const Component* component = AsComponent(widget);
  return widget.Name() == name || (component && component->GetItem().name == name);
}

// Counts from zero. For a list the index means the item, which need not have a child at the
// moment; for other components it means the child. Gives null when out of range or when the widget
// is not a component.
Widget* ChildAt(Widget& widget, int index) {
  const Component* component = AsComponent(widget);
  if (auto* list = dynamic_cast<List*>(&widget)) {
    if (index < 0 || index >= list->NumItems()) return nullptr;
    const int child = list->ItemIndexToChildIndex(index);
    if (child < 0 || child >= list->NumChildren()) list->ScrollToView(index);
    // Asked again because scrolling can change which child stands for the item.
    index = list->ItemIndexToChildIndex(index);
  }
  const bool exists = component && index >= 0 && index < component->NumChildren();
  return exists ? &component->GetChildAt(index) : nullptr;
}

// Each step narrows the result of the one before. "shop/2/buy" finds all widgets called shop,
// takes the child at index 2 of each visible one, then finds those called buy at any depth inside.
// Once a step finds nothing, the later ones find nothing either.
Widgets Named(std::string_view path) {
  Widgets found;
  bool isFirst = true;
  for (const std::string& step : Split(path, '/')) {
    Widgets next;
    // A number in the first step has no parent to index, so it is tried as a name.
    if (const auto index = ParseInt(step); index && !isFirst) {
      for (Widget* outer : found) {
        if (Widget* child = IsVisible(*outer) ? ChildAt(*outer, *index) : nullptr)
          next.push_back(child);
      }
    }
    // Also the fallback for a number that matched no child, which may be a name after all. An
    // empty step, as in "a//b", is kept out because it would match widgets without a name.
    if (next.empty() && !step.empty()) {
      for (Widget* widget : AllWidgets()) {
        const auto holdsIt = [&](const Widget* outer) {
          // Starts at the enclosing widget, so "a/a" needs one a inside another and does not match
          // the same widget twice.
          return IsWithin(Enclosing(*widget), *outer);
        };
        if (IsCalled(*widget, step) && (isFirst || std::ranges::any_of(found, holdsIt))) {
          next.push_back(widget);
        }
      }
    }
    found = std::move(next);
    isFirst = false;
  }
  return found;
}

// The first match wins, so the order matters should one of these types derive from another. The
// empty answer is dropped by DescribeLine.
std::string KindOf(const Widget& widget) {
  if (dynamic_cast<const Button*>(&widget)) return "button";
  if (dynamic_cast<const Slider*>(&widget)) return "slider";
  if (dynamic_cast<const DropDown*>(&widget)) return "dropdown";
  if (dynamic_cast<const Input*>(&widget)) return "input";
  if (const auto* bar = dynamic_cast<const ProgressBar*>(&widget)) {
    return Format("progress {0}/{1}", bar->Value(), bar->Max());
  }
  if (const auto* list = dynamic_cast<const List*>(&widget)) {
    return Format("list of {0}", list->NumItems());
  }
  return "";
}

std::string DescribeLine(Widget& widget) {
  const WidgetState& state = StateOf(widget);
  const Component* component = AsComponent(widget);
  std::vector<std::string> words{widget.Name()};
  if (const auto list = widget.Parent().As<List>()) {
    // A row is shown by its item index, the same number that a path takes, and not by its child
    // index.
    words.front() = std::to_string(list->ChildIndexToItemIndex(list->GetChildIndex(widget)));
  }
  if (component && component->GetItem().name != words.front()) {
    words.emplace_back(component->GetItem().name);
  }
  words.push_back(KindOf(widget));
  if (const std::string text = ShownText(widget); !text.empty()) {
    // Line breaks are escaped to keep one widget on one line.
    words.push_back('"' + ReplaceAll(text, "\n", "\\n") + '"');
  }
  if (!component && !widget.GetIcon().empty()) words.push_back("icon=" + widget.GetIcon());
  if (component) {
    for (const Controller* controller : state.contents->controllers) {
      words.push_back(controller->Name() + ':' + controller->SelectedPage());
    }
  }
  if (state.selected) words.emplace_back("selected");
  if (state.grayed) words.emplace_back("grayed");
  if (!state.touchable) words.emplace_back("untouchable");
  const Rect box = OnScreen(widget);
  words.push_back(Format("({0},{1} {2}x{3})", RoundToInt(box.x), RoundToInt(box.y),
                         RoundToInt(box.width), RoundToInt(box.height)));
  // Empty words go only now, because the front one had to stay in place for the comparison with
  // the item's name. Left in, they would give doubled spaces.
  std::erase(words, "");
  return Join(words, " ");
}

// A hidden widget is left out with all that it holds. A component is printed even when blank,
// since its children may not be; a blank widget of another kind is dropped if it has no name or
// vanishes when empty.
void Describe(Widget& widget, int depth, std::string& out) {
  if (!widget.IsShown()) return;
  const Component* component = AsComponent(widget);
  const bool isBlank = ShownText(widget).empty() && widget.GetIcon().empty();
  if (!component && isBlank &&
      (widget.Name().empty() || StateOf(widget).placement.vanishesWhenEmpty)) {
    return;
  }
  out += std::string(2 * depth, ' ') + DescribeLine(widget) + '\n';
  if (!component) return;
  for (Widget* child : component->Children()) Describe(*child, depth + 1, out);
}

}  // namespace

Widgets AllWidgets() {
  Root& root = GetRoot();
  root.Settle();
  Widgets all;
  Collect(root, all);
  const std::vector<Component*> inScene = root.WorldComponents();
  // World components come after everything under the root, the last of them first, in keeping with
  // front to back.
  for (Component* component : std::views::reverse(inScene)) Collect(*component, all);
  return all;
}

Widgets Matching(std::string_view path) {
  Widgets found = Named(path);
  // Filtered only at the end, so a name step may pass through a hidden widget. Alpha is not looked
  // at, so a faded widget stays in.
  std::erase_if(found, [](const Widget* widget) { return !widget->IsShown(); });
  return found;
}

std::string ExplainMissing(std::string_view path) {
  const Widgets hidden = Named(path);
  if (hidden.empty()) return Format("there is no '{0}'", path);
  const Widget* cause = hidden.front();
  // Climbs to the nearest widget that is itself switched off or off its page, since the named one
  // may be hidden only through a parent.
  while (StateOf(*cause).visible && StateOf(*cause).onPage && Enclosing(*cause)) {
    cause = Enclosing(*cause);
  }
  return Format("'{0}' is hidden: {1} is {2}", path, PathOf(*cause),
                cause->IsVisible() ? "not on the selected page" : "not visible");
}

Rect OnScreen(const Widget& widget) {
  const Vector2 size = widget.Size();
  return ToGlobal(widget).Bounds({0, 0, size.x, size.y});
}

bool IsVisible(const Widget& widget) {
  for (const Widget* next = &widget; next; next = Enclosing(*next)) {
    if (next->Alpha() <= 0) return false;
  }
  return widget.IsShown();
}

std::string ShownText(const Widget& widget) {
  const auto* field = dynamic_cast<const Text*>(&widget);
  return field ? field->PlainText() : "";
}

// The root is left out of the path, so a button ok in a window shop directly under it reads
// "shop/ok".
std::string PathOf(const Widget& widget) {
  const Ref<Component> parent = widget.Parent();
  const std::string name = widget.Name().empty() ? "(unnamed)" : widget.Name();
  return parent && parent.get() != &GetRoot() ? PathOf(*parent) + '/' + name : name;
}

std::string DescribeStage() {
  Root& root = GetRoot();
  root.Settle();
  std::string out;
  // Printed from back to front, world first, the reverse of the order in AllWidgets.
  for (Component* component : root.WorldComponents()) Describe(*component, 0, out);
  for (Widget* child : root.Children()) Describe(*child, 0, out);
  return out;
}

bool IsControl(const Widget& widget) {
  return dynamic_cast<const Button*>(&widget) || dynamic_cast<const DropDown*>(&widget) ||
         dynamic_cast<const Slider*>(&widget) || dynamic_cast<const Input*>(&widget) ||
         !widget.onClick.IsEmpty() || widget.Parent().As<List>();
}

Widget& Tappable(Widget& widget) {
  for (Widget* next = &widget; next; next = Enclosing(*next)) {
    if (IsControl(*next)) return *next;
  }
  return widget;
}

void ScrollIntoView(Widget& widget) {
  // Goes from the inner pane outwards and measures the widget anew each time, because scrolling an
  // inner pane moves it. A pane that already shows the widget's centre is left alone.
  for (Component* outer = widget.Parent().get(); outer; outer = outer->Parent().get()) {
    ScrollPane* pane = ContentsOf(*outer).scrollPane;
    if (pane && outer->IsClipping() && !OnScreen(*outer).Contains(OnScreen(widget).Center())) {
      pane->ScrollToView(widget);
    }
  }
}

Reachability TryReach(const Widget& widget) {
  for (const Widget* next = &widget; next; next = Enclosing(*next)) {
    if (next->IsTouchable()) continue;
    return {.obstacle =
                next == &widget ? "is untouchable" : "is inside the untouchable " + PathOf(*next)};
  }
  Rect box = OnScreen(widget);
  if (box.IsEmpty()) return {.obstacle = "has no size"};
  const Vector2 screen = Inst<engine::Loop>().ScreenSize();
  box = box.Intersection({0, 0, screen.x, screen.y});
  if (box.IsEmpty()) return {.obstacle = "is off the screen"};
  for (Ref<Component> outer = widget.Parent(); outer; outer = outer->Parent()) {
    // The box shrinks to the part that can be seen, so the points tried below fall there even when
    // a row is half scrolled out.
    if (outer->IsClipping()) box = box.Intersection(OnScreen(*outer));
    if (box.IsEmpty()) return {.obstacle = "is cut off by " + PathOf(*outer)};
  }

  // The middle first. A point on a button inside the widget would be a tap on that button, and is
  // the last resort.
  constexpr float kShares[] = {0.5f, 0.25f, 0.75f, 0.05f, 0.95f};
  Reachability result;
  for (const float down : kShares) {
    for (const float across : kShares) {
      // For a box at 40, 100 of size 200x40 the first point is 140, 120 and the second 90, 120:
      // across varies faster than down.
      const Vector2 point = box.Position() + box.Size() * Vector2(across, down);
      Widget* hit = GetRoot().HitTest(point).get();
      if (hit && IsWithin(hit, widget)) {
        const Widget& taker = Tappable(*hit);
        // The point is good if no control would take the touch, or if the one that takes it is the
        // widget or something around it. Otherwise a control inside the widget takes it, and the
        // point is kept only as a fallback.
        if (!IsControl(taker) || IsWithin(&widget, taker)) return {point};
        if (!result.point) result.point = point;
      } else if (hit && IsWithin(&widget, *hit)) {
        return {point};  // it lets touches through to what it is part of
      } else if (result.obstacle.empty()) {
        result.obstacle = hit ? "is covered by " + PathOf(*hit) : "takes no touches";
      }
    }
  }
  // Point and obstacle can both be set here, from different samples, so the point is the one to
  // test first.
  return result;
}

}  // namespace torvane::drive
