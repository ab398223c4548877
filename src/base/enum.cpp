/*
 * Builds the two-way lookup between names and values, either from a member list or by parsing the
 * text of an enumeration's body. Both constructors go through Add, which keeps the three
 * containers in step.
 */
#include "base/enum.h"

#include <algorithm>

namespace torvane {

EnumTable::EnumTable(std::initializer_list<Member> members) {
  for (const Member& member : members) Add(member);
}

EnumTable::EnumTable(std::string_view declaration) {
  // Counts as the compiler does: "SUN, RAIN = 5, SNOW" gives 0, 5 and 6.
  int64_t next = 0;
  for (size_t begin = 0;
       (begin = declaration.find_first_not_of(", ", begin)) != declaration.npos;) {
    const std::string_view entry = declaration.substr(begin, declaration.find(',', begin) - begin);
    if (const size_t equals = entry.find('='); equals != entry.npos) {
      next = std::stoll(std::string(entry.substr(equals + 1)), nullptr, 0);
    }
    Add({entry.substr(0, entry.find_first_of(" =")), next++});
    begin += entry.size();
  }
}

void EnumTable::Add(Member member) {
  members_.push_back(member);
  // emplace() leaves an existing key alone, so the first name of a value stays.
  names_.emplace(member.value, member.name);
  values_.emplace(member.name, member.value);
}

std::string EnumTable::NameOf(int64_t value) const {
  const auto found = names_.find(value);
  return found != names_.end() ? std::string(found->second) : std::to_string(value);
}

std::optional<int64_t> EnumTable::ValueOf(std::string_view name) const {
  const auto found = values_.find(name);
  return found != values_.end() ? std::optional(found->second) : std::nullopt;
}

}  // namespace torvane
