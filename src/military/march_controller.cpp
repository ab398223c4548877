/*
 * Turns the player's troop orders into server requests: marching, scouting, recalling, ending work
 * on the map, rallies and speed-ups. Register ties the commands to their handlers, most of which
 * check an id and send one request. StartMarch does more: it tests the target, builds the request,
 * records the chosen heroes and dragon in the local cache and holds back the march view's
 * refreshes until the answer. Recalling troops that aren't staying, cancelling a rally and buying
 * a speed-up pass through a window or confirmation first, so their requests are sent from a stored
 * action.
 */
#include "military/march_controller.h"

#include "base/log.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/param_keys.h"
#include "data/local_cache.h"
#include "military/march_view.h"
#include "military/param_keys.h"
#include "proto/common.h"
#include "proto/march.h"
#include "proto/rally.h"
#include "rules/map_type.h"
#include "rules/things.h"
#include "ui/cost_confirm.h"
#include "ui/param_keys.h"

namespace torvane::military {
namespace {

using Task = proto::MarchTroopReq::TroopTask;

// Reads a flat list of alternating sid and number: "a,10,b,5" gives two records. In "a,10,b" the
// last sid has no number and is dropped. A pair with an empty sid is skipped, while a number that
// can't be parsed is kept as 0.
std::vector<Ptr<proto::SoldierData>> SoldierDatas(std::string_view soldiers) {
  std::vector<Ptr<proto::SoldierData>> datas;
  const auto parts = Split(soldiers, ',');
  // Written as i + 1 < size because the size is unsigned: size - 1 would wrap round for an empty
  // list.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) continue;
    datas.push_back(
        MakePtr(proto::SoldierData{.sid = parts[i], .number = ParseInt(parts[i + 1]).value_or(0)}));
  }
  return datas;
}

// Chooses the cache slot for a hero line-up. Collecting has one slot per resource, so "wood" ends
// in "_wood". Attacking monsters, digging and rallying against barbarians each add their task
// name, and the remaining tasks, other rallies included, share the plain march slot.
std::string HeroRecordKey(Task task, MAP_TYPE targetMapType, const std::string& resourceId) {
  if (task == Task::TASK_COLLECT) return std::string(LocalCache::HEROS_GATHER) + "_" + resourceId;
  std::string key = LocalCache::HEROS_MARCH;
  if (task == Task::TASK_ATTACK_MONSTER || task == Task::TASK_DIGG ||
      (task == Task::TASK_RALLY && targetMapType == MAP_TYPE::BARBARIAN)) {
    key += EnumName(task);
  }
  return key;
}

// The march screen's refreshes wait while its request is on the way.
RefreshHold HoldMarchView() {
  const auto view = GetCurrentView<MarchView>();
  // Callers release the hold either way, so an empty one stands in when no march view is open.
  return view ? view->HoldRefreshes() : RefreshHold{};
}

}  // namespace

// Decides whether a line-up is worth storing: true means it differs from the view's
// recommendation. It reads the current march view, so it has to run before the screen is closed,
// and it may also clear the stored record on the way to returning false.
bool MilitaryController::RememberHeros(const std::vector<int64_t>& heroIds,
                                       const std::string& key) {
  // Ids of zero or less are empty slots and don't count as chosen heroes. A line-up of empty slots
  // alone is never stored.
  const auto chosen = std::ranges::count_if(heroIds, [](int64_t id) { return id > 0; });
  if (chosen == 0) return false;
  const auto view = GetCurrentView<MarchView>();
  if (!view) return false;
  const auto recommended = view->RecommendHeros();
  // Line-ups are compared by size, then by membership, so order doesn't matter. Against a
  // recommendation of 5 and 7, choosing 7 and 5 counts as the same, while 5 and 9, or 5 alone, is
  // a difference.
  if (chosen != std::ranges::count_if(recommended, [](int64_t id) { return id > 0; })) return true;
  for (const int64_t id : heroIds) {
    if (id >= 1 && std::ranges::find(recommended, id) == recommended.end()) return true;
  }
  // The player has gone back to the recommendation from another starting line-up, so the old
  // record is dropped and won't override the recommendation again.
  if (!view->HeroIsInitRecommend()) Inst<LocalCache>().ClearHeroRecord(key);
  return false;
}

void MilitaryController::SendBackMyTroops(const Params& params) {
  const int64_t troopsId = params.Get(kTroopsId);
  if (troopsId < 1) return;
  const auto troop = Data::TroopsById(troopsId);
  if (!troop) return;
  // Troops tied to a rally are refused before their state is looked at, so neither kind of recall
  // below applies to them.
  if (troop->rallyTaskId > 0) return Tips(MessageKey::Common_returnInJoinRally, TIPSICON::ALERT);
  // Staying troops go back without an item. In other states the recall item is needed, which is
  // what the window below is for.
  if (troop->state == proto::Troops::TroopState::STATE_STAY) {
    return HandleProcess<proto::CommonResp>(MsgId::ID_SEND_BACK_MY_TROOPS,
                                            proto::SendBackMyTroopsReq{.troopsId = troopsId},
                                            [] { MusicUtils::PlaySound("start_atroop"); });
  }
  const std::string goodsId = Config::GoodsIds().ArmyRecallGoodsId;
  // With none of the item owned, the request asks to buy and use it in one step. This is settled
  // when the window opens and travels with the action.
  const bool buyAndUse = UICommon::GetGoodsOwnCount(goodsId) < 1;
  OpenWindow(ViewId::UseGoodsView,
             {{kTargetId, goodsId},
              {kBuyAndUse, buyAndUse},
              {kAction, Action{this, [this, troopsId, buyAndUse] {
                                 HandleProcess<proto::CommonResp>(
                                     MsgId::ID_SEND_BACK_MY_TROOPS,
                                     proto::SendBackMyTroopsReq{.troopsId = troopsId,
                                                                .buyAndUse = buyAndUse},
                                     [] {
                                       // Closes the item window, which stays open until the recall
                                       // succeeds. The direct recall above has no window to close.
                                       CloseCurrent();
                                       MusicUtils::PlaySound("start_atroop");
                                     });
                               }}}});
}

void MilitaryController::StartMarch(const Params& params) {
  const std::string kingdom = params.Get(kKingdom);
  const int targetXy = params.Get(kTargetXy);
  // Kingdom and distance are tested only if the command names both a kingdom and a position; a
  // march given by other means goes on without these tests.
  if (!kingdom.empty() && targetXy > 0) {
    const auto city = Data::City();
    if (kingdom != city->kingdom) return ReportNetError(RetCode::TROOPS_TARGET_KINGDOM_DIFF);
    // The limit itself is allowed: with a maximum of 100, a distance of 100 passes and 100.5 is
    // refused.
    if (GameUtils::CalcLineLength(city->xy, targetXy) >
        static_cast<float>(Config::Constants().MaxMarchDistance)) {
      return ReportNetError(RetCode::TROOPS_TARGET_FARAWAY);
    }
  }
  const auto task = params.GetAs<Task>(kTask);
  const auto targetMapType = static_cast<MAP_TYPE>(params.Get(kTargetMapType));
  const auto heroIds = params.Get(kHeroIds);
  const int64_t dragonId = params.Get(kDragonId);
  proto::MarchTroopReq request{.targetUid = params.Get(kTargetUid),
                               .targetXy = targetXy,
                               .kingdom = kingdom,
                               .soldiers = SoldierDatas(params.Get(kSoldiers)),
                               .dragonId = dragonId,
                               .rallyTimeId = params.Get(kRallyTimeId),
                               .troopTask = task,
                               .huntDmgBoost = params.Get(kHuntDmgBoost),
                               .heroIds = heroIds};
  // Reinforcements don't change the remembered choice, except those sent to a union castle.
  if (task != Task::TASK_REINFORCE || targetMapType == MAP_TYPE::UNION_CASTLE) {
    const std::string key = HeroRecordKey(task, targetMapType, params.Get(kResourceId));
    // This comes before the request because the comparison needs the march view, which a
    // successful march closes. The choice is therefore stored even if the server refuses the
    // march.
    if (RememberHeros(heroIds, key)) Inst<LocalCache>().SetHerosRecord(key, heroIds);
    // A collecting march without a dragon leaves the stored dragon alone. For other tasks no
    // dragon is a choice too, and 0 replaces the old id. The slot is the same for every task.
    if (dragonId > 0 || task != Task::TASK_COLLECT) {
      Inst<LocalCache>().SetDragonRecord(LocalCache::HEROS_MARCH, dragonId);
    }
  }
  // Both callbacks below carry this hold, and each has to release it: a path that didn't would
  // leave the view waiting after the request is over.
  const RefreshHold hold = HoldMarchView();
  HandleProcess<proto::CommonResp>(
      MsgId::ID_MARCH_TROOPS, request,
      [hold] {
        hold.Release();
        CloseAll();
      },
      [hold] { hold.Release(); });
}

void MilitaryController::Scout(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SCOUT,
      proto::ScoutReq{.targetXy = params.Get(kTargetXy), .kingdom = params.Get(kKingdom)},
      [] { CloseAll(); });
}

void MilitaryController::EndCollect(const Params& params) {
  HandleProcess<proto::CommonResp>(MsgId::ID_END_COLLECT,
                                   proto::EndCollectReq{.mineId = params.Get(kMineId)},
                                   [] { MusicUtils::PlaySound("start_atroop"); });
}

void MilitaryController::EndDigg(const Params& params) {
  HandleProcess<proto::CommonResp>(MsgId::ID_END_DIGG,
                                   proto::EndDiggReq{.treasureId = params.Get(kTreasureId)},
                                   [] { MusicUtils::PlaySound("start_atroop"); });
}

void MilitaryController::CancelRally(const Params& params) {
  const int64_t rallyId = params.Get(kRallyId);
  // The id is copied into the action, which runs only after the player agrees, when the command's
  // parameters may be gone.
  Confirm(MessageKey::Military_cancelRally,
          {this, [this, rallyId] {
             HandleProcess<proto::CommonResp>(MsgId::ID_CANCEL_RALLY,
                                              proto::CancelRallyReq{.rallyId = rallyId},
                                              [] { CloseIfCurrent({ViewId::RallyDetailView}); });
           }});
}

void MilitaryController::JoinRally(const Params& params) {
  const RefreshHold hold = HoldMarchView();
  HandleProcess<proto::CommonResp>(
      MsgId::ID_JOIN_RALLY,
      proto::JoinRallyReq{.rallyId = params.Get(kRallyId),
                          .soldiers = SoldierDatas(params.Get(kSoldiers))},
      [hold] {
        hold.Release();
        // Unlike a new march, joining closes just the current view and leaves those beneath it
        // open.
        CloseCurrent();
      },
      [hold] { hold.Release(); });
}

void MilitaryController::SpeedUpTroops(const Params& params) {
  const int64_t troopId = params.Get(kTroopId);
  const int64_t goodsId = params.Get(kGoodsId);
  // Both ids must be at least 1; otherwise the command ends with a log line and nothing is sent.
  if (goodsId < 1 || troopId < 1) return LogDebug("error");
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SPEED_UP_TROOPS,
      proto::SpeedUpTroopsReq{
          .troopId = troopId, .goodsId = goodsId, .number = params.Get(kNumber)},
      [] { CloseIfCurrent({ViewId::BatchUseView}); });
}

void MilitaryController::SpeedUpTroopsWithBuy(const Params& params) {
  const int64_t troopId = params.Get(kTroopId);
  if (troopId < 1) return LogDebug("error");
  const std::string sid = params.Get(kSid);
  const auto shop = Config::ShopHash()[sid];
  // The shop row supplies the price and the currency for the confirmation, while the request sends
  // only the troop id and the sid.
  UICommon::ConfirmPayment(CostConfirmType::BUY, shop->Price,
                           {this,
                            [this, troopId, sid] {
                              HandleProcess<proto::CommonResp>(
                                  MsgId::ID_SPEED_UP_TROOPS_WITH_BUY,
                                  proto::SpeedUpTroopsWithBuyReq{.troopId = troopId, .sid = sid},
                                  [] {});
                            }},
                           shop->ResourceId);
}

void MilitaryController::Register() {
  using C = MilitaryController;
  // Each command leads to one method here, and the methods share one signature so that they can be
  // registered alike.
  RegisterCommand(CommandType::SEND_BACK_MY_TROOPS, &C::SendBackMyTroops);
  RegisterCommand(CommandType::START_MARCH, &C::StartMarch);
  RegisterCommand(CommandType::SCOUT, &C::Scout);
  RegisterCommand(CommandType::END_COLLECT, &C::EndCollect);
  RegisterCommand(CommandType::END_DIGG, &C::EndDigg);
  RegisterCommand(CommandType::CANCEL_RALLY, &C::CancelRally);
  RegisterCommand(CommandType::JOIN_RALLY, &C::JoinRally);
  RegisterCommand(CommandType::SPEEDUP_TROOPS, &C::SpeedUpTroops);
  RegisterCommand(CommandType::SPEEDUP_TROOPS_WITH_BUY, &C::SpeedUpTroopsWithBuy);
}

}  // namespace torvane::military
