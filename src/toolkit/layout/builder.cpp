/*
 * Turns layout elements into configured widgets. Create starts from a named definition and
 * constructs its component, while BuildContents fills a component from its blueprint: controllers
 * first, then members, then transitions. Each member is made, configured and only then enrolled in
 * its home component, and components nested inside go through the same construction. Ties wait in
 * the home component until it is finished, when all the siblings they may name exist. A scope
 * lists the components around a place from the innermost outwards, and page names are looked up
 * along it.
 */
#include "toolkit/layout/builder.h"

#include <algorithm>
#include <stdexcept>

#include "base/registry.h"
#include "base/text.h"
#include "toolkit/layout/arrange.h"
#include "toolkit/layout/attribute_set.h"
#include "toolkit/layout/page_rules.h"
#include "toolkit/list.h"
#include "toolkit/packages.h"
#include "toolkit/paint/theme.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/tree/ties.h"
#include "toolkit/window.h"

namespace torvane::toolkit {
namespace {

using engine::IsAmong;
using engine::XmlElement;

// `mirror="false"` keeps a part as written in a right-to-left language; `mirror="inside"` keeps
// only its place in what holds it, and mirrors what it holds.
bool MirrorsContents(const XmlElement& element) {
  // "inside" is compared first, so it is never read as a flag.
  return element.Text("mirror") == "inside" || element.Flag("mirror", true);
}

bool KeepsPlace(const XmlElement& element) { return element.Text("mirror") == "inside"; }

// Deeper than any sensible nesting, so reaching it means a circle.
constexpr int kDeepestUse = 64;

// Counts the elements that are being made, one inside another.
class Nesting {
 public:
  explicit Nesting(const XmlElement& element) {
    // Checked before counting, because a constructor that fails runs no destructor to take the
    // count back.
    if (depth_ >= kDeepestUse) element.Fail("the component uses itself");
    ++depth_;
  }
  // A copy would take the count down twice.
  Nesting(const Nesting&) = delete;
  ~Nesting() { --depth_; }

 private:
  struct Depth {
    int count = 0;
  };

  // One count is shared by all builders, so a circle through several components is noticed too.
  int& depth_ = Inst<Depth>().count;
};

struct ComponentKind {
  std::string_view name;
  detail::Factory factory;
  // Tells whether a finished component is of this kind or derives from it, which matters when a
  // bound class was constructed in place of the kind's own.
  bool (*matches)(const Component&);
};

template <class T>
constexpr ComponentKind KindOf(std::string_view name) {
  return {name, &detail::Construct<T>,
          [](const Component& made) { return dynamic_cast<const T*>(&made) != nullptr; }};
}

constexpr ComponentKind kComponentKinds[] = {
    KindOf<Component>("panel"),      KindOf<Component>("scroll"),
    KindOf<Label>("label"),          KindOf<Button>("button"),
    KindOf<ProgressBar>("progress"), KindOf<Slider>("slider"),
    KindOf<DropDown>("dropdown"),    KindOf<List>("list"),
    KindOf<Window>("window"),
};

const ComponentKind* FindKind(std::string_view name) {
  const auto* kind = std::ranges::find(kComponentKinds, name, &ComponentKind::name);
  return kind == std::end(kComponentKinds) ? nullptr : kind;
}

// Only <component> chooses its kind by an attribute, with panel as the default; for other elements
// the tag is the kind.
std::string KindName(const XmlElement& element) {
  return element.name == "component" ? element.Text("kind", "panel") : element.name;
}

bool IsWidget(const XmlElement& element) {
  return !IsAmong(element.name, "controller transition when");
}

std::unique_ptr<Widget> MakeLeaf(const XmlElement& element) {
  const std::string& tag = element.name;
  if (tag == "text") return std::make_unique<Text>();
  if (tag == "rich") return std::make_unique<RichText>();
  if (tag == "input") return std::make_unique<Input>();
  if (tag == "graph") return std::make_unique<Graph>();
  if (tag == "holder") return std::make_unique<Holder>();
  std::unique_ptr<Widget> picture;
  if (tag == "image") picture = std::make_unique<Image>();
  if (tag == "loader") picture = std::make_unique<Loader>();
  if (tag == "clip") picture = std::make_unique<MovieClip>();
  if (!picture) element.Fail("unknown element <" + tag + ">");
  // Keeps a column or grid from widening pictures by default; an explicit Fill still does.
  StateOf(*picture).placement.stretches = false;
  return picture;
}

std::optional<Box::Kind> GroupKind(std::string_view tag) {
  if (tag == "row") return Box::Kind::Row;
  if (tag == "column") return Box::Kind::Column;
  if (tag == "grid") return Box::Kind::Grid;
  if (tag == "wrap") return Box::Kind::Wrap;
  // A spacer is an empty stack, which MakeGroup lets grow.
  if (tag == "stack" || tag == "spacer") return Box::Kind::Stack;
  return std::nullopt;
}

// One widget on its way from its elements to being finished.
struct Piece {
  // The first element decides the kind, and with it the defaults, so for a <use> this must be the
  // definition's element.
  explicit Piece(const XmlElement& first)
      : attributes(IsAmong(KindName(first), "progress slider")) {
    // The style `window` is a frame, which a window's kind does not choose.
    if (KindName(first) != "window") attributes.AddDefaults(KindName(first));
    Add(first);
  }

  // Keeps a pointer to the element, which must outlive the piece.
  void Add(const XmlElement& element) {
    attributes.AddElement(element);
    elements.push_back(&element);
  }

  AttributeSet attributes;
  std::vector<const XmlElement*> elements;  // a <component> and then its <use>, or the one element
};

void TieToPage(Widget& widget, const Attributes& attributes, const Scope& scope) {
  auto* button = dynamic_cast<Button*>(&widget);
  if (!button) return;
  if (const auto text = attributes.Text("page")) {
    const auto [controller, page] = FindPage(attributes, *text, scope);
    button->TieToPage(controller, page);
  }
}

void AddTies(Widget& follower, const XmlElement& element, Component& home) {
  for (const std::string& word : element.Words("tie")) {
    const size_t colon = word.find(':');
    // Without a colon this is the whole word; the test below refuses it before the rest is used.
    const std::string name = word.substr(0, colon);
    const Ref<Widget> target = name == "parent" ? Ref<Widget>(&home) : home.FindChild(name);
    // A component's own ties have the component itself as their home. It can follow its children,
    // but "parent" would name itself and is refused here.
    if (colon == word.npos || !target || target.get() == &follower) {
      element.Fail("'" + word + "' is not a tie; write sibling:width or parent:right-right");
    }
    // One target can take several ties, as in sibling:width,height.
    for (const std::string& kind : CommaList(word.substr(colon + 1))) {
      const auto tie = ParseTie(kind, home.IsMirrored());
      if (!tie) element.Fail("unknown tie '" + kind + "'");
      follower.AddTie(*target, *tie);
    }
  }
}

// Ties hold the distances that the layout gives, so they are made once that can be arranged.
void MakeTies(Component& component) {
  // The list is emptied before the ties are made, so a second call would not make them twice.
  for (const auto& [follower, element] : std::exchange(ContentsOf(component).pendingTies, {})) {
    AddTies(*follower, *element, component);
  }
}

// `scope` is that of the place where the widget is written.
void Finish(Widget& widget, const Piece& piece, const Scope& scope, bool checkPages) {
  const AttributeSet& attributes = piece.attributes;
  // These were dealt with when it was made, or are when its siblings all exist.
  for (const std::string_view name : {"name", "kind", "of", "mirror", "tie"}) attributes.Has(name);
  // Configuring comes before the page rules, and both before the check for unread attributes.
  Access::Configure(widget, attributes);
  TieToPage(widget, attributes, scope);

  PageRules::Attach(widget, attributes, piece.elements, scope, checkPages);
  // Must follow everything that reads attributes: one that is read only later would be refused as
  // unknown.
  attributes.RefuseUnread();
  if (Component* component = AsComponent(widget)) {
    MakeTies(*component);
    // Runs last, so the component's own code finds its attributes applied and its ties made.
    Access::OnConstruct(*component);
  }
}

// A class bound to the definition takes the place of the kind's own, but only for the <component>
// element itself. Kinds written inline, such as <button>, use the factory from the table.
std::unique_ptr<Component> Construct(const Blueprint& blueprint) {
  const XmlElement& element = blueprint.element;
  const ComponentKind* kind = FindKind(KindName(element));
  if (!kind) element.Fail("unknown kind '" + KindName(element) + "'");
  const detail::Factory bound =
      element.name == "component" ? FindFactory(*blueprint.definition) : nullptr;
  auto component = (bound ? bound : kind->factory)(blueprint);
  // A bound factory may make any component, so the result is checked: a definition of kind slider
  // needs a class that derives from Slider.
  if (!kind->matches(*component)) {
    element.Fail(Format("its class does not derive from the toolkit's {0}", kind->name));
  }
  return component;
}

class ContentBuilder {
 public:
  ContentBuilder(Component& component, const Blueprint& blueprint)
      : component_(component),
        contents_(ContentsOf(component)),
        blueprint_(blueprint),
        scope_(blueprint.outer) {
    // In front, so that its own controllers are found before those of the components around it.
    scope_.insert(scope_.begin(), &component);
  }

  void Build() {
    const XmlElement& element = blueprint_.element;
    // Controllers need to exist before any member does, since finishing a member looks up the
    // pages that it names.
    for (const XmlElement& child : element.children) {
      if (child.name == "controller") AddController(child);
    }
    AddMembers(element, nullptr, blueprint_.mirrored);
    for (const XmlElement& child : element.children) {
      if (child.name == "transition") AddTransition(child);
    }
    // Only for the root of a definition. AddWidget queues the ties of elements written inside a
    // component, so queueing those here as well would make them twice.
    if (element.name == "component" && element.Has("tie")) {
      contents_.pendingTies.emplace_back(&component_, &element);
    }
  }

 private:
  template <class T, class... Args>
  T& MakePinned(Args&&... args) {
    T& object = component_.Make<T>(std::forward<Args>(args)...);
    object.PinToOwner();
    return object;
  }

  // Children, controllers and transitions may share a name: the kind of reference tells them apart.
  void AddController(const XmlElement& element) {
    element.AllowOnly("name pages selected");
    const std::string& name = element.Required("name");
    if (component_.FindController(name)) element.Fail("a second controller '" + name + "'");
    // Makes missing pages an error, before Words reads the list.
    element.Required("pages");
    auto& controller = MakePinned<Controller>(name, element.Words("pages"));
    // Records where it was written as file:line, with nothing before the colon if the element has
    // no file.
    controller.SetPlace(Format("{0}:{1}", element.file ? *element.file : "", element.line));
    if (const std::string* page = element.Find("selected")) {
      if (!controller.HasPage(*page)) element.Fail("there is no page '" + *page + "'");
      controller.Select(*page);
    }
    contents_.controllers.push_back(&controller);
  }

  void AddTransition(const XmlElement& element) {
    const std::string& name = element.Required("name");
    if (component_.FindTransition(name)) element.Fail("a second transition '" + name + "'");
    contents_.transitions.push_back(&MakePinned<Transition>(component_, element));
  }

  void AddMembers(const XmlElement& container, Group* group, bool mirrored) {
    for (const XmlElement& element : container.children) {
      if (IsWidget(element)) {
        // Mirroring only ever switches off on the way down: once an element keeps its contents as
        // written, nothing inside it is mirrored.
        AddWidget(element, group, mirrored && MirrorsContents(element));
      } else if (group && element.name != "when") {
        element.Fail("<" + element.name + "> belongs directly inside a component");
      }
    }
  }

  void AddWidget(const XmlElement& element, Group* group, bool mirrored) {
    // Lives until the widget and all that is in it are built, so the count is the present depth.
    const Nesting nesting(element);
    std::shared_ptr<const Definition> used;
    if (element.name == "use") {
      used = FindDefinition(ParseItem(element.Required("of"), blueprint_.definition->package));
      if (!used) element.Fail("there is no component '" + element.Required("of") + "'");
      // Both the <use> and the definition that it names must allow mirroring.
      mirrored = mirrored && MirrorsContents(used->element);
    }
    Piece piece(used ? used->element : element);
    // The definition's element goes in first and the <use> second, and both reach the page rules.
    if (used) piece.Add(element);

    const auto groupKind = GroupKind(element.name);
    std::unique_ptr<Widget> made;
    if (groupKind) {
      made = MakeGroup(element, *groupKind);
    } else if (used) {
      RefuseMembers(element);
      // The scope is empty: the inside of a used component cannot name the controllers of the one
      // that uses it. An inline component is given the scope below and can.
      made = Construct({used->element, used, {}, mirrored});
    } else if (FindKind(element.name)) {
      made = Construct({element, blueprint_.definition, scope_, mirrored});
    } else {
      // Makes the leaf first, so an unknown element is reported as such before its children are
      // looked at.
      made = MakeLeaf(element);
      RefuseMembers(element);
    }
    Widget& widget = component_.Adopt(std::move(made));
    StateOf(widget).mirrored = mirrored;
    StateOf(widget).keepsPlace = KeepsPlace(element) || (used && KeepsPlace(used->element));
    widget.SetName(element.Text("name"));
    // Must come before Enrol, after which the search could find the widget itself.
    if (component_.FindChild(widget.Name())) element.Fail("a second child '" + widget.Name() + "'");

    // A row that only arranges has no place among the children.
    const bool isChild = !groupKind || !widget.Name().empty() || piece.attributes.Find("skin") ||
                         std::ranges::count(element.children, "when", &XmlElement::name) > 0;
    // It is configured, and its ties are made, before its parent has a say in its size.
    Finish(widget, piece, scope_, !blueprint_.definition->wasChecked);
    Enrol(widget, component_, group, isChild);
    // The members of a group are added after it is finished and enrolled, and their home is still
    // the component, not the group. The cast holds because MakeGroup made the widget.
    if (groupKind) AddMembers(element, static_cast<Group*>(&widget), mirrored);
    if (element.Has("tie")) contents_.pendingTies.emplace_back(&widget, &element);
  }

  static std::unique_ptr<Widget> MakeGroup(const XmlElement& element, Box::Kind kind) {
    auto group = std::make_unique<Group>();
    StateOf(*group).box->kind = kind;
    if (element.name == "spacer") StateOf(*group).placement.grow = 1;
    // With a style, the columns may come from there, so they are demanded only without one.
    if (kind == Box::Kind::Grid && !element.Has("style")) element.Required("columns");
    return group;
  }

  static void RefuseMembers(const XmlElement& element) {
    for (const XmlElement& child : element.children) {
      // A <when> is allowed because it is no member; the page rules receive it with the element.
      if (child.name != "when") child.Fail("only <when> can stand inside <" + element.name + ">");
    }
  }

  Component& component_;
  ComponentState& contents_;
  const Blueprint& blueprint_;
  Scope scope_;
};

}  // namespace

void BuildContents(Component& component, const Blueprint& blueprint) {
  const XmlElement& element = blueprint.element;
  ComponentState& contents = ContentsOf(component);
  StateOf(component).mirrored = blueprint.mirrored;
  // Inline components get no definition here, so they do not mark the one they are written in as
  // checked.
  if (element.name == "component") contents.definition = blueprint.definition;
  if (KindName(element) == "scroll") ScrollPane::AddTo(component);
  // A row or a card is as wide as its column; a plain button is not.
  if (KindName(element) == "button" && std::ranges::none_of(element.children, IsWidget)) {
    StateOf(component).placement.stretches = false;
  }
  ContentBuilder(component, blueprint).Build();
  // Set only once the building has succeeded, so a definition that failed is checked again next
  // time.
  if (contents.definition) contents.definition->wasChecked = true;
}

// The widget goes into the box of its group or, without one, of its home, and that is where the
// layout finds it. Either way, written in the home lists it.
void Enrol(Widget& widget, Component& home, Group* group, bool asChild) {
  WidgetState& state = StateOf(widget);
  widget.PinToOwner();
  state.home = &home;
  state.homeGroup = group;
  ContentsOf(home).written.push_back(&widget);
  StateOf(group ? static_cast<Widget&>(*group) : home).box->members.push_back(&widget);
  if (asChild) {
    home.AddChild(widget);
  } else {
    // A group that is no child still needs to know its parent, although the parent does not list
    // it.
    state.parent = &home;
  }
}

Page FindPage(const Attributes& attributes, std::string_view text, const Scope& scope) {
  const size_t colon = text.find(':');
  if (colon == text.npos) attributes.Fail(Format("'{0}' is not of the form controller:page", text));
  const std::string_view name = text.substr(0, colon), page = text.substr(colon + 1);
  // The first controller of that name ends the search. If it lacks the page this fails, even if a
  // controller further out has it.
  for (const Component* component : scope) {
    const Ref<Controller> controller = component->FindController(name);
    if (!controller) continue;
    int index = controller->IndexOf(page);
    // Names go before numbers: a page called "2" is found by its name, and only without one does
    // "2" mean index 2.
    if (index < 0) index = ParseInt(page).value_or(-1);
    if (index < 0 || index >= controller->PageCount()) {
      attributes.Fail(Format("the controller '{0}' has no page '{1}'", name, page));
    }
    return {controller.get(), index};
  }
  attributes.Fail(Format("there is no controller '{0}'", name));
}

void detail::ApplyDefaults(Widget& widget) {
  std::string_view name = dynamic_cast<Input*>(&widget) ? "input" : "";
  // Subclasses come later in the table than their bases.
  for (const ComponentKind& kind : kComponentKinds) {
    if (AsComponent(widget) && kind.matches(*AsComponent(widget))) name = kind.name;
  }
  // Without such a style, the widget stays as it is.
  if (!Inst<Theme>().FindStyle(name)) return;
  AttributeSet attributes(IsAmong(name, "progress slider"));
  attributes.AddStyles(name);
  Access::Configure(widget, attributes);
}

Component& Create(Object* owner, Item item) {
  const auto definition = FindDefinition(item);
  if (!definition) {
    throw std::invalid_argument(Format("There is no component {0}/{1}", item.package, item.name));
  }
  Packages::OnUsed().Emit(definition->package);
  const XmlElement& element = definition->element;
  // Read before constructing, since BuildContents sets the flag and the root's pages would then go
  // unchecked.
  const bool checkPages = !definition->wasChecked;
  const bool mirrored = Packages::IsMirrored() && MirrorsContents(element);
  auto component = Construct({element, definition, {}, mirrored});
  component->SetName(definition->name);
  // The scope is empty because nothing encloses the root, so a page attribute on its own element
  // finds no controller.
  Finish(*component, Piece(element), {}, checkPages);
  // The owner must not be null. It takes over the component only now; if finishing throws, the
  // component is destroyed here instead.
  return owner->Adopt(std::move(component));
}

}  // namespace torvane::toolkit
