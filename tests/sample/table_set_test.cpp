/*
 * Checks how table files become the JSON texts that the config reads. Files are added to one
 * TableSet in order, which merges their rows, expands the shorthand and writes each table with its
 * translatable fields split off into an "_i18n" twin. Bad input must throw a TableError that says
 * what is wrong. The last test covers Override, which changes the tables already in use.
 */
#include "sandbox/sample/table_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/tables/constants.h"
#include "config/tables/items.h"

namespace torvane::sample {
namespace {

config::TableTexts::Map Load(std::initializer_list<const char*> files) {
  TableSet tables;
  for (const char* file : files) tables.AddFile("file.json", file);
  config::TableTexts texts;
  tables.WriteTo(texts);
  return texts.All();
}

// Defaults reach only the rows of their own file, so "b" gets isTiming and "a" does not. A key of
// "x,y" gives its rows to both keys, and a later file appends to x. Rows without translated fields
// stay in the twin as {}, which keeps its array positions in step with the main table.
TEST(TableSet, MergesFilesAndSplitsOffTheTwin) {
  auto texts = Load({
      R"({"Menu": {"$defaults": {"isTiming": 1}, "b": {"name": "Bee"}},
          "CityBoost": {"x,y": [{"buff": "1", "title": "One"}]}})",
      R"({"Menu": {"a": {}}, "CityBoost": {"x": [{"buff": "2"}]}})",
  });
  EXPECT_EQ(texts["Menu"], R"({"b":{"isTiming":1,"id":"b"},"a":{"id":"a"}})");
  EXPECT_EQ(texts["Menu_i18n"], R"({"b":{"name":"Bee"},"a":{}})");
  EXPECT_EQ(texts["CityBoost"], R"({"x":[{"buff":"1"},{"buff":"2"}],"y":[{"buff":"1"}]})");
  EXPECT_EQ(texts["CityBoost_i18n"], R"({"x":[{"title":"One"},{}],"y":[{"title":"One"}]})");
}

// Each wood value comes from the one before: 10 * 1.5 + 1 = 16, then 25, then 38.5, which the max
// cuts to 30. With "every" at 2 a value holds for two rows. The last item of a list repeats for
// the remaining rows, with n as the row number from 1, so row 4 reads "3,4".
TEST(TableSet, ExpandsRunsOfRows) {
  auto texts = Load({R"({"TechnologyUpgrade": {"1": [{"$rows": 4,
      "wood": {"from": 10, "times": 1.5, "add": 1, "max": 30},
      "effectValue": {"from": 0.5, "add": 0.25, "every": 2},
      "techLevelConds": [null, "{n-1},{n}"]}]}})"});
  EXPECT_EQ(texts["TechnologyUpgrade"],
            R"({"1":[{"wood":10,"effectValue":0.5,"techLevelConds":null},)"
            R"({"wood":16,"effectValue":0.5,"techLevelConds":"1,2"},)"
            R"({"wood":25,"effectValue":0.75,"techLevelConds":"2,3"},)"
            R"({"wood":30,"effectValue":0.75,"techLevelConds":"3,4"}]})");
}

TEST(TableSet, NamesWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"{", "file.json is not valid JSON"},
      {R"({"Menus": {}})", R"(file.json: there is no table "Menus")"},
      {R"({"Menu": []})", "Menu: expected an object"},
      {R"({"Vortex": {}})", "Vortex: expected an array"},
      {R"({"Menu": {"a": 1}})", "a row must be an object"},
      {R"({"Menu": {"a": {"nmae": ""}}})", R"(file.json: Menu: unknown key "nmae")"},
      {R"({"Menu": {"a": {}, "a": {}}})", R"("a" is given twice)"},
      {R"({"Menu": {"a": {}, "b,a": {}}})", R"("a" is given twice)"},
      {R"({"SkillUnlock": [{"unlockStar": [1, 2]}]})", "there is no $rows"},
      {R"({"SkillUnlock": [{"$rows": 2, "unlockStar": {"form": 1}}]})", R"(cannot have "form")"},
  };
  for (const auto& [file, message] : cases) {
    // The lambda captures this plain variable because a structured binding cannot be captured
    // before C++20.
    const char* text = file;
    EXPECT_THAT([&] { Load({text}); },
                testing::ThrowsMessage<TableError>(testing::HasSubstr(message)));
  }
}

TEST(Override, ReplacesATableButOnlyPatchesASingleObject) {
  UseTables();
  // Copied before the override, and required to be positive, so that the later comparison cannot
  // pass merely because both values are 0.
  const int rallySize = Config::Constants().RallyPlayerNum;
  ASSERT_GT(rallySize, 0);
  Override("Constants", R"({"maxMarchDistance": 5})");
  Override("Goods", R"({"1": {"name": "Axe"}})");
  EXPECT_EQ(Config::Constants().MaxMarchDistance, 5);
  EXPECT_EQ(Config::Constants().RallyPlayerNum, rallySize);
  EXPECT_THAT(Config::GoodsHash().Keys(), testing::ElementsAre("1"));
  EXPECT_EQ(Config::GoodsHash()["1"]->Name, "Axe");
}

}  // namespace
}  // namespace torvane::sample
