// The alliance's commands. Membership and management: found, apply, leave, disband, rank and post
// changes, privileges, texts, applications, invitations, the diplomacy board, the search and the
// alliance castle. Cooperation: gifts, technology donations and research, help, barbarian goods,
// the daily task and the vortex. Each checks locally, sends its request and acts on the reply; the
// changed records of the alliance come as pushes.
//
//   SendCommand(CommandType::APPLY_JOIN, {{kUnionId, unionId}});
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <deque>

#include "proto/union_cooperation.h"
#include "ui/base_controller.h"

namespace torvane::union_ {

class UnionController : public BaseController {
 public:
  static void Register();
  static void RegisterCooperation();

  void CreateUnionFunc(const Params& params);
  void ApplyJoinUnionFunc(const Params& params);
  void LeaveUnionFunc();
  void DisbandUnionFunc();
  void LoadUnionMembersFunc(const Params& params);
  void PromoteMembersFunc(const Params& params);
  void DemoteMembersFunc(const Params& params);
  void KickMembersFunc(const Params& params);
  void AppointOfficerFunc(const Params& params);
  void CancelAppointOfficerFunc(const Params& params);
  void EditUnionPrivilegeFunc(const Params& params);
  void EditUnionInfoFunc(const Params& params);
  void EditUnionIntroFunc(const Params& params);
  void EditUnionAnnouncementFunc(const Params& params);
  void EditUnionRecruitmentLimitFunc(const Params& params);
  void AcceptApplicationFunc(const Params& params);
  void RefuseApplicationFunc(const Params& params);
  void WriteUnionDiplomacyFunc(const Params& params);
  void DeleteUnionDiplomacyFunc(const Params& params);
  void InviteToUnionFunc(const Params& params);
  void AcceptInviteFunc(const Params& params);
  void TransferLeaderFunc(const Params& params);
  void ApplyOfficerFunc(const Params& params);
  void SearchUnionsFunc(const Params& params);
  void DeployUnionCastle(const Params& params);
  void DestroyUnionCastleFunc(const Params& params);
  void ReplaceUnionCastleCommanderFunc(const Params& params);
  void RecallUnionLeaderFunc();
  void TransferUnionFunc();

  // Cooperation (cooperation_controller.cpp).
  void OpenUnionGiftFunc(const Params& params);
  void DeleteUnionGiftFunc(const Params& params);
  void DonateUnionTechnologyFunc(const Params& params);
  void ResetDonationTimesFunc();
  void RecommendUnionTechnologyFunc(const Params& params);
  void CancelRecommendUnionTechnologyFunc(const Params& params);
  void ResearchUnionTechnologyFunc(const Params& params);
  void AskUnionHelpFunc(const Params& params);
  void DoUnionHelpFunc(const Params& params);
  void StartIdentifyBarbarianGoodsFunc(const Params& params);
  void OpenBarbarianGoodsFunc(const Params& params);
  void SpeedUpBarbarianGoodsFunc(const Params& params);
  void DeleteBarbarianGoodsFunc(const Params& params);
  void refreshUnionDailyFunc(const Params& params);
  void summonVortexFunc(const Params& params);
  void GetVortexLogFunc();
  void CompleteSecondRefreshUnionDailyFunc();

 private:
  void SendNextHelpAsk();

  // The requests for help not yet answered, the first of them sent.
  std::deque<proto::AskUnionHelpReq> helpAsks_;
  int helpAskSent_ = 0;  // when the first of them went out
  // The alliance of the last application, for its reply.
  int64_t unionId_ = 0;
};

}  // namespace torvane::union_
