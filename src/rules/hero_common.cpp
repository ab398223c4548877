/*
 * Answers questions about heroes' progress, ownership and availability by comparing the player's
 * stored records with the config tables. Nearly all of it starts from a lookup by hid or record
 * id, and a lookup that finds nothing turns into false, 0 or a table default. The star rules build
 * on each other: the sub-star rows of one star give the size, the size decides whether a star is
 * full, and fullness is checked before fragments are compared. The last functions turn id lists
 * into vectors and back.
 */
#include "rules/hero_common.h"

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "data/data.h"
#include "rules/lists.h"
#include "rules/things.h"

namespace torvane::HeroCommon {
namespace {

// A null hero is not idle, so callers pass a lookup's result straight in. The leader needs a
// second condition, because the role keeps a leaderState apart from the hero's own state.
bool IsIdle(const Ptr<proto::Hero>& hero) {
  if (!hero || hero->state != proto::Hero::HeroState::STATE_FREE) return false;
  return !HeroIsLeader(hero->hid) ||
         Data::UserRole()->leaderState == proto::UserRole::LeaderState::LEADER_STATE_NORMAL;
}

}  // namespace

// The number of rows is the top level, so the table has to hold one row for each level.
int HeroUpgradeMaxLevel(std::string_view hid) { return Config::HeroUpgradeHashList()[hid].size(); }

int HeroUpgradeMaxStar(std::string_view hid) { return Config::HeroUpStarHashList()[hid].size(); }

// Keeps the table's order, which HeroUpgradeStarAvailable relies on when it uses the sub-star as
// an index.
config::Rows<config::HeroUpSubStar> HeroUpSubStarByStar(std::string_view hid, int star) {
  return Where(Config::HeroUpSubStarHashList()[hid],
               [star](const auto& step) { return step->Star == star; });
}

int HeroSubStarSize(std::string_view hid, int star) {
  if (star < 1 && HeroIsExist(hid)) star = HeroStar(hid);
  return static_cast<int>(HeroUpSubStarByStar(hid, star).size());
}

bool HeroStarIsFull(std::string_view hid) {
  const auto hero = Data::HeroByHid(hid);
  return hero && hero->star == HeroStarSize(hid) && hero->subStar == HeroSubStarSize(hid);
}

bool HeroUpgradeStarAvailable(std::string_view hid) {
  const auto hero = Data::HeroByHid(hid);
  const auto fragments = Data::HeroFragmentByHid(hid);
  if (!hero || !fragments || HeroStarIsFull(hid)) return false;
  const auto steps = HeroUpSubStarByStar(hid, hero->star);
  // The current sub-star is the index of the next step. With five rows, sub-star 4 is priced by
  // the last row, while 5 has no row left and passes without a fragment check.
  if (hero->subStar < 0 || hero->subStar >= std::ssize(steps)) return true;
  return fragments->number >= steps[hero->subStar]->FragmentNum;
}

bool HaveHeroCanUpgradeStar() {
  return std::ranges::any_of(Data::Heros(),
                             [](const auto& hero) { return HeroUpgradeStarAvailable(hero->hid); });
}

bool HeroUpgradeAvailable(std::string_view hid) {
  const auto hero = Data::HeroByHid(hid);
  if (!hero) return false;
  const int cost = Config::HeroUpgradeHashList()[hid][int64_t{hero->level} - 1]->HeroSoul;
  return Data::UserResource()->heroSoul > cost;
}

int HeroFragmentNumber(std::string_view hid) { return UICommon::GetHeroFragmentOwnCount(hid); }

bool HeroFragemntIsReach(std::string_view hid) {
  const auto fragments = Data::HeroFragmentByHid(hid);
  return fragments && !HeroIsExist(hid) &&
         fragments->number >= Config::Constants().SummonNeedFragmentNum;
}

bool HeroIsExist(std::string_view hid) { return Data::HeroByHid(hid) != nullptr; }

int HeroLevel(std::string_view hid) {
  const auto hero = Data::HeroByHid(hid);
  return hero ? hero->level : 0;
}

int HeroStar(std::string_view hid) {
  const auto hero = Data::HeroByHid(hid);
  return hero ? hero->star : 0;
}

std::string HeroQuality(std::string_view hid) {
  const auto hero = Data::HeroByHid(hid);
  if (!hero) return Config::HeroHash()[hid]->Quality;
  return HeroQualityToConfig(static_cast<int>(hero->quality));
}

bool HeroIsLeader(std::string_view hid) { return Data::UserRole()->leader == hid; }

bool HeroIsIdle(int64_t heroId) { return IsIdle(Data::HeroById(heroId)); }

bool ExHeroIsIdle(int64_t heroId, const Records<proto::Hero>& heroes) {
  // The player's own record wins, even when it is busy and the list holds an idle hero with the
  // same id.
  if (const auto owned = Data::HeroById(heroId)) return IsIdle(owned);
  return IsIdle(FirstWhere(heroes, [heroId](const auto& hero) { return hero->id == heroId; }));
}

std::vector<int64_t> HeroIdBatchs(std::string_view heroIds) { return LongList(heroIds); }

// Negative ids go too: {5, 0, -3} becomes {5} here, but {5, -3} in ExHeroIdBatchs.
std::vector<int64_t> HeroIdBatchs(const std::vector<int64_t>& heroIds) {
  return Where(heroIds, [](int64_t id) { return id > 0; });
}

std::vector<int64_t> ExHeroIdBatchs(const std::vector<int64_t>& heroIds) {
  return Where(heroIds, [](int64_t id) { return id != 0; });
}

// Places beyond the last id keep what they held: "7,8" copied into three places leaves the third
// untouched.
void HeroIdCopy(std::string_view heroIds, std::span<int64_t> places) {
  const auto ids = LongList(heroIds);
  std::copy_n(ids.begin(), std::min(ids.size(), places.size()), places.begin());
}

std::string HeroIdMerge(const std::vector<int64_t>& heroIds) { return Join(heroIds, ","); }

}  // namespace torvane::HeroCommon
