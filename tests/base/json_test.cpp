/*
 * Checks the two ways to read JSON: Json, which owns a tree that can be changed, and JsonDocument,
 * which is read through JsonView. Both are given the same texts and must refuse or forgive alike,
 * so one templated check serves the two.
 */
#include "base/json.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace torvane {
namespace {

TEST(Json, KeepsKeyOrderThroughReadingAndWriting) {
  const std::string text = R"({"z":[1,-2.5,true,null,[]],"a":{"k":"王\n\"\u0001"},"m":{}})";
  EXPECT_EQ(Json::Parse(text)->Dump(), text);
  EXPECT_EQ(Json::Parse(Json::Parse(text)->Dump(2)), Json::Parse(text));
  // The byte order mark is skipped, and a repeated key takes its last value but keeps its first
  // place.
  EXPECT_EQ(Json::Parse("\xEF\xBB\xBF{\"a\":1,\"b\":2,\"a\":3}")->Dump(), R"({"a":3,"b":2})");
}

TEST(Json, RefusesWhatIsNotJson) {
  // Five hundred nested lists are well-formed, yet refused: nesting has a limit below that.
  for (const std::string& text :
       {std::string(), std::string("{\"a\":}"), std::string("[1] x"), std::string("\"\xFF\""),
        std::string(500, '[') + std::string(500, ']')}) {
    EXPECT_FALSE(Json::Parse(text));
    const JsonDocument document(text);
    EXPECT_NE(document.Error(), "");
    // Even after a failed parse the root can be searched to any depth and reads as empty.
    EXPECT_EQ(document.Root()["a"][0].Size(), 0u);
  }
}

template <class Value>
void ExpectForgivingReads(const Value& root) {
  // The stored number is 2^64 - 1 and stops at the end of int.
  EXPECT_EQ(root["big"].AsInt(), INT_MAX);
  EXPECT_EQ(root["list"][1].AsInt(), -2);
  EXPECT_EQ(root["list"][0].AsFloat(), 1.0f);
  // Text is not parsed as a number, so "5" gives the fallback.
  EXPECT_EQ(root["text"].AsInt(9), 9);
  EXPECT_EQ(root["text"].AsString(), "5");
  EXPECT_EQ(root["list"][7]["x"].AsString("none"), "none");
  EXPECT_TRUE(root.Contains("null"));
  EXPECT_FALSE(root.Contains("missing"));
  EXPECT_EQ(root.Size(), 4u);
}

TEST(Json, BothFormsReadMissingAndMistypedValuesAlike) {
  const char* text = R"({"big":18446744073709551615,"list":[1,-2.9],"text":"5","null":null})";
  ExpectForgivingReads(*Json::Parse(text));
  JsonDocument first(text);
  const JsonView root = first.Root();
  // The view was taken before the move, so what it points to must stay in place when the document
  // changes hands.
  const JsonDocument moved = std::move(first);
  ExpectForgivingReads(root);
}

TEST(Json, IsBuiltAndChangedInPlace) {
  Json value = Json::Object{{"id", 7}, {"rate", 0.1f}, {"gone", false}};
  value.Set("id", "x\xFF");
  value.Set("list", Json::Array{1}).Add(NAN);
  EXPECT_TRUE(value.Remove("gone"));
  EXPECT_EQ(value.Dump(), "{\"id\":\"x\uFFFD\",\"rate\":0.1,\"list\":[1,null]}");
  // The new value lies inside the one it replaces and must be taken out before the old members go.
  value = value["list"];
  EXPECT_EQ(value.Size(), 2u);
}

}  // namespace
}  // namespace torvane
