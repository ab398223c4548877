// The rules of heroes: attributes, power, progression, skills, souls and magic.
//
//   const float military = HeroCommon::HeroTotalAttrParams(hid).military;
//
// `hid` names a kind of hero and `heroId` is an owned hero's record id. A hero that is unknown or
// not owned gives zeros, empty lists and false. The server computes the same numbers, so every step
// is single precision and in its order.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/indexes.h"
#include "core/text_keys.h"
#include "data/buffs/buff_sources.h"
#include "data/record_list.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"

namespace torvane {

namespace config {
struct HeroUpSubStar;
struct Magic;
struct Skill;
struct SoulSuitAddon;
}  // namespace config

struct HeroAttributes {
  float develop = 0;
  float assist = 0;
  float military = 0;
  float leadership = 0;

  // By a field's name; 0 for any other word.
  float GetFloat(std::string_view name) const;
  bool operator==(const HeroAttributes&) const = default;
};

// One buff that a skill or a magic grants.
struct HeroBuff {
  std::string buff;
  float effectValue = 0;
  std::string mark;  // "skill" or "magic".

  bool operator==(const HeroBuff&) const = default;
};

namespace HeroCommon {

using Quality = proto::Hero::HeroQuality;

// Attributes and power (hero_attributes.cpp). A total is the sum of a level part, which grows with
// the quality and the star, and of what the star, its sub-stars and the souls add.

// The owned hero now. White stands for the hero's own quality.
HeroAttributes HeroTotalAttrParams(std::string_view hid, Quality quality = Quality::QUALITY_WHITE);
// At any progress, with the souls of the owned hero if there is one.
HeroAttributes HeroTotalAttrParams(std::string_view hid, Quality quality, int level, int star,
                                   int subStar);
HeroAttributes HeroTopAttrParams(std::string_view hid);
// With the base quality and without souls: at any progress, and for the owned hero one step before
// it completes `star`.
HeroAttributes GetHeroAttrParams(std::string_view hid, int level, int star, int subStar);
HeroAttributes HeroFullStarAttrAddon(std::string_view hid, int star);
// Star, sub-stars and souls alone; -1 stands for the owned hero's value.
HeroAttributes HeroCurStarAddon(std::string_view hid, int star = -1, int subStar = -1);
// Star and sub-stars alone; -1 stands for the top star and for no sub-star.
HeroAttributes EHeroCurStarAddon(std::string_view hid, int star = -1, int subStar = -1);

float HeroQualityRate(int quality);
int HeroQualityToData(std::string_view quality);  // 1 for an unknown word.
std::string HeroQualityToConfig(int quality);     // "" for an unknown number.

int GetHeroPower(int64_t heroId);
int GetHeroPower(std::string_view hid, std::string_view quality, int level, int star);
int GetHeroTopPower(std::string_view hid);
float HeroMilitaryScore(std::string_view hid);

// Progression, ownership and state (hero_common.cpp).

int HeroUpgradeMaxLevel(std::string_view hid);
int HeroUpgradeMaxStar(std::string_view hid);
inline int HeroStarSize(std::string_view hid) { return HeroUpgradeMaxStar(hid); }
config::Rows<config::HeroUpSubStar> HeroUpSubStarByStar(std::string_view hid, int star);
// A star below 1 stands for the owned hero's.
int HeroSubStarSize(std::string_view hid, int star = -1);
bool HeroStarIsFull(std::string_view hid);
bool HeroUpgradeStarAvailable(std::string_view hid);
bool HaveHeroCanUpgradeStar();
// The guide's test. The level-up itself charges the next level's row.
bool HeroUpgradeAvailable(std::string_view hid);

int HeroFragmentNumber(std::string_view hid);
// Whether a hero that is not owned can be summoned from its fragments.
bool HeroFragemntIsReach(std::string_view hid);

bool HeroIsExist(std::string_view hid);
int HeroLevel(std::string_view hid);
int HeroStar(std::string_view hid);
// The base quality for a hero that is not owned.
std::string HeroQuality(std::string_view hid);
bool HeroIsLeader(std::string_view hid);
bool HeroIsIdle(int64_t heroId);
// Also looks in `heroes` for a hero that the store does not hold.
bool ExHeroIsIdle(int64_t heroId, const Records<proto::Hero>& heroes);

// Lists of record ids, in which 0 is an empty place. A piece that is no number reads as 0.

std::vector<int64_t> HeroIdBatchs(std::string_view heroIds);               // Zeros included.
std::vector<int64_t> HeroIdBatchs(const std::vector<int64_t>& heroIds);    // Those above 0.
std::vector<int64_t> ExHeroIdBatchs(const std::vector<int64_t>& heroIds);  // All but the zeros.
// Fills the places from the first on, as far as both go.
void HeroIdCopy(std::string_view heroIds, std::span<int64_t> places);
std::string HeroIdMerge(const std::vector<int64_t>& heroIds);

// Skills and magic (hero_skills.cpp). `forMarch` leaves out what acts at an officer's post.

// The unlocked ones: one for each star.
config::Rows<config::Skill> GetHeroSkills(std::string_view hid, bool forMarch = false);
config::Rows<config::Skill> GetHeroSkills(int64_t heroId, bool forMarch = false);
float HeroSkillEffect(std::string_view hid, std::string_view skillId, bool topMode = false);
// Unlike the others, keeps the fraction of an effect that counts in whole units.
float HeroSkillEffect(std::string_view hid, std::string_view skillId, Quality quality, int level,
                      int star, int subStar);
float EHeroSkillEffect(std::string_view hid, std::string_view skillId);  // At the top.
float ExHeroSkillEffect(std::string_view skillId, float attribute);
std::vector<HeroBuff> HeroSkillBuffs(std::string_view hid, std::string_view skillId);
BuffAmounts HeroTotalSkillBuffs(std::string_view hid);
std::string TranslatedSpeciality(std::string_view speciality);
// What a skill does at `effect`: its description with the effect in it, or else the texts of its
// buffs joined by a bare comma, a buff without a row adding nothing and a buff of whole amounts
// taking the effect rounded down. Nothing for a skill with neither.
std::optional<std::string> SkillText(std::string_view skillId, float effect);

config::Rows<config::Magic> GetHeroMagics(std::string_view hid, bool forMarch = false);
float HeroMagicEffect(std::string_view hid, std::string_view mid);
std::vector<HeroBuff> HeroMagicBuffs(std::string_view hid, std::string_view mid);
BuffAmounts HeroTotalMagicBuffs(std::string_view hid);
// Skills and magic together.
BuffAmounts HeroTotalValidBuffs(int64_t heroId);
std::string FormatMagicNumber(float value);

enum class InsightFragments { Own = 0, WithUniversal = 1, Lacking = 2 };
InsightFragments CheckFragmentWhenInsight(std::string_view hid, int need);

// Souls (hero_souls.cpp). These add to `buffs`, whose order is the order on screen.

void GetSoulAttr(int64_t soulId, BuffAmounts& buffs);
// The main attribute and the two sub-attributes of the hero's screen; sorts `buffs`.
void GetSoulMainAttr(int64_t soulId, BuffAmounts& buffs);
// Without the attribute that is already counted in the hero's military.
void GetMarchSoulAttr(int64_t soulId, BuffAmounts& buffs);
void AddSuitBuff(BuffAmounts& buffs, std::string_view suitId, int wornCount);
void AddSuitAttr(BuffAmounts& buffs, const config::SoulSuitAddon& addon);
void SortDic(BuffAmounts& buffs);
// Every soul that the hero wears, and their suits.
BuffAmounts GetSoulBuffDic(std::string_view hid);

// Whether a soul's sub-attributes and their values pair up; when they do not, none of them
// counts or shows, and the error is logged.
bool SoulSubAttributesPair(const proto::Soul& soul);
// "+12.5%"; `type` is the buff's.
std::string StringSuitValue(float value, std::string_view type);
std::string GetSoulDescribe(std::string_view sid);
PopupKey GetSoulPostitionPop(int64_t soulId);

}  // namespace HeroCommon
}  // namespace torvane
