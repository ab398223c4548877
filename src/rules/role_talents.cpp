// Whether a talent's prerequisites are met.
#include <algorithm>

#include "base/text.h"
#include "config/tables/lord.h"
#include "rules/role_common.h"

namespace torvane::RoleCommon {

// The result holds trimmed-down ids only, so IsTalentUnlocked never looks up a level for an empty
// one.
std::vector<std::string> TalentPrerequisites(const config::Talent& talent) {
  std::vector<std::string> ids = CommaList(talent.DependTalent);
  std::erase_if(ids, [](const std::string& id) { return id.empty(); });
  return ids;
}

bool IsTalentUnlocked(const config::Talent& talent, int group) {
  // Without a required level the talent is open, whatever DependTalent lists.
  if (!talent.DependTalentLevel) return true;
  const int need = *talent.DependTalentLevel;
  // An empty list passes too, since all_of over nothing is true.
  return std::ranges::all_of(TalentPrerequisites(talent), [&](const std::string& id) {
    return GetTalentLevel(id, group) >= need;
  });
}

}  // namespace torvane::RoleCommon
