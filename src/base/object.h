// Lifetimes. Views, widgets, nodes, behaviours and managers are Objects: each has one owner, and
// everybody else holds a weak Ref.
//
//   Finger& finger = Make<Finger>();  // owned by this object, and disposed with it
//   Ref<Finger> later = &finger;
//   finger.Dispose();                 // dead at once, freed at the end of the frame
//   if (later) later->Hide();         // not called; an unchecked `->` would throw
//
// Because memory is freed only by FreeDisposed(), an object may dispose itself in its own handler,
// and a plain reference stays usable for the rest of the frame.
//
// Threads: main thread only, except that any thread may copy, move and drop a Ref.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "base/ptr.h"

namespace torvane {

class Routine;
template <class T>
class Ref;

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  bool IsAlive() const { return *self_ != nullptr; }

  // Runs OnDispose(), disposes what this object owns, newest first, and marks it dead: its Refs
  // read null and its callbacks and routines never run again. A second call does nothing.
  void Dispose();

  // Makes an object that this one owns.
  template <std::derived_from<Object> T, class... Args>
  T& Make(Args&&... args) {
    return Adopt(std::make_unique<T>(std::forward<Args>(args)...));
  }
  template <std::derived_from<Object> T>
  T& Adopt(std::unique_ptr<T> object) {
    T& adopted = *object;
    TakeOwnership(*object.release());
    return adopted;
  }

  // Hands an owned object over to another owner.
  void MoveTo(Object& owner);

  // Keeps this object's memory until its owner is freed, even if it is disposed earlier, so that
  // the owner may hold a plain reference to it.
  void PinToOwner() { pinned_ = true; }

  // Runs a routine at once, up to its first wait. It ends with this object, or when the result is
  // disposed. See base/routine.h.
  Ref<Object> StartRoutine(Routine routine);

 protected:
  // Releases what the object holds, while it and what it owns are still alive. An override calls
  // its base's. Not called for an object that is simply destroyed, such as a member or a local.
  virtual void OnDispose() {}

 private:
  template <class T>
  friend class Ref;

  void TakeOwnership(Object& object);
  void LeaveOwner();
  void DisposeOwned();

  std::shared_ptr<Object*> self_;  // shared with the Refs; null once dead
  Object* owner_ = nullptr;
  Object* newestOwned_ = nullptr;
  Object* older_ = nullptr;
  Object* newer_ = nullptr;
  bool disposing_ = false;
  bool pinned_ = false;
};

// Frees the objects disposed since the last call. The frame loop calls it between frames.
void FreeDisposed();

// A weak reference to an Object, or to an interface that one implements.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U* object) : pointer_(object) {
    if (object) self_ = static_cast<const Object*>(object)->self_;
  }

  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : pointer_(other.get()), self_(other.self_) {}

  T* get() const { return pointer_ && *self_ ? pointer_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (T* object = get()) return *object;
    ThrowNull(typeid(T*));
  }

  // The same object as another class or interface; null if it is not one.
  template <class U>
  Ref<U> As() const {
    Ref<U> result;
    if (*this) {
      result.pointer_ = dynamic_cast<U*>(*self_);
      result.self_ = self_;
    }
    return result;
  }

  // Disposes the object, if it is still alive.
  void Dispose() const {
    if (*this) (*self_)->Dispose();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  template <class U>
  friend class Ref;

  T* pointer_ = nullptr;
  std::shared_ptr<Object*> self_;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace torvane
