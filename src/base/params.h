// The one argument bag of views, commands and notifications.
//
//   OpenWindow(ViewId::BuildSpeedView, {{"queueId", id}, {"onDone", Action{this, &View::Done}}});
//   const int64_t id = ViewParam.GetLong("queueId");
//
// A copy of a Params is the same bag. Getters never convert: an absent key reads as 0, false, ""
// or null, and a value of another type throws ParamsTypeError.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/callback.h"
#include "base/object.h"
#include "base/ptr.h"

namespace torvane {

class ParamsTypeError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Params {
 public:
  class Value {
   public:
    Value(std::nullptr_t = nullptr) {}
    Value(int16_t number) : held_(number) {}
    Value(int32_t number) : held_(number) {}
    Value(int64_t number) : held_(number) {}
    Value(float number) : held_(number) {}
    template <std::same_as<bool> Bool>
    Value(Bool flag) : held_(flag) {}
    Value(const char* text) : held_(std::string(text)) {}
    Value(std::string_view text) : held_(std::string(text)) {}
    Value(std::string text) : held_(std::move(text)) {}

    template <class E>
      requires std::is_enum_v<E>
    Value(E member) : held_(Enumerator{static_cast<int32_t>(member)}) {}

    // Views, widgets and other Objects are held weakly.
    template <std::derived_from<Object> T>
    Value(T* object) : held_(Ref<Object>(object)) {}
    template <class T>
    Value(const Ref<T>& object) : held_(object.template As<Object>()) {}

    // Records and rows are shared.
    template <class T>
    Value(const Ptr<T>& shared) {
      if (shared) held_ = Shared{shared.shared(), &typeid(T*), &ThrowPointer<T>};
    }

    template <class T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value()) {}

    // Lists, maps, structs and callbacks are copied into the bag.
    template <class T>
      requires(std::is_class_v<T> && !std::convertible_to<const T&, std::string_view>)
    Value(const T& value) : Value(MakePtr<T>(value)) {}

    template <class T>
      requires(std::is_class_v<T> && std::convertible_to<const T&, std::string_view>)
    Value(const T& text) : Value(std::string_view(text)) {}

    bool IsNull() const { return held_.index() == 0; }

   private:
    friend class Params;

    struct Enumerator {
      int32_t number;
    };
    struct Shared {
      std::shared_ptr<const void> pointer;
      const std::type_info* pointerType;
      void (*throwPointer)(const void*);
    };

    // Only a catch clause can convert a pointer whose type is not known here to a base class.
    template <class T>
    static void ThrowPointer(const void* pointer) {
      throw static_cast<T*>(const_cast<void*>(pointer));
    }

    std::variant<std::monostate, int16_t, int32_t, int64_t, float, bool, std::string, Enumerator,
                 Ref<Object>, Shared>
        held_;
  };

  struct Entry {
    std::string key;
    Value value;
  };
  using Map = std::map<std::string, Value, std::less<>>;

  Params();
  Params(std::initializer_list<Entry> entries);
  Params(const Params&) = default;
  Params& operator=(const Params&) = default;

  // Throws if the key is present.
  void Add(std::string key, Value value);
  void Set(std::string key, Value value);
  bool Remove(std::string_view key);
  bool Contains(std::string_view key) const { return values_->contains(key); }
  // Throws if the key is absent.
  const Value& At(std::string_view key) const;
  size_t Count() const { return values_->size(); }
  Map::const_iterator begin() const { return values_->begin(); }
  Map::const_iterator end() const { return values_->end(); }

  // A stored null reads as ""; GetOptionalString tells the two apart.
  std::string GetString(std::string_view key) const;
  std::optional<std::string> GetOptionalString(std::string_view key) const;
  // Also reads an enumeration's number.
  int32_t GetInt(std::string_view key) const;
  int16_t GetShort(std::string_view key) const;
  int64_t GetLong(std::string_view key) const;
  // Any whole number, short, int or long, for keys that callers fill with either.
  int64_t GetWholeNumber(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  bool GetBool(std::string_view key) const;
  Action GetAction(std::string_view key) const { return GetValue<Action>(key); }

  // The stored value as it is, to pass on in another bag.
  Value GetObject(std::string_view key) const;

  // An enumeration's member, a Ref to an Object or an interface, or else a Ptr.
  template <class T>
  auto GetObject(std::string_view key) const {
    if constexpr (std::is_enum_v<T>) {
      return static_cast<T>(GetInt(key));
    } else if constexpr (std::derived_from<T, Object> || std::is_abstract_v<T>) {
      const Ref<Object> object = FindObject(key, typeid(T));
      Ref<T> result = object.As<T>();
      if (object && !result) ThrowTypeError(key, typeid(T));
      return result;
    } else {
      return GetShared<T>(key);
    }
  }

  // As GetObject, but an absent key gives a new T that is not stored.
  template <class T>
  Ptr<T> GetObjectNotNull(std::string_view key) const {
    return Contains(key) ? GetShared<T>(key) : MakePtr<T>();
  }

  // A copy of a list, map, struct or callback; an empty one if the key is absent or null.
  template <class T>
  T GetValue(std::string_view key) const {
    const Ptr<const T> value = GetShared<const T>(key);
    return value ? *value : T();
  }

 private:
  template <class T>
  Ptr<T> GetShared(std::string_view key) const {
    const Value::Shared* shared = FindShared(key, typeid(T));
    if (!shared) return nullptr;
    if (*shared->pointerType == typeid(T*) ||
        *shared->pointerType == typeid(std::remove_const_t<T>*)) {
      return std::shared_ptr<T>(shared->pointer,
                                static_cast<T*>(const_cast<void*>(shared->pointer.get())));
    }
    try {
      shared->throwPointer(shared->pointer.get());
    } catch (T* base) {
      return std::shared_ptr<T>(shared->pointer, base);
    } catch (...) {
    }
    ThrowTypeError(key, typeid(T));
  }

  template <class T>
  T GetScalar(std::string_view key) const;
  const Value* Find(std::string_view key) const;
  const Value::Shared* FindShared(std::string_view key, const std::type_info& wanted) const;
  Ref<Object> FindObject(std::string_view key, const std::type_info& wanted) const;
  [[noreturn]] static void ThrowTypeError(std::string_view key, const std::type_info& wanted);

  std::shared_ptr<Map> values_;
};

}  // namespace torvane
