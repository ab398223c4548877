// The five summons: normal, ten normal, advanced, ten advanced and the luck hero. Each checks the
// goods, diamonds or luck, keeps the roster as it was before, confirms a purchase, opens or rewinds
// the result window and hands it the reply, which tells new heroes from those already owned.
//
//   SendCommand(CommandType::TEN_ADVANCE_CALL_HERO, {{"openThingsView", true}});
//
// Threads: main thread only.
#pragma once

#include <vector>

#include "base/params.h"
#include "proto/hero_records.h"
#include "ui/base_controller.h"

namespace torvane::hero {

class SummonController : public BaseController {
 public:
  static void Register();

  void NormalCallHeroFunc(const Params& params);
  void TenNormalCallHeroFunc(const Params& params);
  void AdvanceCallHeroFunc(const Params& params);
  void TenAdvanceCallHeroFunc(const Params& params);
  void GetLuckHeroFunc(const Params& params);

  // The roster as it is now: a new list of the same records.
  static std::vector<Ptr<proto::Hero>> _heroListInBeforeSummon();

 private:
  struct Summon;
  // Keeps the roster as it is, confirms a purchase (`buys`), then opens or rewinds the result
  // window and sends the request.
  template <typename Request>
  void SendSummon(const Params& params, const Summon& summon, const Request& request, bool buys);
};

}  // namespace torvane::hero
