// The diamond bank's requests: deposit diamonds in an interest plan, cancel the deposit, and
// collect it with its interest once it is due. The deposit itself comes back in the player's synced
// personal data, which the bank's views read.
//
// Threads: main thread only.
#pragma once

#include "ui/base_controller.h"

namespace torvane {

class DiamondBankController : public BaseController {
 public:
  static void Register();

  void DepositFunc(const Params& params);
  void CancleDepositFunc();
  void GetDepositFunc();
};

}  // namespace torvane
