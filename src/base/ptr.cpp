/*
 * Makes type names readable and puts them into the error for a null pointer.
 */
#include "base/ptr.h"

#include <cxxabi.h>

#include <cstdlib>

namespace torvane {

std::string TypeName(const std::type_info& type) {
  // __cxa_demangle allocates with malloc, hence std::free; when it fails, the mangled name is
  // used.
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  return name ? name.get() : type.name();
}

void ThrowNull(const std::type_info& pointerType) {
  throw NullError("Used a null " + TypeName(pointerType));
}

}  // namespace torvane
