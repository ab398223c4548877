// Turns the march commands into requests: start a march or join a rally from the march screen,
// recall a troop, scout, end gathering or digging, cancel a rally, and speed a marching troop up
// with goods or a purchase. It also remembers the heroes and the dragon of a march, so that the
// march screen offers them again.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "ui/base_controller.h"

namespace torvane::military {

class MilitaryController : public BaseController {
 public:
  static void Register();

  void SendBackMyTroops(const Params& params);
  void StartMarch(const Params& params);
  void Scout(const Params& params);
  void EndCollect(const Params& params);
  void EndDigg(const Params& params);
  void CancelRally(const Params& params);
  void JoinRally(const Params& params);
  void SpeedUpTroops(const Params& params);
  void SpeedUpTroopsWithBuy(const Params& params);

  // Whether the heroes chosen on the march screen on top are worth remembering under `key`: they
  // differ from what the screen recommends. Keeping the recommendation forgets a remembered choice.
  static bool RememberHeros(const std::vector<int64_t>& heroIds, const std::string& key);
};

}  // namespace torvane::military
