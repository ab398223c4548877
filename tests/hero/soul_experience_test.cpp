#include "hero/soul/intensify_soul_view.h"

#include "proto/item_records.h"
#include "tests/support/store/store_fixture.h"
#include "tests/support/test_main.h"

namespace torvane {
namespace {

class SoulExperience : public test::StoreTest {
 protected:
  SoulExperience() {
    sample::Override("Soul", R"({"ring": {"star": 4, "position": 1, "exp": 10},
      "band": {"star": 2, "position": 2, "exp": 7}})");
    sample::Override("SoulStarFeedBackExp", R"({"4": [{"exp": 1}, {"exp": 2}, {"exp": 30}],
      "2": [{"exp": 5}]})");
    sample::Override("SoulAttribute", R"({"atk": {"baseMain": 2, "mainGrowth": 0.5}})");
    sample::Override("SoulStar", R"([{"trueMainGrowthRatio": 1}, {"trueMainGrowthRatio": 1},
      {"trueMainGrowthRatio": 1}, {"trueMainGrowthRatio": 1.5}])");
  }
};

TEST_F(SoulExperience, AFoodGivesItsOwnExperienceAndMoreForItsLevel) {
  EXPECT_EQ(hero::FoodValue(proto::Soul{.sid = "ring", .level = 0}), 10);
  EXPECT_EQ(hero::FoodValue(proto::Soul{.sid = "ring", .level = 3}), 40);
  EXPECT_EQ(hero::FoodValue(proto::Soul{.sid = "band", .level = 1}), 12);
}

TEST_F(SoulExperience, TheExperienceInALevelLeavesOutWhatTheLevelsBeforeTook) {
  // Level 1 takes 20 and level 2 another 30.
  EXPECT_EQ(hero::ExpInLevel(proto::Soul{.sid = "ring", .exp = 55, .level = 2}), 5);
  EXPECT_EQ(hero::ExpInLevel(proto::Soul{.sid = "ring", .exp = 0, .level = 0}), 0);
  EXPECT_EQ(hero::ExpInLevel(proto::Soul{.sid = "ring", .exp = -4, .level = 0}), 0);
}

TEST_F(SoulExperience, TheMainValueGrowsWithLevelAndStar) {
  const proto::Soul soul{.sid = "ring", .mainAttr = "atk"};
  EXPECT_FLOAT_EQ(hero::MainValueAt(soul, 0), 2);
  EXPECT_FLOAT_EQ(hero::MainValueAt(soul, 4), 2 + 0.5f * 4 * 1.5f);
}

TEST_F(SoulExperience, APopUpListsTheMainAttributeThenTheFirstFourSlotsApart) {
  using Lines = std::vector<std::pair<std::string, float>>;
  // A sub slot of the main attribute's own kind keeps its line; a fifth slot is not shown.
  EXPECT_EQ(hero::SoulSlotLines(proto::Soul{.sid = "ring",
                                            .mainAttr = "atk",
                                            .subAttrs = "atk,0,hp,def,crit",
                                            .subValues = "1.5,0,2,3,4",
                                            .level = 4}),
            (Lines{{"atk", 5}, {"atk", 1.5f}, {"hp", 2}, {"def", 3}}));
  // Sub-attributes whose values do not pair up show none of them, and say so.
  {
    const test::ExpectError error("heroSubAttrs.Length===>2");
    EXPECT_EQ(
        hero::SoulSlotLines(proto::Soul{.sid = "ring", .subAttrs = "hp,def", .subValues = "2"}),
        Lines{});
  }
  const test::ExpectError error("heroSubAttrs.Length===>1");
  EXPECT_EQ(
      hero::SoulSlotLines(proto::Soul{
          .sid = "ring", .mainAttr = "atk", .subAttrs = "hp", .subValues = "2,3", .level = 4}),
      (Lines{{"atk", 5}}));
}

}  // namespace
}  // namespace torvane
