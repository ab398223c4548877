// What the writer and the reader of the wire format share.
#pragma once

#include <cstdint>

namespace torvane::proto {

// The low bits of a field's header; the rest is the field's number.
enum class WireType : std::uint32_t { Varint, Fixed64, Delimited, StartGroup, EndGroup, Fixed32 };
inline constexpr int kWireTypeBits = 3;

// Throws the CodecError for a value that the enumeration of this key does not declare.
[[noreturn]] void ThrowUndeclared(int key, std::int64_t value);

}  // namespace torvane::proto
