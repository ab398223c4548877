/*
 * Drives the formation scene as a player would: opens it, picks another line-up, waits for the
 * preview to regroup and leaves for the city. The outcome is read from the positions of the slots
 * and from the soldiers standing in them.
 */
#include <gmock/gmock.h>

#include "engine/animator.h"
#include "tests/support/game/game.h"
#include "ui/scene_names.h"
#include "ui/scene_switch.h"
#include "war/formation_scene.h"

namespace torvane::war {
namespace {

using Formation = test::GameTest;

// Counts the slot's direct children that have an animator on or below them, so other children do
// not count as soldiers.
int SoldiersIn(engine::Node& slot) {
  int count = 0;
  for (engine::Node* child : slot.Children()) {
    count += child->GetComponentInChildren<engine::Animator>() ? 1 : 0;
  }
  return count;
}

TEST_F(Formation, ThePreviewRegroupsIntoTheLineUpPickedAndLeavesTheOwnOneChecked) {
  UICommon::GotoFormation(true);
  game.WaitForScene(kFormationScene);
  const auto logic = Find<FormationSceneLogic>();
  ASSERT_TRUE(logic);
  // Line-up 1 stands infantry, cavalry, masters; the middle cavalry in two squads of nine.
  const float front = logic->Slots(0)[0]->LocalPosition().z;
  const float middle = logic->Slots(1)[0]->LocalPosition().z;
  EXPECT_THAT((std::array{SoldiersIn(*logic->Slots(1)[0]), SoldiersIn(*logic->Slots(1)[1]),
                          SoldiersIn(*logic->Slots(1)[2])}),
              testing::ElementsAre(0, 9, 9));

  game.Tap("btn2");  // cavalry, infantry, masters
  EXPECT_FALSE(game.Find<toolkit::Button>("btn3").IsTouchable()) << "no second regrouping at once";
  // Long enough for the regrouping to end; positions read earlier could lie between the rows.
  game.Wait(2.5f);
  EXPECT_FALSE(logic->IsMoving());
  EXPECT_EQ(logic->Slots(1)[1]->LocalPosition().z, front);
  EXPECT_EQ(logic->Slots(0)[1]->LocalPosition().z, middle);
  EXPECT_THAT((std::array{SoldiersIn(*logic->Slots(0)[0]), SoldiersIn(*logic->Slots(0)[1]),
                          SoldiersIn(*logic->Slots(1)[0]), SoldiersIn(*logic->Slots(1)[1])}),
              testing::ElementsAre(0, 9, 6, 6));
  // Picking btn2 changes only the preview, so the check stays on btn1.
  EXPECT_TRUE(game.Find<UIButtonFormation>("btn1").isCheck.Is("true"));
  EXPECT_TRUE(game.Find<UIButtonFormation>("btn4").isLock.Is("true"));

  game.Tap("exitButton");
  game.WaitForScene(kCityScene);
}

}  // namespace
}  // namespace torvane::war
