// What the generated sources build on. For each message they define Write(), Read() and Unshare(),
// for each enumeration IsMember(); the templates here and in Writer and Reader find those by
// their argument's type.
#pragma once

#include <type_traits>
#include <vector>

#include "proto/reader.h"
#include "proto/serializer.h"
#include "proto/writer.h"

namespace torvane::proto {

// Replaces a shared sub-message by a deep copy of it.
template <class T>
void CopyShared(Ptr<T>& message) {
  if (!message) return;
  message = MakePtr<T>(*message);
  Unshare(*message);
}

template <class T>
void CopyShared(std::vector<Ptr<T>>& list) {
  for (Ptr<T>& message : list) CopyShared(message);
}

template <class T>
constexpr TypeInfo DescribeType(std::string_view name) {
  TypeInfo type{};
  type.name = name;
  type.isMessage = !std::is_enum_v<T>;
  type.create = []() -> void* { return new T(); };
  type.destroy = [](void* value) { delete static_cast<T*>(value); };
  if constexpr (std::is_enum_v<T>) {
    type.write = [](const void* value, Writer& out) { out.Enum(1, *static_cast<const T*>(value)); };
    type.read = [](void* value, Reader& in) { in.Enum(*static_cast<T*>(value)); };
    type.unshare = [](void*) {};
  } else {
    type.write = [](const void* value, Writer& out) { Write(*static_cast<const T*>(value), out); };
    type.read = [](void* value, Reader& in) { Read(*static_cast<T*>(value), in); };
    type.unshare = [](void* value) { Unshare(*static_cast<T*>(value)); };
  }
  return type;
}

}  // namespace torvane::proto
