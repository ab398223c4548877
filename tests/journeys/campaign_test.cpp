#include "config/tables/challenge.h"
#include "data/data.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "proto/challenge.h"
#include "proto/growth_records.h"
#include "tests/support/game/game.h"
#include "ui/ports/guide.h"
#include "ui/scene_names.h"
#include "war/challenge/challenge_scene.h"

namespace torvane::test {
namespace {

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
class Campaign : public GameTest, public testing::WithParamInterface<const char*> {
 protected:
  Campaign() : GameTest({.language = GetParam()}) {}

  bool Arabic() const { return std::string_view(GetParam()) == "ar"; }

  void EnterTheMap() {
    game.Tap("challengeBtn");
    game.WaitForScene(kChallengeScene);
    game.Wait(3);  // the overlay parts, and the camera slides to the next stage
  }

  // The model that stands on a stage's anchor, if any: the scene places it at the anchor's place.
  bool StageShowsSomething(int anchor) {
    const auto node = engine::Scenes::Find(ChallengeScene::StageName(anchor));
    return node && node->Collider().has_value();
  }

  // Through the stage's view, the attack set-up, the battle and its result.
  void WinTheNextStage(int anchor) {
    game.Tap(ChallengeScene::StageName(anchor));
    ASSERT_TRUE(game.IsOpen(ViewId::ChallengeStageView));
    game.Tap("attackButton");
    ASSERT_TRUE(game.IsOpen(ViewId::ChallengeAtkView));
    game.Tap("btnMarch");
    game.WaitForScene(kWarScene);
    game.Wait(2);
    if (game.Has("continueTip")) game.Tap("continueTip");
    while (!game.IsOpen(ViewId::ChallengeResultView) && game.Has("dialogGroup")) {
      game.TapAt({640, 560});
    }
    game.Tap("exitButton");  // skips to the end
    game.WaitUntil([&] { return game.IsOpen(ViewId::ChallengeResultView); }, "the result");
  }
};

TEST_P(Campaign, AStageIsAttackedAndWonAndTheNextOneRisesOnTheMap) {
  EnterTheMap();
  const auto map = Find<ChallengeScene>().As<war::ChallengeSceneLogic>();
  ASSERT_TRUE(map);
  EXPECT_EQ(map->currentStage(), "33010005");
  EXPECT_TRUE(StageShowsSomething(5));
  EXPECT_FALSE(StageShowsSomething(6));  // nothing beyond the next stage
  game.See(Arabic() ? "10/5" : "5/10");

  WinTheNextStage(5);
  game.See(Arabic() ? "نصر!" : "Victory!");
  EXPECT_EQ(Data::UserChallengeLog()->stage, "33010005");
  game.Tap("statisticsButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeStatisticsView));
  game.Back();

  game.Tap("closeButton");
  game.WaitForScene(kChallengeScene);
  game.Wait(3);  // the new stage rises after its lead-in
  const auto next = Find<ChallengeScene>().As<war::ChallengeSceneLogic>();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->currentStage(), "33010006");
  EXPECT_TRUE(StageShowsSomething(6));
  EXPECT_FALSE(war::ChallengeSceneLogic::fromWarVictory());

  // A passed stage opens on its sweep; the next one can be attacked, the one after it cannot.
  game.Tap(ChallengeScene::StageName(7));
  EXPECT_FALSE(game.IsOpen(ViewId::ChallengeStageView));  // beyond the next stage: no tap box
  game.Tap(ChallengeScene::StageName(4));
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeStageView));
  EXPECT_TRUE(game.Has("mopUpButton10"));
  EXPECT_FALSE(game.Has("attackButton"));
}

TEST_P(Campaign, NoSoldierChosenSendsNoBattle) {
  EnterTheMap();
  game.Tap(ChallengeScene::StageName(5));
  game.Tap("attackButton");
  game.Tap("quickChooseButton");  // clears the quick fill
  game.Tap("btnMarch");
  EXPECT_TRUE(game.IsOpen(ViewId::ChallengeAtkView));
  EXPECT_TRUE(game.server->Received<proto::StartChallengeReq>(MsgId::ID_START_CHALLENGE).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, Campaign, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane::test
