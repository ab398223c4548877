/*
 * Checks the tips that tell the player what is left to do: the details of one tip, the choice of
 * the first one open, their order in the list and the one at the head of the main screen. Most
 * tests change the player on the sandbox server, wait half a second for the change to reach the
 * client, and then ask RoleCommon. A tip whose queue is full is passed over when one to do is
 * chosen, which links the details to the choice.
 */
#include "hud/npc_tips.h"

#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/texts.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "hud/main_view.h"
#include "hud/npc_guider_view.h"
#include "proto/arena_records.h"
#include "proto/city_records.h"
#include "proto/hero_records.h"
#include "tests/support/game/game.h"
#include "ui/ports/main_screen.h"

namespace torvane {
namespace {

using NpcTips = test::GameTest;
using State = proto::Building::BuildingState;

const auto& Ids() { return Config::NPCTipIds(); }

TEST_F(NpcTips, AnUpgradingAcademyFillsTheResearchTipWithItsReason) {
  game.server->Edit([](sandbox::Player& player) {
    const auto academy = player.Get(&proto::Building::bid, Config::BuildingIds().AcademyId);
    academy->state = State::STATE_UPGRADING;
    player.StartJob(*academy, 3600);
  });
  game.Wait(0.5f);
  const auto tip = RoleCommon::NpcTipExtraClient(Ids().TechnologyQueueId);
  ASSERT_TRUE(tip);
  EXPECT_TRUE(tip->IsQueueFull);
  EXPECT_EQ(tip->QueueFullDescript, "The Academy is being upgraded.");
  // The research tip is the sole candidate and its queue is full, so no tip is left and the answer
  // is empty.
  EXPECT_EQ(RoleCommon::NpcTipWaitToDo(false, false, {Ids().TechnologyQueueId}), "");
}

TEST_F(NpcTips, OneRecruitingBarracksOfSeveralLeadsToTheLastIdleOne) {
  int64_t busy = 0;
  game.server->Edit([&](sandbox::Player& player) {
    const auto& kind = Config::BuildingIds().BarracksId;
    std::vector<Ptr<proto::Building>> barracks;
    for (const auto& building : player.All<proto::Building>()) {
      if (building->bid == kind) barracks.push_back(building);
    }
    ASSERT_GE(barracks.size(), 2U);
    // The last barracks is the busy one, so a tip that simply took the last of them all would
    // fail; the answer has to be the one before it.
    busy = barracks.back()->id;
    auto recruit = player.Ensure(&proto::SoldierRecruit::buildingId, busy);
    player.StartJob(*recruit, 3600);
  });
  game.Wait(0.5f);
  const auto barracks = Data::GetBuildingsByBid(Config::BuildingIds().BarracksId);
  const auto tip = RoleCommon::NpcTipExtraClient(Ids().RecruitSoldierId);
  ASSERT_TRUE(tip);
  // One at work out of all: with three barracks the title reads 1 and 3, and the tip leads to the
  // second.
  EXPECT_EQ(tip->TitleParam, (std::vector<int>{1, static_cast<int>(barracks.size())}));
  EXPECT_FALSE(tip->IsQueueFull);
  ASSERT_TRUE(tip->refBuilding);
  EXPECT_EQ(tip->refBuilding->id, barracks[barracks.size() - 2]->id);
}

TEST_F(NpcTips, YesterdaysSummonsCountForNothingToday) {
  const int most = Config::Constants().NormalCallTimes;
  game.server->Edit([&](sandbox::Player& player) {
    auto log = player.One<proto::HeroCallLog>();
    log->normalCallDay = "20000101";
    // The stored count is at its limit, but it belongs to another day, so the title must start
    // from 0 and the queue must not be full, even with a cooldown just begun.
    log->normalCallTimes = most;
    log->coolDownStartTime = player.Now();
  });
  game.Wait(0.5f);
  const auto tip = RoleCommon::NpcTipExtraClient(Ids().SummonHeroId);
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->TitleParam, (std::vector<int>{0, most}));
  EXPECT_FALSE(tip->IsQueueFull);
}

TEST_F(NpcTips, TheArenaTipCountsAnEarlierDaysEntriesAsRenewed) {
  game.server->Edit([](sandbox::Player& player) {
    auto colosseum = player.One<proto::Colosseum>();
    colosseum->rank = 12;
    colosseum->recordDay = GameUtils::TodayUTC();
    colosseum->entries = 0;
  });
  game.Wait(0.5f);
  // No entries left on today's record means no tip at all.
  EXPECT_FALSE(RoleCommon::NpcTipExtraClient(Ids().ColosseumChallengeId));

  game.server->Edit([](sandbox::Player& player) {
    auto colosseum = player.One<proto::Colosseum>();
    // Only the day and the bought entries change; entries stays 0 on the server, so the tip can
    // return only if the old day is taken as renewed.
    colosseum->recordDay = "20000101";
    colosseum->buyEntriesTimes = 3;
  });
  game.Wait(0.5f);
  EXPECT_TRUE(RoleCommon::NpcTipExtraClient(Ids().ColosseumChallengeId));
  // Read after the tip was asked for: the client's own record now holds the free entries, none
  // bought, and today's date.
  const auto colosseum = Data::Colosseum();
  EXPECT_EQ(colosseum->entries, Config::Constants().FreeEntries);
  EXPECT_EQ(colosseum->buyEntriesTimes, 0);
  EXPECT_EQ(colosseum->recordDay, GameUtils::TodayUTC());
}

TEST_F(NpcTips, TheFirstTipToDoIsChosenAmongTheRightCandidates) {
  const auto& keys = Config::NPCTipHash().Keys();
  // The first flag takes in every tip and overrides the rest. Without it, the second decides what
  // the list means: true leaves the listed tips out, false chooses among them alone.
  const std::string first = RoleCommon::NpcTipWaitToDo(true, false, {});
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(RoleCommon::NpcTipWaitToDo(true, true, keys), first);  // all of them, whatever else
  EXPECT_EQ(RoleCommon::NpcTipWaitToDo(false, true, keys), "");    // none is left
  EXPECT_EQ(RoleCommon::NpcTipWaitToDo(false, false, {}), "");
  // An id without a tip is skipped and does not end the search.
  EXPECT_EQ(RoleCommon::NpcTipWaitToDo(false, false, {"noSuchTip", first}), first);
  const std::string other = RoleCommon::NpcTipWaitToDo(false, true, {first});
  EXPECT_FALSE(other.empty());
  EXPECT_NE(other, first);
}

TEST_F(NpcTips, TheListPutsTheWeightierTipsFirstAndOrdersTheRestByTheirIdsAsText) {
  const auto tips = hud::NpcGuilderView::CollectTips();
  ASSERT_GE(tips.size(), 3U);
  for (size_t i = 1; i < tips.size(); ++i) {
    const auto& before = tips[i - 1];
    const auto& after = tips[i];
    // True is greater than false, so normal tips come first. Among equals the ids compare as text,
    // which puts "10" before "9", and the strict comparison also rules out the same id twice.
    EXPECT_TRUE(before.IsNormalTip > after.IsNormalTip ||
                (before.IsNormalTip == after.IsNormalTip && before.Id < after.Id))
        << before.Id << " before " << after.Id;
  }
}

// Changes that land in the same frame are each checked for the tips they concern.
TEST_F(NpcTips, TheHeadLooksAgainAtEveryKindOfChangeOfAFrame) {
  const auto* main = dynamic_cast<hud::MainView*>(Find<MainScreen>().get());
  ASSERT_TRUE(main);
  // The building tip has to be at the head beforehand, or its leaving would prove nothing.
  ASSERT_EQ(main->TipToDo(), Ids().BuildingQueueId);
  game.server->Edit([](sandbox::Player& player) {
    // Every builder at work, and a barracks' training started as well.
    auto farm = player.Get(&proto::Building::bid, Config::BuildingIds().ResourceFoodId);
    farm->state = State::STATE_UPGRADING;
    player.StartJob(*farm, 3600);
    const auto barracks = player.Get(&proto::Building::bid, Config::BuildingIds().BarracksId);
    // Both jobs start in one edit so that the two kinds of change arrive together; a head that
    // looked at just one of them could keep the building tip.
    player.StartJob(*player.Ensure(&proto::SoldierRecruit::buildingId, barracks->id), 3600);
  });
  game.Wait(0.5f);
  const auto tip = RoleCommon::NpcTipExtraClient(Ids().BuildingQueueId);
  ASSERT_TRUE(tip);
  ASSERT_TRUE(tip->IsQueueFull);
  EXPECT_NE(main->TipToDo(), Ids().BuildingQueueId);
  EXPECT_FALSE(main->TipToDo().empty());
}

}  // namespace
}  // namespace torvane
