// An argument that takes a member of any enumeration, or a plain number. Several messages declare
// their own enumeration for one meaning.
//
//   std::string UnionOfficerStr(EnumNumber officer);
#pragma once

#include <type_traits>

namespace torvane {

struct EnumNumber {
  template <class E>
    requires(std::is_enum_v<E> || std::is_same_v<E, int>)
  EnumNumber(E member) : value(static_cast<int>(member)) {}

  int value;
};

}  // namespace torvane
