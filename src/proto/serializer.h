// The table of all protocol types, and the dispatch from a type's key to its writer and reader.
// Code that knows its type uses ProtoUtils; this is for code that is handed any message.
//
//   proto::Boxed message = PBMessageSerializer::Deserialize(key, reader);
//   std::string bytes = PBMessageSerializer::Encode(message);
//
// Threads: any; the table is constant.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "proto/message.h"

namespace torvane::proto {

class Reader;
class Writer;

// One protocol type. The functions take a value of that type.
struct TypeInfo {
  std::string_view name;
  bool isMessage;
  void* (*create)();
  void (*destroy)(void*);
  void (*write)(const void*, Writer&);
  void (*read)(void*, Reader&);
  void (*unshare)(void*);
};

// Owns a value of any protocol type, or nothing.
struct Boxed {
  int key = -1;
  std::shared_ptr<void> value{};

  explicit operator bool() const { return value != nullptr; }

  // Null unless the value is a T.
  template <ProtocolType T>
  T* As() const {
    return key == kTypeKey<T> ? static_cast<T*>(value.get()) : nullptr;
  }
};

// Refers to a value of any protocol type for the length of a call.
template <class Void>
struct BasicValueRef {
  template <class T>
    requires ProtocolType<std::remove_cvref_t<T>>
  BasicValueRef(T&& typed) : key(kTypeKey<std::remove_cvref_t<T>>), value(&typed) {}
  BasicValueRef(const Boxed& boxed) : key(boxed.key), value(boxed.value.get()) {}

  int key;
  Void* value;
};
using ValueRef = BasicValueRef<void>;
using ConstValueRef = BasicValueRef<const void>;

class PBMessageSerializer {
 public:
  // Indexed by key, which is the alphabetical order of the names.
  static std::span<const TypeInfo* const> KnownTypes();

  // -1 for anything but a protocol type itself, a class derived from one included.
  template <class T>
  static constexpr int GetKeyImpl() {
    return kTypeKey<T>;
  }

  // A key outside the table does nothing. A value that is not of the key's type is a CodecError.
  // An enumeration is written as field 1, and read once the caller has read that field's header.
  static void Serialize(int key, ConstValueRef value, Writer& writer);
  static void Deserialize(int key, ValueRef into, Reader& reader);
  // Reads a new value; nothing for a key outside the table.
  static Boxed Deserialize(int key, Reader& reader);

  // A whole body: the outermost message has no header and no length.
  static std::string Encode(ConstValueRef value);
  static void Decode(std::string_view bytes, ValueRef into);
};

}  // namespace torvane::proto
