// Reads the Protocol Buffers wire format for the generated code. The bytes come from outside:
// whatever is wrong with them is a CodecError, after which the reader is of no further use.
//
//   Reader in(bytes);
//   while (const std::uint32_t field = in.NextField()) {
//     if (field == 1) in.Int32(m.xy); else in.Undeclared(m.extensionObject);
//   }
//
// Threads: one at a time. The bytes must outlive the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "proto/message.h"
#include "proto/wire.h"

namespace torvane::proto {

class Reader {
 public:
  explicit Reader(std::string_view bytes);

  // Reads a header and gives its field number; 0 at the end of the current message.
  std::uint32_t NextField() { return position_ == end_ ? 0 : ReadHeader(); }

  // Each takes the current field's value. A scalar or a text replaces what is held, bytes are
  // appended, a message is merged, and a list grows by one element or by a packed run.
  void Int32(std::int32_t& value);
  void Int32(std::vector<std::int32_t>& list);
  void Int64(std::int64_t& value);
  void Int64(std::vector<std::int64_t>& list);
  void Bool(bool& value);
  void Float(float& value);
  // Bytes that are not UTF-8 become U+FFFD, so that every text in the client is well formed.
  void String(std::string& text);
  void String(NullableString& text);
  void String(std::vector<std::string>& list);
  void Bytes(NullableString& bytes);
  void Undeclared(UndeclaredFields& fields);

  template <class E>
  void Enum(E& value) {
    Expect(WireType::Varint);
    value = ToMember<E>(ReadVarint());
  }

  template <class E>
  void Enum(std::vector<E>& list) {
    ForEachVarint([&](std::uint64_t value) { list.push_back(ToMember<E>(value)); });
  }

  template <class T>
  void Message(Ptr<T>& message) {
    const char* outerEnd = StartBlock();
    if (!message) {
      Charge(sizeof(T));
      message = MakePtr<T>();
    }
    Read(*message, *this);
    end_ = outerEnd;
  }

  template <class T>
  void Message(std::vector<Ptr<T>>& list) {
    Message(list.emplace_back());
  }

 private:
  template <class E>
  static E ToMember(std::uint64_t varint) {
    const auto value = static_cast<std::int32_t>(varint);
    if (!IsMember(static_cast<E>(value))) ThrowUndeclared(kTypeKey<E>, value);
    return static_cast<E>(value);
  }

  template <class Take>
  void ForEachVarint(Take take) {
    if (Type() != WireType::Delimited) {
      Expect(WireType::Varint);
      return take(ReadVarint());
    }
    const char* outerEnd = StartBlock();
    while (position_ != end_) take(ReadVarint());
    end_ = outerEnd;
  }

  std::uint32_t Field() const { return header_ >> kWireTypeBits; }
  WireType Type() const { return static_cast<WireType>(header_ & ((1U << kWireTypeBits) - 1)); }
  void Expect(WireType type) const {
    if (Type() != type) Fail("wrong wire type");
  }
  [[noreturn]] void Fail(const char* what) const;

  std::uint32_t ReadHeader();
  std::uint64_t ReadVarint();
  std::string_view ReadBytes(std::uint64_t count);
  std::string_view ReadDelimited();
  // Limits reading to the current field's block, and gives the limit to restore after it.
  const char* StartBlock();
  void SkipValue(int groupDepth);
  // Counts a record against the memory that this input may claim.
  void Charge(std::size_t bytes);

  const char* position_;
  const char* end_;
  const char* fieldStart_ = nullptr;
  std::uint32_t header_ = 0;
  std::size_t allowance_;
};

}  // namespace torvane::proto
