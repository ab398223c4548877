// Callbacks that cannot outlive their owner, and events made of them.
//
//   Action refresh{this, &View::Refresh};
//   Callback<void(int)> show{this, [this](int row) { Show(row); }};
//   button.onClick.Set(this, &View::Close);
//
// Once the owner is dead a callback is empty, and calling an empty one does nothing and returns a
// default value. The function may ignore all of the arguments. Two callbacks are equal when they
// name the same method of the same owner; a lambda equals only copies of its own callback.
// Calls() tells whether a live callback calls a given plain function, such as a static method.
//
// Threads: call on the main thread only; any thread may copy, move and drop a callback.
#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/guard.h"
#include "base/object.h"

namespace torvane {

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class Owner, class F>
  Callback(Owner* owner, F function)
      : owner_(static_cast<const Object*>(owner)),
        target_(new Bound<Owner, F>(owner, std::move(function))) {}

  explicit operator bool() const { return static_cast<bool>(owner_); }
  // Null once the owner is dead.
  Object* GetOwner() const { return const_cast<Object*>(owner_.get()); }
  bool IsOwnedBy(const Object* owner) const { return owner_.get() == owner; }

  R operator()(Args... args) const {
    if (!owner_) return R();
    // The call may assign to this very callback.
    const std::shared_ptr<Target> target = target_;
    return target->Call(std::forward<Args>(args)...);
  }

  template <class F>
    requires std::is_function_v<F>
  bool Calls(F* function) const {
    if (!owner_) return false;
    const auto* called = static_cast<F* const*>(target_->Function(typeid(F*)));
    return called && *called == function;
  }

  friend bool operator==(const Callback& a, const Callback& b) {
    if (a.owner_ != b.owner_) return false;
    return !a.owner_ || a.target_ == b.target_ || a.target_->IsSameMethod(*b.target_);
  }

 private:
  struct Target {
    virtual ~Target() = default;
    virtual R Call(Args... args) = 0;
    // The method pointer, if this calls a method through a pointer of the given type.
    virtual const void* Method(const std::type_info& type) const = 0;
    // The function pointer, if this calls a plain function of the given type.
    virtual const void* Function(const std::type_info& type) const = 0;
    virtual bool IsSameMethod(const Target& other) const = 0;
  };

  template <class Owner, class F>
  struct Bound final : Target {
    static constexpr bool kIsMethod = std::is_member_function_pointer_v<F>;

    Bound(Owner* owner, F function) : owner(owner), function(std::move(function)) {}

    R Call(Args... args) override {
      if constexpr (kIsMethod) {
        if constexpr (std::is_invocable_v<F, Owner*, Args...>) {
          return static_cast<R>((owner->*function)(std::forward<Args>(args)...));
        } else {
          return static_cast<R>((owner->*function)());
        }
      } else if constexpr (std::is_invocable_v<F&, Args...>) {
        return static_cast<R>(function(std::forward<Args>(args)...));
      } else {
        return static_cast<R>(function());
      }
    }

    const void* Method(const std::type_info& type) const override {
      return kIsMethod && type == typeid(F) ? &function : nullptr;
    }

    const void* Function(const std::type_info& type) const override {
      return std::is_pointer_v<F> && type == typeid(F) ? &function : nullptr;
    }

    bool IsSameMethod([[maybe_unused]] const Target& other) const override {
      if constexpr (kIsMethod) {
        const auto* method = static_cast<const F*>(other.Method(typeid(F)));
        return method && *method == function;
      }
      return false;
    }

    Owner* owner;
    F function;
  };

  Ref<const Object> owner_;
  std::shared_ptr<Target> target_;
};

using Action = Callback<void()>;

// A list of handlers, called in the order they were added. A handler that throws is logged and the
// rest still run. Handlers may add and remove handlers, raise the event again, or destroy it: one
// that is added meanwhile waits for the next time, and one that is removed is not called.
template <class... Args>
class Event {
 public:
  using Handler = Callback<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) = default;
  Event& operator=(Event&&) = default;
  ~Event() { Clear(); }

  // Adds a handler, unless an equal one is there.
  void Add(Handler handler) {
    RemoveIf([](const Handler& other) { return !other; });
    if (!handler || Contains(handler)) return;
    if (!slots_) slots_ = std::make_unique<Slots>();
    slots_->push_back(std::make_shared<Handler>(std::move(handler)));
  }
  // Replaces all handlers.
  void Set(Handler handler) {
    Clear();
    Add(std::move(handler));
  }
  void Remove(const Handler& handler) {
    RemoveIf([&](const Handler& other) { return other == handler; });
  }

  template <class Owner, class F>
  void Add(Owner* owner, F function) {
    Add({owner, std::move(function)});
  }
  template <class Owner, class F>
  void Set(Owner* owner, F function) {
    Set({owner, std::move(function)});
  }
  template <class Owner, class F>
  void Remove(Owner* owner, F method) {
    Remove({owner, method});
  }

  void RemoveOwner(const Object* owner) {
    RemoveIf([&](const Handler& other) { return other.IsOwnedBy(owner); });
  }
  void Clear() {
    RemoveIf([](const Handler&) { return true; });
  }

  bool Contains(const Handler& handler) const {
    return slots_ && std::any_of(slots_->begin(), slots_->end(),
                                 [&](const auto& slot) { return *slot == handler; });
  }
  bool IsEmpty() const {
    return !slots_ || std::none_of(slots_->begin(), slots_->end(),
                                   [](const auto& slot) { return static_cast<bool>(*slot); });
  }

  void Emit(Args... args) const {
    if (!slots_) return;
    for (const auto& slot : Slots(*slots_)) Guarded([&] { (*slot)(args...); });
  }
  // The same, except that an exception is not caught: it ends the emission and goes on to the
  // caller. For handlers whose failure makes what follows pointless.
  void EmitOrThrow(Args... args) const {
    if (!slots_) return;
    for (const auto& slot : Slots(*slots_)) (*slot)(args...);
  }

 private:
  using Slots = std::vector<std::shared_ptr<Handler>>;

  template <class Predicate>
  void RemoveIf(Predicate matches) {
    if (!slots_) return;
    std::erase_if(*slots_, [&](const auto& slot) {
      if (!matches(*slot)) return false;
      *slot = nullptr;  // an Emit() under way holds the same slot
      return true;
    });
  }

  std::unique_ptr<Slots> slots_;  // most events never get a handler
};

}  // namespace torvane
