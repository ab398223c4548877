// Everything that exists once per run of the client. There are no other mutable globals, so
// EndRun() gives a test a fresh client.
//
//   Inst<Data>()                 // made on first use
//   Provide<CityScene>(this);    // a port: an interface that a lower folder declares ...
//   if (auto city = Find<CityScene>()) city->EndMove();  // ... null while nobody provides it
//
// Threads: main thread only.
#pragma once

#include <memory>

#include "base/object.h"

namespace torvane {

namespace detail {
// Takes over a new singleton; `object` is the same thing if it is an Object.
void KeepSingleton(void (*destroy)(), Object* object);

template <class T>
inline T* singleton = nullptr;

template <class T>
struct PortSlot {
  Ref<T> provider;
};
}  // namespace detail

// The run's one T, or null if nobody has asked for it yet.
template <class T>
T* InstIfMade() {
  return detail::singleton<T>;
}

template <class T>
T& Inst() {
  T*& instance = detail::singleton<T>;
  if (!instance) {
    instance = new T();
    Object* object = nullptr;
    if constexpr (std::derived_from<T, Object>) object = instance;
    detail::KeepSingleton([] { delete std::exchange(detail::singleton<T>, nullptr); }, object);
  }
  return *instance;
}

// The owner of objects and callbacks that last for the whole run.
Object* RunOwner();

template <class Port>
void Provide(std::type_identity_t<Ref<Port>> provider) {
  Inst<detail::PortSlot<Port>>().provider = std::move(provider);
}

template <class Port>
Ref<Port> Find() {
  return Inst<detail::PortSlot<Port>>().provider;
}

// Disposes every singleton that is an Object, then destroys them all, newest first.
void EndRun();

}  // namespace torvane
