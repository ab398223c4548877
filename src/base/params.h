// The one argument bag of views, commands and notifications. A key is declared once, with its type,
// in the header of the feature that reads it, or of ui/ where several features do:
//
//   inline constexpr ParamKey<int64_t> kQueueId{"queueId"};
//   inline constexpr ParamKey<Action> kOnDone{"onDone"};
//
//   OpenWindow(ViewId::BuildSpeedView, {{kQueueId, id}, {kOnDone, Action{this, &View::Done}}});
//   const int64_t id = ViewParam.Get(kQueueId);
//
// so a misspelt key, or a value of the wrong type, does not compile. A copy of a Params is the same
// bag. An absent key reads as 0, false, "", an empty value or null; a value of another type, which
// only a bag filled by name can hold, throws ParamsTypeError. A whole-number key also reads a
// shorter whole number.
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

class Params;

template <class T>
struct ParamKey {
  std::string_view name;
};

namespace detail {
template <class T>
struct ParamArgOf {
  using type = T;
};
template <>
struct ParamArgOf<std::string> {
  using type = std::string_view;
};
}  // namespace detail

// What a key of type T is given: T itself, a Ref from a pointer, a Ptr from a Ptr to a derived or
// non-const record, a text from anything that reads as one.
template <class T>
using ParamArg = typename detail::ParamArgOf<T>::type;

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
    template <class T>
    Entry(const ParamKey<T>& key, std::type_identity_t<ParamArg<T>> value)
        : key(key.name), value(Store<T>(std::move(value))) {}

    std::string key;
    Value value;
  };
  using Map = std::map<std::string, Value, std::less<>>;

  Params();
  Params(std::initializer_list<Entry> entries);
  Params(const Params&) = default;
  Params& operator=(const Params&) = default;

  template <class T>
  T Get(const ParamKey<T>& key) const;
  // For a key that holds records of several types, such as a push's "current".
  template <class U>
  auto GetAs(const ParamKey<Value>& key) const {
    return GetObject<U>(key.name);
  }
  template <class T>
  void Set(const ParamKey<T>& key, std::type_identity_t<ParamArg<T>> value) {
    Set(std::string(key.name), Store<T>(std::move(value)));
  }
  // Throws if the key is present.
  template <class T>
  void Add(const ParamKey<T>& key, std::type_identity_t<ParamArg<T>> value) {
    Add(std::string(key.name), Store<T>(std::move(value)));
  }
  template <class T>
  bool Remove(const ParamKey<T>& key) {
    return Remove(key.name);
  }
  template <class T>
  bool Contains(const ParamKey<T>& key) const {
    return Contains(key.name);
  }
  // Present and not null.
  template <class T>
  bool Has(const ParamKey<T>& key) const {
    const Value* value = Find(key.name);
    return value && !value->IsNull();
  }

  // By name, for a bag whose keys come from text (the driver, a table) or that is checked as a
  // whole; code that knows its keys uses the typed members above.
  void SetByName(std::string key, Value value) { Set(std::move(key), std::move(value)); }
  // Throws if the key is absent.
  const Value& At(std::string_view key) const;
  size_t Count() const { return values_->size(); }
  Map::const_iterator begin() const { return values_->begin(); }
  Map::const_iterator end() const { return values_->end(); }

 private:
  template <class T>
  static Value Store(ParamArg<T> value) {
    if constexpr (std::is_same_v<T, std::string>) {
      return Value(value);
    } else {
      return Value(T(std::move(value)));
    }
  }

  void Add(std::string key, Value value);
  void Set(std::string key, Value value);
  bool Remove(std::string_view key);
  bool Contains(std::string_view key) const { return values_->contains(key); }

  // A stored null reads as ""; GetOptionalString reads it, and an absent key, as none.
  std::string GetString(std::string_view key) const;
  std::optional<std::string> GetOptionalString(std::string_view key) const;
  // Also reads an enumeration's number and a short.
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

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using element = T;
};
template <class T>
struct IsPtr : std::false_type {};
template <class T>
struct IsPtr<Ptr<T>> : std::true_type {
  using element = T;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

template <class T>
T Params::Get(const ParamKey<T>& key) const {
  const std::string_view name = key.name;
  if constexpr (std::is_same_v<T, bool>) {
    return GetBool(name);
  } else if constexpr (std::is_same_v<T, int16_t>) {
    return GetShort(name);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return GetInt(name);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return GetWholeNumber(name);
  } else if constexpr (std::is_same_v<T, float>) {
    return GetFloat(name);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return GetString(name);
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    return GetOptionalString(name);
  } else if constexpr (std::is_enum_v<T>) {
    return GetObject<T>(name);
  } else if constexpr (detail::IsRef<T>::value) {
    return GetObject<typename detail::IsRef<T>::element>(name);
  } else if constexpr (detail::IsPtr<T>::value) {
    return GetShared<typename detail::IsPtr<T>::element>(name);
  } else if constexpr (std::is_same_v<T, Value>) {
    return GetObject(name);
  } else {
    static_assert(!detail::IsOptional<T>::value, "only an optional text can be a key's type");
    return GetValue<T>(name);
  }
}

}  // namespace torvane
