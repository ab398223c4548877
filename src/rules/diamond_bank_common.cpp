/*
 * Works out how long the player's deposit still runs, from its start and its offer's length in
 * days, and whether it can be claimed.
 */
#include "rules/diamond_bank_common.h"

#include "base/numbers.h"
#include "config/tables/purchases.h"
#include "core/game_utils.h"
#include "data/data.h"

namespace torvane::DiamondBankCommon {

int DiamondLeftTime() {
  const auto deposit = Data::UserPersonalData();
  const auto& offer = Config::BasicInterestHash().Find(deposit->basicInterestId);
  if (!offer) return -1;
  const int64_t length = int64_t{offer->DepositDay} * GameUtils::kSecondsPerDay;
  const int64_t left = deposit->depositStartTime + length - GameUtils::NowUTC();
  return left > 0 ? Saturate<int>(left) : -1;
}

bool CanClaim() {
  // A -1 can mean matured or no deposit at all; the id tells them apart.
  return !Data::UserPersonalData()->basicInterestId.empty() && DiamondLeftTime() < 0;
}

}  // namespace torvane::DiamondBankCommon
