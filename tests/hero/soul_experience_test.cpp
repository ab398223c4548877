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

TEST_F(SoulExperience, APopUpShowsSlotKInRowKAndLeavesTheRowsOfEmptySlotsAsMade) {
  using Row = hero::SoulPopRow;
  using Rows = std::vector<Row>;
  const auto rows = [](std::string main, std::string ids, std::string values) {
    return hero::SoulSlotLines(proto::Soul{.sid = "ring",
                                           .mainAttr = std::move(main),
                                           .subAttrs = std::move(ids),
                                           .subValues = std::move(values),
                                           .level = 4});
  };
  const Row main{{"atk", 5}};
  // Two filled slots, then two empty ones: the main attribute and the two in slot order.
  EXPECT_EQ(rows("atk", "hp,def,0,0", "2,3,0,0"), (Rows{main, Row{{"hp", 2}}, Row{{"def", 3}}}));
  // A row a filled slot among the first four; row k shows slot k, so an empty slot before a filled
  // one leaves its row as made and the last filled slot out. A fifth slot is not read.
  EXPECT_EQ(rows("atk", "atk,0,hp,def,crit", "1.5,0,2,3,4"),
            (Rows{main, Row{{"atk", 1.5f}}, std::nullopt, Row{{"hp", 2}}}));
  EXPECT_EQ(rows("atk", "0,hp", "0,2"), (Rows{main, std::nullopt}));
  // A blank main attribute leaves row 0 as made.
  EXPECT_EQ(rows("", "hp", "2"), (Rows{std::nullopt, Row{{"hp", 2}}}));
  EXPECT_EQ(rows("", "", ""), Rows{std::nullopt});
  // Sub-attributes whose values do not pair up show none of them, and say so.
  {
    const test::ExpectError error("heroSubAttrs.Length===>2");
    EXPECT_EQ(rows("", "hp,def", "2"), Rows{std::nullopt});
  }
  const test::ExpectError error("heroSubAttrs.Length===>1");
  EXPECT_EQ(rows("atk", "hp", "2,3"), Rows{main});
}

}  // namespace
}  // namespace torvane
