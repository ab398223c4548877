/*
 * Drives the arena screens inside a whole sandbox game, from prices and battle results to
 * rankings, shop, boosts and battle logs. Tests change the player's records on the server with
 * Edit, or queue answers, refusals and pushes, then wait and read the open views. Requests are
 * judged by the difference in InfoRequests before and after a step. Much depends on order: replies
 * are queued before the tap or command that needs them, and a window is laid over another before
 * the reply arrives.
 */
#include <string>

#include "arena/arena_controller.h"
#include "arena/arena_main_view.h"
#include "arena/challenge_view.h"
#include "arena/defence_detail_view.h"
#include "arena/param_keys.h"
#include "arena/rank_view.h"
#include "arena/star_up_view.h"
#include "config/tables/arena.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/arena.h"
#include "proto/arena_records.h"
#include "proto/battle.h"
#include "proto/login.h"
#include "proto/rank.h"
#include "tests/support/game/game.h"
#include "toolkit/text.h"
#include "ui/views.h"
#include "ui/widgets/slot_items.h"

namespace torvane {
namespace {

using arena::ArenaController;
using arena::ArenaMainView;

// Shared steps for the arena tests, each run on the game of its own fixture.
class ArenaScreens : public test::GameTest {
 protected:
  // Counts the info requests the server has received so far, so tests compare it with an earlier
  // reading instead of expecting a fixed number.
  size_t InfoRequests() {
    return game.server->Received<proto::ColosseumInfoReq>(MsgId::ID_COLOSSEUM_INFO).size();
  }
  // Opens the arena and waits, so that the first info reply can arrive before a test reads the
  // view.
  ArenaMainView& OpenArena() {
    auto& view = OpenFull<ArenaMainView>();
    game.Wait(0.5f);
    return view;
  }
  // Changes the player on the server and waits for the change to reach the client; reading Data or
  // a view at once could still find the old records.
  void Edit(std::function<void(sandbox::Player&)> edit) {
    game.server->Edit(std::move(edit));
    game.Wait(0.3f);
  }
};

TEST_F(ArenaScreens, PricesOfEntriesAndRefreshesGrowWithThePurchasesOfTheDay) {
  // The sample's ratio is 40; three refreshes a day are free and each later one costs 20 more.
  const auto& constants = Config::Constants();
  // These checks stop the test here if the sample's constants change, as the price lists below
  // hold for these values alone.
  ASSERT_EQ(constants.BuyEntriesRatio, 40);
  ASSERT_EQ(constants.ChangeOpponentInitialDiamondTimes, 3);
  ASSERT_EQ(constants.ChangeOpponentAddDiamond, 20);
  // Entry prices rise by 60, 120 and then 200, so the step itself grows, unlike the fixed step of
  // the refreshes.
  const std::pair<int, int> entries[] = {{0, 100}, {1, 160}, {2, 280}, {3, 480}};
  for (const auto& [bought, price] : entries) {
    EXPECT_EQ(ArenaMainView::getBuyTimesCost(bought), price) << bought;
  }
  // The argument is the number of refreshes already done: with 5 done, the next is the third paid
  // one and costs 3 * 20 = 60.
  const std::pair<int, int> refreshes[] = {{0, 0}, {2, 0}, {3, 20}, {4, 40}, {5, 60}};
  for (const auto& [done, price] : refreshes) {
    EXPECT_EQ(ArenaMainView::RefreshCost(done), price) << done;
  }
}

TEST_F(ArenaScreens, AChallengeIsWonByTheAttackerWhoWinsOrTheDefenderWhoHolds) {
  const int64_t me = 7, other = 9;
  struct Case {
    int64_t attacker;
    bool warResult, attack, win;
  };
  // warResult tells whether the attacking side won, so the player wins exactly when it agrees with
  // being the attacker.
  for (const Case& fight : {Case{me, true, true, true}, Case{me, false, true, false},
                            Case{other, false, false, true}, Case{other, true, false, false}}) {
    proto::RoundBattleResultData battle{.warResult = fight.warResult};
    battle.attackSide = MakePtr(proto::BattleResultSide{.uids = {fight.attacker}});
    EXPECT_EQ(ArenaController::IsAttack(battle, me), fight.attack);
    EXPECT_EQ(ArenaController::IsWin(battle, me), fight.win);
  }
  // The text is a flat run of id and count pairs, and the comma at the end must not produce a
  // third, empty entry.
  const auto soldiers = ArenaController::ParseSoldiers("13000001,100,13000002,50,");
  ASSERT_EQ(soldiers.size(), 2u);
  EXPECT_EQ(soldiers[0]->sid, "13000001");
  EXPECT_EQ(soldiers[0]->number, 100);
  EXPECT_EQ(soldiers[1]->number, 50);
  EXPECT_TRUE(ArenaController::ParseSoldiers("").empty());
}

TEST_F(ArenaScreens, APeriodThatHasEndedIsAskedAboutOnceAndNotAgainAndAgain) {
  // The server keeps answering with an end that has passed.
  for (int i = 0; i < 4; ++i) {
    // More answers are queued than the two requests expected, so a screen that kept asking would
    // go on meeting an end that has passed.
    game.server->AnswerWith(MsgId::ID_COLOSSEUM_INFO,
                            proto::ColosseumInfoResp{.constellationId = "89100001",
                                                     .endTime = GameUtils::NowUTC() - 5});
  }
  const size_t before = InfoRequests();
  auto& view = OpenArena();
  game.Wait(5);
  // One request comes from opening the arena and one from finding the period over. The long wait
  // gives a repeating request time to show itself.
  EXPECT_EQ(InfoRequests(), before + 2);
  EXPECT_FALSE(view.UI->timeCountDownTxt.IsVisible());
}

TEST_F(ArenaScreens, TheRankingShowsTheOwnRanksOnlyOnceThePlayerHasThem) {
  // A rank of 0 stands for having none yet.
  Edit([](sandbox::Player& player) { player.One<proto::Colosseum>()->rank = 0; });
  auto& ranking = OpenFull<arena::ArenaRankView>({{arena::kConstellationId, "89100001"}});
  game.Wait(0.5f);
  EXPECT_FALSE(ranking.UI->nowRankTxt.IsVisible());
  EXPECT_FALSE(ranking.UI->highestRankTxt.IsVisible());
  // The view is closed before the records change, so the second opening has to build its texts
  // from the new ones.
  ranking.CloseMySelf();
  game.Wait(0.3f);
  Edit([](sandbox::Player& player) {
    // The two ranks live in different records: the present one in Colosseum, the best one in the
    // statistics.
    player.One<proto::Colosseum>()->rank = 1200;
    player.One<proto::UserDataStatistics>()->colosseumBestRank = 1100;
  });
  auto& again = OpenFull<arena::ArenaRankView>({{arena::kConstellationId, "89100001"}});
  game.Wait(0.5f);
  ASSERT_TRUE(again.UI->nowRankTxt.IsVisible());
  EXPECT_NE(again.UI->nowRankTxt.GetText().find("1,200"), std::string::npos);
  ASSERT_TRUE(again.UI->highestRankTxt.IsVisible());
  EXPECT_NE(again.UI->highestRankTxt.GetText().find("1,100"), std::string::npos);
}

TEST_F(ArenaScreens, ARankPushedDownWhileAwayReloadsTheOpponents) {
  // A larger number is a worse rank: going from 8 to 12 must reload the opponents, while going
  // from 12 to 5 must not send a request.
  Edit([](sandbox::Player& player) { player.One<proto::Colosseum>()->rank = 8; });
  auto& main = OpenArena();
  ASSERT_EQ(main.Rank(), 8);
  game.Tap("circle");  // the first visit's guide points at the first fight
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeView));
  // Read after the line-up has opened, so that requests made on the way there don't count.
  const size_t before = InfoRequests();
  Edit([](sandbox::Player& player) { player.One<proto::Colosseum>()->rank = 12; });
  // The arena screen sees it once the line-up over it has gone.
  game.Tap("closeButton");
  EXPECT_EQ(main.Rank(), 12);
  EXPECT_EQ(InfoRequests(), before + 1);
  // Moving up only tells.
  Edit([](sandbox::Player& player) { player.One<proto::Colosseum>()->rank = 5; });
  EXPECT_EQ(main.Rank(), 5);
  EXPECT_EQ(InfoRequests(), before + 1);
}

TEST_F(ArenaScreens, AChangedOpponentClosesTheChallengeWhereverItIsAndASetDefenceOnlyOnTop) {
  OpenArena();
  game.Tap("circle");  // the first visit's guide points at the first fight
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeView));
  // The refusal is set up before the march button sends the challenge it has to meet.
  game.server->Refuse(MsgId::ID_CHALLENGE, RetCode::COLOSSEUM_OPPONENT_CHANGE);
  const size_t before = InfoRequests();
  game.Tap("btnMarch");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::ChallengeView));
  EXPECT_EQ(InfoRequests(), before + 1);
  // Asked of the class and not of a view, since the challenge view has gone by now. It has to hold
  // again after a refusal.
  EXPECT_TRUE(arena::ChallengeView::CustomUpdatable());

  // A changed opponent closes the challenge below another window too.
  game.Tap("enemyList/0/fightBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeView));
  OpenWindow(ViewId::ArenaTipView);
  game.server->Refuse(MsgId::ID_CHALLENGE, RetCode::COLOSSEUM_OPPONENT_CHANGE);
  // Sent directly, because the tip window now lies over the line-up and its march button.
  SendCommand(CommandType::ARENA_CHALLENGE, Params{{kIsArena, true},
                                                   {arena::kArenaState, "attack"},
                                                   {arena::kOpponentRank, 3},
                                                   {arena::kOpponentUid, int64_t{5}},
                                                   {arena::kHeroIds, std::vector<int64_t>{}},
                                                   {arena::kLineUpDragonId, int64_t{0}},
                                                   {arena::kSoldiers, "13000001,100,"}});
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::ChallengeView));
  EXPECT_TRUE(game.IsOpen(ViewId::ArenaTipView));
  // The tip window has to go before the arena's own buttons are tapped again.
  CloseIfCurrent({ViewId::ArenaTipView});
  game.Wait(0.3f);

  // A defence whose reply finds another window over the line-up leaves the line-up open.
  game.Tap("setDefenceBtn");
  game.Tap("quickChooseButton");
  // A defence has no opponent, so the rank and uid sent with the attack above are missing here.
  auto bag = Params{{kIsArena, true},
                    {arena::kArenaState, "defence"},
                    {arena::kHeroIds, std::vector<int64_t>{}},
                    {arena::kLineUpDragonId, int64_t{0}},
                    {arena::kSoldiers, "13000001,100,"}};
  OpenWindow(ViewId::ArenaTipView);
  SendCommand(CommandType::SET_COLOSSEUM_STATION, bag);
  game.Wait(0.5f);
  EXPECT_TRUE(game.IsOpen(ViewId::ChallengeView));
  EXPECT_GT(Data::Colosseum()->rank, 0);
}

TEST_F(ArenaScreens, ABoostRowCountsItsTimeDownAndShowsItsLengthOnlyWhileItLasts) {
  Edit([](sandbox::Player& player) {
    auto boost = player.Ensure(&proto::ColosseumBoost::bid, std::string("89300001"));
    // The boost began 3510 seconds ago and has 90 left, which makes a length of 3600 seconds, the
    // "1h" in its title.
    boost->startTime = player.Now() - 3510;
    boost->endTime = player.Now() + 90;
  });
  auto& main = OpenArena();
  main.UI->tabControl.Select("buff");
  game.Wait(0.3f);
  const auto rows = main.UI->buffList.Rows<arena::UIBuffItem>();
  ASSERT_FALSE(rows.empty());
  const auto& row = *rows.front();
  ASSERT_EQ(row.boostId, "89300001");
  ASSERT_TRUE(row.isActive.Is("true"));
  // The length follows the title at once.
  EXPECT_EQ(toolkit::StripMarkup(row.buffName.GetText()), "Arena Fury(1h)");
  // Some of the 90 seconds have gone in the waits, so the time left is worked out anew from the
  // row's own data. The bar shows the time that has passed: with 89 seconds left it stands at 3600
  // - 89 = 3511.
  const int left = row.colosseumBoostData->endTime - GameUtils::NowUTC();
  ASSERT_GT(left, 80);
  EXPECT_EQ(row.timePb.Value(), 3600 - left);
  EXPECT_EQ(row.timePb.Max(), 3600);
  EXPECT_EQ(row.timePb.GetText(), GameUtils::FormatLeftTime(left));
  // One second more than the boost had left at the start, so it is certain to be over.
  game.Wait(91);
  EXPECT_TRUE(row.isActive.Is("false"));
  // Over, it no longer reads as a boost that runs for an hour.
  EXPECT_EQ(row.buffName.GetText(), "Arena Fury");
}

TEST_F(ArenaScreens, TheLotteryDrawsItsSecondDiamondsUnderTheThirdPartOfTheChest) {
  auto& main = OpenArena();
  // The list runs from the bottom part to the top one, so diaoluo_23 has to stand before std3 to
  // be covered by it.
  EXPECT_EQ(main.LotteryParts(),
            (std::vector<std::string>{"std1", "diaoluo_12", "std2", "diaoluo_23", "std3", "std4"}));
}

TEST_F(ArenaScreens, TheShopOffersTheDaysRowsWithinTheirLimitsAndResetsYesterdaysLog) {
  const std::string limited = "89200004";  // two a day
  Edit([&](sandbox::Player& player) {
    // Two bought today uses up the limit of the row, so it must drop out of the offers.
    player.Ensure(&proto::ColosseumShopLog::sid, limited)->number = 2;
    player.Ensure(&proto::ColosseumShopLog::sid, limited)->buyDay = player.Today();
  });
  (void)Data::ColosseumShopLogs();
  game.Wait(0.5f);
  // Builds the offers anew on every call, so that a check after an Edit doesn't look at an old
  // list.
  const auto has = [](const std::string& sid) {
    const auto offers = ArenaMainView::OffersNow();
    return std::ranges::any_of(offers, [&](const auto& row) { return row->Id == sid; });
  };
  EXPECT_FALSE(has(limited));
  Edit([&](sandbox::Player& player) {
    // The count stays at 2 and just the day changes: purchases weigh against the limit only on the
    // day they were made.
    player.Ensure(&proto::ColosseumShopLog::sid, limited)->buyDay = "20000101";
  });
  EXPECT_TRUE(has(limited));
  // Of the two rows that take turns by the day, exactly one is on sale.
  EXPECT_NE(has("89200007"), has("89200008"));
  const auto offers = ArenaMainView::OffersNow();
  // Sorted with greater, the order numbers must fall or stay equal from row to row.
  EXPECT_TRUE(std::ranges::is_sorted(offers, std::greater{},
                                     [](const auto& row) { return row->OrderNum; }));
}

// Every soldier is counted and every kind listed once, also one that the soldier table lacks; no
// slot shows a name band, an empty one neither.
TEST_F(ArenaScreens, TheDefenceDetailCountsEverySoldierButShowsAKindOnce) {
  // Soldier 13000001 comes twice, with 100 and with 70: the row keeps the later count, while the
  // total adds both. The single 9 at the end has no count to go with it and is passed over.
  auto info = MakePtr(
      proto::ColosseumUserInfo{.userName = "Osric",
                               .heroes = "40000012,2,10",
                               .soldiers = "13000001,100,13000005,30,99999999,5,13000001,70,9"});
  auto& view = OpenWindow<arena::ArenaDefenceDetailView>({{arena::kConstellationId, "89100001"},
                                                          {kType, "ColosseumUserInfo"},
                                                          {arena::kOtherLineUp, info}});
  game.Wait(0.3f);
  const auto& rows = view.Soldiers();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::pair<std::string, int>{"13000005", 30}));  // the higher star first
  EXPECT_EQ(rows[1], (std::pair<std::string, int>{"13000001", 70}));
  EXPECT_EQ(rows[2], (std::pair<std::string, int>{"99999999", 5}));  // no star at all
  EXPECT_EQ(view.UI->soldierList.NumItems(), 3);
  // The total is 100 + 30 + 5 + 70 = 205, which includes the kind that the table lacks.
  game.See("205");
  EXPECT_FALSE(view.UI->heroItem2.noHeroTxt.IsVisible());
  // Hero and dragon slots share the base AloneSlot, so one loop can check them all through
  // pointers to it.
  for (const AloneSlot* slot : std::initializer_list<const AloneSlot*>{
           &view.UI->heroItem1, &view.UI->heroItem2, &view.UI->heroItem3, &view.UI->dragonItem}) {
    EXPECT_FALSE(slot->title.IsVisible());
    EXPECT_FALSE(slot->nameBack.IsVisible());
  }
}

TEST_F(ArenaScreens, TheRankAwardWaitsForTheNextWholePeriodSinceTheCollection) {
  // At 8300, 7300 seconds have passed since the collection at 1000. That is two whole periods of
  // 3600, so the third ends at 1000 + 3 * 3600 = 11800. A collection made this very moment waits
  // one full period, and a period of 0 returns the collection time instead of dividing by it.
  EXPECT_EQ(arena::ArenaGetNewCoinView::NextAwardTime(8300, 1000, 3600), 11800);
  EXPECT_EQ(arena::ArenaGetNewCoinView::NextAwardTime(1000, 1000, 3600), 4600);
  EXPECT_EQ(arena::ArenaGetNewCoinView::NextAwardTime(8300, 1000, 0), 1000);
}

TEST_F(ArenaScreens, TheConstellationListsItsBuffsBeforeItsHeroesAndTheHelpItsBands) {
  const auto row = Config::ColosseumConstellationsHash()["89100001"];
  // The end lies 100 seconds ahead, so the wait of 101 seconds further down is sure to pass it.
  auto& star = OpenWindow<arena::ArenaStarUpView>(
      {{arena::kColosseumConstellations, row}, {kEndTime, GameUtils::NowUTC() + 100}});
  game.Wait(0.3f);
  const auto lines = star.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Army Attack +5%");
  EXPECT_NE(lines[2].find("Aldric"), std::string::npos);
  // The list on screen must have as many items as there are lines.
  EXPECT_EQ(star.UI->starObjList.NumItems(), 4);
  // When the period ends the window goes.
  game.Wait(101);
  EXPECT_FALSE(game.IsOpen(ViewId::ArenaStarUpView));

  OpenFull(ViewId::ArenaTipView);
  game.Wait(0.3f);
  game.See("2~3");
  game.See("4~10");
  // The window's own title, in the two colours of the game's titles.
  const auto& title = game.Find<toolkit::Text>("titleLabel");
  // GetText returns the title with its colour markup, PlainText the words alone.
  EXPECT_EQ(title.GetText(), "[color=#ffffff,#ffda78]Arena Help[/color]");
  EXPECT_EQ(title.PlainText(), "Arena Help");
}

TEST_F(ArenaScreens, BattleLogsThatArriveAreMarkedAndThoseSeenInTheLogAreTakenOff) {
  auto& main = OpenArena();
  game.Tap("circle");  // the first visit's guide points at the first fight
  game.Tap("closeButton");
  // The count lives in a cache outside the view, so it is set to zero first; the 5 shown later
  // must then come from the push alone.
  Inst<LocalCache>().UnReadArenaBattleLog = 0;
  game.server->Push(MsgId::ID_LAZY_DATA_UPDATE_NOTIFY, proto::LazyDataUpdateNotify{.battleLog = 5});
  game.Wait(0.3f);
  ASSERT_TRUE(main.UI->recordTip.IsVisible());
  EXPECT_EQ(main.UI->recordTip.GetText(), "5");
  OpenFull(ViewId::ArenaRecordView);
  game.Wait(0.3f);
  // Two more come while the log is open: they stay unread when it closes.
  game.server->Push(MsgId::ID_LAZY_DATA_UPDATE_NOTIFY, proto::LazyDataUpdateNotify{.battleLog = 2});
  game.Wait(0.3f);
  game.Tap("closeButton");
  // The five logs that were there when the log opened are taken off, so 5 + 2 - 5 = 2 remain.
  // Setting the count to zero on closing would lose the two that came in between.
  EXPECT_EQ(Inst<LocalCache>().UnReadArenaBattleLog, 2);
  EXPECT_EQ(main.UI->recordTip.GetText(), "2");
}

}  // namespace
}  // namespace torvane
