// Checks the files in sandbox/tables/. An unknown table or key already fails when they are loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "config/catalog.h"
#include "config/config.h"
#include "config/row_source.h"
#include "config/tables/items.h"
#include "config/tables/quests.h"
#include "config/tables/unions.h"
#include "sandbox/sample/sample.h"
#include "tests/sample/links.h"

namespace torvane::sample {
namespace {

using config::TableKind;
using config::TableType;
using Ids = std::set<std::string>;

// The tables as a sandbox serves them, with their periods around the present fixed.
std::shared_ptr<const config::TableTexts> Texts() {
  static const auto kServed = WithTimes(*sample::Texts(), 0);
  return kServed;
}

Json Table(std::string_view name) {
  return Json::Parse(Texts()->Get(name).value_or("")).value_or(Json());
}

Ids KeysOf(std::string_view tables) {
  Ids keys;
  for (const auto& name : CommaList(tables)) {
    EXPECT_TRUE(config::FindTableType(name)) << name;
    const Json table = Table(name);
    for (const auto& [key, row] : table.Members()) keys.insert(key);
  }
  return keys;
}

std::vector<Json> RowsOf(const TableType& type) {
  const Json table = Table(type.name);
  if (type.kind == TableKind::kSingle) return {table};
  std::vector<Json> rows = table.Items();
  for (const auto& [key, value] : table.Members()) {
    if (type.kind == TableKind::kHash) rows.push_back(value);
    rows.insert(rows.end(), value.Items().begin(), value.Items().end());
  }
  return rows;
}

// The ids in every field, by "Table.field", and the keys by "Table.#".
std::map<std::string, Ids> IdsByPlace() {
  std::map<std::string, Ids> places;
  for (const TableType* type : config::Catalog()) {
    places[Format("{0}.#", type->name)] = KeysOf(type->name);
    const auto rows = RowsOf(*type);
    for (const auto& field : type->Fields()) {
      Ids& ids = places[Format("{0}.{1}", type->name, field.key)];
      for (const Json& row : rows) {
        const Json& value = row[field.key];
        for (auto& id : CommaList(value.IsNumber() ? value.Dump() : value.AsString()))
          ids.insert(id);
      }
      ids.erase("0");  // An empty cell.
    }
  }
  return places;
}

bool Matches(std::string_view place, std::string_view source) {
  if (source.ends_with(".*")) {
    return place.starts_with(source.substr(0, source.size() - 1)) && !place.ends_with('#');
  }
  return place == source || place.substr(place.find('.') + 1) == source;
}

TEST(SampleTables, NoFieldIsMissingOrMalformed) {
  for (const TableType* type : config::Catalog()) {
    const JsonDocument json(Texts()->Get(type->name).value_or(""));
    const JsonDocument twin(Texts()->Get(config::TwinName(type->name)).value_or(""));
    Ids complaints;
    {
      const LogListener listener(
          [&](LogLevel, std::string_view line) { complaints.emplace(line); });
      type->build({json.Root(), twin.Root()});
    }
    EXPECT_EQ(complaints, Ids()) << type->name;
  }
  config::Registry(Texts()).InitCustom();  // A duplicate in an index logs an error.
}

TEST(SampleTables, NoIdDanglesIntoATableThatHasRows) {
  const auto places = IdsByPlace();
  for (const Link& link : kLinks) {
    const Ids known = KeysOf(link.target);
    for (const auto& source : CommaList(link.sources, ' ')) {
      bool matched = false;
      for (const auto& [place, ids] : places) {
        if (!Matches(place, source)) continue;
        matched = true;
        for (const auto& id : ids) {
          EXPECT_TRUE(known.empty() || known.contains(id))
              << place << " names " << id << ", which is not in " << link.target;
        }
      }
      EXPECT_TRUE(matched) << "no table has " << source;
    }
  }
}

TEST(SampleTables, ThingIdsHaveEightDigitsAndOneTable) {
  Ids seen;
  for (const auto& table : CommaList(kThingTables)) {
    for (const auto& id : KeysOf(table)) {
      EXPECT_TRUE(id.size() == 8 && ParseInt(id)) << table << " " << id;
      EXPECT_TRUE(seen.insert(id).second) << table << " " << id;
    }
  }
}

TEST(SampleTables, NamedIdsAreDistinct) {
  for (const TableType* type : config::Catalog()) {
    if (!type->name.ends_with("Ids")) continue;
    const Json object = Table(type->name);
    Ids seen{""};
    for (const auto& [key, id] : object.Members()) {
      EXPECT_TRUE(seen.insert(id.AsString()).second) << type->name << "." << key;
    }
  }
}

TEST(SampleTables, GoodsGiveSomethingThatExists) {
  const config::Registry tables(Texts());
  const Ids things = KeysOf(Format("{0},Appearance", kThingTables));
  for (const auto& goods : tables.Get<config::Goods>()) {
    if (goods->DirectUseType == "thing")
      EXPECT_TRUE(things.contains(goods->EffectHash)) << goods->Id;
    if (goods->DirectUseType == "chest" || goods->IndirectUseType.ends_with("Chest")) {
      EXPECT_FALSE(tables.Get<config::TreasurePack>()[goods->Id].empty()) << goods->Id;
    }
  }
}

// A quest without a name of its own takes its title from its category; in neither way would its
// row in the quests' list stay blank.
TEST(SampleTables, EveryQuestHasATitle) {
  const config::Registry tables(Texts());
  std::set<std::string> titled;
  for (const auto& category : tables.Get<config::TaskCategory>()) {
    if (!category->Text.empty()) titled.insert(category->Id);
  }
  for (const auto& task : tables.Get<config::Task>()) {
    EXPECT_TRUE(!task->Name.empty() || titled.contains(task->Type)) << task->Id;
  }
}

// A shop's timed offer runs around the present, so that its countdown reads in days, not years.
TEST(SampleTables, TimedShopOffersEndWithinWeeks) {
  constexpr int64_t kNow = 1'800'000'000, kDay = 86'400;
  const config::Registry tables(WithTimes(*sample::Texts(), kNow));
  const auto expect = [&](const std::string& id, int64_t start, int64_t end) {
    if (start <= 0) return;
    EXPECT_LE(start, kNow) << id;
    EXPECT_GT(end, kNow) << id;
    EXPECT_LE(end, kNow + 60 * kDay) << id;
  };
  for (const auto& offer : tables.Get<config::Shop>()) {
    expect(offer->Id, offer->StartTime, offer->EndTime);
  }
  for (const auto& offer : tables.Get<config::UnionShop>()) {
    expect(offer->Id, offer->StartTime, offer->EndTime);
  }
}

TEST(SampleTables, TheTwinsInArabicAndChineseNameTheCityInThatLanguage) {
  const config::TableTexts& texts = *Texts();
  for (const auto& [language, farm] :
       {std::pair{"ar", "\u0627\u0644\u0645\u0632\u0631\u0639\u0629"}, {"zhs", "\u519c\u573a"}}) {
    SCOPED_TRACE(language);
    const auto twins = TwinsIn(texts, language);  // throws on a row the twin lacks
    EXPECT_NE(twins.at("Building_i18n").find(farm), std::string::npos);
    EXPECT_EQ(twins.size(), TwinsIn(texts, "en").size());
  }
  // What no language folder gives stays English.
  EXPECT_EQ(TwinsIn(texts, "en").at("Building_i18n"), texts.Get("Building_i18n"));
}

// Tables whose every text a player of Arabic meets, where one English name among Arabic ones
// stands out: the boosts on the lord's, VIP's and heroes' screens, the marquee, the advisor's tips,
// the research, the map's monsters and temples, the line-ups, what the castle unlocks, the power
// chest's kinds, the events' point rules and the kingdom's titles and decrees.
TEST(SampleTables, TheArabicTwinTranslatesWhatTheMainScreensShow) {
  const config::TableTexts& texts = *Texts();
  const auto twins = TwinsIn(texts, "ar");
  for (const auto& [twin, field] : {std::pair{"UserBuff_i18n", "title"},
                                    {"Marquee_i18n", "text"},
                                    {"NPCTip_i18n", "title"},
                                    {"NPCTip_i18n", "tipText"},
                                    {"Technology_i18n", "name"},
                                    {"Monster_i18n", "name"},
                                    {"Temple_i18n", "name"},
                                    {"Lineup_i18n", "name"},
                                    {"CastleUnlock_i18n", "description"},
                                    {"PowerChest_i18n", "name"},
                                    {"EventPointRule_i18n", "title"},
                                    {"VassalTitle_i18n", "name"},
                                    {"TempleDecree_i18n", "name"}}) {
    const auto arabic = Json::Parse(twins.at(twin)).value();
    const auto english = Json::Parse(texts.Get(twin).value()).value();
    ASSERT_GT(english.Size(), 0) << twin;
    for (const auto& [id, row] : english.Members()) {
      const std::string text(row[field].AsString());
      if (std::ranges::none_of(text, [](unsigned char c) { return std::isalpha(c) != 0; }))
        continue;
      EXPECT_NE(arabic[id][field].AsString(), text) << twin << " " << id;
    }
  }
}

// Every text that the tables translate reads in Arabic, wherever a player meets it: on a screen,
// in a notification or a mail. Only the names of outside services stay as they are.
TEST(SampleTables, TheArabicTwinTranslatesEveryText) {
  const config::TableTexts& texts = *Texts();
  const auto twins = TwinsIn(texts, "ar");
  const std::set<std::string> kept = {"Community_i18n", "SystemLanguage_i18n"};
  for (const auto& [twin, body] : twins) {
    if (kept.contains(twin)) continue;
    const auto english = Json::Parse(texts.Get(twin).value_or("{}")).value();
    const auto arabic = Json::Parse(body).value();
    if (!english.IsObject()) continue;
    for (const auto& [id, row] : english.Members()) {
      if (!row.IsObject()) continue;
      for (const auto& [field, value] : row.Members()) {
        const std::string text(value.AsString());
        if (std::ranges::none_of(text, [](unsigned char c) { return std::isalpha(c) != 0; }))
          continue;
        EXPECT_NE(arabic[id][field].AsString(), text) << twin << " " << id << " " << field;
      }
    }
  }
}

}  // namespace
}  // namespace torvane::sample
