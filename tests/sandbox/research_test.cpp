/*
 * Checks that a research is refused while the academy is one level short of what its first step
 * asks, and accepted once the academy stands at that level. The technology is not named here but
 * looked up in the config tables, so these must hold a fitting one. The rest runs in order on one
 * player: academy too low, two refusals, academy raised, one success.
 */
#include <gmock/gmock.h>

#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/research.h"
#include "proto/city_records.h"
#include "proto/research.h"
#include "tests/support/sandbox/online_fixture.h"
#include "tests/support/test_main.h"

namespace torvane::sandbox {
namespace {

// A research that the academy's level holds back is refused until the academy stands at it, as
// the client's condition rows say; diamonds that finish it at once do not buy the level.
using Research = test::OnlineTest;

TEST_F(Research, WaitsForTheAcademysLevel) {
  LogIn();
  const auto [tid, needed] = server->Read([](Player& player) {
    const auto& academy = player.Table<config::BuildingIds>().AcademyId;
    for (const auto& technology : player.Table<config::Technology>()) {
      const std::string& id = technology->Id;
      const auto& steps = player.Table<config::TechnologyUpgrade>()[id];
      if (steps.empty() || player.Find(&proto::Technology::tid, id)) continue;
      const auto& first = *steps[0];
      // Steps with technology or goods conditions are passed over, so that neither of these can be
      // what refuses the start.
      if (!first.TechConds.empty() || !first.GoodsConds.empty()) continue;
      for (const auto& [bid, level] : PairLists(first.BuildingConds, first.BuildingLevelConds)) {
        // Above level 1, so that needed - 1 below is still a level of at least 1.
        if (bid == academy && level > 1) return std::pair{id, level};
      }
    }
    return std::pair{std::string(), 0};
  });
  ASSERT_FALSE(tid.empty());
  const auto setAcademy = [&](int level) {
    server->Edit([level](Player& player) {
      const auto& academy = player.Table<config::BuildingIds>().AcademyId;
      // Only changes an academy that already stands; it builds none.
      for (const auto& building : player.All<proto::Building>()) {
        if (building->bid == academy) building->level = level;
      }
    });
  };
  setAcademy(needed - 1);
  for (const bool immediately : {false, true}) {
    EXPECT_EQ(Ask(MsgId::ID_START_TECHNOLOGY,
                  proto::StartTechnologyReq{.tid = tid, .immediately = immediately})
                  .code,
              RetCode::BUILDING_PRE_COND)
        << immediately;
  }
  // A refused start must leave no record of the technology, or the later success would prove
  // nothing.
  EXPECT_FALSE(server->Read(
      [&](Player& player) { return player.Find(&proto::Technology::tid, tid) != nullptr; }));
  setAcademy(needed);
  EXPECT_EQ(Ask(MsgId::ID_START_TECHNOLOGY, proto::StartTechnologyReq{.tid = tid}).code,
            RetCode::SUCCESS);
}

}  // namespace
}  // namespace torvane::sandbox
