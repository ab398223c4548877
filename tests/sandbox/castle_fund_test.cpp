/*
 * Claims the castle fund's awards as a logged-in lord and checks what each claim pays or refuses.
 * SetUp logs in and looks up the fund's started event, whose id the claims carry unless a test
 * passes another. The purchase flag and the castle's level are written straight into the player's
 * records, so the claims are the requests under test. Diamonds are read back from the server to
 * compare balances.
 */
#include <gmock/gmock.h>

#include "config/tables/buildings.h"
#include "config/tables/events.h"
#include "proto/city_records.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "proto/user_records.h"
#include "tests/support/sandbox/online_fixture.h"

namespace torvane::sandbox {
namespace {

using enum MsgId;

// The lord's castle stands at level 15; the fund pays at 10, 15, 20 and 25.
class CastleFund : public test::OnlineTest {
 protected:
  void SetUp() override {
    LogIn();
    eventId = server->Read([](Player& player) {
      const auto& eid = player.Table<config::EventIds>().CastleFundEventId;
      for (const auto& event : player.All<proto::CommonEvent>()) {
        if (event->eid == eid && event->state == proto::CommonEvent::EventState::STATE_START) {
          return event->id;
        }
      }
      // No started fund event leaves the id at zero, which the first test rules out before it
      // claims anything.
      return int64_t{0};
    });
  }
  void Buy() {
    server->Edit(
        [](Player& player) { player.One<proto::UserFirstLog>()->purchaseCastleFund = true; });
  }
  RetCode Claim(const std::string& level, int64_t instance = 0) {
    // An instance of 0 stands for the event that SetUp found, so instance 0 itself cannot be asked
    // for here.
    return Ask(ID_GET_EVENT_AWARD,
               proto::GetEventAwardReq{
                   .eid = "80000005", .awardId = level, .eventId = instance ? instance : eventId})
        .code;
  }
  int64_t Diamonds() {
    return server->Read([](Player& player) { return player.Owned("31000006"); });
  }
  int64_t eventId = 0;
};

TEST_F(CastleFund, EachReachedLevelPaysOnceToABuyer) {
  ASSERT_NE(eventId, 0);
  EXPECT_EQ(Claim("10"), RetCode::FAIL) << "not bought";
  Buy();
  const int64_t diamonds = Diamonds();
  const int64_t speedUps = server->Read([](Player& player) { return player.Owned("30020001"); });
  EXPECT_EQ(Claim("10"), RetCode::SUCCESS);
  EXPECT_EQ(Diamonds(), diamonds + 1000);
  EXPECT_EQ(server->Read([](Player& player) { return player.Owned("30020001"); }), speedUps + 5);
  EXPECT_EQ(Claim("10"), RetCode::FAIL) << "twice";
  EXPECT_EQ(Diamonds(), diamonds + 1000);
  // At the castle's own level, but not above it, nor at a level the fund does not list.
  EXPECT_EQ(Claim("15"), RetCode::SUCCESS);
  // "010" is level 10 in another spelling: that award is already paid, and the spelling must not
  // open it a second time.
  for (const char* level : {"20", "25", "12", "", "x", "010"}) {
    EXPECT_EQ(Claim(level), RetCode::FAIL) << level;
  }
  // Level 10 paid 1000 and level 15 another 1500; the six refusals above added nothing.
  EXPECT_EQ(Diamonds(), diamonds + 2500);
  // Another event's instance pays nothing for the fund.
  EXPECT_NE(Claim("20", 1014), RetCode::SUCCESS);
}

TEST_F(CastleFund, ALevelOpensWhenTheCastleGrowsToIt) {
  Buy();
  EXPECT_EQ(Claim("20"), RetCode::FAIL);
  server->Edit([](Player& player) {
    const auto& castle = player.Table<config::BuildingIds>().CastleId;
    for (const auto& building : player.All<proto::Building>()) {
      if (building->bid == castle) building->level = 20;
    }
  });
  EXPECT_EQ(Claim("20"), RetCode::SUCCESS);
  const int logs = server->Read([](Player& player) {
    return static_cast<int>(std::ranges::count_if(
        player.All<proto::EventAwardLog>(),
        [](const auto& log) { return log->eid == "80000005" && log->awardId == "20"; }));
  });
  // The refused claim before the castle grew wrote no log, so the paid one stands alone.
  EXPECT_EQ(logs, 1);
}

}  // namespace
}  // namespace torvane::sandbox
