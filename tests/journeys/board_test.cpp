/*
 * Plays three event boards on the sandbox server, in English and in Arabic: a dice board with
 * stages, a chess board of pieces and chests, and a puzzle whose kinds open chests. Tests write
 * the player's event records first, then open the event, because the view must find the wanted
 * position or progress when it is built. After that they tap, wait for walks or answers, and
 * compare the widgets' states with the client's Data. The fixture holds the dice board's helpers;
 * the chess tests share one function that sets their progress.
 */
#include "activity/board/chess_board_view.h"
#include "activity/board/puzzle_view.h"
#include "activity/board/roll_dice_view.h"
#include "config/tables/event_games.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/event_records.h"
#include "rules/things.h"
#include "tests/support/game/event_journey.h"
#include "tests/support/game/game.h"
#include "toolkit/root.h"
#include "ui/views.h"

namespace torvane {
namespace {

constexpr const char* kMonopoly = "80000028";
// Events go by two ids here: the config id above opens the event, while this one marks its running
// instance in the player's log and finds its record on the server.
constexpr int64_t kMonopolyInstance = 1101;
constexpr const char* kChessBoard = "80000022";
constexpr int64_t kChessBoardInstance = 1102;
// The stage ids are written to the log to choose where a test starts, and are the keys of the
// stage's name and awards in the config.
constexpr const char* kFirstStage = "87000001";
constexpr const char* kSecondStage = "87000002";

struct Board : test::EventJourneyTest {
  // The dice board, reached from its points page; the piece on `cell` of the first stage.
  void OpenDiceBoard(int cell) {
    // Sets the whole log, not just the cell, so that the board doesn't depend on what the player
    // started with. An end time of zero leaves this stage without a deadline.
    game.server->Edit([cell](sandbox::Player& player) {
      auto log = player.One<proto::MonopolyLog>();
      log->eventId = kMonopolyInstance;
      log->mid = kFirstStage;
      log->index = cell;
      log->multiple = 1;
      log->endTime = 0;
    });
    OpenEvent(kMonopoly);
    ASSERT_TRUE(game.IsOpen(ViewId::PointAwardView));
    game.Tap("gotoBtn");
    ASSERT_TRUE(game.IsOpen(ViewId::RollDiceActivityView));
    // The cells turn over one after another.
    game.Wait(1.5f);
  }
  // Reads through the current view without a check, so call it only while the dice board is the
  // view in front.
  activity::RollDiceActivityView& Dice() {
    return *GetCurrentView<activity::RollDiceActivityView>();
  }
  activity::UIRollButton& RollButton() { return game.Find<activity::UIRollButton>("rollBtn"); }
  // A roll takes two taps: the first sets the dice going and the button to canstop, the second
  // stops them. It returns before the piece has walked, so callers wait for the button themselves.
  void Roll() {
    game.Tap("rollBtn");
    EXPECT_TRUE(RollButton().state.Is("canstop"));
    game.Tap("rollBtn");
  }
};

TEST_P(Board, ARollPastTheLastCellMovesOnToTheNextStageAndRedressesTheBoard) {
  OpenDiceBoard(20);
  EXPECT_EQ(Dice().ChessIndex(), 20);
  // The cells are one ahead of the piece's index, because Cells()[0] is the start, where the index
  // is -1. A piece at 20 therefore stands on Cells()[21].
  EXPECT_TRUE(Dice().Cells()[21]->select.Is("true"));
  // The first stage's fifth cell is a multiple, the second stage's a thing.
  EXPECT_TRUE(Dice().Cells()[5]->type.Is("other"));
  game.Shot(Shot("dice_board"));
  const int dice = UICommon::GetGoodsOwnCount("30100034");

  // Any roll of two or more reaches the last cell; a one lands beside it, and the next roll ends
  // the stage.
  Roll();
  EXPECT_TRUE(RollButton().state.Is("doing"));
  game.WaitUntil([&] { return RollButton().state.Is("canroll"); }, "the walk", 20);
  // Still on the first stage means the roll was a one: the piece went from 20 to 21 and needs one
  // more roll.
  if (Data::MonopolyLog()->mid == kFirstStage) {
    EXPECT_EQ(Dice().ChessIndex(), 21);
    Roll();
    game.WaitUntil([&] { return RollButton().state.Is("canroll"); }, "the second walk", 20);
  }
  EXPECT_EQ(Data::MonopolyLog()->mid, kSecondStage);
  // The piece waits at the start of the new stage, before its first cell.
  EXPECT_EQ(Dice().ChessIndex(), -1);
  EXPECT_TRUE(Dice().Cells()[0]->select.Is("true"));
  EXPECT_TRUE(Dice().Cells()[23]->select.Is("false"));
  // One or two rolls may have been made, so the dice are only required to be fewer.
  EXPECT_LT(UICommon::GetGoodsOwnCount("30100034"), dice);
  // Re-dressed with the second stage, which has its deadline.
  EXPECT_TRUE(Dice().Cells()[3]->type.Is("other"));
  EXPECT_TRUE(Dice().Cells()[5]->type.Is("thing"));
  // The award list has no entry for the start, so Cells()[5] carries award 4, the fifth.
  EXPECT_EQ(Dice().Cells()[5]->monopolyAward, Config::MonopolyAwardHashList()[kSecondStage][4]);
  game.See(Config::MonopolyHash()[kSecondStage]->Name);
  game.Wait(1);
  EXPECT_TRUE(game.Find("stageTimeLabel").IsShown());
  const auto& log = Inst<LocalCache>().rollDiceLogs;
  ASSERT_FALSE(log.empty());
  // The newest entry is at the back; it must tell of a new stage reached by walking, not by
  // running out of time.
  EXPECT_TRUE(log.back().isFirst);
  EXPECT_FALSE(log.back().isTimeOut);
  game.Shot(Shot("dice_next_stage"));

  // The log lists the stage line first.
  game.Tap("logBtn");
  auto& first = game.Find<activity::UIRollDiceLogItem>("logList/0");
  EXPECT_TRUE(first.isthing.Is("false"));
  game.Shot(Shot("dice_log"));
  // It stands whole on the screen, under its button.
  const toolkit::Widget* bubble = &first;
  // Climbs from the row to the widget that sits directly on the root, which is the whole popup.
  // Measuring the row alone would miss a popup that hangs over the edge.
  while (bubble->Parent() && bubble->Parent().get() != &toolkit::GetRoot()) {
    bubble = bubble->Parent().get();
  }
  EXPECT_GE(bubble->LocalToGlobal({0, 0}).y, 0);
  // The widget's own size, taken as a point inside it, is its lower right corner.
  EXPECT_LE(bubble->LocalToGlobal(bubble->Size()).y, toolkit::GetRoot().Height());

  // Leaving the board with the log open takes the log away with it.
  game.Back();
  EXPECT_FALSE(game.IsOpen(ViewId::RollDiceActivityView));
  game.Back();
  game.Wait(0.5f);
  EXPECT_FALSE(toolkit::GetRoot().HasAnyPopup());
}

TEST_P(Board, TheStageRunningOutWalksThePieceBackToTheFirstStage) {
  game.server->Edit([](sandbox::Player& player) {
    auto log = player.One<proto::MonopolyLog>();
    log->eventId = kMonopolyInstance;
    log->mid = kSecondStage;
    log->index = 6;
    log->multiple = 1;
    // The deadline is 30 seconds off, time enough to open the board and see the piece in place;
    // the advance of 31 below then passes it by one.
    log->endTime = player.Now() + 30;
  });
  OpenEvent(kMonopoly);
  game.Tap("gotoBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::RollDiceActivityView));
  game.Wait(1.5f);
  EXPECT_EQ(Dice().ChessIndex(), 6);
  game.Advance(31s);
  game.WaitUntil([&] { return !Dice().IsMoving(); }, "the walk back", 20);
  EXPECT_EQ(Dice().ChessIndex(), -1);
  EXPECT_EQ(Data::MonopolyLog()->mid, kFirstStage);
  EXPECT_TRUE(RollButton().state.Is("canroll"));
  // This flag tells a stage lost to the clock from one that was completed, where the test above
  // expects it to be false.
  EXPECT_TRUE(Inst<LocalCache>().rollDiceLogs.back().isTimeOut);
}

TEST_P(Board, ARefusedRollFreesTheDiceAgain) {
  OpenDiceBoard(3);
  // The event ended on the server, which now refuses a roll.
  game.server->Edit([](sandbox::Player& player) {
    // The record stays and only its state changes, so the board remains open and the refusal comes
    // in answer to the roll.
    player.Get<proto::CommonEvent>(kMonopolyInstance)->state =
        proto::CommonEvent::EventState::STATE_END;
  });
  game.Wait(0.5f);
  // Must be set before the roll, since the refusal may be logged as an error.
  game.mayLogErrors = true;
  Roll();
  game.Wait(1);
  EXPECT_TRUE(RollButton().state.Is("canroll"));
  EXPECT_EQ(Dice().ChessIndex(), 3);
}

// The fourth gathering and two monsters: the fourth and fifth pieces can be taken.
void ChessProgress(sandbox::Player& player) {
  // The gathering target is already among the player's records and is raised to 4; the hunt is
  // added as a new record with 2.
  for (const auto& target : player.All<proto::UserTargetEvent>()) {
    if (target->eid == kChessBoard && target->ruleId == "chessGather") target->number = 4;
  }
  player.Add(proto::UserTargetEvent{
      .eid = kChessBoard, .eventId = 1102, .ruleId = "chessHunt", .number = 2});
}

TEST_P(Board, AClaimedPieceOpensItsRowsChest) {
  game.server->Edit(&ChessProgress);
  OpenEvent(kChessBoard);
  ASSERT_TRUE(game.IsOpen(ViewId::ChessBoardActivityView));
  // Looks the piece up anew at each call, so a state read after a claim comes from the widget now
  // in the list.
  const auto piece = [this](int index) -> activity::UIChessBoardPuzzleItem& {
    return game.Find<activity::UIChessBoardPuzzleItem>("puzzleList/" + std::to_string(index));
  };
  const auto chest = [this](std::string_view list,
                            int index) -> activity::UIChessBoardPuzzleChest& {
    return game.Find<activity::UIChessBoardPuzzleChest>(std::string(list) + "/" +
                                                        std::to_string(index));
  };
  // The four pieces checked cover the three states: index 0 is already taken, 3 and 4 can be
  // taken, and 5 is not reached yet.
  EXPECT_TRUE(piece(0).state.Is("hasget"));
  EXPECT_TRUE(piece(3).state.Is("canget"));
  EXPECT_TRUE(piece(4).state.Is("canget"));
  EXPECT_TRUE(piece(5).state.Is("cantget"));
  EXPECT_TRUE(chest("rewardList1", 0).state.Is("cantget"));
  game.Shot(Shot("chess_board"));

  game.Tap("puzzleList/3");
  ASSERT_TRUE(game.IsOpen(ViewId::ChessBoardChessView));
  auto& window = game.Find<activity::UIChessBoardChess>("ChessBoardChess");
  EXPECT_TRUE(window.state.Is("canget"));
  // Both languages read the same here, because the count equals the limit; a count of 2 against 3
  // is where the order shows. The parameter is a const char*, so it is compared with a std::string
  // to match the text and not the pointer.
  EXPECT_EQ(window.value.GetText(), GetParam() == std::string("ar") ? "4/4" : "4/4");
  game.Shot(Shot("chess_piece"));
  game.Tap("getBtn");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::ChessBoardChessView));
  EXPECT_TRUE(piece(3).state.Is("hasget"));

  // The first row's chest: pieces 1 to 4.
  EXPECT_TRUE(chest("rewardList1", 0).state.Is("canget"));
  const int64_t diamonds = Data::User()->diamond;
  game.Tap("rewardList1/0");
  game.Wait(0.5f);
  EXPECT_TRUE(chest("rewardList1", 0).state.Is("hasget"));
  EXPECT_EQ(Data::User()->diamond, diamonds + 50);
  // The first column's chest still needs pieces 5, 9 and 13.
  EXPECT_TRUE(chest("rewardList2", 0).state.Is("cantget"));
  game.Tap("rewardList2/0");
  game.Wait(0.3f);
  game.Shot(Shot("chess_chests"));
  // The big chest waits for the whole board.
  game.Tap("claimButton");
  const auto page = GetCurrentView<activity::ChessBoardActivityView>();
  // Tapping the claim button too early must neither mark the big chest as taken nor light its red
  // point.
  EXPECT_FALSE(page->isBigChestGet);
  EXPECT_FALSE(page->GetUI().As<activity::UIChessBoardActivity>().redPoint.IsVisible());
}

TEST_P(Board, AChessBoardWhoseEventEndsForGoodClosesWithItsPiece) {
  game.server->Edit(&ChessProgress);
  OpenEvent(kChessBoard);
  ASSERT_TRUE(game.IsOpen(ViewId::ChessBoardActivityView));
  game.Tap("puzzleList/3");
  ASSERT_TRUE(game.IsOpen(ViewId::ChessBoardChessView));
  game.server->Edit([](sandbox::Player& player) {
    // The event's record is removed altogether, unlike the dice test, which only sets its state to
    // ended. Both the piece's window and the board below it must close, leaving the list of
    // activities.
    player.Remove(player.Get<proto::CommonEvent>(kChessBoardInstance));
  });
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::ChessBoardChessView));
  EXPECT_FALSE(game.IsOpen(ViewId::ChessBoardActivityView));
  EXPECT_TRUE(game.IsOpen(ViewId::ActivityView));
}

TEST_P(Board, APieceFarFromItsTargetOffersTheWayThere) {
  game.server->Edit(&ChessProgress);
  OpenEvent(kChessBoard);
  game.Tap("puzzleList/5");
  auto& window = game.Find<activity::UIChessBoardChess>("ChessBoardChess");
  EXPECT_TRUE(window.state.Is("goto"));
  // Two of the three needed; in Arabic the limit is written first, giving 3/2.
  EXPECT_EQ(window.value.GetText(), GetParam() == std::string("ar") ? "3/2" : "2/3");
}

TEST_P(Board, PuzzleChestsOpenByKindsHeldAndEveryKindPaysAgain) {
  // Four kinds more: five of the eight.
  game.server->Edit([](sandbox::Player& player) {
    // Two of each are given, yet the label must count kinds, not pieces: these four and the one
    // held before make 5 of 8, not 9.
    for (const char* pid : {"36100002", "36100003", "36100004", "36100005"}) {
      player.Add(proto::Puzzle{.pid = pid, .number = 2, .eventId = 1103});
    }
  });
  OpenEvent("80000040");
  ASSERT_TRUE(game.IsOpen(ViewId::PuzzleActivityView));
  game.Wait(0.3f);
  const auto page = GetCurrentView<activity::PuzzleActivityView>();
  // Reads the page's chest at each call, so the same lambda serves before and after a claim.
  const auto state = [&](int chest) { return page->Chests().at(chest)->state.SelectedPage(); };
  // Five kinds of eight: the chests of 2 and 4 kinds are ready.
  ASSERT_EQ(page->Chests().size(), 4u);
  EXPECT_EQ(state(0), "claimAvailable");
  EXPECT_EQ(state(1), "claimAvailable");
  EXPECT_EQ(state(2), "unFinish");
  EXPECT_FALSE(game.Find<toolkit::Button>("claimButton").IsTouchable());
  // The kinds held against all there are: in Arabic the limit first.
  EXPECT_THAT(game.Find<toolkit::Text>("collectLabel").PlainText(),
              testing::HasSubstr(GetParam() == std::string("ar") ? "8/5" : "5/8"));
  game.Shot(Shot("puzzle"));

  game.Tap(*page->Chests()[0]);
  game.Wait(0.5f);
  // The chest's things are shown.
  ASSERT_TRUE(game.IsOpen(ViewId::CommonRewardView));
  game.Tap("closeButton");
  EXPECT_EQ(state(0), "claimed");
  // The other three kinds arrive.
  game.server->Edit([](sandbox::Player& player) {
    for (const char* pid : {"36100006", "36100007", "36100008"}) {
      player.Add(proto::Puzzle{.pid = pid, .number = 1, .eventId = 1103});
    }
  });
  game.Wait(0.3f);
  EXPECT_EQ(state(3), "claimAvailable");
  EXPECT_TRUE(game.Find("markTip").IsShown());
  // Chests first.
  game.Tap("claimButton");
  game.Wait(0.3f);
  // All eight kinds are held, but chests are still unopened, so the tap must leave no award in the
  // log.
  EXPECT_FALSE(Data::GetEventAwardLogById(1103, "80000040", ""));
  // Starts at 1, because chest 0 was opened above. The reward window is closed each time so that
  // it doesn't cover the next chest.
  for (int chest = 1; chest < 4; ++chest) {
    game.Tap(*page->Chests()[chest]);
    game.Wait(0.5f);
    if (game.IsOpen(ViewId::CommonRewardView)) game.Tap("closeButton");
  }
  EXPECT_EQ(state(3), "claimed");
  game.Tap("claimButton");
  game.Wait(0.5f);
  if (game.IsOpen(ViewId::CommonRewardView)) game.Tap("closeButton");
  ASSERT_TRUE(Data::GetEventAwardLogById(1103, "80000040", ""));
  // The log's number counts the takings of the full set, so the first one leaves it at 1.
  EXPECT_EQ(Data::GetEventAwardLogById(1103, "80000040", "")->number, 1);
  // The second taking offers the second row.
  EXPECT_EQ(game.Find<activity::UIEventRewardCell>("rewardList/0").thingId, "30500003");
  game.Shot(Shot("puzzle_done"));
}

// Runs each test twice; the parameter picks the order expected in texts such as 5/8 and 8/5.
INSTANTIATE_TEST_SUITE_P(Languages, Board, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
