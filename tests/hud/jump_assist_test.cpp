/*
 * Sends quests through JumpAssist::TaskJump and checks where each leads: to a building with a
 * context for its menu, to a notice, or to the quest window. The context in LocalCache is the
 * trace a successful jump leaves, so its absence shows that a jump was stopped.
 */
#include "hud/quest/jump_assist.h"

#include "config/tables/buildings.h"
#include "config/tables/quests.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/ui_context.h"
#include "proto/city_records.h"
#include "tests/support/game/game.h"
#include "ui/views.h"

namespace torvane::hud {
namespace {

using QuestJump = test::GameTest;

// Finds a quest by its goal, and throws if the table has none, so a test cannot go on with the
// wrong one. The reference is to the table's own row.
const config::Task& QuestOn(const std::string& hash, int value) {
  for (const auto& row : Config::TaskHash()) {
    if (row->FinishHash == hash && row->FinishValue == value) return *row;
  }
  throw std::logic_error("no such quest in the sample");
}

TEST_F(QuestJump, ATrainingQuestPointsAnIdleBarracksAtItsSoldier) {
  const auto& quest = QuestOn("13000001", 20);
  JumpAssist::TaskJump(quest);
  game.Wait(1);
  const auto& context = Inst<LocalCache>().UIContextParams;
  ASSERT_TRUE(context);
  EXPECT_EQ(context->Get(kContextType), ContextType::TRAIN_SOLDIER);
  EXPECT_EQ(context->Get(kContextValue).Id, "13000001");
}

TEST_F(QuestJump, ABuildingBeingUpgradedIsShownWithTheReason) {
  const std::string castle = Config::BuildingIds().CastleId;
  game.server->Edit([&](sandbox::Player& player) {
    const auto building = player.Get(&proto::Building::bid, castle);
    building->state = proto::Building::BuildingState::STATE_UPGRADING;
    building->stateStartTime = player.Now();
    // Ten hours keep the upgrade running well past the waits below.
    building->stateEndTime = building->originalEndTime = player.Now() + 10 * sandbox::kHour;
  });
  game.Wait(0.5f);
  JumpAssist::TaskJump(QuestOn(castle, 16));
  game.Wait(0.5f);
  game.See("being upgraded");
  EXPECT_FALSE(Inst<LocalCache>().UIContextParams);
}

TEST_F(QuestJump, ALevelQuestOpensTheQuestsWhileAnAwardWaits) {
  // The jump depends on an unclaimed award, so the test first makes sure there is one.
  ASSERT_TRUE(
      std::ranges::any_of(Data::Tasks(), [](const auto& task) { return !task->receiveAward; }));
  JumpAssist::TaskJump(QuestOn(Config::TaskFinishHashIds().UserLevelId, 20));
  game.Wait(1);
  EXPECT_TRUE(game.IsOpen(ViewId::MainQuestView));
}

}  // namespace
}  // namespace torvane::hud
