/*
 * Looks up a type's table entry by key and calls its function pointers on type-erased values.
 * FindType returns null for an unknown key, which lets Serialize and Deserialize skip it, while
 * TypeOf throws, which makes Encode and Decode refuse it. Encode and Decode wrap the same dispatch
 * and put the type's name in front of an error.
 */
#include "proto/serializer.h"

#include "proto/codec.h"
#include "proto/codec_error.h"

namespace torvane::proto {
namespace {

// Gives null for -1, the key of an empty Boxed, and for a key equal to the table's size or above.
const TypeInfo* FindType(int key) {
  const auto types = PBMessageSerializer::KnownTypes();
  const auto index = static_cast<std::size_t>(key);
  return key >= 0 && index < types.size() ? types[index] : nullptr;
}

const TypeInfo& TypeOf(int key) {
  const TypeInfo* type = FindType(key);
  if (!type) throw CodecError("not a protocol type");
  return *type;
}

template <class Void>
Void* Cast(int key, BasicValueRef<Void> ref) {
  // The table's functions take a bare void pointer and cannot tell a wrong type, so key and null
  // are both tested here. The message names the expected type, not the one handed in.
  if (ref.key != key || !ref.value) {
    throw CodecError("the value is not a " + std::string(TypeOf(key).name));
  }
  return ref.value;
}

}  // namespace

std::string_view detail::TypeName(int key) { return TypeOf(key).name; }

void detail::Unshare(int key, void* message) { TypeOf(key).unshare(message); }

void PBMessageSerializer::Serialize(int key, ConstValueRef value, Writer& writer) {
  if (const TypeInfo* type = FindType(key)) type->write(Cast(key, value), writer);
}

void PBMessageSerializer::Deserialize(int key, ValueRef into, Reader& reader) {
  if (const TypeInfo* type = FindType(key)) type->read(Cast(key, into), reader);
}

Boxed PBMessageSerializer::Deserialize(int key, Reader& reader) {
  const TypeInfo* type = FindType(key);
  if (!type) return {};
  // Owned from the start, with the type's own destroy, so that a CodecError thrown while reading
  // still frees the half-read value.
  Boxed boxed{key, {type->create(), type->destroy}};
  Deserialize(key, boxed, reader);
  return boxed;
}

std::string PBMessageSerializer::Encode(ConstValueRef value) {
  // Looked up outside the try, so an unknown key is reported without the "cannot write" prefix.
  const TypeInfo& type = TypeOf(value.key);
  Writer writer;
  try {
    Serialize(value.key, value, writer);
  } catch (const CodecError& error) {
    throw CodecError("cannot write " + std::string(type.name) + ": " + error.what());
  }
  return writer.Take();
}

void PBMessageSerializer::Decode(std::string_view bytes, ValueRef into) {
  const TypeInfo& type = TypeOf(into.key);
  Reader reader(bytes);
  try {
    Deserialize(into.key, into, reader);
  } catch (const CodecError& error) {
    throw CodecError("cannot read " + std::string(type.name) + ": " + error.what());
  }
}

}  // namespace torvane::proto
