/*
 * Covers the way from JSON text to typed rows: single values through ConvertUtils, the four table
 * shapes (keyed, grouped, list and single) with their translated twins, and the lifetime of parsed
 * tables. Tables are parsed on first access and kept in a Registry until Config::Clear, so a case
 * stores its text, clears, and then reads. Later cases check sharing between threads, the size of
 * the catalog, and the prefab list, which has a parser of its own.
 */
#include "config/config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "base/log.h"
#include "base/registry.h"
#include "config/catalog.h"
#include "config/config_reader.h"
#include "config/convert_utils.h"
#include "config/indexes.h"
#include "config/prefab_conf.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/city.h"
#include "config/tables/items.h"
#include "config/tables/menus.h"
#include "config/tables/unions.h"
#include "engine/loop.h"
#include "engine/resources.h"
#include "sandbox/sample/sample.h"
#include "tests/support/test_main.h"

namespace torvane::config {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Storing the text alone leaves a table that is already parsed in use; Clear makes the next access
// parse the new text.
void Set(std::string_view name, std::string json) {
  ConfigReader::Inst().SetJsonString(name, std::move(json));
  Config::Clear();
}

// The listener captures this, so an object must stay where it was built. It is declared after
// lines and therefore destroyed before them, so no log call can reach a dead vector.
struct LoggedLines {
  std::vector<std::string> lines;
  LogListener listener{[this](LogLevel, std::string_view line) { lines.emplace_back(line); }};
};

TEST(ConvertUtils, ReadsEveryKindOfValue) {
  constexpr auto kNone = std::nullopt;
  // A key that is missing, or a row that is no object, costs a debug line in all three NotNull
  // readers, while an explicit null is silent. Otherwise a line stands for a failed conversion:
  // 7.5 has no int value and gives one, "" is a valid text but no number and gives two. 2147483647
  // is the largest int, and as a float it rounds to 2147483648.
  const struct {
    const char* row;
    std::optional<std::string> text;
    std::optional<int> integer;
    std::optional<float> real;
    size_t debugLines;  // Of the three "NotNull" readers together.
  } cases[] = {
      {R"({"k": 12})", "12", 12, 12.f, 0},
      {R"({"k": " -12 "})", " -12 ", -12, -12.f, 0},
      {R"({"k": 7.0})", "7", 7, 7.f, 0},
      {R"({"k": 7.5})", "7.5", kNone, 7.5f, 1},
      {R"({"k": "1e3"})", "1e3", kNone, 1000.f, 1},
      {R"({"k": 2147483647})", "2147483647", 2147483647, 2147483648.f, 0},
      {R"({"k": 2147483648})", "2147483648", kNone, 2147483648.f, 1},
      {R"({"k": ""})", "", kNone, kNone, 2},
      {R"({"k": true})", "True", kNone, kNone, 2},
      {R"({"k": [1]})", "[1]", kNone, kNone, 2},
      {R"({"k": null})", kNone, kNone, kNone, 0},
      {R"({"other": 1})", kNone, kNone, kNone, 3},
      {"5", kNone, kNone, kNone, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const JsonDocument row(c.row);
    LoggedLines log;
    EXPECT_EQ(ConvertUtils::GetDictString("k", row.Root()), c.text);
    EXPECT_EQ(ConvertUtils::GetDictInt("k", row.Root()), c.integer);
    EXPECT_EQ(ConvertUtils::GetDictFloat("k", row.Root()), c.real);
    // The readers that return an optional report nothing; the caller sees the failure in the
    // result.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(ConvertUtils::GetDictStringNotNull("k", row.Root()), c.text.value_or(""));
    EXPECT_EQ(ConvertUtils::GetDictIntNotNull("k", row.Root()), c.integer.value_or(0));
    EXPECT_EQ(ConvertUtils::GetDictFloatNotNull("k", row.Root()), c.real.value_or(0));
    EXPECT_EQ(log.lines.size(), c.debugLines);
  }
}

TEST(Config, KeyedRowsKeepTheOrderOfTheTextAndTakeTheirTwinsById) {
  Set("Menu", R"({"z": {"id": "z"}, "10": {"id": "10", "name": "unused"}, "9": {"id": "9"}})");
  // The twin's own order has no effect and its "stray" entry adds no row. Row "10" has no twin, so
  // its name is empty even though the table itself carries one.
  Set("Menu_i18n", R"({"stray": {"name": "Stray"}, "9": {"name": "Nine"}, "z": {"name": "Zed"}})");
  const auto& menus = Config::MenuHash();
  EXPECT_THAT(menus.Keys(), ElementsAre("z", "10", "9"));
  std::vector<std::string> names;
  for (const auto& menu : menus) names.push_back(menu->Name);
  EXPECT_THAT(names, ElementsAre("Zed", "", "Nine"));
}

// The label on an alliance technology's icon comes in the table itself, as the label of every
// other icon does; only the name and the description are in the player's language.
TEST(Config, AnAllianceTechnologysIconLabelIsReadFromTheTableAndItsNameFromTheTwin) {
  Set("UnionTechnology", R"({"1": {"id": "1", "iconLabel": "II", "name": "unused"}})");
  Set("UnionTechnology_i18n", R"({"1": {"name": "Walls", "description": "Stronger walls."}})");
  const auto& technology = Config::UnionTechnologyHash()["1"];
  EXPECT_EQ(technology->IconLabel, "II");
  EXPECT_EQ(technology->Name, "Walls");
  EXPECT_EQ(technology->Description, "Stronger walls.");
}

TEST(Config, AMissGivesASilentDefaultRowThatIsNotStored) {
  LoggedLines log;
  // The reference outlives the statement, so the default row behind a miss must live on as well.
  const std::string& name = Config::GoodsHash()["1"]->Name;
  EXPECT_EQ(name, "");
  EXPECT_EQ(Config::GoodsHash()["1"]->EffectValue, std::nullopt);
  EXPECT_FALSE(Config::GoodsHash().Contains("1"));
  EXPECT_FALSE(Config::GoodsHash().Find("1"));
  EXPECT_EQ(Config::TreasurePackHashList()["1"][3]->Number, 0);
  EXPECT_TRUE(log.lines.empty());
}

TEST(Config, AnOptionalTextTellsAMissingOrNullValueFromAnEmptyOne) {
  Set("Land", R"({"1": {"assets": "tree"}, "2": {"assets": ""}, "3": {"assets": null}, "4": {}})");
  // Id "5" has no row at all, and the default row reports the text as missing, just as a null
  // does.
  const struct {
    const char* id;
    std::optional<std::string> assets;
  } cases[] = {{"1", "tree"}, {"2", ""}, {"3", std::nullopt}, {"4", std::nullopt}, {"5", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const OptionalText& assets = Config::LandHash()[c.id]->Assets;
    EXPECT_EQ(assets.AsOptional(), c.assets);
    EXPECT_EQ(assets.has_value(), c.assets.has_value());
    EXPECT_EQ(assets, c.assets.value_or(""));  // read as a text, it is "" when missing
  }
}

TEST(Config, ListsClampTheirIndex) {
  Set("WallUpgrade", R"([{"power": 1}, {"power": 2}, {"power": 3}])");
  // Indexing clamps to the ends, so -5 gives the first row and 100 the last. Find does not clamp:
  // it succeeds just where index equals power - 1, which holds for 0 and 1 here but not for 3,
  // whose clamped row has power 3.
  for (const auto [index, power] : {std::pair{-5, 1}, {0, 1}, {1, 2}, {3, 3}, {100, 3}}) {
    EXPECT_EQ(Config::WallUpgradeList()[index]->Power, power) << index;
    EXPECT_EQ(static_cast<bool>(Config::WallUpgradeList().Find(index)), index == power - 1);
  }
}

TEST(Config, GroupsTakeTheirTwinsByPosition) {
  // The 7 is no object but still takes its place as a blank row; dropping it would shift later
  // rows against their twins. A group that is no array keeps its key and is empty.
  Set("CityBoost", R"({"b": [{"buff": "1"}, {"buff": "2"}, 7], "a": "no array"})");
  Set("CityBoost_i18n", R"({"b": [{"title": "One"}]})");
  const auto& groups = Config::CityBoostHashList();
  EXPECT_THAT(groups.Keys(), ElementsAre("b", "a"));
  ASSERT_EQ(groups["b"].size(), 3);
  EXPECT_EQ(groups["b"][0]->Title, "One");
  EXPECT_EQ(groups["b"][1]->Buff, "2");
  EXPECT_EQ(groups["b"][1]->Title, "");
  EXPECT_EQ(groups["b"][2]->Buff, "");
  EXPECT_TRUE(groups["a"].empty());
}

TEST(Config, ATableOfTheWrongShapeIsEmpty) {
  // All of these are the wrong shape for tables that expect an object, the last one because it is
  // an array. The list below gets the opposite mistake.
  for (const char* json : {"", "null", "7", R"("text")", R"([{"id": "1"}])"}) {
    Set("Goods", json);
    Set("TreasurePack", json);
    Set("ResourceIds", json);
    EXPECT_TRUE(Config::GoodsHash().empty()) << json;
    EXPECT_TRUE(Config::TreasurePackHashList().empty()) << json;
    EXPECT_EQ(Config::ResourceIds().FoodId, "") << json;
  }
  Set("WallUpgrade", R"({"1": {"power": 1}})");
  EXPECT_TRUE(Config::WallUpgradeList().empty());
}

TEST(Config, ADamagedTableIsEmptyAndIsNamedInAnError) {
  test::ExpectError error("Table Goods is not valid JSON");
  Set("Goods", R"({"1": {"id": )");
  EXPECT_TRUE(Config::GoodsHash().empty());
}

TEST(Config, AMalformedFieldIsNamedInADebugLine) {
  Set("MassUpgrade", R"([{"power": 7.5, "rallyCapacity": "7"}])");
  // Listening starts after Set, so the line caught here comes from parsing on first access. The
  // text "7" converts without a line; 7.5 does not.
  LoggedLines log;
  EXPECT_EQ(Config::MassUpgradeList()[0]->RallyCapacity, 7);
  EXPECT_THAT(log.lines, ElementsAre(StartsWith("GetDictIntNotNull:power,")));
}

TEST(Config, WhatWasTakenBeforeClearKeepsItsValues) {
  Set("Goods", R"({"1": {"worth": 5}})");
  // This reference points into the tables that Clear replaces, and is read again after it. That
  // works because replaced tables stay alive until the frame ends.
  const auto& oldTable = Config::GoodsHash();
  const Ptr<const Goods> oldRow = oldTable["1"];
  ConfigReader::Inst().SetJsonString("Goods", R"({"1": {"worth": 6}})");
  EXPECT_EQ(Config::GoodsHash()["1"]->Worth, 5);
  Config::Clear();
  EXPECT_EQ(Config::GoodsHash()["1"]->Worth, 6);
  EXPECT_EQ(oldRow->Worth, 5);
  EXPECT_EQ(oldTable["1"]->Worth, 5);
}

TEST(Config, ReplacedTablesAreFreedAtTheEndOfTheFrameUnlessAWorkerHoldsThem) {
  Set("Goods", R"({"1": {"worth": 5}})");
  const Ptr<const Goods> row = Config::GoodsHash()["1"];
  const std::weak_ptr<const Registry> first = Config::Share();
  // Two generations are retired here: the first is held by nobody but the frame, the second also
  // by the worker's pointer. Step ends the frame and frees the first, while the second lasts until
  // worker.reset().
  Config::Clear();
  std::shared_ptr<const Registry> worker = Config::Share();
  const std::weak_ptr<const Registry> second = worker;
  Config::Clear();
  EXPECT_FALSE(first.expired());  // Whoever read it in this frame may read on.

  torvane::Inst<engine::Loop>().Step();
  EXPECT_TRUE(first.expired());
  // A row pointer owns its row, so the row survives the table it came from.
  EXPECT_EQ(row->Worth, 5);
  EXPECT_FALSE(second.expired());
  EXPECT_EQ(worker->Get<Goods>()["1"]->Worth, 5);
  worker.reset();
  EXPECT_TRUE(second.expired());
  EXPECT_FALSE(Config::Share()->Get<Goods>().empty());
}

TEST(Config, LevelRowsAreReadByColumnName) {
  // 20000001 is above 2^24 and odd, so a float could not hold it; Column has to return it exactly.
  // The case of the first letter does not matter, and an unknown or empty name gives 0.
  Set("WallUpgrade", R"([{"power": 1, "wallHealth": 20000001, "wallDefence": 2.5}])");
  const Ptr<const LevelRow> row = Config::WallUpgradeList()[0];
  EXPECT_EQ(row->Column("wallHealth"), 20000001);
  EXPECT_EQ(row->Column("WallDefence"), 2.5);
  EXPECT_EQ(row->Column("rallyCapacity"), 0);
  EXPECT_EQ(row->Column(""), 0);
}

TEST(Config, ThreadsThatAskAtOnceGetOneCompleteTable) {
  // A new Registry per round gives the two threads a fresh chance to collide on the first parse.
  for (int round = 0; round < 20; ++round) {
    const Registry tables(sample::Texts());
    Ptr<const Goods> fromWorker;
    std::thread worker([&] {
      tables.InitCustom();
      tables.InitPreLoad();
      // The sample needs at least one speedup item, since an exception from at(0) would leave the
      // thread function and end the process.
      fromWorker = tables.GetIndexes().speedUpGoodsDict["speedup"].at(0);
    });
    const auto rows = tables.Get<Goods>().Values();
    worker.join();
    // Pointers are compared, not contents, so a second parse of Goods would fail here even with
    // equal rows.
    EXPECT_THAT(rows, testing::Contains(fromWorker));
  }
}

TEST(Config, TheCatalogHasEveryTableThatTheServerSends) {
  // Each pair holds the number of tables and how many of them have a twin; HasTwin adds 0 or 1. A
  // table added to or taken from the catalog changes these numbers.
  std::map<TableKind, std::pair<int, int>> tablesAndTwins;
  for (const TableType* type : Catalog()) {
    ++tablesAndTwins[type->kind].first;
    tablesAndTwins[type->kind].second += type->HasTwin();
  }
  EXPECT_EQ(tablesAndTwins[TableKind::kHash], std::pair(129, 103));
  EXPECT_EQ(tablesAndTwins[TableKind::kHashList], std::pair(76, 7));
  EXPECT_EQ(tablesAndTwins[TableKind::kList], std::pair(49, 3));
  EXPECT_EQ(tablesAndTwins[TableKind::kSingle], std::pair(47, 0));
}

TEST(PrefabConf, ReadsOnlyWellFormedLines) {
  PrefabConf& models = PrefabConf::Inst();
  models.Init();
  EXPECT_EQ(models["13000001"], "Swordman");

  // Spaces and the carriage return are trimmed, a line needs exactly one equals sign, and the
  // later of two lines with the same id wins. Init replaces the earlier list, so 13000001 is gone
  // afterwards.
  engine::Resources::AddText("Datas/Prefab.txt", " 1 = Knight \r\n\n2=a=b\n3\n4=Old\n4=New");
  models.Init();
  EXPECT_EQ(models["1"], "Knight");
  EXPECT_EQ(models["4"], "New");
  for (const char* id : {"2", "3", "13000001"}) {
    EXPECT_FALSE(models.Contains(id));
    EXPECT_EQ(models[id], "");
  }
}

}  // namespace
}  // namespace torvane::config
