#include <gmock/gmock.h>

#include "core/controller_manager.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/challenge.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/military_records.h"
#include "tests/support/game/game.h"
#include "ui/scene_names.h"
#include "war/challenge/common_controller.h"
#include "war/challenge/param_keys.h"

namespace torvane::war {
namespace {

using Challenge = test::GameTest;

TEST(ChallengeSoldiers, OnlyWholePairsWithASoldierAreSent) {
  struct Case {
    std::string text;
    std::vector<std::pair<std::string, int>> sent;
  };
  const std::vector<Case> cases{
      {"", {}},
      {"13000001,600,13000002,300,", {{"13000001", 600}, {"13000002", 300}}},
      {",5,13000003,7", {{"13000003", 7}}},
      {"13000001,600,13000002", {{"13000001", 600}}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, int>> sent;
    for (const auto& entry : CommonController::ParseSoldiers(c.text)) {
      sent.emplace_back(std::string(entry->sid), entry->number);
    }
    EXPECT_EQ(sent, c.sent) << c.text;
  }
}

TEST_F(Challenge, AWonStageReplaysItsBattleAndOpensTheNextAndRemembersTheHeroes) {
  game.server->Edit([](sandbox::Player& player) {
    player.Add(proto::Soldier{.sid = "13000009", .count = 6000});
  });
  game.WaitUntil([] { return !Data::Soldiers().empty(); }, "the soldiers");
  const auto soldiers = Data::Soldiers();
  const auto& soldier = soldiers.front();
  ASSERT_EQ(Data::UserChallengeLog()->stage, "33010004");
  SendCommand(CommandType::START_CHALLENGE,
              {{kChallengeHeroIds, std::vector<int64_t>{}},
               {kChallengeDragonId, int64_t{0}},
               {kChallengeSoldiers,
                std::string(soldier->sid) + "," + std::to_string(soldier->count) + ","}});
  game.WaitForScene(kWarScene);
  game.WaitUntil([] { return Data::UserChallengeLog()->stage == "33010005"; }, "the next stage");
  const auto sent = game.server->Received<proto::StartChallengeReq>(MsgId::ID_START_CHALLENGE);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].soldiers.size(), 1u);
  EXPECT_EQ(sent[0].soldiers[0]->number, soldier->count);
  EXPECT_EQ(sent[0].dragonId, 0);
  EXPECT_EQ(CommonController::NextChallengeStage("33010004"), "33010005");
  EXPECT_EQ(CommonController::NextChallengeStage(""), "33010001");
  EXPECT_EQ(CommonController::NextChallengeStage("33020010"), "");
  // An empty hero list leaves what was remembered.
  EXPECT_TRUE(Inst<LocalCache>().GetHerosRecord(LocalCache::HEROS_CHALLENGE).empty());
}

TEST_F(Challenge, CollectingTheIdleResourcesGrantsWhatAccrued) {
  const int64_t crystal = Data::City()->crystal;
  SendCommand(CommandType::COLLECT_AFK_AWARD);
  game.WaitUntil([&] { return Data::City()->crystal > crystal; }, "the crystal");
  EXPECT_EQ(Data::UserChallengeLog()->afkCrystal, 0);
}

}  // namespace
}  // namespace torvane::war
