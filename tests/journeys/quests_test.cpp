/*
 * Follows the recommended quest from its button to its reward, with the player's own taps: go to
 * the farm, upgrade it, let the time pass, claim. QuestCommon names the quest, and Data shows
 * whether the upgrade and the claim took effect.
 */
#include "config/tables/quests.h"
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "data/data.h"
#include "rules/building_common.h"
#include "rules/lists.h"
#include "rules/quest_common.h"
#include "tests/support/game/game.h"
#include "ui/ports/city_scene.h"

namespace torvane::test {
namespace {

using Quests = GameTest;

TEST_F(Quests, TheRecommendedQuestLeadsToItsBuildingAndPaysOnceDone) {
  const auto task = Inst<QuestCommon>().GetRecommendTask();
  ASSERT_TRUE(task);
  const std::string& farmId = Config::BuildingIds().ResourceFoodId;
  // The steps below are written for a farm, so another recommended quest stops the test here.
  ASSERT_EQ(task->FinishHash, farmId);
  game.See(Inst<QuestCommon>().GetTaskTitle(*task));

  game.Tap("recommendTask/goBtn");
  game.Wait(1);
  game.TapBuilding("farm");
  game.Wait(0.5f);
  if (!Find<CityScene>()->IsMenuVisible()) game.TapBuilding("farm");  // that tap collected food
  game.Wait(0.5f);
  game.Tap("Menu/menu2");
  ASSERT_TRUE(game.IsOpen(ViewId::BuildUpgradeView));
  game.Tap("buildButton");
  const auto farm = BuildingCommon::GetMaxLevelBuilding(farmId);
  // The city may have several farms; the one under construction has the times needed to finish the
  // job.
  const auto upgrading = FirstWhere(Data::GetBuildingsByBid(farmId), [](const auto& building) {
    return building->state == proto::Building::BuildingState::STATE_UPGRADING;
  });
  ASSERT_TRUE(upgrading);
  // One second more than the whole duration, to land past the end and not on it.
  game.Advance(std::chrono::seconds(upgrading->stateEndTime - upgrading->stateStartTime + 1));
  ASSERT_GE(BuildingCommon::GetBuildingMaxLevel(farmId), task->FinishValue);

  // Read after the upgrade, which may itself have cost food.
  const auto food = Data::City()->food;
  game.Tap("recommendTask/claimBtn");
  EXPECT_TRUE(game.Has("RewardAniClip"));  // the award's icons on their way to the counters
  game.See("Claimed!");
  game.Wait(2);
  EXPECT_FALSE(game.Has("RewardAniClip"));
  const auto claimed =
      FirstWhere(Data::Tasks(), [&](const auto& record) { return record->tid == task->Id; });
  ASSERT_TRUE(claimed);
  EXPECT_TRUE(claimed->receiveAward);
  EXPECT_GT(Data::City()->food, food);
}

}  // namespace
}  // namespace torvane::test
