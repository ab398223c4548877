// Turns the barracks' commands into requests: train, finish, speed up, cancel and collect a batch,
// dismiss soldiers, and send troops into the shelter and back. Each is checked against the
// barracks' rules, and against the barracks screen's costs while that screen is on top.
//
// Threads: main thread only.
#pragma once

#include <cstdint>

#include "ui/base_controller.h"

namespace torvane::military {

class BarracksController : public BaseController {
 public:
  static void Register();

  void RecruitSoldierFunc(const Params& params);
  void DismissSoldierFunc(const Params& params);
  void CancelRecruitFunc(const Params& params);
  void CompleteRecruitFunc(const Params& params);
  void GetSoldierFunc(const Params& params);
  void SpeedUpRecruitFunc(const Params& params);
  void SpeedUpRecruitWithBuyFunc(const Params& params);
  void ShelterFunc(const Params& params);
  void CancelShelterFunc();

  // The checks before training, in the order that they are told.
  bool CommonRecruitPreConds(int64_t buildingId, int number);
  bool RecruitPreConds(int64_t buildingId, const std::string& sid, int number);
  bool FastRecruitPreConds(int64_t buildingId, int number);

  static bool HasThisQueue(int64_t recruitId);

 private:
  void SendRecruit(int64_t buildingId, const std::string& sid, int number, bool immediately);
  // The tip that names the soldiers of a finished batch.
  static void SuccessTip(const std::string& sid, int count);
};

}  // namespace torvane::military
