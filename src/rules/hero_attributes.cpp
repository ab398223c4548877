/*
 * Works out a hero's four attributes and its power. LevelPart scales the base values of a level by
 * quality and star, and WithStars adds the flat amounts of the star and its sub-stars.
 * HeroCurStarAddon puts a military buff on top, so the totals built on it include that buff while
 * GetHeroAttrParams does not. The public functions differ mainly in where quality, level and star
 * come from: the owned record, the arguments, or the highest the tables hold.
 */
#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "data/data.h"
#include "rules/hero_common.h"
#include "rules/qualities.h"

namespace torvane {

// An unknown name gives 0, the same as an attribute that is empty.
float HeroAttributes::GetFloat(std::string_view name) const {
  if (name == "develop") return develop;
  if (name == "assist") return assist;
  if (name == "military") return military;
  return name == "leadership" ? leadership : 0;
}

namespace HeroCommon {
namespace {

// Stands for a star or sub-star left open. HeroCurStarAddon fills it from the owned hero,
// EHeroCurStarAddon takes the highest star instead.
constexpr int kCurrent = -1;
constexpr float kMilitaryWeight = 3;

// The rows of a level or a star, which count from 1. Both lists clamp their index.
const config::HeroUpgrade& LevelRow(std::string_view hid, int64_t level) {
  return *Config::HeroUpgradeHashList()[hid][level - 1];
}

const config::HeroUpStar& StarRow(std::string_view hid, int64_t star) {
  return *Config::HeroUpStarHashList()[hid][star - 1];
}

bool HasStar(std::string_view hid, int star) { return star >= 1 && star <= HeroStarSize(hid); }

float BaseRate(std::string_view hid) {
  return HeroQualityRate(HeroQualityToData(Config::HeroHash()[hid]->Quality));
}

HeroAttributes Sum(const HeroAttributes& a, const HeroAttributes& b) {
  return {a.develop + b.develop, a.assist + b.assist, a.military + b.military,
          a.leadership + b.leadership};
}

// Of a star's or a sub-star's row.
template <class Row>
HeroAttributes Addons(const Row& row) {
  return {static_cast<float>(row.DevelopAddon), static_cast<float>(row.AssistAddon),
          static_cast<float>(row.MilitaryAddon), static_cast<float>(row.LeadershipAddon)};
}

// The range is checked first because LevelRow would clamp a wrong level to an existing row.
// Leadership is scaled by quality but not by star: with a rate of 2 and a star rate of 1.5, a
// Develop of 10 gives 30 and a LeadershipAddon of 10 gives 20.
HeroAttributes LevelPart(std::string_view hid, int level, float rate, float starRate) {
  if (level < 1 || level > HeroUpgradeMaxLevel(hid)) return {};
  const auto& row = LevelRow(hid, level);
  return {starRate * (rate * row.Develop), starRate * (rate * row.Assist),
          starRate * (rate * row.Military), rate * static_cast<float>(row.LeadershipAddon)};
}

// A star without a row leaves the level's values unscaled; StarRow alone would clamp to another
// star's rate.
float StarRate(std::string_view hid, int star) {
  return HasStar(hid, star) ? StarRow(hid, star).AddOnRate : 1;
}

// More sub-stars than the star has add nothing at all.
HeroAttributes WithStars(HeroAttributes total, std::string_view hid, int star, int subStar) {
  // Only this star's own row is added, not those of the stars below it. Sub-stars do add up: 3 of
  // them bring in steps 0, 1 and 2.
  if (HasStar(hid, star)) total = Sum(total, Addons(StarRow(hid, star)));
  const auto steps = HeroUpSubStarByStar(hid, star);
  if (subStar > std::ssize(steps)) return total;
  for (int step = 0; step < subStar; ++step) total = Sum(total, Addons(*steps[step]));
  return total;
}

// Sub-stars are not passed on, so reaching one does not change the power.
int Power(std::string_view hid, float rate, int level, int star) {
  return config::HeroPower(Config::Inst(), hid, rate, level, star);
}

}  // namespace

// White means that no quality was chosen and is replaced by the owned hero's, so this overload
// cannot show a better hero as white.
HeroAttributes HeroTotalAttrParams(std::string_view hid, Quality quality) {
  const auto hero = Data::HeroByHid(hid);
  if (!hero) return {};
  if (quality == Quality::QUALITY_WHITE) quality = hero->quality;
  const float rate = HeroQualityRate(static_cast<int>(quality));
  return Sum(LevelPart(hid, hero->level, rate, StarRow(hid, hero->star).AddOnRate),
             HeroCurStarAddon(hid));
}

// Level, star and quality come from the arguments, so this also serves a hero not owned or a level
// not yet reached.
HeroAttributes HeroTotalAttrParams(std::string_view hid, Quality quality, int level, int star,
                                   int subStar) {
  const float rate = HeroQualityRate(static_cast<int>(quality));
  return Sum(LevelPart(hid, level, rate, StarRate(hid, star)),
             HeroCurStarAddon(hid, star, subStar));
}

// Uses the quality the hero has in the config, even if the player's own has been raised.
HeroAttributes HeroTopAttrParams(std::string_view hid) {
  const int star = HeroStarSize(hid);
  return Sum(LevelPart(hid, HeroUpgradeMaxLevel(hid), BaseRate(hid), StarRow(hid, star).AddOnRate),
             HeroCurStarAddon(hid, star, HeroSubStarSize(hid, star)));
}

HeroAttributes GetHeroAttrParams(std::string_view hid, int level, int star, int subStar) {
  return WithStars(LevelPart(hid, level, BaseRate(hid), StarRate(hid, star)), hid, star, subStar);
}

HeroAttributes HeroFullStarAttrAddon(std::string_view hid, int star) {
  const auto hero = Data::HeroByHid(hid);
  if (!hero) return {};
  const int steps = static_cast<int>(HeroUpSubStarByStar(hid, star).size());
  return GetHeroAttrParams(hid, hero->level, star, steps - 1);
}

HeroAttributes HeroCurStarAddon(std::string_view hid, int star, int subStar) {
  // The owned record is needed only to fill an open value; with both given, a hero the player
  // lacks gets an answer too.
  if (star == kCurrent || subStar == kCurrent) {
    const auto hero = Data::HeroByHid(hid);
    if (!hero) return {};
    if (star == kCurrent) star = hero->star;
    if (subStar == kCurrent) subStar = hero->subStar;
  }
  HeroAttributes addon = WithStars({}, hid, star, subStar);
  addon.military += GetSoulBuffDic(hid).Get(Config::BuffIds().HeroWarAttributeId);
  return addon;
}

// Leaves out the military buff and does not ask for the player's hero. An open sub-star of -1 adds
// no steps.
HeroAttributes EHeroCurStarAddon(std::string_view hid, int star, int subStar) {
  return WithStars({}, hid, star == kCurrent ? HeroStarSize(hid) : star, subStar);
}

float HeroQualityRate(int quality) { return config::HeroQualityRate(Config::Constants(), quality); }

int HeroQualityToData(std::string_view quality) {
  // Heroes have no red quality.
  const int grade = UICommon::GetQualityGrade(quality);
  // A grade above gold becomes 1; it is not capped at gold.
  return grade <= static_cast<int>(Quality::QUALITY_GOLD) ? grade : 1;
}

std::string HeroQualityToConfig(int quality) { return UICommon::QualityString(quality); }

int GetHeroPower(int64_t heroId) {
  const auto hero = Data::HeroById(heroId);
  if (!hero) return 0;
  const float rate = HeroQualityRate(static_cast<int>(hero->quality));
  return Power(hero->hid, rate, hero->level, hero->star);
}

int GetHeroPower(std::string_view hid, std::string_view quality, int level, int star) {
  return Power(hid, HeroQualityRate(HeroQualityToData(quality)), level, star);
}

int GetHeroTopPower(std::string_view hid) {
  return Power(hid, BaseRate(hid), HeroUpgradeMaxLevel(hid), HeroStarSize(hid));
}

// Military counts three times: 100 military and 50 leadership score 350. A hero not owned has all
// zeroes and scores 0.
float HeroMilitaryScore(std::string_view hid) {
  const HeroAttributes total = HeroTotalAttrParams(hid);
  return total.military * kMilitaryWeight + total.leadership;
}

}  // namespace HeroCommon
}  // namespace torvane
