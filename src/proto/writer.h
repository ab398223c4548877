// Writes the Protocol Buffers wire format for the generated code, which decides what is written.
//
//   Writer out;
//   out.Int32(1, xy);
//   std::string bytes = out.Take();
//
// Threads: one at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "proto/message.h"
#include "proto/wire.h"

namespace torvane::proto {

class Writer {
 public:
  void Int32(std::uint32_t field, std::int32_t value) { Int64(field, value); }
  void Int64(std::uint32_t field, std::int64_t value);
  void Bool(std::uint32_t field, bool value) { Int64(field, value ? 1 : 0); }
  void Float(std::uint32_t field, float value);
  void String(std::uint32_t field, std::string_view text) { Bytes(field, text); }
  void Bytes(std::uint32_t field, std::string_view bytes);

  template <class E>
  void Enum(std::uint32_t field, E value) {
    if (!IsMember(value)) ThrowUndeclared(kTypeKey<E>, static_cast<std::int32_t>(value));
    Int32(field, static_cast<std::int32_t>(value));
  }

  template <class T>
  void Message(std::uint32_t field, const Ptr<T>& message) {
    if (!message) ThrowNull(field);
    const std::size_t start = StartMessage(field);
    Write(*message, *this);
    EndMessage(start);
  }

  void Undeclared(const UndeclaredFields& fields) {
    if (!fields.bytes.empty()) Append(fields.bytes);
  }

  // Hands over what was written and starts afresh.
  std::string Take();

 private:
  [[noreturn]] static void ThrowNull(std::uint32_t field);

  std::size_t StartMessage(std::uint32_t field);
  void EndMessage(std::size_t start);
  void Append(std::string_view bytes);

  // Where the next byte goes, with room for at least `count`. Commit() says how far they went.
  char* Reserve(std::size_t count);
  void Commit(const char* end);

  std::string buffer_;  // Kept longer than `size_`, so that a field costs one test for room.
  std::size_t size_ = 0;
};

}  // namespace torvane::proto
