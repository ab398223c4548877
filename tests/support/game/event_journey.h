// A journey through the event hub, played once in English and once in Arabic, which lays the
// screens out mirrored. Header-only:
//
//   struct Board : test::EventJourneyTest {};
//   INSTANTIATE_TEST_SUITE_P(Languages, Board, testing::Values("en", "ar"));
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "activity/activity_view.h"
#include "tests/support/game/game.h"
#include "ui/view_id.h"
#include "ui/views.h"

namespace torvane::test {

class EventJourneyTest : public GameTest, public testing::WithParamInterface<const char*> {
 protected:
  EventJourneyTest() : GameTest({.language = GetParam()}) {}

  // A screenshot's file, named after the language too.
  std::string Shot(std::string_view name) {
    return testing::TempDir() + std::string(name) + "_" + GetParam() + ".png";
  }

  // Opens the event hub from the city and taps the event's row.
  void OpenEvent(std::string_view eid) {
    game.Tap("activityBtn");
    ASSERT_TRUE(game.IsOpen(ViewId::ActivityView));
    const auto& entries = GetCurrentView<activity::ActivityView>()->Entries();
    const auto entry = std::ranges::find(entries, eid, &activity::SortEvent::EId);
    ASSERT_NE(entry, entries.end()) << eid;
    game.Tap("activityList/" + std::to_string(entry - entries.begin()));
  }
};

}  // namespace torvane::test
