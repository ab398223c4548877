// The title that the bookmark dialog suggests for a tile.
#include "world/views/bookmark_view.h"

#include <gtest/gtest.h>

namespace torvane::world {
namespace {

TEST(BookmarkTitle, ABracketedStretchRunsToTheLastCloseBeforeTheNextOpen) {
  const struct {
    const char* given;
    const char* suggested;
  } cases[] = {
      {"Iron Mine (Lv.5)", "Iron Mine "},
      {"Gold（Lv.3）Farm", "GoldFarm"},
      {"a(b)c)d", "ad"},
      {"a(b)c(d)e", "ace"},
      {"(a(b)", "(a"},
      {"a)b(c", "a)b(c"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BookmarkView::StripBrackets(c.given), c.suggested) << c.given;
  }
}

}  // namespace
}  // namespace torvane::world
