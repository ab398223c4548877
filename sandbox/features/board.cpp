// The board games: the dice board's rolls and stages, and the chess board's chests.
#include <algorithm>

#include "sandbox/features/board.h"

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/event_games.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "sandbox/feature.h"
#include "sandbox/features/events.h"

namespace torvane::sandbox {
namespace {

using State = proto::CommonEvent::EventState;

constexpr int32_t kDay = 86400;
// The last cell of a stage: reaching it moves the lord on to the next stage.
constexpr int kEndCell = 22;
// The chess board's big chest, which needs every piece.
constexpr int kBigChest = 8;

// Both times are offsets: TimeInstances passes them to TimeInstance along with the current time,
// so a negative startsIn puts the start in the past and the event is already under way.
struct Instance {
  int64_t id;
  const char* eid;
  int32_t startsIn;
  int32_t lasts;
  // Rows that leave this out get an empty text, which TimeInstances still writes to the event,
  // replacing what stood there.
  const char* pointAward = "";
};

// The ids 1102 and 1103 and the puzzle's eid are written out again in SeedChessBoard and
// SeedPuzzle, so a change here has to be made there too.
constexpr Instance kInstances[] = {
    {1101, "80000028", -kDay, 6 * kDay, "solo"},  // the dice board
    {1102, "80000022", -kDay, 7 * kDay},          // the chess board
    {1103, "80000040", -kDay, 5 * kDay},          // the puzzle
};

// Runs when a lord is seeded and again at each login, so the events are timed anew from the
// current moment each time. Looking an event up before adding it keeps the repeated runs from
// piling up duplicates.
void TimeInstances(Player& player) {
  const int32_t now = player.Now();
  for (const auto& planned : kInstances) {
    auto event = player.Find<proto::CommonEvent>(planned.id);
    if (!event) event = player.Add(proto::CommonEvent{.id = planned.id, .eid = planned.eid});
    event->state = State::STATE_START;
    TimeInstance(*event, State::STATE_START, now, planned.startsIn, planned.lasts);
    event->pointAward = planned.pointAward;
  }
}

// Picks the first started event of that kind. No return follows Refuse, so the function relies on
// that call not coming back.
Ptr<proto::CommonEvent> Running(Player& player, std::string_view eid) {
  for (const auto& event : player.All<proto::CommonEvent>()) {
    if (event->eid == eid && event->state == State::STATE_START) return event;
  }
  Refuse(RetCode::FAIL);
}

// The dice board.

// A stage that ran out, or the record of an earlier instance, starts over at the first stage.
void StartOver(Player& player, proto::MonopolyLog& log, int64_t eventId, int32_t now) {
  // The log is kept if it belongs to this event, has time left and names a stage. An endTime of 0
  // means no limit; otherwise the end itself counts as run out, so an endTime of 500 starts over
  // at 500. A new record with no stage yet also starts over here.
  if (log.eventId == eventId && (log.endTime == 0 || log.endTime > now) && !log.mid.empty()) {
    return;
  }
  log.eventId = eventId;
  log.mid = player.Table<config::Constants>().InitMonopolyLevel;
  // One before the first cell, so that a throw of 1 lands on cell 0.
  log.index = -1;
  log.multiple = 1;
  log.endTime = 0;
}

// One throw: pays the stage's price in dice, moves, grants what the cell holds and, at the end
// cell, changes the stage. StartOver has to come first, because the price and the cells are both
// looked up by the stage that it leaves in the log.
proto::ThrowDiceResp ThrowDice(Player& player, const proto::ThrowDiceReq&) {
  const auto event = Running(player, player.Table<config::EventIds>().MonopolyId);
  auto log = player.One<proto::MonopolyLog>();
  StartOver(player, *log, event->id, player.Now());
  const auto& stage = player.Table<config::Monopoly>()[log->mid];
  player.Pay(player.Table<config::GoodsIds>().DiceId, stage->DiceNumber);
  const int number = player.Dice().Range(1, 7);
  // A throw past the end stops on it: from cell 20, a 5 gives 25, which is cut to 22.
  const int cell = std::min(log->index + number, kEndCell);
  const auto& cells = player.Table<config::MonopolyAward>()[log->mid];
  proto::ThrowDiceResp reply{.number = number};
  // The award table may have fewer rows than the stage has cells; a cell without a row gives
  // nothing and leaves the multiple as it was.
  if (cell < cells.size()) {
    const auto& row = cells[cell];
    if (!row->ThingId.empty()) {
      // The multiple left by an earlier cell is spent on this award: a row of 10 with a multiple
      // of 3 gives 30, and the multiple then returns to 1.
      player.Give(row->ThingId, int64_t{row->Number} * std::max(1, log->multiple));
      reply.thing = MakePtr(proto::ThingInfo{.tid = row->ThingId, .number = row->Number});
      log->multiple = 1;
    } else {
      // A cell without a thing sets the multiple for the next award. It replaces the old one
      // instead of stacking, so 2 followed by 3 leaves 3, and a row with 0 leaves 1.
      log->multiple = std::max(1, row->Multiple);
    }
  }
  log->index = cell;
  // The end cell's own award has been given by now, under the old stage, so the log can switch to
  // the new one.
  if (cell == kEndCell) {
    // The next stage, for as long as it lasts; the last one leads back to the first.
    const std::string next = stage->NextLevel.empty()
                                 ? player.Table<config::Constants>().InitMonopolyLevel
                                 : std::string(stage->NextLevel);
    const auto& nextStage = player.Table<config::Monopoly>()[next];
    log->mid = next;
    log->index = -1;
    log->multiple = 1;
    // A stage without a LastTime gets 0, which StartOver reads as no time limit.
    log->endTime = nextStage->LastTime > 0 ? player.Now() + nextStage->LastTime : 0;
  }
  return reply;
}

// The chess board.

bool PieceTaken(Player& player, std::string_view eid, int64_t eventId, int piece) {
  // Award ids are stored as text, so the piece's index is compared in that form. A matching log is
  // enough; its number isn't looked at.
  const std::string awardId = std::to_string(piece);
  return std::ranges::any_of(player.All<proto::EventAwardLog>(), [&](const auto& log) {
    return log->eid == eid && log->eventId == eventId && log->awardId == awardId;
  });
}

// Grants one chest of the chess board, once per event. The checks all come before the pack is
// given, and the claim is noted last.
void GetTargetGroupChestAward(Player& player, const proto::GetTargetGroupChestAwardReq& request) {
  const auto event = player.Get<proto::CommonEvent>(request.eventId);
  Require(event->eid == request.eid && event->state == State::STATE_START, RetCode::FAIL);
  const auto& chests = player.Table<config::EventTargetGroupChestAward>()[request.eid];
  Require(request.awardIndex >= 0 && request.awardIndex < chests.size(), RetCode::FAIL);
  auto record = player.Ensure(&proto::UserTargetChest::eventId, request.eventId);
  record->eid = request.eid;
  // Compares whole entries of the list, so a claimed 12 doesn't block chest 1.
  Require(std::ranges::count(CommaList(record->awards), std::to_string(request.awardIndex)) == 0,
          RetCode::FAIL);
  const auto& chest = chests[request.awardIndex];
  if (request.awardIndex == kBigChest) {
    // The big chest asks for each index from 0 up to the number of pieces in the table; its own
    // FinishIndexes isn't read.
    const int pieces = player.Table<config::EventTargetAward>()[request.eid].size();
    for (int piece = 0; piece < pieces; ++piece) {
      Require(PieceTaken(player, request.eid, request.eventId, piece), RetCode::FAIL);
    }
  } else {
    for (const auto& piece : CommaList(chest->FinishIndexes)) {
      // std::stoi throws on empty text, so blank entries are passed over.
      if (piece.empty()) continue;
      Require(PieceTaken(player, request.eid, request.eventId, std::stoi(piece)), RetCode::FAIL);
    }
  }
  for (const auto& row : player.Table<config::TreasurePack>()[chest->AwardPack]) {
    player.Give(row->ThingId, row->Number);
  }
  // The first claim is stored without a comma: claiming 3 and then 5 gives "3" and then "3,5".
  record->awards = record->awards.empty()
                       ? std::to_string(request.awardIndex)
                       : record->awards + "," + std::to_string(request.awardIndex);
}

// Pieces to begin with: the first three taken, some way along the others, none ready to take.
void SeedChessBoard(Player& player) {
  const auto& eid = player.Table<config::EventIds>().LongitudinalId;
  // The event is used without a null check, so TimeInstances must have added it before this runs.
  const auto event = player.Find<proto::CommonEvent>(1102);
  const auto& pieces = player.Table<config::EventTargetAward>()[eid];
  for (int piece = 0; piece < 3 && piece < pieces.size(); ++piece) {
    // The kind, event and award id are the three fields that PieceTaken matches on, so these
    // pieces count towards the chests at once.
    player.Add(proto::EventAwardLog{
        .eid = eid, .awardId = std::to_string(piece), .eventId = event->id, .number = 1});
  }
  // The pieces of one rule share its count.
  const std::pair<const char*, int> progress[] = {{"chessGather", 3}, {"chessTrain", 20}};
  for (const auto& [rule, number] : progress) {
    player.Add(
        proto::UserTargetEvent{.eid = eid, .eventId = event->id, .ruleId = rule, .number = number});
  }
}

// One of the eight kinds of map pieces, short of the first chest.
void SeedPuzzle(Player& player) {
  const auto& pieces = player.Table<config::CompletePuzzle>()["80000040"];
  // The loop bound is the number of kinds to seed, and the piece at index i gets i + 1 copies: a
  // bound of 3 would give 1, 2 and 3. An empty table seeds nothing.
  for (int i = 0; i < 1 && i < pieces.size(); ++i) {
    player.Add(proto::Puzzle{.pid = pieces[i]->Puzzle, .number = i + 1, .eventId = 1103});
  }
}

// TimeInstances goes first because SeedChessBoard needs the event that it adds.
void SeedBoard(Player& player) {
  TimeInstances(player);
  SeedPuzzle(player);
  player.Give(player.Table<config::GoodsIds>().DiceId, 30);
  SeedChessBoard(player);
}

// Counts the kinds held, not the pieces: five copies of one kind count as 1. A record can stay
// behind with a number of 0 after ClaimPuzzle has taken its last piece, hence the check on the
// number.
int HeldKinds(Player& player, std::string_view eid, int64_t eventId) {
  int kinds = 0;
  for (const auto& piece : player.Table<config::CompletePuzzle>()[eid]) {
    for (const auto& held : player.All<proto::Puzzle>()) {
      if (held->eventId == eventId && held->pid == piece->Puzzle && held->number > 0) {
        ++kinds;
        break;
      }
    }
  }
  return kinds;
}

// The lord's record of this very award, or null if it was not taken yet. ClaimPuzzle uses it both
// to refuse a second claim and to count repeated ones.
Ptr<proto::EventAwardLog> AwardLog(Player& player, const proto::GetEventAwardReq& request) {
  for (const auto& log : player.All<proto::EventAwardLog>()) {
    if (log->eid == request.eid && log->eventId == request.eventId &&
        log->awardId == request.awardId) {
      return log;
    }
  }
  return nullptr;
}

}  // namespace

void ClaimPuzzle(Player& player, const proto::GetEventAwardReq& request) {
  const int kinds = HeldKinds(player, request.eid, request.eventId);
  auto log = AwardLog(player, request);
  if (request.awardId.empty()) {
    const auto& pieces = player.Table<config::CompletePuzzle>()[request.eid];
    const auto& awards = player.Table<config::CompletePuzzleAward>()[request.eid];
    // The full set can be claimed repeatedly, and the log's number says how often it was. That
    // count is also the index of the next award row: with three rows the claims give rows 0, 1 and
    // 2, and a fourth is refused.
    const int takings = log ? log->number : 0;
    Require(kinds == pieces.size() && takings < awards.size(), RetCode::FAIL);
    for (const auto& held : player.All<proto::Puzzle>()) {
      // Every kind was just found to be held, so a kind's last piece goes from 1 to 0, and
      // HeldKinds stops counting it until another is found.
      if (held->eventId == request.eventId) held->number -= 1;
    }
    player.GiveList(awards[takings]->ThingIds, awards[takings]->Numbers);
    if (!log)
      log = player.Add(proto::EventAwardLog{.eid = request.eid, .eventId = request.eventId});
    log->number = takings + 1;
    return;
  }
  // Unlike the full set, a chest for a number of kinds is given once, so an existing log refuses
  // the claim.
  Require(!log, RetCode::FAIL);
  const auto kindNumber = ParseInt(request.awardId);
  Require(kindNumber && *kindNumber > 0 && kinds >= *kindNumber, RetCode::FAIL);
  for (const auto& chest : player.Table<config::CumulativePuzzleAward>()[request.eid]) {
    // The number asked for must be exactly that of a chest; holding more kinds than it needs is
    // fine. No pieces are taken on this path, and a number that has no chest ends in the refusal
    // below.
    if (chest->KindNumber != *kindNumber) continue;
    player.GiveList(chest->ThingIds, chest->Numbers);
    player.Add(proto::EventAwardLog{
        .eid = request.eid, .awardId = request.awardId, .eventId = request.eventId, .number = 1});
    return;
  }
  Refuse(RetCode::FAIL);
}

void RegisterBoard(Feature& feature) {
  feature.SeedLord(SeedBoard);
  feature.OnLogin(TimeInstances);
  feature.On(MsgId::ID_THROW_DICE, ThrowDice);
  feature.On(MsgId::ID_GET_TARGET_GROUP_CHEST_AWARD, GetTargetGroupChestAward);
}

}  // namespace torvane::sandbox
