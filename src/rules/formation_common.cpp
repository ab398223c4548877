#include "rules/formation_common.h"

#include <array>

#include "base/log.h"
#include "base/text.h"
#include "config/tables/soldiers.h"
#include "data/data.h"
#include "rules/academy_common.h"

namespace torvane::FormationCommon {
namespace {

// In the order of their codes. Siege has no row of its own.
constexpr std::array kKinds{config::Lineup::TEAMORDERS_INFANTRY, config::Lineup::TEAMORDERS_CAVALRY,
                            config::Lineup::TEAMORDERS_MASTER};

std::vector<int> KindCodes(const config::Lineup& lineup) {
  std::vector<int> codes;
  const auto words = Split(lineup.TeamOrders, ',');
  for (size_t row = 0; row < std::min(words.size(), kKinds.size()); ++row) {
    const auto kind = std::ranges::find(kKinds, words[row]);
    if (kind == kKinds.end()) {
      LogError("LineUp Config , unknow teamOrders");
    } else {
      codes.push_back(static_cast<int>(kind - kKinds.begin()));
    }
  }
  return codes;
}

}  // namespace

// Read from the table on each call rather than kept: the tables are replaced when the server sends
// them anew (at loading, and with the texts of another language), and kept rows would go on
// showing the line-ups of the table replaced.
config::Rows<config::Lineup> GetSortedConfig() {
  auto lineups = Config::LineupHash().Values();
  std::ranges::stable_sort(lineups, {},
                           [](const auto& lineup) { return ParseLong(lineup->Id).value_or(0); });
  return lineups;
}

std::map<int, std::vector<int>> GetIndexDic() {
  std::map<int, std::vector<int>> orders;
  int number = 0;
  for (const auto& lineup : GetSortedConfig()) orders[++number] = KindCodes(*lineup);
  return orders;
}

Ptr<const config::Lineup> GetLineUpConfig(int index) {
  const auto lineups = GetSortedConfig();
  if (lineups.empty()) return nullptr;
  return lineups[index >= 0 && index < std::ssize(lineups) ? index : 0];
}

Ptr<const config::Lineup> GetLineUpConfig(std::string_view id) {
  return GetLineUpConfig(GetCheckIndex(id) - 1);
}

bool IsLock(int index) {
  const auto lineup = GetLineUpConfig(index);
  return lineup && !lineup->UnlockTech.empty() &&
         AcademyCommon::GetTechnologyLevel(lineup->UnlockTech) < 1;
}

int GetCheckIndex(std::string_view lineUpId) {
  int number = 0;
  for (const auto& lineup : GetSortedConfig()) {
    ++number;
    if (lineup->Id == lineUpId) return number;
  }
  return 1;
}

int GetCheckIndexFromServer() { return GetCheckIndex(Data::User()->lineup); }

}  // namespace torvane::FormationCommon
