/*
 * Checks the rules behind the jungle board on their own, with no screen open. The fixture packs a
 * layout and a list of opened cells into a rule record, and the tests hand that record, or a bare
 * string or list, to a single function and compare what it returns. The first tests cover the
 * board itself: reading cells, marking around guards, reachability and identity. The later ones
 * cover sums and texts derived from the tables: buffs, logs, slot rewards, line-ups, lent heroes
 * and garrisons. Many expected values are table data, so editing the jungle tables can fail a test
 * while the code is unchanged.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "base/text.h"
#include "config/tables/jungle.h"
#include "core/game_utils.h"
#include "jungle/board_panel.h"
#include "jungle/item_data.h"
#include "tests/support/store/store_fixture.h"
#include "tests/support/test_main.h"

namespace torvane {
namespace {

using namespace jungle;

// Run puts this id in openJid. The ids below it must stay in the jungle tables with their present
// kinds, because the tests expect the type and flags that are looked up by id.
constexpr const char* kMisty = "88000001";
constexpr const char* kRaiders = "88100003";  // guarded, and guards the cells around it
constexpr const char* kCache = "88100002";
constexpr const char* kShrine = "88100008";
constexpr const char* kPrison = "88100012";  // asks before it is fought

struct JungleRules : test::StoreTest {
  // Elements are "key,id" entries joined by semicolons, and open is a list of keys joined by
  // commas. A key is the row digit followed by the column digit, so "23" is row 2, column 3.
  proto::JungleRule Run(std::string elements, std::string open) {
    return proto::JungleRule{.openJid = kMisty,
                             .floor = 1,
                             .elements = std::move(elements),
                             .showXys = std::move(open),
                             .recordDay = GameUtils::TodayUTC()};
  }

  // Keeps the order of the cells, so the ElementsAre checks on the result also fix the order in
  // which the board is read.
  static std::vector<int> Marked(const std::vector<Ptr<JungleItemData>>& cells) {
    std::vector<int> keys;
    for (const auto& cell : cells) {
      if (cell->WrongPass) keys.push_back(cell->No());
    }
    return keys;
  }
};

TEST_F(JungleRules, AFloorIsReadIntoTwentyFiveCellsInKeyOrder) {
  const auto empty = ReadFloor(Run("", ""));
  ASSERT_EQ(empty.size(), 25u);
  EXPECT_EQ(empty.front()->Xy, "11");
  EXPECT_EQ(empty.back()->Xy, "55");
  EXPECT_TRUE(std::ranges::all_of(empty, [](const auto& cell) { return cell->Type == kTypeNone; }));

  // The entries are out of key order on purpose. A cell's index is (row - 1) * 5 + (column - 1),
  // so 11 lands at 0, 23 at 7 and 31 at 10.
  const auto cells =
      ReadFloor(Run(std::string("23,") + kRaiders + ";11," + kCache + ";31,99999999", ""));
  ASSERT_EQ(cells.size(), 25u);
  EXPECT_EQ(cells[0]->Eid, kCache);
  EXPECT_EQ(cells[0]->Type, "thing");
  EXPECT_EQ(cells[7]->Eid, kRaiders);
  EXPECT_TRUE(cells[7]->NeedFight);
  EXPECT_FALSE(cells[0]->NeedFight);
  // An element that the table lacks keeps its id, without a kind or an icon.
  EXPECT_EQ(cells[10]->Eid, "99999999");
  EXPECT_EQ(cells[10]->Type, "");
  EXPECT_EQ(cells[10]->IconUrl, "");
  // The floor is empty here, so the lookup has to work from the id alone and not from a cell that
  // holds it.
  EXPECT_TRUE(FindItemData(Run("", ""), kPrison)->NeedConfirm);
  EXPECT_FALSE(FindItemData(Run("", ""), kShrine)->NeedConfirm);
}

TEST_F(JungleRules, AnOpenGuardMarksTheCellsAroundItAndACoveredOneNothing) {
  // Both guards lie on the floor in each case, and only the opened one may mark. The one at 33 has
  // eight neighbours, the one in the corner at 11 has three, and opening 12, which holds no guard,
  // marks nothing.
  const std::string layout = std::string("33,") + kRaiders + ";11," + kRaiders;
  EXPECT_THAT(Marked(ReadFloor(Run(layout, "33"))),
              testing::ElementsAre(22, 23, 24, 32, 34, 42, 43, 44));
  EXPECT_THAT(Marked(ReadFloor(Run(layout, "11"))), testing::ElementsAre(12, 21, 22));
  EXPECT_THAT(Marked(ReadFloor(Run(layout, "12"))), testing::IsEmpty());
}

TEST_F(JungleRules, OnlyOrthogonalNeighboursOnTheBoardMakeACellReachable) {
  const std::vector<std::string> open = {"15"};
  std::vector<int> reachable;
  for (const int key : BoardKeys()) {
    if (HasOpenNeighbour(key, open)) reachable.push_back(key);
  }
  // 16 is no cell, and 21 does not touch 15.
  EXPECT_THAT(reachable, testing::ElementsAre(14, 25));
  // 22 touches 11 only at a corner. Diagonals count when a guard marks cells but not when a cell
  // is reached.
  EXPECT_FALSE(HasOpenNeighbour(22, {"11"}));
}

TEST_F(JungleRules, CellsAreTheSameByFloorKindAndElementWhateverTheirKeys) {
  auto a = MakePtr<JungleItemData>(
      JungleItemData{.Floor = 1, .Eid = kRaiders, .Type = "soldier", .Xy = "11"});
  // Copies are made so that the pointers differ and only the fields can make two items equal. b
  // differs from a in its key alone, c in its floor alone.
  auto b = MakePtr<JungleItemData>(*a);
  b->Xy = "45";
  auto c = MakePtr<JungleItemData>(*a);
  c->Floor = 2;
  EXPECT_TRUE(SameItem(a, b));
  EXPECT_FALSE(SameItem(a, c));
  EXPECT_FALSE(SameItem(a, nullptr));
  EXPECT_TRUE(SameItem(nullptr, nullptr));
  // A position that is not a number still yields a key, 1, instead of failing.
  EXPECT_EQ(JungleItemData{.Xy = "x"}.No(), 1);
}

TEST_F(JungleRules, BuffCardsAddUpByBuffAndCountByQuality) {
  // Claws: attack 5 (blue); Bark: defence 8 (purple); Ancients: attack and defence 10 (gold).
  const BuffSums sums = BuffSearch("88200001,3;88200003,1;88200002,2");
  // Attack is 3 * 5 + 1 * 10 = 25 and defence is 2 * 8 + 1 * 10 = 26. The quality counters add up
  // cards, not entries, so the single blue entry counts 3.
  EXPECT_THAT(sums.values, testing::ElementsAre(std::pair<std::string, int>{"60010029", 25},
                                                std::pair<std::string, int>{"60010030", 26}));
  EXPECT_EQ(sums.blue, 3);
  EXPECT_EQ(sums.purple, 2);
  EXPECT_EQ(sums.gold, 1);
  EXPECT_TRUE(BuffSearch("").values.empty());
}

TEST_F(JungleRules, AnOddRecordFromTheServerIsReadWithoutHarm) {
  // A key off the board is logged and kept beside the 25; an entry without an id names nothing.
  std::vector<Ptr<JungleItemData>> cells;
  {
    // The expected errors hold for their scope, so the read has to happen inside the block, and
    // cells is declared outside it to be checked afterwards.
    test::ExpectError where("off the board");
    test::ExpectError why("floor table's positions");
    cells = ReadFloor(Run(std::string("61,") + kCache + ";12", "11,99"));
  }
  ASSERT_EQ(cells.size(), 26u);
  EXPECT_EQ(cells.back()->Xy, "61");
  EXPECT_EQ(cells[1]->Type, kTypeNone);
  // Counts beyond range add up to the largest that a count holds.
  const BuffSums sums = BuffSearch("88200003,2147483647;88200003,5");
  // Multiplying 2147483647 cards by 10 and then adding five more would both overflow an int.
  // Values and counts stop at the limit instead of wrapping round to a negative number.
  EXPECT_THAT(sums.values,
              testing::ElementsAre(std::pair<std::string, int>{"60010029", 2147483647},
                                   std::pair<std::string, int>{"60010030", 2147483647}));
  EXPECT_EQ(sums.gold, 2147483647);
}

TEST_F(JungleRules, TheLogNamesWhatWasWonAndWhatBeatTheArmy) {
  const auto run = Run("", "");
  // The fifth argument tells whether the army won: true lists the spoils, false names the element
  // that beat it. The two battery calls further down differ only in the sixth.
  const auto found = RecordLogs(run, kCache, "thing", 0, true, true, {});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(RecordText(found[0]), "You found 10,000 Food x2;Wood x500.");
  const auto lost = RecordLogs(run, kRaiders, "soldier", 0, false, true, {});
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(RecordText(lost[0]), "The Jungle Raiders drove you back.");
  const auto blessed = RecordLogs(run, kShrine, "temple", 1, true, true, {});
  ASSERT_EQ(blessed.size(), 1u);
  EXPECT_EQ(blessed[0].value, "Your troops defend 8% better.");
  // An element of no things, buffs or heal adds a line only for the trick that felled it.
  EXPECT_TRUE(RecordLogs(run, "88100010", "battery", 0, true, false, {}).empty());
  EXPECT_EQ(RecordLogs(run, "88100010", "battery", 0, true, true, {}).size(), 1u);
  EXPECT_EQ(RecordLogs(run, "88100014", "hospital", 0, true, false, {})[0].value, "25%");
  EXPECT_TRUE(RecordLogs(run, "", "thing", 0, true, true, {}).empty());
}

TEST_F(JungleRules, EqualReelsMultiplyTheSlotGamesReward) {
  struct Case {
    std::vector<std::string> reels;
    std::vector<std::pair<std::string, int>> logs;
    int crit;
  };
  // A pair gives 2 reels * 2 = 4 and leaves the odd reel at 1; three alike give 3 * 4 = 12. With
  // no match crit is 0, yet each reel still counts 1, so crit must not be used blindly as a
  // factor.
  const Case cases[] = {
      {{"a", "a", "b"}, {{"a", 4}, {"b", 1}}, 2},
      {{"a", "b", "a"}, {{"a", 4}, {"b", 1}}, 2},
      {{"a", "a", "a"}, {{"a", 12}}, 4},
      {{"a", "b", "c"}, {{"a", 1}, {"b", 1}, {"c", 1}}, 0},
  };
  for (const Case& c : cases) {
    const SlotReward reward = CountSlotReward(c.reels);
    EXPECT_EQ(reward.logs, c.logs) << Join(c.reels, ",");
    EXPECT_EQ(reward.crit, c.crit) << Join(c.reels, ",");
  }
}

TEST_F(JungleRules, TheLineUpIsTheLastRowWhoseOrderBeginsWithTheSquadsKinds) {
  EXPECT_EQ(LineupFor({"infantry", "cavalry", "master"}), "83000001");
  EXPECT_EQ(LineupFor({"cavalry", "master", "infantry"}), "83000005");
  // "siege" heads no row's order.
  EXPECT_EQ(LineupFor({"siege", "cavalry", "master"}), std::nullopt);
  // Each kind must be followed by a comma: the first three of four, not a shorter order.
  EXPECT_EQ(LineupFor({"infantry", "cavalry"}), "83000001");
  // Positions count from zero. A kind that the row lacks and a line-up that does not exist both
  // give -1.
  EXPECT_EQ(IndexInLineUp("83000002", "master"), 2);
  EXPECT_EQ(IndexInLineUp("83000002", "dragon"), -1);
  EXPECT_EQ(IndexInLineUp("nothing", "master"), -1);
}

TEST_F(JungleRules, LentHeroesAndDragonsAreReadInTheRecordsOrder) {
  proto::JungleRule run;
  // The fields of a hero are id, star, level and attribute; those of a dragon are id and level.
  run.heroes = "40000012,2,10,150;40000021,1,5,90";
  run.dragons = "70000002,4";
  const auto heroes = LentHeroes(run);
  ASSERT_EQ(heroes.size(), 2u);
  EXPECT_EQ(heroes[1].hid, "40000021");
  EXPECT_EQ(heroes[0].star, 2);
  EXPECT_EQ(heroes[0].level, 10);
  EXPECT_FLOAT_EQ(heroes[1].attribute, 90);
  ASSERT_EQ(LentDragons(run).size(), 1u);
  EXPECT_EQ(LentDragons(run)[0].level, 4);
}

TEST_F(JungleRules, AGarrisonShowsItsSquadsOnlyWhenItsListsMatch) {
  config::JungleRuleElementGarrison soldiers;
  soldiers.SoldierIds = "s1,s2";
  const auto two = GarrisonSquads(soldiers, "10,20");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1].id, "s2");
  EXPECT_EQ(two[1].count, 20);
  // One count and no monsters: the empty monster list counts as one entry, so no line is logged.
  EXPECT_TRUE(GarrisonSquads(soldiers, "10").empty());
  {
    // Three counts fit neither the two soldiers nor the single entry of the empty monster list, so
    // this mismatch is logged.
    test::ExpectError error("soldierNumber.Length = 3");
    EXPECT_TRUE(GarrisonSquads(soldiers, "10,20,30").empty());
  }
  config::JungleRuleElementGarrison monsters;
  monsters.MonsterIds = "m1,m2";
  monsters.MonsterLevels = "3,4";
  // Ids, levels and counts are paired by position, so m2 gets level 4. The soldier list is left
  // empty, and the squads come out flagged as monsters.
  const auto beasts = GarrisonSquads(monsters, "5,6");
  ASSERT_EQ(beasts.size(), 2u);
  EXPECT_TRUE(beasts[0].monster);
  EXPECT_EQ(beasts[1].level, 4);
}

}  // namespace
}  // namespace torvane
