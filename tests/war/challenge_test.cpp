/*
 * Exercises the challenge mode from the rules that can be checked alone up to whole flows through
 * the client. Plain tests call static functions with tables of cases, while the fixture tests run
 * a game against a sandbox server: they edit the server's player, send a command or open a view,
 * and wait until the client's data or widgets show the outcome. Server edits and commands take
 * effect over time, so a test waits for a state before reading what depends on it.
 */
#include <gmock/gmock.h>

#include "core/controller_manager.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "engine/sound.h"
#include "proto/challenge.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/military_records.h"
#include "tests/support/game/game.h"
#include "toolkit/list.h"
#include "toolkit/scroll_pane.h"
#include "ui/ports/war_scene.h"
#include "ui/scene_names.h"
#include "ui/views.h"
#include "ui/widgets/reward_cell.h"
#include "war/challenge/challenge_result_view.h"
#include "war/challenge/challenge_scene.h"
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
  // The text alternates id and number. In ",5,13000003,7" the first pair has an empty id and is
  // dropped as a pair, so reading goes on in step at 13000003; in the fourth text the last id has
  // no number and is dropped alone. A trailing comma adds no entry.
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
  // The soldiers are added on the server and reach the client's data later; front() below needs a
  // list that is not empty.
  game.WaitUntil([] { return !Data::Soldiers().empty(); }, "the soldiers");
  const auto soldiers = Data::Soldiers();
  const auto& soldier = soldiers.front();
  ASSERT_EQ(Data::UserChallengeLog()->stage, "33010004");
  // The soldiers travel as one text in the form that ParseSoldiers reads, here a single pair with
  // its trailing comma. The dragon id of 0 is expected to arrive unchanged in the request.
  SendCommand(CommandType::START_CHALLENGE,
              {{kChallengeHeroIds, std::vector<int64_t>{}},
               {kChallengeDragonId, int64_t{0}},
               {kChallengeSoldiers,
                std::string(soldier->sid) + "," + std::to_string(soldier->count) + ","}});
  game.WaitForScene(kWarScene);
  // The log moves from 33010004 to 33010005 only through the server's answer, so once this holds
  // the request has been received and can be counted.
  game.WaitUntil([] { return Data::UserChallengeLog()->stage == "33010005"; }, "the next stage");
  const auto sent = game.server->Received<proto::StartChallengeReq>(MsgId::ID_START_CHALLENGE);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].soldiers.size(), 1u);
  EXPECT_EQ(sent[0].soldiers[0]->number, soldier->count);
  EXPECT_EQ(sent[0].dragonId, 0);
  EXPECT_EQ(CommonController::NextChallengeStage("33010004"), "33010005");
  // An empty stage stands for a player who has passed none, so the first stage follows. After
  // 33020010 nothing follows, and callers get an empty text.
  EXPECT_EQ(CommonController::NextChallengeStage(""), "33010001");
  EXPECT_EQ(CommonController::NextChallengeStage("33020010"), "");
  // An empty hero list leaves what was remembered.
  EXPECT_TRUE(Inst<LocalCache>().GetHerosRecord(LocalCache::HEROS_CHALLENGE).empty());
}

TEST_F(Challenge, CollectingTheIdleResourcesGrantsWhatAccrued) {
  // The amount is taken before the command, so the wait ends on a real increase whatever the
  // player started with.
  const int64_t crystal = Data::City()->crystal;
  SendCommand(CommandType::COLLECT_AFK_AWARD);
  game.WaitUntil([&] { return Data::City()->crystal > crystal; }, "the crystal");
  EXPECT_EQ(Data::UserChallengeLog()->afkCrystal, 0);
}

TEST(ChallengePage, TheNextStagesPageOrTheChaptersLastTen) {
  struct Case {
    int current, count, start;
  };
  // A page holds ten stages and starts at the current index rounded down to a ten, as 10 of 20
  // gives 10. For 21 of 25 that would be 20, so the start moves back to 25 - 10 = 15. With 8
  // stages the start stays 0 and does not fall to -2.
  for (const auto& c : std::vector<Case>{{0, 10, 0},
                                         {9, 10, 0},
                                         {10, 20, 10},
                                         {21, 25, 15},  // five would be left: the last ten instead
                                         {19, 20, 10},
                                         {3, 8, 0}}) {
    EXPECT_EQ(ChallengeSceneLogic::StartIndex(c.current, c.count), c.start)
        << c.current << " of " << c.count;
  }
}

TEST(ChallengePage, StagesArePassedByTheirNumbersNotTheirTexts) {
  // The first argument is the furthest stage passed, the second the one asked about. An empty
  // first argument passes nothing, and the stage equal to it counts as passed.
  EXPECT_FALSE(ChallengeSceneLogic::IsPassed("", "33010001"));
  EXPECT_TRUE(ChallengeSceneLogic::IsPassed("33010005", "33010005"));
  EXPECT_FALSE(ChallengeSceneLogic::IsPassed("33010005", "33010006"));
  // As texts "9" would come after "10".
  EXPECT_TRUE(ChallengeSceneLogic::IsPassed("10", "9"));
  EXPECT_FALSE(ChallengeSceneLogic::IsPassed("9", "10"));
}

TEST_F(Challenge, AStageShowsItsWallElseItsHeroElseItsBestSoldier) {
  // The choice goes wall, hero, soldier, and a choice made earlier leaves the later ones out: with
  // a wall level of 5 the hero stays empty.
  const auto wall = ChallengeSceneLogic::ChooseDefenders("33010010");  // a wall in its last round
  EXPECT_EQ(wall.wallLevel, 5);
  EXPECT_TRUE(wall.hero.empty());
  const auto hero = ChallengeSceneLogic::ChooseDefenders("33010005");
  EXPECT_EQ(hero.wallLevel, 0);
  EXPECT_EQ(hero.hero, "40000022");
  const auto soldier = ChallengeSceneLogic::ChooseDefenders("33010006");
  EXPECT_TRUE(soldier.hero.empty());
  EXPECT_EQ(soldier.soldier, "13000005");  // the first of equal stars stays chosen
}

// The result's sound follows who won: in the arena the player's own side, which may defend.
TEST_F(Challenge, TheResultSoundsTheWinOfThePlayersSide) {
  struct Case {
    bool arena, attackerWon, isWin;
    const char* sound;
  };
  for (const auto& c : std::vector<Case>{{false, true, false, "battle_win"},
                                         {false, false, false, "battle_lose"},
                                         {true, false, true, "battle_win"},  // a defender held
                                         {true, true, false, "battle_lose"}}) {
    // Outside the arena the round's warResult alone decides the sound. In the arena kIsWin
    // decides, even where it differs from warResult, as in the last two cases.
    auto rounds = MakePtr<WarSceneLogic::RoundList>();
    rounds->push_back(MakePtr(proto::RoundBattleResultData{.warResult = c.attackerWon}));
    Params params{{kResultDatas, rounds}};
    if (c.arena) {
      params.Set(kIsArena, true);
      params.Set(kIsAttack, !c.isWin);
      params.Set(kIsWin, c.isWin);
    }
    // The history keeps growing over the cases, so its length is noted first and only the sounds
    // added by opening this view are searched. Otherwise an earlier case's win could satisfy a
    // later one.
    const size_t heard = engine::Sound::History().size();
    game.Open(ViewId::ChallengeResultView, params);
    const auto& history = engine::Sound::History();
    ASSERT_GT(history.size(), heard);
    EXPECT_THAT(std::vector(history.begin() + static_cast<std::ptrdiff_t>(heard), history.end()),
                testing::Contains(std::string("Sound/effects/") + c.sound))
        << c.arena << c.attackerWon << c.isWin;
    CloseAll();
    game.Wait(0.5f);
  }
}

// A reward that the list shows only in part is brought into view before its bubble opens, so the
// bubble points at it and not at where it was.
TEST_F(Challenge, AHalfHiddenRewardOpensItsBubbleOnceTheListHasBroughtItIn) {
  game.server->Edit(
      [](sandbox::Player& player) { player.One<proto::UserChallengeLog>()->stage = "33010001"; });
  game.Wait(0.3f);
  auto rounds = MakePtr<WarSceneLogic::RoundList>();
  rounds->push_back(MakePtr(proto::RoundBattleResultData{.warResult = true}));
  auto& view = OpenFull<ChallengeResultView>({{kResultDatas, rounds}});
  auto& list = view.UI->rewardsList;
  game.Wait(0.3f);
  // Guards the access to row 1 below, and without a second reward there would be nothing to hide
  // in part.
  ASSERT_GE(list.NumItems(), 2);
  const auto& second = *list.Rows<UICommonReward>().at(1);
  // Narrowed, the list shows the second reward only in part.
  list.SetMaxSize({second.Width() * 1.6f, list.Height()});
  game.Wait(0.1f);
  ASSERT_TRUE(list.GetScrollPane().IsChildInView(second));
  ASSERT_FALSE(list.GetScrollPane().IsChildWhollyInView(second));
  game.Tap("rewardsList/1");
  game.WaitUntil([&] { return game.Has("description"); }, "the reward's bubble");
  EXPECT_TRUE(list.GetScrollPane().IsChildWhollyInView(second));
  // Bringing the reward into view must not leave the list deaf to further touches.
  EXPECT_TRUE(list.IsTouchable());
  // The bubble stands over the reward where the list has brought it.
  const auto pop = game.Find("description").Parent();
  ASSERT_TRUE(pop);
  // The bubble and the reward have different parents, so their middles are compared in root
  // coordinates, within 2 units.
  const auto middle = [](const toolkit::Widget& widget) {
    return widget.LocalToRoot({widget.Width() / 2, 0}).x;
  };
  EXPECT_NEAR(middle(*pop), middle(second), 2);
}

}  // namespace
}  // namespace torvane::war
