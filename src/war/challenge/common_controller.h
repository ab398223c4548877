// The campaign's commands: start a stage's battle, collect the idle resources and collect the idle
// things. A started battle closes every view and goes to the battle scene, which comes back here.
//
//   SendCommand(CommandType::START_CHALLENGE, {{kChallengeHeroIds, ids},
//                                              {kChallengeDragonId, dragon},
//                                              {kChallengeSoldiers, "13000001,600,"}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "proto/fwd.h"
#include "ui/base_controller.h"

namespace torvane::war {

class CommonController : public BaseController {
 public:
  static void Register();

  // "sid,number,sid,number," into the request's entries; an unpaired last element and pairs
  // without a soldier id are left out.
  static std::vector<Ptr<proto::SoldierData>> ParseSoldiers(std::string_view soldiers);
  // The stage that the next battle is fought for: the first, or the next of the last passed; ""
  // once the last has been passed.
  static std::string NextChallengeStage(const std::string& passedStage);

  void StartChallengeFunc(const Params& params);
  void CollectAFKAwardFunc();
  void CollectAFKThingsFunc();
  void StartGuide(const Params& params);
  void CompleteGuide();

 private:
  struct StartContext {
    std::string oldChallengeState;
    std::string nextChallengeStage;
  };
};

}  // namespace torvane::war
