// Shared ownership of records and table rows: a holder keeps reading the record that a push or a
// reload has replaced. Unlike std::shared_ptr, using a null Ptr throws, so a record that the server
// left out costs one logged error and not the process.
//
//   Ptr<Building> farm = MakePtr<Building>();
//   Ptr<const Land> land = MakePtr(Land{.id = "1"});
//
// Threads: as std::shared_ptr.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace torvane {

// Thrown by `->` and `*` on a null Ptr or Ref.
class NullError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

[[noreturn]] void ThrowNull(const std::type_info& pointerType);

// A type's name as it is written in the source, for error messages.
std::string TypeName(const std::type_info& type);

template <class T>
class Ptr {
 public:
  using element_type = T;

  Ptr() = default;
  Ptr(std::nullptr_t) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Ptr(std::shared_ptr<U> shared) : shared_(std::move(shared)) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Ptr(const Ptr<U>& other) : shared_(other.shared()) {}

  T* get() const { return shared_.get(); }
  const std::shared_ptr<T>& shared() const { return shared_; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!shared_) ThrowNull(typeid(T*));
    return *shared_;
  }

  friend bool operator==(const Ptr& a, const Ptr& b) { return a.get() == b.get(); }

 private:
  std::shared_ptr<T> shared_;
};

template <class T, class... Args>
Ptr<T> MakePtr(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

// Moves or copies a value to the heap.
template <int = 0, class T>
Ptr<std::remove_cvref_t<T>> MakePtr(T&& value) {
  return std::make_shared<std::remove_cvref_t<T>>(std::forward<T>(value));
}

}  // namespace torvane
