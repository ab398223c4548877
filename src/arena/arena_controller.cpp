/*
 * Turns the arena's commands into server requests: each handler copies what it needs from the
 * parameter bag, sends, and acts in the reply's callback. Where the callback has to act on
 * failures too, the request goes through HandleProcessAnyCode and the callback checks the code
 * itself. The two handlers that send a line-up take a hold from ChallengeView before sending and
 * release it first thing in the reply. A successful challenge starts the battle scene and fills
 * AfterChallenge, which ArenaMainView::OnRestore takes up; a successful defence closes the line-up
 * and sends ARENA_CHANGED.
 */
#include "arena/arena_controller.h"

#include <algorithm>

#include "arena/arena_main_view.h"
#include "arena/challenge_view.h"
#include "arena/param_keys.h"
#include "config/tables/arena.h"
#include "config/tables/items.h"
#include "core/game_notification.h"
#include "core/locale.h"
#include "data/local_cache.h"
#include "proto/arena.h"
#include "proto/arena_records.h"
#include "proto/battle.h"
#include "proto/common.h"
#include "proto/user_records.h"
#include "rules/troops_common.h"
#include "services/analytics_service.h"
#include "ui/cost_confirm.h"
#include "ui/ports/war_scene.h"
#include "ui/scene_switch.h"

namespace torvane::arena {
namespace {

// Gives 0 without a record, the same value that ArenaMainView shows as having no numbered rank.
int CurrentRank() {
  const auto arena = Data::Colosseum();
  return arena ? arena->rank : 0;
}

// The arena screen asks for its information again, wherever it stands on the stack.
void ReloadMainView() { SendNotifiaction(NotificationType::ARENA_CHANGED); }

// Starts the replay of one arena battle, remembering the scene to come back to.
void GotoArenaWar(Ptr<proto::RoundBattleResultData> battle, bool isAttack, bool isWin,
                  int numChange, int diamonds, bool lotteryTicket) {
  // The shared slot gets a new object, so nothing of an earlier replay stays in it, and it is
  // filled before the scene switch.
  auto& params = WarSceneLogic::warParams() = MakePtr<WarSceneLogic::WarParams>();
  params->InitArena(std::move(battle), isAttack, isWin, numChange, diamonds, lotteryTicket);
  UICommon::GotoWar(true);
}

}  // namespace

void ArenaController::Register() {
  using enum CommandType;
  using C = ArenaController;
  RegisterCommand(ARENA_BUY_BUFF, &C::RequestBuyBuff);
  RegisterCommand(ARENA_GET_BATTLE_INFO, &C::RequestBattleInfo);
  RegisterCommand(ARENA_BUY_GOODS, &C::RequestBuyGoods);
  RegisterCommand(SET_COLOSSEUM_STATION, &C::SetColosseumStationFunc);
  RegisterCommand(ARENA_CHALLENGE, &C::ArenaChallengeFunc);
}

std::vector<Ptr<proto::SoldierData>> ArenaController::ParseSoldiers(std::string_view soldiers) {
  std::vector<Ptr<proto::SoldierData>> entries;
  for (auto& [sid, number] : TroopsCommon::ParseSoldiers(soldiers)) {
    if (sid.empty()) continue;
    entries.push_back(MakePtr(proto::SoldierData{.sid = std::move(sid), .number = number}));
  }
  return entries;
}

bool ArenaController::IsAttack(const proto::RoundBattleResultData& battle, int64_t uid) {
  return battle.attackSide &&
         std::ranges::find(battle.attackSide->uids, uid) != battle.attackSide->uids.end();
}

// A uid found on neither side, or a battle without an attack side, is judged as a defender's, so
// the answer has a meaning only for a player who took part.
bool ArenaController::IsWin(const proto::RoundBattleResultData& battle, int64_t uid) {
  // The attacker wins with warResult; a defender wins when it is false.
  return IsAttack(battle, uid) == battle.warResult;
}

// Boosts.

// A boost costs diamonds, so it is bought as any other spend is: behind the confirmation that the
// player's settings ask for.
void ArenaController::RequestBuyBuff(const Params& params) {
  // Built before the confirmation and captured by value, because the player may answer after this
  // call has returned, when the bag may be gone.
  const proto::BuyColosseumBoostReq request{.boostId = params.Get(kBoostId),
                                            .index = params.Get(kIndex)};
  UICommon::ConfirmPayment(CostConfirmType::BUY, params.Get(kNeedDiamond),
                           {this, [this, request] {
                              HandleProcess<proto::CommonResp>(
                                  MsgId::ID_BUY_COLOSSEUM_BOOST, request, [] {
                                    // The boost list that sent it, and only while it is on top.
                                    CloseIfCurrent({ViewId::BuffGoodsListView});
                                    MusicUtils::PlaySound("complete_remind");
                                  });
                            }});
}

// The battle log's replays.

void ArenaController::RequestBattleInfo(const Params& params) {
  const bool isAttack = params.Get(kIsAttack);
  const bool isWin = params.Get(kIsWin);
  const int numChange = params.Get(kNumChange);
  // Every code reaches the callback, so a refused request and a reply without a battle end in the
  // same tip.
  HandleProcessAnyCode<proto::GetBattleReportResp>(
      MsgId::ID_GET_BATTLE_REPORT, proto::GetBattleReportReq{.reportId = params.Get(kRepotId)},
      [isAttack, isWin, numChange](const proto::GetBattleReportResp& reply) {
        if (reply.code != RetCode::SUCCESS || !reply.roundBattleResultData) {
          return Tips(MessageKey::Arena_cantReplay, TIPSICON::ALERT);
        }
        // A replay from the log passes 0 diamonds and no ticket; those come with the reply to a
        // challenge.
        GotoArenaWar(reply.roundBattleResultData, isAttack, isWin, numChange, 0, false);
      });
}

// The shop.

void ArenaController::RequestBuyGoods(const Params& params) {
  const std::string sid = params.Get(kGid);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_BUY_GOODS_FROM_COLOSSEUM,
      proto::BuyGoodsFromColosseumReq{.sid = sid, .number = params.Get(kNum)}, [sid] {
        // The request names the shop row, while the toast needs the goods that the row sells.
        // Without a row there is no toast, but the sound and the analytics still follow; without
        // goods the toast shows the goods id in place of the name.
        if (const auto row = Config::ColosseumShopHash().Find(sid)) {
          const auto goods = Config::GoodsHash().Find(row->GoodsId);
          PlainTips(LocaleText(LocaleKey::Toast_buyGoods, goods ? goods->Name : row->GoodsId),
                    TIPSICON::GOODS, row->GoodsId);
        }
        MusicUtils::PlaySound("diamond_buy");
        Inst<AnalyticsService>().Tq_arena_store_buy();
      });
}

// The defence.

void ArenaController::SetColosseumStationFunc(const Params& params) {
  proto::SetColosseumStationReq request{.heroIds = params.Get(kHeroIds),
                                        .soldiers = ParseSoldiers(params.Get(kSoldiers)),
                                        .dragonId = params.Get(kLineUpDragonId)};
  const RefreshHold hold = ChallengeView::HoldWhileSending();
  HandleProcessAnyCode<proto::SetColosseumStationResp>(
      MsgId::ID_SET_COLOSSEUM_STATION, request,
      [hold](const proto::SetColosseumStationResp& reply) {
        // Released before the code is looked at, so that a failed request lets go of the view as
        // well.
        ChallengeView::EndSending(hold);
        if (reply.code != RetCode::SUCCESS) return ReportNetError(reply.code);
        CloseIfCurrent({ViewId::ChallengeView});
        ReloadMainView();
      });
}

// A challenge.

void ArenaController::ArenaChallengeFunc(const Params& params) {
  const auto heroIds = params.Get(kHeroIds);
  const int64_t dragonId = params.Get(kLineUpDragonId);
  const std::string soldiers = params.Get(kSoldiers);
  proto::ChallengeReq request{.opponentRank = params.Get(kOpponentRank),
                              .opponentUid = params.Get(kOpponentUid),
                              .heroIds = heroIds,
                              .soldiers = ParseSoldiers(soldiers),
                              .dragonId = dragonId};

  // The line-up that the next challenge offers first, kept even if this one fails.
  auto& cache = Inst<LocalCache>();
  // An empty line-up, such as ids 0, 0, 0, does not replace the one remembered earlier. The
  // soldiers below are kept whatever they hold.
  if (std::ranges::any_of(heroIds, [](int64_t id) { return id > 0; })) {
    cache.SetHerosRecord(LocalCache::HEROS_ARENA_CHALLENGE, heroIds);
  }
  if (dragonId > 0 && dragonId != cache.GetDragonRecord(LocalCache::HEROS_ARENA_CHALLENGE)) {
    cache.SetDragonRecord(LocalCache::HEROS_ARENA_CHALLENGE, dragonId);
  }
  cache.SoldiersInArena = soldiers;

  // Cleared before sending, so that a challenge that fails cannot leave the ticket or the
  // opponents of an earlier one for OnRestore to show.
  auto& after = Inst<AfterChallenge>();
  after.afterChallenge = false;
  after.hasLotteryTicketAfterChallenge = false;
  if (after.opponentsAfterChallenge) after.opponentsAfterChallenge->clear();

  // Taken before sending, since the callback compares it with the rank held when the reply
  // arrives.
  const int oldRank = CurrentRank();
  const RefreshHold hold = ChallengeView::HoldWhileSending();
  HandleProcessAnyCode<proto::ChallengeResp>(
      MsgId::ID_CHALLENGE, request, [hold, oldRank](const proto::ChallengeResp& reply) {
        ChallengeView::EndSending(hold);
        if (reply.code != RetCode::SUCCESS) {
          ReportNetError(reply.code);
          // After other failures this handler leaves the line-up open, so the player's choice is
          // not lost.
          if (reply.code == RetCode::COLOSSEUM_OPPONENT_CHANGE) {
            // The opponent it was set up against is gone, wherever the line-up stands.
            if (const auto view = GetOpenedView<ChallengeView>()) view->CloseMySelf();
            ReloadMainView();
          }
          return;
        }
        CloseIfCurrent({ViewId::ChallengeView});
        if (reply.roundBattleResultData) {
          const int64_t uid = Data::User()->uid;
          const bool isAttack = IsAttack(*reply.roundBattleResultData, uid);
          const bool isWin = IsWin(*reply.roundBattleResultData, uid);
          // The change is positive when the player climbs: a rank of 120 that has become 100 gives
          // 20.
          GotoArenaWar(reply.roundBattleResultData, isAttack, isWin, oldRank - CurrentRank(),
                       reply.diamond, reply.lotteryTicket);
        }
        // Filled even when the reply brought no battle. The opponents go into a new vector, and
        // the ticket flag needs writing only for true, because it was reset before sending.
        auto& after = Inst<AfterChallenge>();
        after.afterChallenge = true;
        after.opponentsAfterChallenge =
            MakePtr<std::vector<Ptr<proto::ColosseumUserInfo>>>(reply.opponents);
        if (reply.lotteryTicket) after.hasLotteryTicketAfterChallenge = true;
        Inst<AnalyticsService>().Tq_arena_challenge();
      });
}

}  // namespace torvane::arena
