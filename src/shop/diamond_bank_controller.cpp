/*
 * Turns the bank's commands into server requests. Register ties each command to a handler, and the
 * handler passes a message id, a request and a callback to HandleProcess. Deposit and cancel have
 * nothing to do in their callbacks, because views follow the synced data instead; collecting shows
 * a tip and reports the plan.
 */
#include "shop/diamond_bank_controller.h"

#include <string>

#include "core/locale.h"
#include "proto/common.h"
#include "proto/shop.h"
#include "proto/user_records.h"
#include "services/analytics_service.h"
#include "shop/param_keys.h"

namespace torvane {

void DiamondBankController::Register() {
  RegisterCommand(CommandType::DEPOSIT, &DiamondBankController::DepositFunc);
  RegisterCommand(CommandType::CANCEL_DEPOSIT, &DiamondBankController::CancleDepositFunc);
  RegisterCommand(CommandType::GET_DEPOSIT, &DiamondBankController::GetDepositFunc);
}

void DiamondBankController::DepositFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_DEPOSIT,
      proto::DepositReq{.diamond = params.Get(kDiamondNum),
                        .basicInterestId = params.Get(kBasicInterestId)},
      [] {});
}

// The request carries no plan or amount, unlike the deposit's.
void DiamondBankController::CancleDepositFunc() {
  HandleProcess<proto::CommonResp>(MsgId::ID_CANCEL_DEPOSIT, proto::CancelDepositReq{}, [] {});
}

void DiamondBankController::GetDepositFunc() {
  // The reply comes after the sync has emptied the deposit: the plan is the one collected now.
  std::string plan = Data::UserPersonalData()->basicInterestId;
  // The plan is moved into the callback, which owns it until the reply.
  HandleProcess<proto::CommonResp>(
      MsgId::ID_GET_DEPOSIT, proto::GetDepositReq{}, [plan = std::move(plan)] {
        PlainTips(LocaleText(LocaleKey::Quest_claimSucc), TIPSICON::NORMAL);
        Inst<AnalyticsService>().Tq_complete_invested(plan);
      });
}

}  // namespace torvane
