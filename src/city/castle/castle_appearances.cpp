// The castle's and the marches' appearances: the catalogues, what is owned, and honour.
#include <algorithm>

#include "base/format.h"
#include "city/castle/castle_common.h"
#include "config/indexes.h"
#include "config/tables/city.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "data/data.h"

namespace torvane::CastleCommon {
namespace {

// Scans the whole table, owned or not, and keeps the rows of one use type.
std::vector<Ptr<const config::Appearance>> ListOf(std::string_view useType) {
  std::vector<Ptr<const config::Appearance>> rows;
  for (const auto& row : Config::AppearanceHash()) {
    if (row->UseType == useType) rows.push_back(row);
  }
  std::ranges::stable_sort(rows, [](const auto& a, const auto& b) {
    const int priorityA = AppearancePriority(a->Type);
    const int priorityB = AppearancePriority(b->Type);
    // A higher priority goes first and equal priorities fall back to the lower Id, so the result
    // does not depend on the order in which the table is walked.
    return priorityA != priorityB ? priorityA > priorityB : a->Id < b->Id;
  });
  return rows;
}

// The owned castle looks, each with its row.
template <class Visit>
void ForEachOwnedCastleLook(Visit visit) {
  for (const auto& owned : Data::CityAppearances()) {
    const auto row = FindConfigAppearance(owned->appearance);
    // Records without a row, and marching looks, are skipped here, so the counts and the honour
    // below need no check of their own.
    if (row && row->UseType == USETYPE_CASTLE) visit(*owned, *row);
  }
}

}  // namespace

Ptr<const config::Appearance> FindConfigAppearance(const std::string& appearanceId) {
  return Config::AppearanceHash().Find(appearanceId);
}

// Sorts a copy, which leaves the shared index as it is. For example {0, 30, 7} becomes {7, 30, 0}.
std::vector<int> AppearanceDurations(const std::string& appearanceId) {
  std::vector<int> durations = Config::Indexes().appearanceDeadlineListDict[appearanceId];
  // The permanent grant, 0, goes last.
  std::ranges::stable_sort(durations, [](int a, int b) { return a != 0 && (b == 0 || a < b); });
  return durations;
}

// The index is a place in the sorted durations, not a duration. With {7, 30, 0}, index 2 looks up
// the goods under the look's id followed by "_0", the permanent grant.
std::string GetAppearanceOfGid(const std::string& appearanceId, int index) {
  const auto durations = AppearanceDurations(appearanceId);
  if (index < 0 || index >= static_cast<int>(durations.size())) return "";
  const auto goods = Config::Indexes().appearanceGoodsDict[Format(
      "{0}_{1}", appearanceId, durations[static_cast<size_t>(index)])];
  return goods ? goods->Id : "";
}

int GetPermanentAppearanceCount() {
  int count = 0;
  ForEachOwnedCastleLook([&](const proto::CityAppearance& owned, const config::Appearance& row) {
    // Looks of type "other" do not count towards the permanent total, though they do count in the
    // timed total and in the honour.
    if (owned.permanent && row.Type != "other") ++count;
  });
  return count;
}

int GetDealineAppearanceCount() {
  int count = 0;
  ForEachOwnedCastleLook([&](const proto::CityAppearance& owned, const config::Appearance&) {
    // A look whose end time equals the current second still counts.
    if (!owned.permanent && owned.endTime >= GameUtils::NowUTC()) ++count;
  });
  return count;
}

// Permanent and timed looks add their row's Honor alike.
int GetCurrentHonor() {
  int honour = 0;
  ForEachOwnedCastleLook(
      [&](const proto::CityAppearance&, const config::Appearance& row) { honour += row.Honor; });
  return honour;
}

bool AppearanceIsUsing(const std::string& appearanceId) {
  return appearanceId == Data::City()->castleAppearance;
}

bool AppearanceIsOwned(const std::string& appearanceId) {
  return Data::CityAppearanceByAId(appearanceId) != nullptr;
}

std::vector<Ptr<const config::Appearance>> GetAppearanceList() { return ListOf(USETYPE_CASTLE); }

std::vector<Ptr<const config::Appearance>> GetEffectList() { return ListOf(USETYPE_MARCHING); }

}  // namespace torvane::CastleCommon
