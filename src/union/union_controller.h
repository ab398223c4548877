// The alliance's membership and management commands: found, apply, leave, disband, rank and post
// changes, privileges, texts, applications, invitations, the diplomacy board, the search and the
// alliance castle. Each checks locally, sends its request and acts on the reply; the changed
// records of the alliance come as pushes.
//
//   SendCommand(CommandType::APPLY_JOIN, {{kUnionId, unionId}});
//
// Threads: main thread only.
#pragma once

#include <cstdint>

#include "ui/base_controller.h"

namespace torvane::union_ {

class UnionController : public BaseController {
 public:
  static void Register();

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

 private:
  // The alliance of the last application, for its reply.
  int64_t unionId_ = 0;
};

}  // namespace torvane::union_
