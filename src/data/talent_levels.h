// A lord's talent record holds its level in each of his six talent presets, a field each.
//
//   left -= TalentLevelIn(*talent, group);
//
// Threads: any; it reads only the record it is given.
#pragma once

#include <concepts>
#include <type_traits>

#include "proto/growth_records.h"

namespace torvane {

// The level that `talent` holds in preset `group`, 1 to 6, writable through a record that is;
// any other group is the first.
template <class Talent>
  requires std::same_as<std::remove_const_t<Talent>, proto::Talent>
auto& TalentLevelIn(Talent& talent, int group) {
  switch (group) {
    case 2:
      return talent.level2;
    case 3:
      return talent.level3;
    case 4:
      return talent.level4;
    case 5:
      return talent.level5;
    case 6:
      return talent.level6;
    default:
      return talent.level1;
  }
}

}  // namespace torvane
