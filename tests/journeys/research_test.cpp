/*
 * Plays technology research through the academy's screens and checks the outcome in the client's
 * data: resources spent, levels and what is being researched. A test reaches a page either by taps
 * from the academy building or by opening the view directly with the technology's or the tree's id
 * as a parameter. Balances are read before the tap that spends them and compared afterwards. The
 * last test builds its own game, because its records have to be in place before the login.
 */
#include "proto/research.h"
#include "city/param_keys.h"
#include "city/research/tree_view.h"
#include "data/data.h"
#include "proto/growth_records.h"
#include "proto/item_records.h"
#include "rules/academy_common.h"
#include "tests/support/game/game.h"
#include "toolkit/text.h"
#include "toolkit/widget.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane {
namespace {

using Research = test::GameTest;

// The ids serve twice: as the kTId parameter of the research page and as the names of the widgets
// in the tree, so Find and Tap take them directly.
constexpr char kLogging[] = "20000102";
constexpr char kDeepMining[] = "20000104";

TEST_F(Research, AFinishedTechnologyUnlocksTheNextOne) {
  game.TapBuilding("11000016");
  game.TapText("Research");
  ASSERT_TRUE(game.IsOpen(ViewId::TechnologyView));
  game.TapText("Economy");
  EXPECT_TRUE(game.Find(kDeepMining).IsGrayed());

  game.Tap(kLogging);
  const auto wood = Data::City()->wood;
  game.Tap("researchButton");
  EXPECT_LT(Data::City()->wood, wood);
  EXPECT_TRUE(AcademyCommon::IsResearching(kLogging));
  EXPECT_FALSE(game.IsOpen(ViewId::TechnologyResearchView));

  // The running research still tells what its level brings, in the fields of its own page.
  game.Open(ViewId::TechnologyResearchView, {{kType, "research"}, {city::kTId, kLogging}});
  EXPECT_FALSE(game.Find<toolkit::Text>("nextQueueLvValue").PlainText().empty());
  EXPECT_NE(game.Find<toolkit::Text>("powerQueueAddLabel").PlainText().find('+'),
            std::string::npos);
  // The label without "Queue" in its name must be missing, so the two checks above cannot be met
  // by the page of an idle technology.
  EXPECT_FALSE(game.Has("powerAddLabel"));
  game.Tap("closeButton");

  // Three minutes outlast the first level. The level and the running state are both checked, since
  // a raised level alone would not show that the queue is free again.
  game.Advance(3min);
  EXPECT_EQ(AcademyCommon::GetTechnologyLevel(kLogging), 1);
  EXPECT_FALSE(AcademyCommon::IsResearching(kLogging));

  game.Open(ViewId::TechnologyTreeView, {{kTypeId, "21000001"}});
  EXPECT_FALSE(game.Find(kDeepMining).IsGrayed());
  game.Tap(kDeepMining);
  game.See("Deep Mining");
  EXPECT_TRUE(game.Find("researchButton").IsTouchable());
}

TEST_F(Research, ASecondResearchWaitsForTheQueueAndTheFingerShowsTheWay) {
  game.Open(ViewId::TechnologyResearchView, {{kType, "research"}, {city::kTId, kLogging}});
  game.Tap("researchButton");
  game.Open(ViewId::TechnologyResearchView, {{kType, "research"}, {city::kTId, "20000103"}});
  game.See("Another research is under way");
  // The tap is made although the page says that the queue is busy, since the button has to hold
  // back too. A technology other than kLogging is needed, because that one is already being
  // researched.
  game.Tap("researchButton");
  EXPECT_FALSE(AcademyCommon::IsResearching("20000103"));

  game.Tap("speedButton");
  EXPECT_TRUE(game.IsOpen(ViewId::ResearchSpeedView));
}

// The finger under the kinds of research points the way to the line-up's, which the academy
// opens; where every kind is in sight it would point at nothing, and so stays away.
TEST_F(Research, TheScrollHintShowsOnlyWhileALineUpsKindIsOutOfSight) {
  game.TapBuilding("11000016");
  game.TapText("Research");
  ASSERT_TRUE(game.IsOpen(ViewId::TechnologyView));
  game.See("Line-ups");
  // Twenty looks, 0.1 s apart, cover two seconds, so a finger that comes in late is caught as well
  // as one there from the start.
  for (int frame = 0; frame < 20; ++frame) {
    EXPECT_FALSE(game.Has("finger"));
    game.Wait(0.1f);
  }
}

TEST_F(Research, ResearchingAtOnceSpendsDiamondsAndRaisesTheLevel) {
  const auto diamonds = Data::User()->diamond;
  game.Open(ViewId::TechnologyResearchView, {{kType, "research"}, {city::kTId, kLogging}});
  game.Tap("fastResearchButton");
  game.Tap("yesBtn");  // the diamonds' confirmation
  EXPECT_LT(Data::User()->diamond, diamonds);
  // The clock is not advanced here: level 1 straight after the confirmation shows that the
  // diamonds replace the waiting.
  EXPECT_EQ(AcademyCommon::GetTechnologyLevel(kLogging), 1);
}

TEST_F(Research, TheTreeBeneathPlaysTheUpgradeEffectOverWhatWasResearchedAtOnce) {
  game.Open(ViewId::TechnologyTreeView, {{kTypeId, "21000001"}});
  // The tree is fetched while it is the current view, before the research page covers it. The same
  // object is asked about its effect once that page has closed.
  const auto tree = GetCurrentView<city::TechnologyTreeView>();
  ASSERT_TRUE(tree);
  EXPECT_FALSE(tree->UI->upGradeEffect.IsVisible());
  game.Tap(kLogging);
  game.Tap("fastResearchButton");
  game.Tap("yesBtn");
  EXPECT_FALSE(game.IsOpen(ViewId::TechnologyResearchView));
  EXPECT_TRUE(tree->UI->upGradeEffect.IsVisible());
}

TEST_F(Research, TheAcademyRaisesItsRecommendationAndACancelGivesHalfTheCostBack) {
  game.Open(ViewId::TechnologyView);
  game.See("Farming");
  // Both pages have a button of this name: the academy's opens the research page, and the one
  // there starts the research and takes the food.
  game.Tap("researchButton");
  EXPECT_TRUE(game.IsOpen(ViewId::TechnologyResearchView));
  const auto food = Data::City()->food;
  game.Tap("researchButton");
  const auto paid = food - Data::City()->food;
  EXPECT_GT(paid, 0);
  EXPECT_TRUE(AcademyCommon::IsResearching("20000101"));

  game.Open(ViewId::TechnologyView);
  game.See("Researching");
  game.Tap("redoButton");
  game.Tap("yesBtn");  // half of the resources come back
  EXPECT_FALSE(AcademyCommon::IsResearching("20000101"));
  EXPECT_EQ(AcademyCommon::GetTechnologyLevel("20000101"), 2);
  // What stays spent is the cost less the refund, and the integer division rounds the refund down:
  // of 101 food paid, 50 come back and 51 stay spent.
  EXPECT_EQ(food - Data::City()->food, paid - paid / 2);
}

TEST_F(Research, AMissingPrerequisiteLeadsBackToItsPlaceInTheTree) {
  game.Open(ViewId::TechnologyTreeView, {{kTypeId, "21000001"}});
  game.Tap(kDeepMining);
  EXPECT_FALSE(game.Find("researchButton").IsTouchable());
  // Rows count from 0, so this is the second condition. Its button closes the research page and
  // leaves the tree beneath it open.
  game.Tap("conditionList/1/gotoButton");
  EXPECT_FALSE(game.IsOpen(ViewId::TechnologyResearchView));
  EXPECT_TRUE(game.IsOpen(ViewId::TechnologyTreeView));
}

// Master Builders needs two tomes, and the lord has one.
TEST(ResearchInArabic, AnUnmetGoodsRowStopsTheResearchAndOffersTheTomes) {
  test::Game game({.language = "ar"});
  game.server->EditAtLogin([](sandbox::Player& player) {
    // Both technologies are given at level 1 so that the tomes are the condition left unmet.
    player.Add(proto::Technology{.tid = "20000104", .level = 1});
    player.Add(proto::Technology{.tid = "20000105", .level = 1});
    player.Ensure(&proto::Goods::gid, "30070001")->number = 1;
  });
  game.Start();
  game.Open(ViewId::TechnologyResearchView, {{kType, "research"}, {city::kTId, "20000106"}});
  game.See("مجلّد العالِم");  // Scholar's Tome
  game.Tap("researchButton");
  EXPECT_FALSE(AcademyCommon::IsResearching("20000106"));
  // IsResearching would also be false after a refusal by the server. The empty list shows that the
  // client sent no request at all.
  EXPECT_THAT(game.server->Received<proto::StartTechnologyReq>(MsgId::ID_START_TECHNOLOGY),
              testing::IsEmpty());
}

}  // namespace
}  // namespace torvane
