/*
 * Runs building upgrades against the sandbox server and checks what the client's data shows
 * afterwards: level, state, resources and notices. All tests work on the prison, whose id the
 * fixture looks up after logging in. An upgrade is started and then completed, left to run out,
 * cancelled or paid for at once, and each way has its own effect on costs and notices.
 */
#include <gmock/gmock.h>

#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "data/data.h"
#include "proto/building.h"
#include "proto/city_records.h"
#include "proto/user_records.h"
#include "tests/support/sandbox/online_fixture.h"
#include "tests/support/test_main.h"

namespace torvane::sandbox {
namespace {

using enum MsgId;
using State = proto::Building::BuildingState;

class BuildingJobs : public test::OnlineTest {
 protected:
  void SetUp() override {
    LogIn();
    net.RegisterNotificationHandler(&server, ID_BUILDING_NOTIFY, [this] { ++notices; });
    prison = Data::GetBuildingsByBid(Config::BuildingIds().PrisonId).front()->id;
  }

  RetCode Upgrade(bool immediately = false) {
    return Ask(ID_UPGRADE_BUILDING, proto::UpgradeBuildingReq{prison, immediately}).code;
  }
  // Looked up by id on each call, so a check after a request reads the building as the client's
  // data holds it then.
  Ptr<proto::Building> Prison() const { return Data::BuildingById(prison); }

  int64_t prison = 0;
  int notices = 0;
};

TEST_F(BuildingJobs, OnlyAJobWhoseTimeRunsOutSendsTheNotice) {
  const int level = Prison()->level;
  ASSERT_EQ(Upgrade(), RetCode::SUCCESS);
  EXPECT_EQ(Prison()->state, State::STATE_UPGRADING);  // pushed before the reply
  // Completing the job by request raises the level but sends no notice, so the count must still be
  // 0 before the second upgrade.
  EXPECT_EQ(Ask(ID_COMPLETE_BUILDING, proto::CompleteBuildingReq{prison}).code, RetCode::SUCCESS);
  EXPECT_EQ(Prison()->level, level + 1);
  EXPECT_EQ(notices, 0);

  ASSERT_EQ(Upgrade(), RetCode::SUCCESS);
  // Goes one past the full length of the job, so that its time has surely run out.
  Skip(static_cast<float>(Prison()->stateEndTime - Prison()->stateStartTime + 1));
  EXPECT_EQ(Prison()->level, level + 2);
  EXPECT_EQ(Prison()->state, State::STATE_NORMAL);
  EXPECT_EQ(notices, 1);
}

TEST_F(BuildingJobs, RefusalsChangeNothing) {
  server->Edit([](Player& player) { player.One<proto::City>()->rock = 0; });
  Step();
  EXPECT_EQ(Upgrade(), RetCode::ROCK_SHORTAGE);
  EXPECT_EQ(Prison()->state, State::STATE_NORMAL);

  server->Edit([](Player& player) { player.One<proto::City>()->rock = 1'000'000; });
  Step();
  // The prison's upgrade takes up the queue, so the altar's must be refused and its state left as
  // it was.
  ASSERT_EQ(Upgrade(), RetCode::SUCCESS);
  const auto altar = Data::GetBuildingsByBid(Config::BuildingIds().AltarId).front();
  EXPECT_EQ(Ask(ID_UPGRADE_BUILDING, proto::UpgradeBuildingReq{altar->id, false}).code,
            RetCode::BUILDING_QUEUE_FULL);
  EXPECT_EQ(Data::BuildingById(altar->id)->state, State::STATE_NORMAL);
}

TEST_F(BuildingJobs, AnInstantUpgradePaysDiamondsForTheTimeAndWhatIsLacking) {
  // Without any wood, the diamonds have to cover the shortage as well as the time. The wood must
  // still be 0 afterwards.
  server->Edit([](Player& player) { player.One<proto::City>()->wood = 0; });
  Step();
  const int64_t diamonds = Data::User()->diamond;
  const int level = Prison()->level;
  ASSERT_EQ(Upgrade(/*immediately=*/true), RetCode::SUCCESS);
  EXPECT_EQ(Prison()->level, level + 1);
  EXPECT_LT(Data::User()->diamond, diamonds);
  EXPECT_EQ(Data::City()->wood, 0);
}

TEST_F(BuildingJobs, ACancelledUpgradeGivesBackItsShare) {
  const int64_t wood = Data::City()->wood;
  ASSERT_EQ(Upgrade(), RetCode::SUCCESS);
  const int64_t paid = wood - Data::City()->wood;
  EXPECT_EQ(Ask(ID_CANCEL_BUILDING, proto::CancelBuildingReq{prison}).code, RetCode::SUCCESS);
  // The ratio is a percentage, and the share is cut down to a whole number: with 1,001 paid and a
  // ratio of 50, 500 comes back.
  const double ratio = Config::Constants().StopBuildReturnRatio / 100.0;
  EXPECT_EQ(Data::City()->wood, wood - paid + static_cast<int64_t>(paid * ratio));
  EXPECT_EQ(Prison()->state, State::STATE_NORMAL);
}

}  // namespace
}  // namespace torvane::sandbox
