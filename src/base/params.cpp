/*
 * Keeps a bag's entries in a map that copies of a Params share, and reads them back by type. The
 * readers look a key up with Find, turn an absent one into a default, and throw ParamsTypeError
 * when the value held is of a type they don't accept.
 */
#include "base/params.h"

namespace torvane {

Params::Params() : values_(std::make_shared<Map>()) {}

Params::Params(std::initializer_list<Entry> entries) : Params() {
  for (const Entry& entry : entries) Add(entry.key, entry.value);
}

void Params::Add(std::string key, Value value) {
  if (Contains(key)) throw std::logic_error("Parameter \"" + key + "\" is given twice");
  Set(std::move(key), std::move(value));
}

// Replaces a present value, and every copy of this bag sees the change.
void Params::Set(std::string key, Value value) {
  values_->insert_or_assign(std::move(key), std::move(value));
}

// Erasing by a view would need C++23, hence the string; find takes a view because the map compares
// with std::less<>.
bool Params::Remove(std::string_view key) { return values_->erase(std::string(key)) > 0; }

// The pointer leads into the map, so it must not be used after its entry is removed.
const Params::Value* Params::Find(std::string_view key) const {
  const auto found = values_->find(key);
  return found != values_->end() ? &found->second : nullptr;
}

const Params::Value& Params::At(std::string_view key) const {
  if (const Value* value = Find(key)) return *value;
  throw std::out_of_range("Parameter \"" + std::string(key) + "\" is missing");
}

// Only an absent key gives the default. A stored null is held as std::monostate, so it throws like
// any other mismatch.
template <class T>
T Params::GetScalar(std::string_view key) const {
  const Value* value = Find(key);
  if (!value) return T();
  if (const T* held = std::get_if<T>(&value->held_)) return *held;
  ThrowTypeError(key, typeid(T));
}

std::string Params::GetString(std::string_view key) const {
  return GetOptionalString(key).value_or("");
}

std::optional<std::string> Params::GetOptionalString(std::string_view key) const {
  const Value* value = Find(key);
  // Null is caught here because GetScalar would throw on it.
  if (!value || value->IsNull()) return std::nullopt;
  return GetScalar<std::string>(key);
}

// A short 7 reads as 7, but an int64_t 7 throws: nothing is narrowed.
int32_t Params::GetInt(std::string_view key) const {
  if (const Value* value = Find(key)) {
    if (const auto* member = std::get_if<Value::Enumerator>(&value->held_)) return member->number;
    if (const auto* number = std::get_if<int16_t>(&value->held_)) return *number;
  }
  return GetScalar<int32_t>(key);
}

int16_t Params::GetShort(std::string_view key) const { return GetScalar<int16_t>(key); }
int64_t Params::GetLong(std::string_view key) const { return GetScalar<int64_t>(key); }
// Widens a short or an int; an enumeration's member still throws, unlike in GetInt.
int64_t Params::GetWholeNumber(std::string_view key) const {
  if (const Value* value = Find(key)) {
    if (const auto* number = std::get_if<int16_t>(&value->held_)) return *number;
    if (const auto* number = std::get_if<int32_t>(&value->held_)) return *number;
  }
  return GetLong(key);
}

float Params::GetFloat(std::string_view key) const { return GetScalar<float>(key); }
bool Params::GetBool(std::string_view key) const { return GetScalar<bool>(key); }

Params::Value Params::GetObject(std::string_view key) const {
  const Value* value = Find(key);
  return value ? *value : Value();
}

// `wanted` only names the type in the error; GetShared compares it with the stored one.
const Params::Value::Shared* Params::FindShared(std::string_view key,
                                                const std::type_info& wanted) const {
  const Value* value = Find(key);
  if (!value || value->IsNull()) return nullptr;
  if (const auto* shared = std::get_if<Value::Shared>(&value->held_)) return shared;
  ThrowTypeError(key, wanted);
}

// A Ref whose object has died is returned without an error and reads as null.
Ref<Object> Params::FindObject(std::string_view key, const std::type_info& wanted) const {
  const Value* value = Find(key);
  if (!value || value->IsNull()) return nullptr;
  if (const auto* object = std::get_if<Ref<Object>>(&value->held_)) return *object;
  ThrowTypeError(key, wanted);
}

void Params::ThrowTypeError(std::string_view key, const std::type_info& wanted) {
  throw ParamsTypeError("Parameter \"" + std::string(key) + "\" is not a " + TypeName(wanted));
}

}  // namespace torvane
