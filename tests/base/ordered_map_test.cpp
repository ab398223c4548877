/*
 * Checks that keys stay in the order they were first added, whatever happens to their values.
 */
#include "base/ordered_map.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(OrderedMap, KeepsTheOrderOfFirstInsertionThroughChanges) {
  OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
  map["z"] += 10;
  EXPECT_FALSE(map.try_emplace("m", 9).second);
  EXPECT_TRUE(map.erase("a"));
  EXPECT_FALSE(map.erase("a"));
  // Erasing gives up the place, so "a" comes back at the end, while "z" keeps its own when
  // changed.
  map.insert_or_assign("a", 4);
  EXPECT_EQ(map.Keys(), (std::vector<std::string>{"z", "m", "a"}));
  EXPECT_EQ(map.Values(), (std::vector{11, 3, 4}));
  EXPECT_EQ(map.at("m"), 3);
  EXPECT_EQ(map.Find("b"), nullptr);
  EXPECT_THROW(map.at("b"), std::out_of_range);
}

}  // namespace
}  // namespace torvane
