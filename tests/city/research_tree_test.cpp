/*
 * Checks how the research tree merges its vertical lines, for empty and for unsorted input.
 */
#include <gmock/gmock.h>

#include "city/research/tree_view.h"

namespace torvane::city {
namespace {

using Line = TechnologyTreeView::VerticleLine;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

TEST(ResearchTree, VerticalLinesThatOverlapOrTouchBecomeOne) {
  EXPECT_THAT(TechnologyTreeView::MergeAllVerticleLines({}), IsEmpty());
  // 10-100 and 100-200 meet at 100 and take in 150-160, while 400 and 401 do not touch and stay
  // apart.
  EXPECT_THAT(TechnologyTreeView::MergeAllVerticleLines(
                  {{300, 400}, {10, 100}, {100, 200}, {150, 160}, {401, 500}}),
              ElementsAre(FieldsAre(10, 200), FieldsAre(300, 400), FieldsAre(401, 500)));
}

}  // namespace
}  // namespace torvane::city
