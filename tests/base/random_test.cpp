/*
 * Checks that a seed fixes the sequence, that ranges leave out their upper end, and that GUIDs
 * differ.
 */
#include "base/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace torvane {
namespace {

TEST(Random, RepeatsForASeedAndCoversExactlyItsRange) {
  Random random(0);
  // The well-known first output of SplitMix64 for seed 0.
  EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAF);
  std::set<int> seen;
  for (int i = 0; i < 100; ++i) seen.insert(random.Range(-1, 2));
  EXPECT_EQ(seen, (std::set{-1, 0, 1}));
  EXPECT_EQ(random.Range(5, 5), 5);
  // The span is 2^32 - 1, too wide for an int.
  EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, GuidsDiffer) {
  const std::string guid = NewGuid();
  EXPECT_EQ(guid.size(), 36u);
  EXPECT_EQ(guid.substr(13, 2), "-4");
  EXPECT_NE(guid, NewGuid());
}

}  // namespace
}  // namespace torvane
