// The player's deposit in the diamond bank.
#pragma once

namespace torvane::DiamondBankCommon {

// The seconds until it matures; -1 when none is running.
int DiamondLeftTime();
bool CanClaim();

}  // namespace torvane::DiamondBankCommon
