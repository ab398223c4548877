#pragma once

#include <stdexcept>

namespace torvane::proto {

// Bytes that are not a message of the asked type, or a message that cannot be written.
class CodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace torvane::proto
