// A widget with children, made from a layout (docs/layouts.md). Its class binds them by name:
//
//   struct UIBuild : toolkit::Component {
//     static constexpr toolkit::Item kItem{"building", "Build"};
//     using Component::Component;
//
//     toolkit::List& buildingList = Child("buildingList");
//     UIBuildingIcon& icon = Child("icon");
//     toolkit::Controller& type = Child("type");  // controllers and transitions too
//   };
//   UIBuild& ui = toolkit::Create<UIBuild>(this);
//
// A wrong name or kind throws an error that names the layout's file. A class needs no registering:
// naming it in Create, Child, As, Add or a list's renderer is what makes the toolkit build its item
// as that class, everywhere. One that code never names calls toolkit::Bind<T>() once.
//
// Threads: main thread only.
#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "toolkit/controller.h"
#include "toolkit/transition.h"
#include "toolkit/widget.h"

namespace torvane::toolkit {

class Blueprint;
class ScrollPane;
struct ComponentState;

// A component of a package: assets/ui/<package>/*.xml holds <component name="<name>">.
struct Item {
  std::string_view package;
  std::string_view name;
};

namespace detail {
using Factory = std::unique_ptr<Component> (*)(const Blueprint&);
bool BindClass(Item item, Factory factory);
void ChooseClass(Item item, Factory factory);

template <class T>
std::unique_ptr<Component> Construct(const Blueprint& blueprint) {
  return std::make_unique<T>(blueprint);
}

// Initialised before main() for every T that the program names.
template <class T>
inline const bool kBound = BindClass(T::kItem, &Construct<T>);

void ApplyDefaults(Widget& widget);
[[noreturn]] void ThrowWrongKind(const Widget& widget, const std::type_info& wanted);
}  // namespace detail

template <class T>
concept HasItem = requires { T::kItem; };

template <class T>
void Bind() {
  if constexpr (HasItem<T>) static_cast<void>(detail::kBound<T>);
}

// Makes further items as class T: BindAs<UIRedDot>({"common", "RedDotMark"}). Where two classes
// name one item, as a subclass that inherits its kItem does, this also says which is made.
template <class T>
void BindAs(Item item) {
  detail::ChooseClass(item, &detail::Construct<T>);
}

template <class T>
T& Widget::As() {
  Bind<T>();
  if (auto* widget = dynamic_cast<T*>(this)) return *widget;
  detail::ThrowWrongKind(*this, typeid(T));
}

// Makes an item, as its class if it has one. Throws if the package has no such item.
Component& Create(Object* owner, Item item);
bool Exists(Item item);
// The items that the program has a class for.
std::vector<Item> BoundItems();

// Makes a component class's item, or a plain widget with the theme's defaults.
template <class T>
T& Create(Object* owner) {
  if constexpr (HasItem<T>) {
    return Create(owner, T::kItem).template As<T>();
  } else {
    T& widget = owner->Make<T>();
    detail::ApplyDefaults(widget);
    return widget;
  }
}

class Component : public Widget {
 public:
  // Becomes whatever kind of reference it initialises.
  class Binding {
   public:
    Binding(const Component& component, std::string_view name)
        : component_(component), name_(name) {}

    template <std::derived_from<Widget> T>
    operator T&() const {
      return component_.GetChild(name_).As<T>();
    }
    operator Controller&() const { return component_.GetController(name_); }
    operator Transition&() const { return component_.GetTransition(name_); }

   private:
    const Component& component_;
    std::string_view name_;
  };

  Component();
  explicit Component(const Blueprint& blueprint);
  ~Component() override;

  // The item that it was made from; empty for one made by code or written inline.
  Item GetItem() const;

  // The layout's children, controllers and transitions last as long as the component does.
  Binding Child(std::string_view name) const { return {*this, name}; }
  // The Get... forms throw when there is none; the Find... forms give null.
  Widget& GetChild(std::string_view name) const;
  Controller& GetController(std::string_view name) const;
  Transition& GetTransition(std::string_view name) const;
  Ref<Widget> FindChild(std::string_view name) const;
  Ref<Controller> FindController(std::string_view name) const;
  Ref<Transition> FindTransition(std::string_view name) const;
  int NumControllers() const;
  Controller& GetControllerAt(int index) const;

  // Back to front.
  const std::vector<Widget*>& Children() const;
  int NumChildren() const;
  Widget& GetChildAt(int index) const;
  // -1 if it is not a child.
  int GetChildIndex(const Widget& child) const;
  void SetChildIndex(Widget& child, int index);
  // Adding takes the widget from its former parent; adding a child again brings it to the front.
  void AddChild(Widget& child);
  void AddChildAt(Widget& child, int index);
  void RemoveChild(Widget& child);
  void RemoveChildren(bool dispose = false);
  bool IsAncestorOf(const Widget& widget) const;

  // Makes a new child that this component owns.
  template <class T>
  T& Add() {
    T& child = Create<T>(this);
    AddChild(child);
    return child;
  }

  // Arranges the children now, which otherwise happens when they are next drawn or asked.
  void EnsureBoundsCorrect();
  bool IsClipping() const;
  void SetClipping(bool clip);
  // Whether its empty parts stop a touch. At first they do if it has a skin or a touch handler.
  void SetOpaque(bool opaque);
  // Cuts the child's rectangle out of the component, for drawing and for touches; null ends that.
  void SetHole(Widget* child);

  // Of a list or a <scroll>. Throws for a component that does not scroll.
  ScrollPane& GetScrollPane() const;

 protected:
  // Runs once, after the class's members are bound and before the creator gets the component.
  virtual void OnConstruct() {}

  void Configure(const Attributes& attributes) override;
  Vector2 Measure(float maxWidth) const override;
  bool IsSolidAt(Vector2 local) const override;
  void OnDispose() override;

  // Places the children within its present size.
  virtual void Arrange();
  // A click on a child or inside it, just before the child's onClick; `event` is the click's.
  virtual void OnChildClicked(Widget& /*child*/, EventContext& /*event*/) {}
  // Whether a tap anywhere on a child is the child's, even where it draws nothing and has no
  // handler of its own (a list whose rows are clicked).
  virtual bool CatchesChildClicks() const { return false; }

 private:
  friend struct Access;

  std::unique_ptr<ComponentState> contents_;
};

}  // namespace torvane::toolkit
