/*
 * Keeps a component's children, finds its named parts and hands its layout on to the arranging
 * functions. The state sits in ComponentState, where `children` is the current list, sorted by
 * sorting order, and `written` holds the widgets that came from the layout, wherever they are now.
 * Adding and removing change the list and the child's parent link together, mark the layout as
 * stale, and then send the stage events, whose handlers may change the tree again. Measure and
 * Arrange work on the members directly, or let a scroll pane stand between their size and the
 * visible one.
 */
#include "toolkit/component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "base/numbers.h"
#include "base/text.h"
#include "toolkit/attributes.h"
#include "toolkit/layout/arrange.h"
#include "toolkit/layout/builder.h"
#include "toolkit/layout/library.h"
#include "toolkit/scroll_pane.h"

namespace torvane::toolkit {
namespace {

std::string ClassName(const std::type_info& type) {
  // The demangled name is allocated with malloc, hence std::free as the deleter. If demangling
  // fails the pointer is null and the raw type name is used.
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  return ReplaceAll(name ? name.get() : type.name(), "torvane::", "");
}

// Throws an error that names the layout in which the widget is written.
[[noreturn]] void Fail(const Widget* widget, const std::string& problem) {
  // Climbs by home rather than by parent, because a widget that code has moved still belongs to
  // the layout that wrote it. If nothing on the way has a definition, the logic_error is thrown
  // instead.
  for (; widget; widget = StateOf(*widget).home) {
    const ComponentState* contents = StateOf(*widget).contents;
    if (contents && contents->definition) contents->definition->element.Fail(problem);
  }
  throw std::logic_error(problem);
}

template <class T>
T* FindNamed(const std::vector<T*>& objects, std::string_view name) {
  const auto found = std::ranges::find(objects, name, &T::Name);
  return found == objects.end() ? nullptr : *found;
}

template <class T>
T& Required(T* object, const Component& component, std::string_view kind, std::string_view name) {
  if (!object) Fail(&component, Format("there is no {0} '{1}'", kind, name));
  return *object;
}

Widget* FindChildIn(const ComponentState& contents, std::string_view name) {
  // Unnamed widgets have an empty name, so without this check an empty request would find the
  // first of them.
  return name.empty() ? nullptr : FindNamed(contents.children, name);
}

void CollectListeners(Widget& widget, Event<> Widget::* event,
                      std::vector<Ref<Widget>>& listeners) {
  if (!(widget.*event).IsEmpty()) listeners.emplace_back(&widget);
  if (const ComponentState* contents = StateOf(widget).contents) {
    for (Widget* child : contents->children) CollectListeners(*child, event, listeners);
  }
}

// As near to the index as the sorting orders allow.
void Insert(std::vector<Widget*>& children, Widget& child, int index) {
  // The list must already be sorted by sorting order; the index counts just within the block of
  // equal orders. With orders 0, 0, 5, a child of order 0 wanted at 3 lands at 2, and one of order
  // 5 wanted at 0 also lands at 2.
  const auto equals =
      std::ranges::equal_range(children, child.SortingOrder(), {}, &Widget::SortingOrder);
  const auto wanted = children.begin() + Clamp<int>(index, 0, children.size());
  children.insert(std::clamp(wanted, equals.begin(), equals.end()), &child);
}

}  // namespace

// The listeners are gathered before the first is called, parents ahead of their children, because
// a handler may change the very lists being walked. One that has died by its turn is skipped,
// while one that was merely taken out of the tree still hears the event.
void BroadcastToTree(Widget& widget, Event<> Widget::* event) {
  std::vector<Ref<Widget>> listeners;
  CollectListeners(widget, event, listeners);
  for (const Ref<Widget>& listener : listeners) {
    if (listener) (*listener.*event).Emit();
  }
}

void detail::ThrowWrongKind(const Widget& widget, const std::type_info& wanted) {
  // Starts at the home, since starting at the widget would blame its own definition when it is a
  // component itself. A widget without a home has to stand for itself.
  const Widget* home = StateOf(widget).home;
  Fail(home ? home : &widget, Format("'{0}' is a {1}, not a {2}", widget.Name(),
                                     ClassName(typeid(widget)), ClassName(wanted)));
}

Component::Component() : contents_(std::make_unique<ComponentState>()) {
  // A non-null `contents` marks a widget as a component for the free functions, which reach the
  // state through it. The pointer does not own; contents_ does.
  StateOf(*this).contents = contents_.get();
  StateOf(*this).box = std::make_unique<Box>();
}

// Since this delegates, the object counts as constructed before BuildContents runs. If building
// throws, the destructor therefore still runs and unhooks the children already made.
Component::Component(const Blueprint& blueprint) : Component() { BuildContents(*this, blueprint); }

Component::~Component() {
  // When a class fails to bind, its children are disposed only after this.
  for (Widget* child : contents_->children) StateOf(*child).parent = nullptr;
  for (Widget* widget : contents_->written) {
    WidgetState& state = StateOf(*widget);
    // A written child may have been moved into another component, whose parent link must stay as
    // it is.
    if (state.parent == this) state.parent = nullptr;
    state.home = nullptr;
    state.homeGroup = nullptr;
  }
  // contents_ is destroyed before the Widget base, which must not find a dangling pointer here.
  StateOf(*this).contents = nullptr;
}

void Component::OnDispose() {
  Widget::OnDispose();
  // Disposes the current children. A written child that now stands in another component is left to
  // that one.
  RemoveChildren(true);
}

Item Component::GetItem() const {
  const auto& definition = contents_->definition;
  return definition ? Item{definition->package, definition->name} : Item{};
}

Widget& Component::GetChild(std::string_view name) const {
  Widget* child = FindChildIn(*contents_, name);
  // A layout's child that code has moved elsewhere, or disposed, still answers to its name.
  if (!child && !name.empty()) child = FindNamed(contents_->written, name);
  return Required(child, *this, "child", name);
}

Controller& Component::GetController(std::string_view name) const {
  return Required(FindNamed(contents_->controllers, name), *this, "controller", name);
}

Transition& Component::GetTransition(std::string_view name) const {
  return Required(FindNamed(contents_->transitions, name), *this, "transition", name);
}

Ref<Widget> Component::FindChild(std::string_view name) const {
  // Looks among the current children alone, where GetChild also accepts written ones that have
  // left.
  return FindChildIn(*contents_, name);
}

Ref<Controller> Component::FindController(std::string_view name) const {
  return FindNamed(contents_->controllers, name);
}

Ref<Transition> Component::FindTransition(std::string_view name) const {
  return FindNamed(contents_->transitions, name);
}

int Component::NumControllers() const { return static_cast<int>(contents_->controllers.size()); }

Controller& Component::GetControllerAt(int index) const {
  return *contents_->controllers.at(index);
}

const std::vector<Widget*>& Component::Children() const {
  // Which rows a virtual list has depends on its size.
  if (contents_->sizeIgnoresChildren) SettleChildren(*this);
  return contents_->children;
}

int Component::NumChildren() const { return static_cast<int>(Children().size()); }

Widget& Component::GetChildAt(int index) const {
  // NumChildren settles a virtual list first, so the direct access to the list below sees the same
  // rows that were counted.
  if (index < 0 || index >= NumChildren()) {
    throw std::out_of_range(Format("'{0}' has no child at {1}", Name(), index));
  }
  return *contents_->children[index];
}

int Component::GetChildIndex(const Widget& child) const {
  const auto& children = contents_->children;
  const auto found = std::ranges::find(children, &child);
  return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

void Component::SetChildIndex(Widget& child, int index) {
  // The child is taken out first, so the index counts the others: moving A to 1 in A, B, C gives
  // B, A, C.
  if (std::erase(contents_->children, &child) == 0) {
    throw std::invalid_argument(Format("'{0}' is not a child of '{1}'", child.Name(), Name()));
  }
  Insert(contents_->children, child, index);
  if (contents_->arrangesAllChildren) InvalidateMembers(*this);
}

// The largest int is cut down to the end of the block with the same sorting order.
void Component::AddChild(Widget& child) { AddChildAt(child, std::numeric_limits<int>::max()); }

void Component::AddChildAt(Widget& child, int index) {
  WidgetState& state = StateOf(child);
  if (state.parent == this) return SetChildIndex(child, index);
  // Either case would close a ring of parents, and walks up or down the tree would not end.
  if (const Component* inner = AsComponent(child);
      inner == this || (inner && inner->IsAncestorOf(*this))) {
    throw std::invalid_argument(Format("'{0}' cannot be put inside itself", child.Name()));
  }
  if (state.parent) Settle(child);  // it keeps the place that it had
  child.RemoveFromParent();
  // Leaving the old parent can run handlers, which may dispose of either side or put the child
  // elsewhere, so everything is checked again.
  if (!IsAlive() || !child.IsAlive() || state.parent) return;
  state.parent = this;
  Insert(contents_->children, child, index);
  Invalidate(child);
  // Inside a scroll pane a new child can enlarge the content, which Arrange works out.
  if (contents_->scrollPane) InvalidateMembers(*this);
  if (IsOnStage()) BroadcastToTree(child, &Widget::onAddedToStage);
}

void Component::RemoveChild(Widget& child) {
  if (StateOf(child).parent != this) return;
  const bool wasOnStage = IsOnStage();
  // Comes before the link is cut, while the child still leads to the parent whose layout is
  // affected.
  Invalidate(child);
  std::erase(contents_->children, &child);
  StateOf(child).parent = nullptr;
  if (wasOnStage) BroadcastToTree(child, &Widget::onRemovedFromStage);
}

void Component::RemoveChildren(bool dispose) {
  // Walks a copy because RemoveChild shortens the list. The check of the parent passes over
  // children that a handler has already taken out.
  for (Widget* child : std::vector(contents_->children)) {
    if (StateOf(*child).parent != this) continue;
    RemoveChild(*child);
    if (dispose) child->Dispose();
  }
}

bool Component::IsAncestorOf(const Widget& widget) const {
  // A widget is not its own ancestor, which is why AddChildAt tests for that case apart.
  const Component* parent = StateOf(widget).parent;
  return parent && (parent == this || IsAncestorOf(*parent));
}

void Component::EnsureBoundsCorrect() { SettleChildren(*this); }
bool Component::IsClipping() const { return contents_->clips; }
void Component::SetClipping(bool clip) { contents_->clips = clip; }
void Component::SetOpaque(bool opaque) { contents_->opaque = opaque; }
void Component::SetHole(Widget* child) { contents_->hole = child; }

ScrollPane& Component::GetScrollPane() const {
  if (!contents_->scrollPane) Fail(this, Format("'{0}' does not scroll", Name()));
  return *contents_->scrollPane;
}

void Component::Configure(const Attributes& attributes) {
  StateOf(*this).box->ReadPad(attributes);
  contents_->clips = attributes.Flag("clip").value_or(contents_->clips);
  if (const auto opaque = attributes.Flag("opaque")) SetOpaque(*opaque);
  if (const auto name = attributes.Text("hole")) {
    // The hole is looked up among the current children, so they must exist before the attributes
    // are read.
    SetHole(FindChildIn(*contents_, *name));
    if (!contents_->hole) attributes.Fail(Format("there is no child '{0}' for the hole", *name));
  }
  for (const std::string& choice : attributes.Words("pages")) {
    const auto [controller, page] = FindPage(attributes, choice, {this});
    controller->SelectIndex(page);
  }
  if (contents_->scrollPane) contents_->scrollPane->Configure(attributes);
  contents_->needsArranging = true;
  Widget::Configure(attributes);
}

Vector2 Component::Measure(float maxWidth) const {
  const ScrollPane* pane = contents_->scrollPane;
  if (!pane) return MeasureMembers(*this, maxWidth);
  // Where the pane scrolls sideways the members may be as wide as they like, and NaturalView then
  // makes a view within maxWidth of their size.
  return pane->NaturalView(MeasureMembers(*this, pane->Scrolls(kX) ? kUnlimited : maxWidth),
                           maxWidth);
}

void Component::Arrange() {
  const WidgetState& state = StateOf(*this);
  ScrollPane* pane = contents_->scrollPane;
  if (!pane) return ArrangeMembers(*this, {0, 0, state.size.x, state.size.y});

  // Content is at least as large as the view and grows just along the axes that scroll. The width
  // is settled first because the height depends on it: a 200 by 100 view that scrolls down over
  // members 340 high gets 200 by 340.
  Vector2 content = state.size;
  if (pane->Scrolls(kX)) content.x = std::max(content.x, MeasureMembers(*this, kUnlimited).x);
  if (pane->Scrolls(kY)) content.y = std::max(content.y, MeasureMembers(*this, content.x).y);
  ArrangeMembers(*this, {0, 0, content.x, content.y});
  // Children that code has added or placed can be scrolled to as well.
  for (const Widget* child : contents_->children) {
    const WidgetState& own = StateOf(*child);
    if (!own.visible || !own.onPage || own.placement.overhang) continue;
    // A free child was neither written in this layout nor is arranged with the rest, so the sizes
    // measured above leave it out. Other children matter here if code has placed them on some
    // axis.
    const bool isFree = own.home != this && !contents_->arrangesAllChildren;
    if (!isFree && !own.placedByCode[kX] && !own.placedByCode[kY]) continue;
    const float width = isFree ? WidthIn(*child, kUnlimited) : own.size.x;
    const Vector2 end =
        own.TopLeft() + Vector2(width, isFree ? HeightAt(*child, width) : own.size.y);
    // With content 340 high, a child at 300 that is 80 high stretches it to 380.
    for (const int axis : kAxes) {
      if (pane->Scrolls(axis)) content[axis] = std::max(content[axis], end[axis]);
    }
  }
  pane->SetContentSize(content);
}

bool Component::IsSolidAt(Vector2 local) const {
  // An explicit choice wins both ways; unset, the widget's own test decides.
  return contents_->opaque.value_or(Widget::IsSolidAt(local));
}

}  // namespace torvane::toolkit
