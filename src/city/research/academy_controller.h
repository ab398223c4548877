// Turns the research commands into requests: start, raise, finish, cancel and speed up a
// technology. Each is checked against the academy's rules, and against the research view's
// condition rows while that view is on top.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "proto/ret_code.h"
#include "ui/base_controller.h"

namespace torvane::city {

class AcademyController : public BaseController {
 public:
  void StartTechnologyFunc(const Params& params);
  void UpgradeTechnologyFunc(const Params& params);
  void CompleteTechnologyFunc(const Params& params);
  void CancelTechnologyFunc(const Params& params);
  void SpeedUpTechnologyFunc(const Params& params);
  void SpeedUpTechnologyWithBuyFunc(const Params& params);

  // The local checks of a research, without and with finishing it at once.
  bool ResearchPreConds();
  bool FastResearchPreConds();
  // False while an academy is being built or upgraded.
  static bool CheckBuildingState();
  static RetCode GetTechnologyUpgradeRetCode(std::string_view type, std::string_view resourceId);

 private:
  bool PreConds(bool immediately);
  // Sends at once, or behind the diamond confirmation for an immediate research.
  template <class Req>
  void SendResearch(MsgId id, const Req& request, bool immediately);
};

void RegisterAcademyController();

}  // namespace torvane::city
