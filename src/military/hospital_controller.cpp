/*
 * Checks the hospital's commands and sends them to the server. Register ties each command to a
 * handler, which reads its parameters, stops or reports an error if they don't qualify, asks for
 * confirmation where diamonds or a purchase are involved, and sends one request. A new heal is
 * priced by the open heal view, while finishing a running one is priced here from the time it has
 * left. Handlers that shorten or finish a heal count its soldiers before sending, and the answer
 * compares that with the new count to tell how many were healed.
 */
#include "military/hospital_controller.h"

#include <algorithm>

#include "base/log.h"
#include "config/tables/items.h"
#include "core/locale.h"
#include "military/heal_view.h"
#include "military/param_keys.h"
#include "proto/common.h"
#include "proto/military_records.h"
#include "proto/soldier.h"
#include "rules/hospital_common.h"
#include "rules/things.h"
#include "rules/troops_common.h"
#include "ui/cost_confirm.h"
#include "ui/param_keys.h"

namespace torvane::military {
namespace {

// The result can be null, when the heal view isn't the current one, so each caller tests it before
// use.
Ref<HealView> Hospital() { return GetCurrentView<HealView>(); }

void HealedTip(int count) {
  PlainTips(CountText(LocaleKey::Wounded_treatSuccTip, count, GameUtils::FormatNumber(count)),
            TIPSICON::NORMAL);
}

// Tells how many the request healed, by how many fewer wait in the first heal.
void TellHealed(int before, bool withSound) {
  const int after = HospitalController::NowTotalWaitingHeal();
  // No fall in the count means nobody was healed yet, as when a speed-up only shortens the wait.
  // With 500 before and 0 after, the tip says 500. This needs the caller to count before sending
  // and the records to be up to date when the answer is handled.
  if (after >= before) return;
  HealedTip(before - after);
  if (withSound) MusicUtils::PlaySound("heal_soldier_succ");
}

}  // namespace

int HospitalController::NowTotalWaitingHeal() {
  const auto heals = Data::SoldierHeals();
  if (heals.empty()) return 0;
  // The sum is kept in 64 bits and clamped to the range of int at the end, so a huge total can't
  // wrap to a negative count.
  int64_t total = 0;
  for (const auto& [sid, count] : TroopsCommon::ParseSoldiers(heals.front()->soldiers))
    total += count;
  return Saturate<int>(total);
}

// Shared by both ways of healing. The empty choice is reported ahead of the queue, and a queue
// number of zero or less is taken to mean that no place is left.
bool HospitalController::CommonHealPreConds(int number) {
  if (number == 0) {
    ReportNetError(RetCode::NUMBER_NOT_SELECT);
    return false;
  }
  if (HospitalCommon::GetHealQueueNum() <= 0) {
    ReportNetError(RetCode::SOLDIER_QUEUE_FULL);
    return false;
  }
  return true;
}

bool HospitalController::HealPreConds(int number) {
  if (!CommonHealPreConds(number)) return false;
  const auto view = Hospital();
  // The costs live in the view's cells, so without an available view there is nothing to compare
  // and the heal goes ahead to the server.
  if (!view || !view->IsViewAvailable()) return true;
  for (UIBasicResItem* cell : view->CostEntries()) {
    // Only the first lacking resource is reported and pointed at; the cells after it aren't looked
    // at in this attempt.
    if (!cell->IsNotStorage()) continue;
    ReportNetError(UICommon::GetResRetCodeById(cell->resId));
    view->ShowFingerWhenLack(cell->resId);
    return false;
  }
  return true;
}

bool HospitalController::FastHealPreConds(int number) {
  if (!CommonHealPreConds(number)) return false;
  const auto view = Hospital();
  // Owning exactly the price is enough, since only a smaller balance is refused. Without the view
  // the price isn't known and this test is skipped.
  if (view && Data::User()->diamond < view->needDiamondNm()) {
    ReportNetError(RetCode::DIAMOND_SHORTAGE);
    return false;
  }
  return true;
}

void HospitalController::HealSoldierFunc(const Params& params) {
  // The numbers as they stand now, which are the ones priced: the screen may reset its own before
  // a confirmation is answered.
  const HospitalCommon::HealNumbers numbers = params.Get(kHealSoldiers);
  const bool immediately = params.Get(kImmediately);
  const int total = HospitalCommon::HealTotalNumber(numbers);
  if (!(immediately ? FastHealPreConds(total) : HealPreConds(total))) return;
  // The closure owns copies of what it needs, because for an immediate heal it runs after this
  // method has returned, once the player confirms.
  const auto send = [this, numbers, immediately, total] {
    proto::HealSoldierReq request{.immediately = immediately};
    for (const auto& [sid, number] : numbers) {
      request.soldiers.push_back(MakePtr(proto::SoldierData{.sid = sid, .number = number}));
    }
    HandleProcess<proto::CommonResp>(MsgId::ID_HEAL_SOLDIER, request,
                                     [immediately, total](const proto::CommonResp&) {
                                       // An ordinary heal has only been started when the answer
                                       // comes, so the tip and the sound are kept for the
                                       // immediate one.
                                       if (!immediately) return;
                                       HealedTip(total);
                                       MusicUtils::PlaySound("heal_soldier_succ");
                                     });
  };
  // Only the immediate heal costs diamonds, so the ordinary one is sent without asking.
  if (!immediately) return send();
  const auto view = Hospital();
  UICommon::CheckDiamondCostConfirm(CostConfirmType::HEAL, view ? view->needDiamondNm() : 0,
                                    {this, send});
}

void HospitalController::DismissWoundedFunc(const Params& params) {
  const int number = params.Get(kNumber);
  if (number < 1) return ReportNetError(RetCode::NUMBER_NOT_SELECT);
  // The window is closed in the answer, so a dismissal that fails leaves it open, and only if it
  // is still the current view.
  HandleProcess<proto::CommonResp>(
      MsgId::ID_DISMISS_WOUNDED_SOLDIER,
      proto::DismissWoundedSoldierReq{.soldierId = params.Get(kSoldierId), .number = number},
      [](const proto::CommonResp&) { CloseIfCurrent({ViewId::DismissWoundedView}); });
}

void HospitalController::CompleteHealFunc(const Params& params) {
  // Read before anything is sent, since the answer may find the heal gone and needs the old count
  // to compare with.
  const int waiting = NowTotalWaitingHeal();
  const int64_t healId = params.Get(kHealId);
  if (healId <= 0) return;
  const auto heal = Data::SoldierHealById(healId);
  if (!heal) return;
  // The time left is held at zero or above: an end time of 1000 at 1030 is priced as 0 seconds,
  // not -30. The same price serves the balance check and the confirmation.
  const int price =
      HospitalCommon::HealRealDiamond(std::max(0, heal->stateEndTime - GameUtils::NowUTC()));
  if (Data::User()->diamond < price) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  UICommon::CheckDiamondCostConfirm(
      CostConfirmType::HEAL, price,
      {this, [this, healId, waiting] {
         HandleProcess<proto::CommonResp>(
             MsgId::ID_COMPLETE_HEAL_SOLDIER, proto::CompleteHealSoldierReq{.healId = healId},
             [waiting](const proto::CommonResp&) { TellHealed(waiting, true); });
       }});
}

void HospitalController::CancelHealFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(MsgId::ID_CANCEL_HEAL_SOLDIER,
                                   proto::CancelHealSoldierReq{.healId = params.Get(kHealId)},
                                   [](const proto::CommonResp&) {});
}

void HospitalController::GetWoundedFunc(const Params&) {
  const auto heals = Data::SoldierHeals();
  if (heals.empty()) return;
  // The count is announced as it stood before the request. No comparison is made here, because
  // collecting takes the whole heal.
  const int count = NowTotalWaitingHeal();
  HandleProcess<proto::CommonResp>(MsgId::ID_GET_WOUNDED_SOLDIER,
                                   proto::GetWoundedSoldierReq{.healId = heals.front()->id},
                                   [count](const proto::CommonResp&) {
                                     HealedTip(count);
                                     CloseAll();
                                     MusicUtils::PlaySound("collect_soldier");
                                   });
}

void HospitalController::SpeedUpHealFunc(const Params& params) {
  const int64_t healId = params.Get(kHealId);
  const int64_t goodsId = params.Get(kGoodsId);
  const int waiting = NowTotalWaitingHeal();
  // An id below 1 can't name a record, so the command ends with a log line and the player sees no
  // error.
  if (goodsId < 1 || healId < 1) return LogDebug("error");
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SPEED_UP_HEAL,
      proto::SpeedUpHealReq{.healId = healId, .goodsId = goodsId, .number = params.Get(kNumber)},
      [waiting](const proto::CommonResp&) {
        // The batch window is closed before the tip, and only if it is the current view. A
        // speed-up used from elsewhere leaves the screens alone.
        CloseIfCurrent({ViewId::BatchUseView});
        TellHealed(waiting, false);
      });
}

void HospitalController::SpeedUpHealWithBuyFunc(const Params& params) {
  const int64_t healId = params.Get(kHealId);
  const int waiting = NowTotalWaitingHeal();
  if (healId < 1) return LogDebug("error");
  const std::string sid = params.Get(kSid);
  const auto shop = Config::ShopHash()[sid];
  // Price and currency both come from the shop row, and the purchase is sent only from the
  // confirmed action. That action carries the sid rather than the row.
  UICommon::ConfirmPayment(
      CostConfirmType::BUY, shop->Price,
      {this,
       [this, healId, sid, waiting] {
         HandleProcess<proto::CommonResp>(
             MsgId::ID_SPEED_UP_HEAL_WITH_BUY,
             proto::SpeedUpHealWithBuyReq{.healId = healId, .sid = sid},
             [waiting](const proto::CommonResp&) { TellHealed(waiting, false); });
       }},
      shop->ResourceId);
}

void HospitalController::Register() {
  using C = HospitalController;
  // The handlers are registered as member pointers of one signature, so a new command needs a
  // method that takes the same Params and a line here.
  RegisterCommand(CommandType::HEAL_SOLDIER, &C::HealSoldierFunc);
  RegisterCommand(CommandType::DISMISS_WOUNDED_SOLDIER, &C::DismissWoundedFunc);
  RegisterCommand(CommandType::COMPLETE_HEAL_SOLDIER, &C::CompleteHealFunc);
  RegisterCommand(CommandType::CANCEL_HEAL_SOLDIER, &C::CancelHealFunc);
  RegisterCommand(CommandType::GET_WOUNDED_SOLDIER, &C::GetWoundedFunc);
  RegisterCommand(CommandType::SPEEDUP_HEAL, &C::SpeedUpHealFunc);
  RegisterCommand(CommandType::SPEEDUP_HEAL_WITH_BUY, &C::SpeedUpHealWithBuyFunc);
}

}  // namespace torvane::military
