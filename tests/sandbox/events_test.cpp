/*
 * Checks that the events and battle pass seasons a lord finds at login have plausible lengths in
 * seconds: an event may last, and lie ahead, at most 90 days, while a season lasts one to eight
 * weeks and has not ended.
 */
#include <gmock/gmock.h>

#include "config/tables/battle_pass.h"
#include "proto/event_records.h"
#include "tests/support/sandbox/online_fixture.h"

namespace torvane::sandbox {
namespace {

constexpr int32_t kDay = 24 * 60 * 60;

// What a lord finds running reads as on a live server: events of days, a season of weeks.
class SampleEvents : public test::OnlineTest {
 protected:
  void SetUp() override { LogIn(); }
};

TEST_F(SampleEvents, EventsRunForDaysAndTheBattlePassSeasonForWeeks) {
  server->Edit([](Player& player) {
    ASSERT_FALSE(player.All<proto::CommonEvent>().empty());
    for (const auto& event : player.All<proto::CommonEvent>()) {
      EXPECT_LE(event->endTime - event->startTime, 90 * kDay) << event->eid;
      // A short event set far in the future would pass the check of its length, so its end is also
      // held against now.
      EXPECT_LE(event->endTime - player.Now(), 90 * kDay) << event->eid;
    }
    const auto& seasons = player.Table<config::BattlePass>();
    ASSERT_GT(seasons.size(), 0u);
    for (const auto& season : seasons) {
      EXPECT_GE(season->EndTime - season->StartTime, 7 * kDay) << season->Id;
      EXPECT_LE(season->EndTime - season->StartTime, 8 * 7 * kDay) << season->Id;
      EXPECT_GT(season->EndTime, player.Now()) << season->Id;
    }
  });
}

}  // namespace
}  // namespace torvane::sandbox
