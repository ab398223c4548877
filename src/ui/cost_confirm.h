// Spending diamonds behind a confirmation that the player can switch off.
//
//   UICommon::ConfirmPayment(CostConfirmType::UPGRADE, price, {this, [=] { Send(id); }});
//
// The action runs at once when nothing has to be asked, and otherwise only on "yes".
//
// Threads: main thread only.
#pragma once

#include <string>

#include "base/callback.h"

namespace torvane {

// What the money is for; it chooses the question.
enum class CostConfirmType { DEFAULT, BUY, UPGRADE, RESEARCH, TRAIN, HEAL, FORGE, DONATE };

namespace UICommon {

// An id that is no resource's stands for diamonds.
// `declined` runs when the player says no to the price.
void CheckCostConfirm(CostConfirmType type, double amount, Action action,
                      const std::string& currencyId, Action declined = {});
void CheckDiamondCostConfirm(CostConfirmType type, double amount, Action action);
void CheckGoldDiamondCostConfirm(CostConfirmType type, double amount, Action action);

// False, after telling the player, when the price is in diamonds and they have too few. Other
// currencies are left to the server.
bool CheckDiamonds(int64_t price, const std::string& currencyId = "");

// CheckDiamonds, and then CheckCostConfirm: what a request that costs money does before it is sent.
void ConfirmPayment(CostConfirmType type, int64_t price, Action action,
                    const std::string& currencyId = "");

}  // namespace UICommon
}  // namespace torvane
