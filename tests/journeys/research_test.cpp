#include "data/data.h"
#include "rules/academy_common.h"
#include "tests/support/game/game.h"
#include "toolkit/widget.h"

namespace torvane {
namespace {

using Research = test::GameTest;

constexpr char kLogging[] = "20000102";
constexpr char kDeepMining[] = "20000104";

TEST_F(Research, AFinishedTechnologyUnlocksTheNextOne) {
  game.Open(ViewId::TechnologyView);
  game.TapText("Economy");
  EXPECT_TRUE(game.Find(kDeepMining).IsGrayed());

  game.Tap(kLogging);
  const auto wood = Data::City()->wood;
  game.Tap("researchButton");
  EXPECT_LT(Data::City()->wood, wood);
  EXPECT_TRUE(AcademyCommon::IsResearching(kLogging));
  EXPECT_FALSE(game.IsOpen(ViewId::TechnologyResearchView));

  game.Advance(3min);
  EXPECT_EQ(AcademyCommon::GetTechnologyLevel(kLogging), 1);
  EXPECT_FALSE(AcademyCommon::IsResearching(kLogging));

  game.Open(ViewId::TechnologyTreeView, {{"typeId", "21000001"}});
  EXPECT_FALSE(game.Find(kDeepMining).IsGrayed());
  game.Tap(kDeepMining);
  game.See("Deep Mining");
  EXPECT_TRUE(game.Find("researchButton").IsTouchable());
}

TEST_F(Research, ASecondResearchWaitsForTheQueueAndTheFingerShowsTheWay) {
  game.Open(ViewId::TechnologyResearchView, {{"type", "research"}, {"tId", kLogging}});
  game.Tap("researchButton");
  game.Open(ViewId::TechnologyResearchView, {{"type", "research"}, {"tId", "20000103"}});
  game.See("Another research is under way");
  game.Tap("researchButton");
  EXPECT_FALSE(AcademyCommon::IsResearching("20000103"));

  game.Tap("speedButton");
  EXPECT_TRUE(game.IsOpen(ViewId::ResearchSpeedView));
}

TEST_F(Research, ResearchingAtOnceSpendsDiamondsAndRaisesTheLevel) {
  const auto diamonds = Data::User()->diamond;
  game.Open(ViewId::TechnologyResearchView, {{"type", "research"}, {"tId", kLogging}});
  game.Tap("fastResearchButton");
  game.Tap("yesBtn");  // the diamonds' confirmation
  EXPECT_LT(Data::User()->diamond, diamonds);
  EXPECT_EQ(AcademyCommon::GetTechnologyLevel(kLogging), 1);
}

}  // namespace
}  // namespace torvane
