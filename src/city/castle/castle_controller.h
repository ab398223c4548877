// The castle's commands: officer posts, the castle's and the marches' appearances, their awards,
// and giving an appearance to another lord. Every reply is a CommonResp; the changed records come
// as pushes before it.
#pragma once

#include "base/params.h"
#include "ui/base_controller.h"

namespace torvane::city {

class CastleController : public BaseController {
 public:
  static void Register();

  void AppointFunc(const Params& params);
  void CancelAppointFunc(const Params& params);
  void AutoAppointFunc(const Params& params);
  void BuyCastleAppearanceFunc();
  void CastleAppearanceFunc(const Params& params);
  void SendChangeTroopEffect(const Params& params);
  void GetPermanentAppearanceAwardsFunc(const Params& params);
  void GiveCastleAppearanceFunc(const Params& params);
};

}  // namespace torvane::city
