#include <gmock/gmock.h>

#include "config/tables/lord.h"
#include "proto/city_records.h"
#include "proto/hero_records.h"
#include "proto/map_elements.h"
#include "proto/march.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "sandbox/kingdom.h"
#include "tests/support/sandbox/online_fixture.h"

namespace torvane::sandbox {
namespace {

constexpr const char* kSwiftBoots = "30020016";  // 25% off the march's time left

class MarchAnswers : public test::OnlineTest {
 protected:
  void SetUp() override { LogIn(); }

  // A free mine near the city, and a march on it with the first soldiers and hero.
  int64_t MarchOnAMine() {
    const auto [mine, sid, hero] = server->Read([](Player& player) {
      Kingdom home(player);
      const int32_t city = player.One<proto::City>()->xy;
      Ptr<proto::WorldMine> nearest;
      for (const auto& each : home.All<proto::WorldMine>()) {
        if (each->collectingUid != 0) continue;
        if (!nearest || Distance(each->xy, city) < Distance(nearest->xy, city)) nearest = each;
      }
      return std::tuple{nearest->xy, player.All<proto::Soldier>()[0]->sid,
                        player.All<proto::Hero>()[0]->id};
    });
    soldierKind = sid;
    heroId = hero;
    EXPECT_EQ(Ask(MsgId::ID_MARCH_TROOPS,
                  proto::MarchTroopReq{
                      .targetXy = mine,
                      .kingdom = kKingdom,
                      .soldiers = {MakePtr(proto::SoldierData{.sid = sid, .number = 100})},
                      .troopTask = proto::MarchTroopReq::TroopTask::TASK_COLLECT,
                      .heroIds = {hero}})
                  .code,
              RetCode::SUCCESS);
    return server->Read([](Player& player) { return player.All<proto::Troops>()[0]->id; });
  }

  Ptr<proto::Troops> Troop(int64_t id) {
    return server->Read([id](Player& player) {
      const auto troop = player.Find<proto::Troops>(id);
      return troop ? MakePtr(*troop) : nullptr;
    });
  }

  std::string soldierKind;
  int64_t heroId = 0;
};

TEST_F(MarchAnswers, AMarchTakesItsSoldiersAndHeroAndBootsCutAQuarterOfItsTimeLeft) {
  const int owned =
      server->Read([](Player& player) { return player.All<proto::Soldier>()[0]->count; });
  const int64_t id = MarchOnAMine();
  EXPECT_EQ(server->Read([this](Player& player) {
    return player.Find(&proto::Soldier::sid, soldierKind)->count;
  }),
            owned - 100);
  EXPECT_EQ(server->Read([this](Player& player) { return player.Get<proto::Hero>(heroId)->state; }),
            proto::Hero::HeroState::STATE_EXPEDITION);
  // A busy hero cannot march twice.
  EXPECT_NE(Ask(MsgId::ID_MARCH_TROOPS,
                proto::MarchTroopReq{
                    .soldiers = {MakePtr(proto::SoldierData{.sid = soldierKind, .number = 1})},
                    .troopTask = proto::MarchTroopReq::TroopTask::TASK_COLLECT,
                    .heroIds = {heroId}})
                .code,
            RetCode::SUCCESS);

  const auto before = Troop(id);
  const int64_t boots = server->Read([](Player& player) {
    player.Give(kSwiftBoots, 1);
    return player.Find(&proto::Goods::gid, kSwiftBoots)->id;
  });
  ASSERT_EQ(Ask(MsgId::ID_SPEED_UP_TROOPS,
                proto::SpeedUpTroopsReq{.troopId = id, .goodsId = boots, .number = 1})
                .code,
            RetCode::SUCCESS);
  const auto after = Troop(id);
  const int now = server->Read([](Player& player) { return player.Now(); });
  EXPECT_EQ(after->endTime, before->endTime - (before->endTime - now) / 4);
}

TEST_F(MarchAnswers, AGathererStaysUntilItsEndAndComesHomeWithSoldiersHeroAndResources) {
  const int64_t id = MarchOnAMine();
  Skip(
      static_cast<float>(Troop(id)->endTime - server->Read([](Player& p) { return p.Now(); }) + 1));
  ASSERT_EQ(Troop(id)->state, proto::Troops::TroopState::STATE_STAY);
  Skip(60);
  const int64_t mineId = server->Read([id](Player& player) {
    return Kingdom(player).At<proto::WorldMine>(player.Get<proto::Troops>(id)->targetXy)->id;
  });
  ASSERT_EQ(Ask(MsgId::ID_END_COLLECT, proto::EndCollectReq{.mineId = mineId}).code,
            RetCode::SUCCESS);
  EXPECT_EQ(Troop(id)->state, proto::Troops::TroopState::STATE_RETURN);
  EXPECT_FALSE(Troop(id)->resource.empty());
  Skip(
      static_cast<float>(Troop(id)->endTime - server->Read([](Player& p) { return p.Now(); }) + 1));
  EXPECT_FALSE(Troop(id));
  EXPECT_EQ(server->Read([this](Player& player) { return player.Get<proto::Hero>(heroId)->state; }),
            proto::Hero::HeroState::STATE_FREE);
}

// The lord has as many march queues as his noble rank gives, as the client counts them: marches
// go until they are all out, and the next is refused as a full queue.
TEST_F(MarchAnswers, MarchesGoUntilTheNobleRanksQueuesAreAllOut) {
  const auto [queues, sid] = server->Read([](Player& player) {
    const auto rank = player.Table<config::Nobility>()[player.One<proto::User>()->nobility];
    return std::pair{rank->MarchNumber, player.All<proto::Soldier>()[0]->sid};
  });
  ASSERT_GT(queues, 2);
  const auto march = [&, sid] {
    return Ask(MsgId::ID_MARCH_TROOPS,
               proto::MarchTroopReq{
                   .targetXy = server->Read([](Player& p) { return p.One<proto::City>()->xy + 3; }),
                   .kingdom = kKingdom,
                   .soldiers = {MakePtr(proto::SoldierData{.sid = sid, .number = 10})},
                   .troopTask = proto::MarchTroopReq::TroopTask::TASK_OCCUPY_BLANK})
        .code;
  };
  for (int i = 0; i < queues; ++i) EXPECT_EQ(march(), RetCode::SUCCESS) << "march " << i + 1;
  EXPECT_EQ(march(), RetCode::TROOPS_QUEUE_FULL);
}

}  // namespace
}  // namespace torvane::sandbox
