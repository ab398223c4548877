/*
 * Plays the alliance festival and its sister events, the pool party, the snowman and the
 * solidarity tasks, through their screens against the sandbox server. Each journey opens an event
 * by its id, taps through the page, then checks both what the widgets show and what the client's
 * data holds. Progress that would take long to earn is written straight into the player's records
 * on the server, and a short wait follows before the page is read again. Counts are read before a
 * tap and compared after it, so the order of those lines matters.
 */
#include "activity/festival/festival_items.h"
#include "activity/festival/pool_party_view.h"
#include "activity/festival/union_award_view.h"
#include "activity/festival/union_mobilize_view.h"
#include "activity/festival/union_side_views.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/event_records.h"
#include "proto/rank.h"
#include "proto/union_records.h"
#include "rules/things.h"
#include "sandbox/kingdom.h"
#include "tests/support/game/alliance.h"
#include "tests/support/game/event_journey.h"
#include "tests/support/game/game.h"
#include "toolkit/text/text_layout.h"
#include "ui/views.h"

namespace torvane {
namespace {

constexpr const char* kFestival = "80000015";

// The key of the festival's own event record, by which a journey ends it; kFestival is the id that
// opens its page.
constexpr int64_t kFestivalInstance = 1201;

// A member of Iron Legion, which takes part.
void JoinIronLegion(sandbox::Player& player) {
  // The qualifier matters: without it the call would find this function itself and recurse without
  // end.
  test::JoinIronLegion(player);
  // Copies the alliance's id from the user's record, so it has to follow the join that it relies
  // on.
  player.One<proto::UserUnionFest>()->unionId = player.One<proto::User>()->unionId;
}

struct Festival : test::EventJourneyTest {
  // Runs in the constructor, so the edit is registered before any journey's body opens a page.
  Festival() { game.server->EditAtLogin(&JoinIronLegion); }

  // Looks the page up anew at each call, so no journey holds a reference to it across views that
  // open and close.
  activity::UIUnionMobilizeActivity& Page() {
    return game.Find<activity::UIUnionMobilizeActivity>("UnionMobilizeActivity");
  }
};

// Follows one quest round its whole cycle, read from the page's processState: choose,
// preStartInNone once a row is tapped, start, startClaim when the count is reached, and choose
// again after the claim.
TEST_P(Festival, AQuestOfThePoolIsStartedFinishedAndItsPointsCollected) {
  OpenEvent(kFestival);
  ASSERT_TRUE(game.IsOpen(ViewId::UnionMobilizeView));
  game.Wait(0.5f);
  EXPECT_TRUE(Page().state.Is("process"));
  // No quest of the player's own yet: the first row asks to choose one.
  EXPECT_TRUE(Page().processState.Is("choose"));
  EXPECT_EQ(Page().currStageLabel.GetText(), "3");
  auto& slot = game.Find<activity::UIMobilizeItem>("taskList/1");
  EXPECT_TRUE(slot.state.Is("normal"));
  EXPECT_TRUE(game.Find<activity::UIMobilizeItem>("taskList/5").state.Is("prepare"));
  game.Shot(Shot("festival"));

  game.Tap("taskList/1");
  EXPECT_TRUE(Page().processState.Is("preStartInNone"));
  // Read after the row is tapped and before the start, since it is the start that must use up
  // exactly one attempt.
  const int attempts = Data::UserUnionFest()->attempt;
  game.Tap("startButton");
  game.Wait(0.5f);
  const auto mine = Data::UserUnionFest();
  EXPECT_EQ(mine->qid, "88000001");
  EXPECT_EQ(mine->attempt, attempts + 1);
  // The quest taken is the first row now, and it runs.
  EXPECT_TRUE(Page().processState.Is("start"));
  EXPECT_TRUE(game.Find<activity::UIMobilizeItem>("taskList/0").state.Is("normal"));
  game.Shot(Shot("festival_started"));

  // The server counted the quest done.
  game.server->Edit(
      [](sandbox::Player& player) { player.One<proto::UserUnionFest>()->number = 500000; });
  game.Wait(0.5f);
  EXPECT_TRUE(Page().processState.Is("startClaim"));
  const int points = Data::UnionFest()->point;
  game.Tap("claimPointButton");
  game.Wait(0.5f);
  EXPECT_EQ(Data::UnionFest()->point, points + 120);
  // The claim also empties the player's quest id, which leaves the page free to ask for a new
  // choice.
  EXPECT_TRUE(Data::UserUnionFest()->qid.empty());
  EXPECT_TRUE(Page().processState.Is("choose"));
}

TEST_P(Festival, AfterTheEndAnAwardOfEachStageReachedIsChosenAndClaimed) {
  // The event is ended before its page is opened, so the page comes up in its result state.
  game.server->Edit([](sandbox::Player& player) {
    player.Get<proto::CommonEvent>(kFestivalInstance)->state =
        proto::CommonEvent::EventState::STATE_END;
  });
  OpenEvent(kFestival);
  ASSERT_TRUE(game.IsOpen(ViewId::UnionMobilizeView));
  game.Wait(0.5f);
  EXPECT_TRUE(Page().state.Is("result"));
  EXPECT_TRUE(Page().resultState.Is("claim"));
  game.Shot(Shot("festival_result"));

  game.Tap("claimButton");
  ASSERT_TRUE(game.IsOpen(ViewId::UnionGMoAwardView));
  const auto rows = GetCurrentView<activity::UnionGMoAwardView>()->Rows();
  // The event's five stages and the two more of the league above; three were reached.
  ASSERT_EQ(rows.size(), 7u);
  // Rows count from zero: rows[2] is the third stage, the last one reached and so unmasked, and
  // rows[3] is the first one masked.
  EXPECT_FALSE(rows[2]->bMask.IsVisible());
  EXPECT_TRUE(rows[3]->bMask.IsVisible());
  // The spelled-out return type keeps this a reference to the button in the list; plain auto would
  // deduce a value and try to copy the widget.
  const auto cell = [&](int row, int column) -> activity::UIUnionGMo_ListItem_Btn& {
    return rows[row]->list.RowAt<activity::UIUnionGMo_ListItem_GCom>(column).gBtn;
  };
  EXPECT_TRUE(cell(6, 0).lockimg.IsVisible());
  // Claiming with a stage left unchosen sends nothing.
  game.Tap(cell(0, 1));
  game.Tap(cell(1, 0));
  // Rows 0 and 1 have a choice by now but row 2, the third stage reached, has none, so the award
  // must stay uncollected.
  game.Tap("GetBtn");
  game.Wait(0.3f);
  EXPECT_FALSE(Data::UserUnionFest()->collectAward);
  // A second choice in a row takes the first's place.
  game.Tap(cell(0, 2));
  EXPECT_FALSE(cell(0, 1).IsSelected());
  EXPECT_EQ(rows[0]->thingPosition, 2);
  // Gives the last of the three reached stages its choice, which is what brings up the claim flag.
  game.Tap(cell(2, 0));
  EXPECT_TRUE(game.Find("claimFlag").IsShown());
  game.Shot(Shot("festival_awards"));

  // Stage 1 offers rows 2, 0 and 5 of its awards; the third is the fifth row's thing.
  const auto& tier1 = Config::UnionFestTierAwardHashList()["1"];
  // The choice left standing in row 0 is column 2, the third offer, so the expected thing is the
  // one at index 5 and not at 2.
  const std::string chosen = tier1[5]->ThingId;
  const int64_t before = UICommon::GetThingOwnNumber(chosen);
  game.Tap("GetBtn");
  game.Wait(1);
  EXPECT_TRUE(Data::UserUnionFest()->collectAward);
  EXPECT_FALSE(game.IsOpen(ViewId::UnionGMoAwardView));
  EXPECT_GT(UICommon::GetThingOwnNumber(chosen), before);
  EXPECT_TRUE(Page().resultState.Is("claimed"));
}

TEST_P(Festival, AfterTheEndTheMarkStandsOnTheLeagueTheAllianceMovedTo) {
  game.server->Edit([](sandbox::Player& player) {
    player.Get<proto::CommonEvent>(kFestivalInstance)->state =
        proto::CommonEvent::EventState::STATE_END;
    // Silver League's festival took the alliance up to Gold League.
    player.One<proto::UnionFest>()->gauntlet = "86000003";
  });
  OpenEvent(kFestival);
  ASSERT_TRUE(game.IsOpen(ViewId::UnionMobilizeView));
  game.Wait(0.5f);
  ASSERT_TRUE(Page().state.Is("result"));
  // The leagues in the order of their ids: Gold League is the third.
  auto& strip = Page().stageList;
  // Guards the lookup of child 2 below, which needs at least three leagues in the strip.
  ASSERT_GT(strip.NumChildren(), 2);
  EXPECT_TRUE(Page().stageMark.IsVisible());
  // A child's X is relative to the strip, so the strip's own X is added before comparing it with
  // the mark, which lies outside the strip.
  EXPECT_FLOAT_EQ(Page().stageMark.X(), strip.X() + strip.GetChildAt(2).X());
  // The badge and its tip still name the league of the festival that was played.
  EXPECT_TRUE(Page().stageIcon.festGauntlet.Is("green"));
  game.Shot(Shot("festival_moved_up"));
}

TEST_P(Festival, TheMembersAreRankedAndTheBonusQuestsShowTheirProgress) {
  OpenEvent(kFestival);
  game.Wait(0.5f);
  game.Tap("devotionButton");
  ASSERT_TRUE(game.IsOpen(ViewId::UnionDevotionView));
  game.Wait(0.5f);
  auto& page = game.Find<activity::UIUnionDevption>("UnionDevption");
  EXPECT_TRUE(page.isEmpty.Is("false"));
  EXPECT_GE(page.rankList.NumItems(), 5);
  game.Shot(Shot("festival_devotion"));
  game.Tap("closeButton");

  // The second bonus quest, 7 of 7, is done; the others are not.
  game.Tap("extraButton");
  ASSERT_TRUE(game.IsOpen(ViewId::UnionMobilizeBonusView));
  auto& bonus = game.Find<activity::UIUnionMobilizeBonus>("UnionMobilizeBonus");
  EXPECT_TRUE(bonus.state.Is("claim"));
  EXPECT_TRUE(bonus.finishFlag.IsVisible());
  EXPECT_FALSE(bonus.number1.IsVisible());
  game.Shot(Shot("festival_bonus"));
  // Taken just before the claim, so that the 100 points checked below are the bonus quest's alone.
  const int points = Data::UnionFest()->point;
  game.Tap("claimButton");
  game.Wait(0.5f);
  EXPECT_TRUE(bonus.state.Is("claimed"));
  EXPECT_EQ(Data::UnionFest()->point, points + 100);
  game.Tap("okButton");

  game.Tap("detailButton");
  ASSERT_TRUE(game.IsOpen(ViewId::UnionMobilizeTipView));
  auto& help = game.Find<activity::UIUnionMobilizeTip>("UnionMobilizeTip");
  // The silver league has five stages.
  EXPECT_EQ(help.tipList.NumItems(), 5);
  EXPECT_EQ(help.tipList.RowAt<activity::UIFestTipItem>(2).awardValueTxt.GetText(), "2,000");
  game.Shot(Shot("festival_help"));
}

TEST_P(Festival, APourFillsThePoolsBarAndGivesItsGift) {
  OpenEvent("80000016");
  ASSERT_TRUE(game.IsOpen(ViewId::PoolPartyActivityView));
  game.Wait(0.5f);
  const auto page = GetCurrentView<activity::PoolPartyActivityView>();
  EXPECT_EQ(page->CurrentNum(), 3600);
  const auto stages = page->Strip()->rewardlist.Rows<activity::UIPoolPartyRewardsItem>();
  ASSERT_EQ(stages.size(), 5u);
  // With 3,600 points the second stage, at 3,000, is lit and the third, at 6,000, is not.
  EXPECT_TRUE(stages[1]->statet.Is("on"));
  EXPECT_TRUE(stages[2]->statet.Is("off"));
  // Each stage counts the pool's points against its own, the limit first in Arabic.
  const auto shown = [](const toolkit::RichText& text) {
    // Lays the text out as the screen would and returns the order the eye meets, because the
    // stored text alone does not tell which number stands first in Arabic.
    return toolkit::TextLayout(text.GetText(), {.markup = true, .rightToLeft = IsZhongdong()})
        .ShownOrder();
  };
  const bool english = std::string_view(GetParam()) == "en";
  EXPECT_EQ(shown(stages[1]->ttitle), english ? "3,600/3,000" : "3,000/3,600");
  EXPECT_EQ(shown(stages[2]->ttitle), english ? "3,600/6,000" : "6,000/3,600");
  game.Shot(Shot("pool_party"));

  const int buckets = UICommon::GetGoodsOwnCount("30100016");
  const int64_t gifts = UICommon::GetThingOwnNumber("30010017");
  game.Tap("bucketbtn");
  game.Wait(0.5f);
  EXPECT_EQ(UICommon::GetGoodsOwnCount("30100016"), buckets - 1);
  EXPECT_EQ(UICommon::GetThingOwnNumber("30010017"), gifts + 1);
  // A lower bound: the pour has to add at least 100 to the 3,600 read above.
  EXPECT_GE(page->CurrentNum(), 3700);
  EXPECT_EQ(game.Find<toolkit::Label>("bucketnum").GetText(), std::to_string(buckets - 1));

  game.Tap("ContributionBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::PoolPartyContributionView));
  game.Wait(0.5f);
  auto& ranking = game.Find<activity::UIPoolPartyContribution>("PoolPartyContribution");
  EXPECT_TRUE(ranking.isEmpty.Is("false"));
  EXPECT_TRUE(ranking.type.Is("poolparty"));
  game.Shot(Shot("pool_party_ranking"));
  game.Tap("closeButton");

  // The ranks of a long list are written with thousands separators, as the points are.
  proto::GetPoolPartyUserRankResp many{.code = RetCode::SUCCESS};
  // 1,001 members are the fewest whose last rank needs a thousands separator.
  for (int64_t uid = 1; uid <= 1001; ++uid) {
    many.unionUsers.push_back(
        MakePtr(proto::RankPerson{.uid = 100000 + uid, .name = "Lord", .point = 2000}));
  }
  // Set before the ranking is opened again, so that the second opening is answered with the long
  // list.
  game.server->AnswerWith(MsgId::ID_GET_POOL_PARTY_USER_RANK, many);
  game.Tap("ContributionBtn");
  game.Wait(0.5f);
  auto& longList = game.Find<activity::UIPoolPartyContribution>("PoolPartyContribution").rankList;
  ASSERT_EQ(longList.NumItems(), 1001);
  // The last row is scrolled into view first, and its item index is then turned into a child
  // index, as the two need not agree in a list that scrolls.
  longList.ScrollToView(1000, false, true);
  game.Wait(0.5f);
  const auto& last = longList.GetChildAt(longList.ItemIndexToChildIndex(1000))
                         .As<activity::UIPoolPartyContributionItem>();
  EXPECT_EQ(last.rankLabel.GetText(), GameUtils::FormatThousandNumber(1001));
  EXPECT_EQ(last.pointLabel.GetText(), GameUtils::FormatThousandNumber(2000));
  game.Shot(Shot("pool_party_ranking_long"));
}

TEST_P(Festival, TheSnowmanGrowsALevelAndShakesAtAPour) {
  OpenEvent("80000017");
  ASSERT_TRUE(game.IsOpen(ViewId::SnowmanActivityView));
  game.Wait(0.5f);
  const auto page = GetCurrentView<activity::SnowmanActivityView>();
  // 450 points: past 100 and 300, on the way to 600.
  EXPECT_EQ(page->Level(), 2);
  // The progress within the level against the level's span, the span first in Arabic.
  const std::string progress = toolkit::TextLayout(game.Find<toolkit::Text>("exp_").GetText(),
                                                   {.rightToLeft = IsZhongdong()})
                                   .ShownOrder();
  // Level 2 runs from 300 to 600, so 450 points read as 450 - 300 = 150 out of a span of 600 - 300
  // = 300.
  EXPECT_EQ(progress, std::string_view(GetParam()) == "en" ? "150/300" : "300/150");
  game.Shot(Shot("snowman"));
  game.server->Edit([](sandbox::Player& player) {
    for (const auto& pool : player.All<proto::UnionPointEvent>()) {
      // Ten points short of the 600 that the next level needs, so a single pour is enough to reach
      // level 3.
      if (pool->eid == "80000017") pool->point = 590;
    }
  });
  game.Wait(0.3f);
  const int snow = UICommon::GetGoodsOwnCount("30100160");
  game.Tap("snowBtn");
  // Long enough for the shaking to end; the snowman's place is compared with its resting one only
  // after that.
  game.Wait(1);
  EXPECT_EQ(UICommon::GetGoodsOwnCount("30100160"), snow - 1);
  // Five shakes, and the snowman back where it stood.
  EXPECT_EQ(page->Shakes(), 5);
  EXPECT_FLOAT_EQ(game.Find("snowman").X(), page->RestX());
  EXPECT_EQ(page->Level(), 3);
  game.Tap("levelPreviewBtn");
  game.Shot(Shot("snowman_levels"));
}

TEST_P(Festival, SolidarityListsTheTasksInUseInTheOrderOfTheirIdsAsTexts) {
  OpenEvent("80000014");
  ASSERT_TRUE(game.IsOpen(ViewId::UnionSolidarityView));
  game.Wait(0.3f);
  auto& page = game.Find<activity::UIUnionSolidarityActivity>("UnionSolidarityActivity");
  EXPECT_TRUE(page.state.Is("none"));
  const auto rows = page.itemList.Rows<activity::UIGuildActItem>();
  ASSERT_EQ(rows.size(), 4u);
  // "1", "10", "2", then the gathering task, which goes to a building.
  EXPECT_EQ(rows[1]->nameLabel.GetText(), Config::UnionSolidarityHash()["10"]->Title);
  EXPECT_EQ(rows[2]->nameLabel.GetText(), Config::UnionSolidarityHash()["2"]->Title);
  EXPECT_FALSE(rows[2]->gotoButton.IsVisible());
  EXPECT_TRUE(rows[3]->gotoButton.IsVisible());
  EXPECT_TRUE(page.rankButton.IsVisible());
  game.Shot(Shot("solidarity"));

  // Out of the alliance, the page asks to join one.
  game.server->Edit([](sandbox::Player& player) {
    // Clears both the user's alliance id and the alliance's record while the page stays open, so
    // the same page object has to change its state in place.
    player.One<proto::User>()->unionId = 0;
    *player.One<proto::Union>() = proto::Union{};
  });
  game.Wait(0.3f);
  EXPECT_TRUE(page.state.Is("joinUnion"));
}

// Runs each journey twice; the parameter is the language that the checks on number order compare
// with "en".
INSTANTIATE_TEST_SUITE_P(Languages, Festival, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
