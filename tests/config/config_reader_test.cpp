/*
 * Follows a set of tables from Accept into the live tables and the cache file, and back out of
 * that file at the next start, which a second ConfigReader on the same path plays. The shared
 * reader, Config and the cache file are state that outlives a statement, and several cases expect
 * empty tables or no file at first, so nothing may carry over from one test to the next.
 */
#include "config/config_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/files.h"
#include "base/log.h"
#include "config/tables/items.h"
#include "proto/config_data.h"
#include "proto/proto_utils.h"

namespace torvane::config {
namespace {

Path CacheFile() { return ConfigReader::ConfigPath() / "config"; }

// Doubled braces in the format text become single ones, so a worth of 5 gives {"1":{"worth":5} }.
// The twin goes in under its table's plain name and is read back as Goods_i18n.
proto::ConfigData SetOfTables(std::string version, int worth) {
  return {
      .version = std::move(version),
      .configs = {MakePtr(
          proto::ConfigInfo{"Goods", Format(R"({{"1":{{"worth":{0}}} }})", worth)})},
      .i18nConfigs = {MakePtr(proto::ConfigInfo{"Goods", R"({"1":{"name":"Axe"}})"})},
      .locale = "en",
  };
}

TEST(ConfigReader, AnAcceptedSetIsUsedAndCachedForItsLanguage) {
  EXPECT_TRUE(Config::GoodsHash().empty());
  ConfigReader::Inst().Accept(SetOfTables("v1", 5));
  EXPECT_EQ(Config::GoodsHash()["1"]->Worth, 5);
  EXPECT_EQ(Config::GoodsHash()["1"]->Name, "Axe");

  ConfigReader nextStart;
  EXPECT_EQ(nextStart.CachedVersion("en"), "");
  // With false the version and language become known but the table texts do not, so Goods stays
  // missing until the load with true.
  nextStart.LoadConfigBytes(false);
  EXPECT_EQ(nextStart.CachedVersion("en"), "v1");
  EXPECT_EQ(nextStart.CachedVersion("de"), "");
  EXPECT_EQ(nextStart.GetJsonString("Goods"), std::nullopt);
  nextStart.LoadConfigBytes(true);
  EXPECT_EQ(nextStart.GetJsonString("Goods_i18n"), R"({"1":{"name":"Axe"}})");
}

TEST(ConfigReader, ASetWithoutAVersionChangesNothing) {
  ConfigReader::Inst().Accept(SetOfTables("", 5));
  EXPECT_TRUE(Config::GoodsHash().empty());
  EXPECT_EQ(ReadFile(CacheFile()), std::nullopt);
}

TEST(ConfigReader, ASetWithoutTwinsLeavesParsedTablesAlone) {
  ConfigReader::Inst().Accept(SetOfTables("v1", 5));
  EXPECT_EQ(Config::GoodsHash()["1"]->Worth, 5);
  auto next = SetOfTables("v2", 6);
  // Without twins the new set still replaces the cache file, but the row already parsed keeps its
  // worth of 5, not 6.
  next.i18nConfigs.clear();
  ConfigReader::Inst().Accept(next);
  EXPECT_EQ(Config::GoodsHash()["1"]->Worth, 5);
  EXPECT_EQ(ReadFile(CacheFile()), ProtoUtils::ToArray(next));
}

TEST(ConfigReader, UnknownFieldsSurviveTheCache) {
  // In protobuf encoding 0x48 is the tag of field 9 with a varint (9 << 3 | 0) and 0x07 is its
  // value.
  const std::string bytes = ProtoUtils::ToArray(SetOfTables("v1", 5)) + "\x48\x07";
  ConfigReader::Inst().Accept(*ProtoUtils::ParseFrom<proto::ConfigData>(bytes));
  EXPECT_EQ(ReadFile(CacheFile()), bytes);
}

TEST(ConfigReader, ADamagedCacheIsFetchedAgain) {
  std::vector<std::string> warnings;
  const LogListener listener([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  const std::string bytes = ProtoUtils::ToArray(SetOfTables("v1", 5));
  for (size_t length = 0; length < bytes.size(); ++length) {
    ConfigReader reader;
    ASSERT_TRUE(WriteFileAtomic(CacheFile(), bytes));
    // The whole file is loaded first so that the reader holds "v1"; a failed load has to clear
    // that, and a fresh reader would pass without doing so.
    reader.LoadConfigBytes(true);
    ASSERT_TRUE(WriteFileAtomic(CacheFile(), bytes.substr(0, length)));
    reader.LoadConfigBytes(true);
    EXPECT_EQ(reader.CachedVersion("en"), "") << "cut at " << length;
  }
  EXPECT_THAT(warnings,
              testing::Contains(testing::StartsWith("++++++ LoadConfigBytes Exception ++++++ ")));
}

TEST(ConfigReader, ACacheWithADamagedTableIsFetchedAgain) {
  auto set = SetOfTables("v1", 5);
  // The message itself stays well formed and just the JSON inside it is broken, so decoding the
  // file is not enough to accept it.
  set.configs[0]->jsonString[0] = '\0';
  ConfigReader::Inst().StoreConfigBytes(set);
  ConfigReader::Inst().LoadConfigBytes(true);
  EXPECT_EQ(ConfigReader::Inst().CachedVersion("en"), "");
}

TEST(ConfigReader, ACacheThatCannotBeWrittenIsOnlyLogged) {
  // A plain file where the folder belongs makes the write of the cache below it fail.
  ASSERT_TRUE(WriteFileAtomic(ConfigReader::ConfigPath(), "a file in the folder's place"));
  std::string logged;
  const LogListener listener([&](LogLevel, std::string_view line) { logged += line; });
  ConfigReader::Inst().Accept(SetOfTables("v1", 5));
  EXPECT_THAT(logged, testing::HasSubstr("Cannot write the configuration cache"));
  EXPECT_EQ(Config::GoodsHash()["1"]->Worth, 5);
}

}  // namespace
}  // namespace torvane::config
