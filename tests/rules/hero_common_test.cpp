/*
 * Checks the hero rules: attributes and power, upgrade prices, idle state, id lists, skills, magic
 * and souls. The fixture writes small tables and puts one hero, ada, into the store; the tests
 * then change her or add rows and ask again. Much rests on the attributes: a skill's effect scales
 * with one of them, and soul values add to military. HeroTotalValidBuffs gathers skill and magic
 * effects for the buff calculator.
 */
#include "rules/hero_common.h"

#include "config/tables/buffs.h"
#include "config/tables/heroes.h"
#include "core/locale.h"
#include "data/buffs/common_buff.h"
#include "sandbox/sample/sample.h"
#include "tests/support/store/store_fixture.h"
#include "tests/support/test_main.h"

namespace torvane {
namespace {

using namespace HeroCommon;
using Ids = std::vector<int64_t>;

// Ada is green (rate 2) at level 2 and star 2 (factor 1.5), with one of that star's two sub-stars.
class Heroes : public test::StoreTest {
 protected:
  Heroes() {
    sample::Override("Constants", R"({"heroGreenRate": 2, "heroBlueRate": 3.3, "heroGoldRate": 5,
      "summonNeedFragmentNum": 10})");
    sample::Override("BuffIds",
                     R"({"heroWarAttributeId": "war", "technologyUnionHelpId": "help"})");
    sample::Override("UserBuff", R"({"atk": {"type": "percentBuff"}})");
    sample::Override("Hero", R"({"ada": {"quality": "blue", "skillId": "strike",
      "unlockSkillIds": "counsel,late", "universalHeroFragment": "medal"}})");
    sample::Override("HeroUpgrade", R"({"ada": [{"military": 1},
      {"heroSoul": 50, "develop": 10, "assist": 20, "military": 30, "leadershipAddon": 40,
       "power": 103}]})");
    sample::Override("HeroUpStar", R"({"ada": [{"addOnRate": 1}, {"addOnRate": 1.5,
      "developAddon": 1, "assistAddon": 2, "militaryAddon": 3, "leadershipAddon": 4, "power": 7}]})");
    sample::Override("HeroUpSubStar", R"({"ada": [{"star": 1, "militaryAddon": 5},
      {"star": 2, "militaryAddon": 100}, {"star": 2, "militaryAddon": 1000, "fragmentNum": 8}]})");
    sample::Override("Skill", R"({
      "strike": {"type": "military", "effectValue": 2, "buffs": "atk,def"},
      "counsel": {"type": "military", "effectValue": 2, "buffs": "help", "castlePosition": "post"},
      "late": {"type": "leadership", "effectValue": 2, "buffs": "atk"}})");
    sample::Override("Magic", R"({"fire": {"buffs": "speed,atk", "effectValue": 0.5},
      "calm": {"effectValue": 9, "castlePosition": "post"}})");
    sample::Override("Soul", R"({"ring": {"star": 1, "position": 3, "suitId": "sun"}})");
    sample::Override("SoulStar", R"([{"trueMainGrowthRatio": 0.5}])");
    sample::Override("SoulAttribute", R"({"war": {"baseMain": 10, "mainGrowth": 2, "orderNum": 2},
      "60050081": {"orderNum": 1}})");
    sample::Override("SoulSuitAddon", R"({"sun": [
      {"suitNum": 2, "warAttribute": "war", "effectValue": 7},
      {"suitNum": 4, "warAttribute": "war", "effectValue": 900}]})");
  }

  // Runs before the constructor body, so ada is stored before the tables are set. The pointer is
  // shared with the store: a change made through it is what the rules see.
  Ptr<proto::Hero> ada = Put(proto::Hero{
      .hid = "ada", .quality = Quality::QUALITY_GREEN, .star = 2, .subStar = 1, .level = 2});
};

// A skill tells its effect in its description, or else in the texts of its buffs, joined by a bare
// comma; a buff without a row adds nothing, and a value buff takes the whole part of the effect.
// Every screen that lists a hero's skills reads them so.
TEST_F(Heroes, ASkillReadsAsItsDescriptionOrElseItsBuffsJoinedByOneComma) {
  sample::Override("UserBuff", R"({
    "def": {"type": "percentBuff", "descriptionWithPlaceholder": "Defence +{0}%"},
    "helps": {"type": "valueBuff", "descriptionWithPlaceholder": "Helps +{0}"}})");
  sample::Override("Skill", R"({"drill": {"type": "military", "buffs": "def,gone,helps"},
    "told": {"type": "military", "description": "Troops gain {0}% attack", "buffs": "def"},
    "silent": {"type": "military"}})");
  EXPECT_EQ(SkillText("drill", 12.7f), "Defence +12.7%,Helps +12");
  EXPECT_EQ(SkillText("told", 1234.567f), "Troops gain 1,234.57% attack");
  // Neither description nor buffs gives nullopt, not an empty string, just as an unknown id does.
  EXPECT_EQ(SkillText("silent", 3), std::nullopt);
  EXPECT_EQ(SkillText("no such skill", 3), std::nullopt);
}

TEST_F(Heroes, AttributesAddTheLevelStarAndSubStarParts) {
  // The level row is multiplied by the quality's rate and, except for leadership, by the star's
  // factor; then the star's and sub-stars' parts are added. For ada: 10 * 2 * 1.5 + 1 = 31, 30 * 2
  // * 1.5 + 3 + 100 = 193, 40 * 2 + 4 = 84. White counts with a rate of 0 here. A value beyond the
  // tables drops its own part: star 9 leaves a factor of 1, and sub-star 3 adds nothing instead of
  // stopping at 2.
  const std::pair<HeroAttributes, HeroAttributes> cases[] = {
      {HeroTotalAttrParams("ada"), {31, 62, 193, 84}},
      {HeroTotalAttrParams("ada", Quality::QUALITY_GOLD), {76, 152, 328, 204}},
      {HeroTotalAttrParams("ada", Quality::QUALITY_WHITE, 2, 2, 2), {1, 2, 1103, 4}},
      {HeroTotalAttrParams("ada", Quality::QUALITY_GREEN, 3, 2, 0), {1, 2, 3, 4}},
      {HeroTotalAttrParams("ada", Quality::QUALITY_GREEN, 2, 2, 3), {31, 62, 93, 84}},
      {HeroTotalAttrParams("ada", Quality::QUALITY_GREEN, 2, 9, 0), {20, 40, 60, 80}},
      {HeroTopAttrParams("ada"), {50.5f, 101, 1251.5f, 136}},
      {HeroFullStarAttrAddon("ada", 2), {50.5f, 101, 251.5f, 136}},
      {HeroFullStarAttrAddon("ada", 1), {33, 66, 99, 132}},
      {EHeroCurStarAddon("ada"), {1, 2, 3, 4}},
      {HeroTotalAttrParams("nobody"), {}},
      {HeroTopAttrParams("nobody"), {}},
  };
  // The Top cases use blue, the quality of the Hero row, not ada's green: 30 * 3.3 * 1.5 + 3 + 100
  // + 1000 = 1251.5. HeroFullStarAttrAddon counts in blue too, but without the 1000 at star 2 and
  // the 5 at star 1.
  for (int i = 0; const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected) << i++;
  EXPECT_EQ(HeroMilitaryScore("ada"), 193 * 3 + 84);
  // Power takes the quality's rate but not the star's factor: 103 * 2 + 7 = 213. The top power,
  // 103 * 3.3 + 7, is cut, not rounded. The unknown quality red leaves just the star's 7.
  EXPECT_EQ(GetHeroPower(ada->id), 213);
  EXPECT_EQ(GetHeroTopPower("ada"), 346);  // 346.9
  EXPECT_EQ(GetHeroPower("ada", "red", 2, 2), 7);
}

TEST_F(Heroes, TheNextStepNeedsItsPrice) {
  EXPECT_FALSE(HeroUpgradeStarAvailable("ada"));
  // The next sub-star costs 8 fragments, so 7 fail and 10 pass.
  const auto fragments = Put(proto::HeroFragment{.hid = "ada", .number = 7});
  EXPECT_FALSE(HaveHeroCanUpgradeStar());
  fragments->number = 10;
  EXPECT_TRUE(HaveHeroCanUpgradeStar());
  ada->subStar = 2;
  EXPECT_TRUE(HeroStarIsFull("ada"));
  EXPECT_FALSE(HeroUpgradeStarAvailable("ada"));

  // Summoning takes 10 fragments. Ada has as many, but she is already owned.
  Put(proto::HeroFragment{.hid = "bo", .number = 10});
  EXPECT_TRUE(HeroFragemntIsReach("bo"));
  EXPECT_FALSE(HeroFragemntIsReach("ada"));

  // The price must be exceeded: 50 souls against the row's 50 are not enough.
  Data::UserResource()->heroSoul = 50;
  EXPECT_FALSE(HeroUpgradeAvailable("ada"));
  Data::UserResource()->heroSoul = 51;
  EXPECT_TRUE(HeroUpgradeAvailable("ada"));
}

TEST_F(Heroes, OnlyTheLeaderSharesTheLordsFate) {
  Data::UserRole()->leaderState = proto::UserRole::LeaderState::LEADER_STATE_KILLED;
  EXPECT_TRUE(HeroIsIdle(ada->id));
  Data::UserRole()->leader = "ada";
  EXPECT_FALSE(HeroIsIdle(ada->id));
  // A hero that the store lacks is looked up in the given list; one found in neither is not idle.
  EXPECT_TRUE(ExHeroIsIdle(9, {MakePtr(proto::Hero{.id = 9, .hid = "guest"})}));
  EXPECT_FALSE(ExHeroIsIdle(9, {}));
}

TEST_F(Heroes, IdListsKeepOrDropEmptyPlaces) {
  // A 0 is an empty place. HeroIdMerge and the text form keep it, so positions stay; the list form
  // of HeroIdBatchs drops 0 and -1, ExHeroIdBatchs just the 0.
  EXPECT_EQ(HeroIdMerge({5, 0, 7}), "5,0,7");
  EXPECT_EQ(HeroIdBatchs(Ids{5, 0, -1, 7}), (Ids{5, 7}));
  EXPECT_EQ(ExHeroIdBatchs({5, 0, -1}), (Ids{5, -1}));
  EXPECT_EQ(HeroIdBatchs("5,0,7"), (Ids{5, 0, 7}));
  // HeroIdCopy fills the places there are: a short text leaves the rest as it was, a long one
  // loses its surplus ids.
  Ids places{1, 2};
  HeroIdCopy("8", places);
  EXPECT_EQ(places, (Ids{8, 2}));
  HeroIdCopy("3,4,5", places);
  EXPECT_EQ(places, (Ids{3, 4}));
}

TEST_F(Heroes, SkillsUnlockByStarAndScaleWithTheirAttribute) {
  // At star 2 strike and counsel are open but late is not, so late's effect is 0 rather than 84 *
  // 2 / 100. The true flag leaves out counsel, which has a castlePosition.
  EXPECT_EQ(GetHeroSkills("ada").size(), 2);
  EXPECT_EQ(GetHeroSkills(ada->id, true).size(), 1);
  EXPECT_FLOAT_EQ(ExHeroSkillEffect("strike", 1050), 21);
  // The effect is attribute * effectValue / 100. Counsel's 21.98 is cut to 21 and its 193 * 2 /
  // 100 = 3.86 to 3, while the overload given quality, level and stars keeps the fraction.
  EXPECT_EQ(ExHeroSkillEffect("counsel", 1099), 21);
  EXPECT_EQ(HeroSkillEffect("ada", "counsel"), 3);
  EXPECT_FLOAT_EQ(HeroSkillEffect("ada", "counsel", Quality::QUALITY_GREEN, 2, 2, 1), 3.86f);
  EXPECT_EQ(HeroSkillEffect("ada", "late"), 0);
  EXPECT_EQ(TranslatedSpeciality("military"), "Military");
}

TEST_F(Heroes, SkillsAndMagicReachTheBuffCalculator) {
  Put(proto::Magic{.hid = "ada", .mid = "fire", .point = 4});
  Put(proto::Magic{.hid = "ada", .mid = "calm", .point = 4});
  const BuffAmounts buffs = HeroTotalValidBuffs(ada->id);
  EXPECT_EQ(buffs.Keys(), (std::vector<std::string>{"atk", "def", "help", "speed"}));
  // Strike gives 193 * 2 / 100 = 3.86 and fire 4 points * 0.5 = 2; the sum then raises 100 by 5.86
  // percent.
  EXPECT_FLOAT_EQ(buffs.Get("atk"), 3.86f + 2);
  EXPECT_FLOAT_EQ(CommonBuff::ValueWithBuffOutBattle("1", 100, {"atk"}), 105.86f);
  EXPECT_EQ(GetHeroMagics("ada", true).size(), 1);
  // Two decimals would turn 0.004 into 0, so a small number keeps its digits.
  EXPECT_EQ(FormatMagicNumber(0.004f), "0.004");
  EXPECT_EQ(FormatMagicNumber(1234.567f), "1,234.57");
}

TEST_F(Heroes, UniversalFragmentsMakeUpTheRest) {
  Put(proto::HeroFragment{.hid = "ada", .number = 4});
  Put(proto::Goods{.gid = "medal", .number = 6});
  EXPECT_EQ(CheckFragmentWhenInsight("ada", 4), InsightFragments::Own);
  EXPECT_EQ(CheckFragmentWhenInsight("ada", 10), InsightFragments::WithUniversal);
  EXPECT_EQ(CheckFragmentWhenInsight("ada", 11), InsightFragments::Lacking);
}

TEST_F(Heroes, SoulsAndTheirSuitCountTowardsMilitary) {
  Put(proto::Soul{.sid = "ring",
                  .mainAttr = "war",
                  .subAttrs = "hp,0,60050081",
                  .subValues = "1.5,9,2",
                  .level = 4});
  Put(proto::Soul{.sid = "ring", .mainAttr = "war"});
  // The empty place and the unknown soul 77 are skipped. Soul 1 gives 10 + 2 * 4 * 0.5 = 14, soul
  // 2 at level 0 gives 10, and two pieces of the suit give 7 without reaching the 900 for four.
  // Sub-attribute 0 is skipped together with its value 9.
  ada->soulIds = "1,,2,77";
  EXPECT_EQ(GetSoulBuffDic("ada"),
            (BuffAmounts{{"war", 14 + 10 + 7}, {"hp", 1.5}, {"60050081", 2}}));
  EXPECT_EQ(HeroTotalAttrParams("ada").military, 193 + 31);

  BuffAmounts listed, marching;
  // The first call leaves out hp, which has no SoulAttribute row; the second gives the
  // sub-attributes without the main one.
  GetSoulMainAttr(1, listed);
  GetMarchSoulAttr(1, marching);
  EXPECT_EQ(listed, (BuffAmounts{{"60050081", 2}, {"war", 14}}));
  EXPECT_EQ(marching, (BuffAmounts{{"hp", 1.5}, {"60050081", 2}}));
  EXPECT_EQ(GetSoulPostitionPop(1), PopupKey::Soul_describePosition3);
  EXPECT_EQ(GetSoulPostitionPop(77), PopupKey::Soul_describePosition1);
}

TEST_F(Heroes, MismatchedSubAttributesLeaveOnlyTheMainOne) {
  Put(proto::Soul{.sid = "ring", .mainAttr = "war", .subAttrs = "hp,ap", .subValues = "1"});
  // Declared before the call that reports the error. Two names against one value cannot be paired,
  // so both sub-attributes are dropped.
  const test::ExpectError error("heroSubAttrs.Length===>2");
  BuffAmounts buffs;
  GetSoulAttr(1, buffs);
  EXPECT_EQ(buffs, (BuffAmounts{{"war", 10}}));
}

TEST_F(Heroes, SuitValuesHaveTheirSignAndUnitInEveryLanguage) {
  // The sign comes from the number, with a plus for 0; the buff type decides just the percent
  // sign.
  EXPECT_EQ(StringSuitValue(-3, "percentBuff"), "-3%");
  EXPECT_EQ(StringSuitValue(0, "valueBuff"), "+0");
  EXPECT_EQ(StringSuitValue(1234.5f, "percentDeBuff"), "+1,234.5%");
  // Arabic reads the percent sign, the number and then the sign, as every signed value.
  Inst<LocaleManager>().SetLanguage("ar");
  EXPECT_EQ(StringSuitValue(1234.5f, "percentDeBuff"), "%1,234.5+");
  EXPECT_EQ(StringSuitValue(-3, "percentBuff"), "%3-");
  EXPECT_EQ(StringSuitValue(7, "valueBuff"), "7+");
}

}  // namespace
}  // namespace torvane
