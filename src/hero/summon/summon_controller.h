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
  // Takes the snapshot, confirms a purchase of `needDiamond`, then opens or rewinds the result
  // window for the box and sends `request`; the reply's things go to that window as `kind`, and a
  // ten-summon (`tenOf` not empty) is counted in the analytics whatever was shown.
  template <class Req>
  void Summon(const Params& params, bool purchase, bool advance, MsgId id, const Req& request,
              const char* kind, const char* tenOf = "");
};

}  // namespace torvane::hero
