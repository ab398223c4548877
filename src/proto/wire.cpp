/*
 * Turns an enumeration value that its type does not declare into a CodecError with the type's name
 * and the number, and stops the build where memory is not little-endian.
 */
#include "proto/wire.h"

#include <bit>
#include <string>

#include "proto/codec_error.h"
#include "proto/message.h"

namespace torvane::proto {

static_assert(std::endian::native == std::endian::little,
              "floats are copied as they lie in memory");

void ThrowUndeclared(int key, std::int64_t value) {
  throw CodecError(std::string(detail::TypeName(key)) + " has no member " + std::to_string(value));
}

}  // namespace torvane::proto
