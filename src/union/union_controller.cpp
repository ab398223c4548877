/*
 * Turns interface commands into server requests and acts on the answers. Register ties command
 * types to the methods, which read their parameters, make what local checks they have and hand
 * HandleProcess a message id, a request and a callback. The callbacks run later, so they capture
 * values by copy and look up the view they want to update at that moment, skipping the update if
 * it is gone. Where a reply brings the player into an alliance, its records are stored before any
 * view opens or any listener is notified, because both may read them.
 */
#include "union/union_controller.h"

#include <string>

#include "config/tables/constants.h"
#include "core/param_keys.h"
#include "data/data_sync.h"
#include "data/local_cache.h"
#include "proto/common.h"
#include "proto/union.h"
#include "proto/union_cooperation.h"
#include "rules/union_common.h"
#include "services/analytics_service.h"
#include "ui/bubbles.h"
#include "ui/cost_confirm.h"
#include "ui/param_keys.h"
#include "ui/ports/world_scene.h"
#include "ui/scene_switch.h"
#include "union/diplomacy_view.h"
#include "union/join_view.h"
#include "union/manage_view.h"
#include "union/member_view.h"
#include "union/param_keys.h"

namespace torvane::union_ {
namespace {

// The position is read afresh on each call, so a change of leader counts at once. The user record
// is dereferenced without a test and must be loaded before any command that gets here.
bool IsLeader() { return Data::User()->unionPos == proto::User::UnionPos::UNION_POS_LEADER; }

// Appointing, dismissing and the privileges are the leader's alone, whatever the table grants.
bool LeaderOnly() {
  if (IsLeader()) return true;
  // The refusal is reported here, so callers just return and must not show a second message.
  ReportNetError(RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  return false;
}

bool HasUnion() {
  const auto record = Data::Union();
  // A missing record and a record with id 0 both count as having no alliance; an id of 1 or more
  // is needed.
  return record && record->unionId > 0;
}

// What a reply that brings the player into an alliance stores.
template <class Reply>
void StoreUnion(const Reply& reply) {
  // Both parts are optional and tested separately, so a reply that carries just one leaves the
  // other stored record as it was. Any reply type with these two members can be passed.
  if (reply.unionData) Data::Init(*reply.unionData, true);
  if (reply.unionListData) Data::Init(*reply.unionListData, true);
}

void OpenHome() {
  // Closing comes first: in the other order the home view would be closed along with the windows
  // that led to it.
  CloseAll();
  OpenFull(ViewId::UnionHomeView);
}

// A refused change leaves no box in the state that the player clicked it into.
void RedrawPrivileges() {
  // The reply may come after the player has moved to another view. Then there is nothing to
  // redraw, and the lookup yields null.
  if (const auto view = GetCurrentView<UnionPrivilegeView>()) view->Redraw();
}

// Carries no data about who changed or how, so listeners have to get the new state themselves.
void MembersChanged() { SendNotifiaction(NotificationType::UNION_MEMBERS_CHANGED); }

}  // namespace

// Static, because it binds pointers to member functions and needs no controller instance. Handlers
// with and without Params are both accepted. A new command needs its line here or in
// RegisterCooperation to be reachable.
void UnionController::Register() {
  using enum CommandType;
  using C = UnionController;
  RegisterCommand(CREATE_UNION, &C::CreateUnionFunc);
  RegisterCommand(APPLY_JOIN, &C::ApplyJoinUnionFunc);
  RegisterCommand(LEAVE_UNION, &C::LeaveUnionFunc);
  RegisterCommand(DISBAND_UNION, &C::DisbandUnionFunc);
  RegisterCommand(LOAD_UNION_MEMBERS, &C::LoadUnionMembersFunc);
  RegisterCommand(PROMOTE_MEMBERS, &C::PromoteMembersFunc);
  RegisterCommand(DEMOTE_MEMBERS, &C::DemoteMembersFunc);
  RegisterCommand(KICK_MEMBERS, &C::KickMembersFunc);
  RegisterCommand(APPOINT_OFFICER, &C::AppointOfficerFunc);
  RegisterCommand(CANCEL_APPOINT_OFFICER, &C::CancelAppointOfficerFunc);
  RegisterCommand(EDIT_UNION_PRIVILEGE, &C::EditUnionPrivilegeFunc);
  RegisterCommand(EDIT_UNION_INFO, &C::EditUnionInfoFunc);
  RegisterCommand(EDIT_UNION_INTRO, &C::EditUnionIntroFunc);
  RegisterCommand(EDIT_UNION_ANNOUNCEMENT, &C::EditUnionAnnouncementFunc);
  RegisterCommand(EDIT_UNION_RECRUITMENT_LIMIT, &C::EditUnionRecruitmentLimitFunc);
  RegisterCommand(ACCEPT_APPLICATION, &C::AcceptApplicationFunc);
  RegisterCommand(REFUSE_APPLICATION, &C::RefuseApplicationFunc);
  RegisterCommand(WRITE_UNION_DIPLOMACY, &C::WriteUnionDiplomacyFunc);
  RegisterCommand(DELETE_UNION_DIPLOMACY, &C::DeleteUnionDiplomacyFunc);
  RegisterCommand(INVITE_TO_UNION, &C::InviteToUnionFunc);
  RegisterCommand(ACCEPT_INVITE, &C::AcceptInviteFunc);
  RegisterCommand(TRANSFER_LEADER, &C::TransferLeaderFunc);
  RegisterCommand(APPLY_OFFICER, &C::ApplyOfficerFunc);
  RegisterCommand(SEARCH_UNIONS, &C::SearchUnionsFunc);
  RegisterCommand(DEPLOY_UNION_CASTLE, &C::DeployUnionCastle);
  RegisterCommand(DESTROY_UNION_CASTLE, &C::DestroyUnionCastleFunc);
  RegisterCommand(REPLACE_UNION_CASTLE_COMMANDER, &C::ReplaceUnionCastleCommanderFunc);
  RegisterCommand(RECALL_UNION_LEADER, &C::RecallUnionLeaderFunc);
  RegisterCommand(TRANSFER_UNION, &C::TransferUnionFunc);
  // The cooperation commands are bound through this call, so a caller of Register gets both groups
  // and need not call the other method itself.
  RegisterCooperation();
}

void UnionController::CreateUnionFunc(const Params& params) {
  const proto::CreateUnionReq request{.unionName = params.Get(kUnionName),
                                      .unionTag = params.Get(kUnionTag),
                                      .unionFlag = params.Get(kUnionFlag),
                                      .language = params.Get(kLanguage)};
  // The name and tag are checked before the price, so a player with a bad name and too few
  // diamonds hears about the name first.
  if (const auto error =
          UnionCommon::CheckUnionNameAndTagError(request.unionName, request.unionTag)) {
    return Tips(*error, TIPSICON::ALERT);
  }
  const int price = Config::Constants().CreateUnionDiamond;
  // Having exactly the price is enough: with a price of 500, a balance of 500 goes on and 499 is
  // refused.
  if (Data::User()->diamond < price) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  // The request is captured by copy because the action can run after this method has returned,
  // when the local one no longer exists.
  const Action send{this, [this, request] {
                      HandleProcess<proto::CreateUnionResp>(
                          MsgId::ID_CREATE_UNION, request, [](const proto::CreateUnionResp& reply) {
                            StoreUnion(reply);
                            // The inner record is optional as well, and both levels must be
                            // present before the id is read. Without them the creation still goes
                            // through and just the analytics entry is left out.
                            if (reply.unionData && reply.unionData->union_) {
                              Inst<AnalyticsService>().Tq_alliance(
                                  "create", reply.unionData->union_->unionId);
                            }
                            OpenHome();
                            // The same notification goes out on leaving and disbanding, so a
                            // listener must read the current records to learn which way things
                            // went.
                            SendNotifiaction(NotificationType::UNION_ENTER_OR_EXIST);
                          });
                    }};
  // Nothing has been sent up to here. The action is handed over with the price, and the request
  // goes out when that helper runs it.
  UICommon::CheckDiamondCostConfirm(CostConfirmType::DEFAULT, price, send);
}

void UnionController::ApplyJoinUnionFunc(const Params& params) {
  // Stored in a member because the reply's callback passes the id on to listeners. An id of 0 or
  // less ends the command without a request.
  unionId_ = params.Get(kUnionId);
  if (unionId_ <= 0) return;
  HandleProcess<proto::ApplyJoinResp>(
      MsgId::ID_APPLY_JOIN, proto::ApplyJoinReq{.unionId = unionId_},
      [this](const proto::ApplyJoinResp& reply) {
        Tips(MessageKey::UnionApply_tip, TIPSICON::NORMAL);
        StoreUnion(reply);
        // An application can end in membership at once or stay pending. The test reads the stored
        // record, so it has to follow StoreUnion; before it, a player just admitted would be
        // treated as still waiting.
        if (HasUnion()) {
          OpenHome();
        } else {
          SendNotifiaction(NotificationType::UNION_APPLIED, {{kUnionId, unionId_}});
        }
        MusicUtils::PlaySound("apply_union");
        // Sent for both outcomes, so it doesn't prove that the player is now a member.
        SendNotifiaction(NotificationType::UNION_ENTER_OR_EXIST);
        // Counted as a join when the reply itself carries the alliance, so a pending application
        // adds no entry.
        if (reply.unionData && reply.unionData->union_) {
          Inst<AnalyticsService>().Tq_alliance("join", reply.unionData->union_->unionId);
        }
      });
}

void UnionController::LeaveUnionFunc() {
  HandleProcess<proto::CommonResp>(MsgId::ID_LEAVE_UNION, proto::LeaveUnionReq{}, [] {
    Inst<LocalCache>().UnionDiplomacyRestZero();
    // The records are dropped before the windows close and the notification goes out, so listeners
    // already find the player without an alliance.
    Data::DeleteUnion();
    CloseAll();
    SendNotifiaction(NotificationType::UNION_ENTER_OR_EXIST);
  });
}

void UnionController::DisbandUnionFunc() {
  // The records go with the push that tells of the alliance's end.
  HandleProcess<proto::CommonResp>(MsgId::ID_DISBAND_UNION, proto::DisbandUnionReq{}, [] {
    CloseAll();
    // Nothing was deleted here, unlike on leaving, so a listener may still find the old alliance's
    // records at this moment.
    SendNotifiaction(NotificationType::UNION_ENTER_OR_EXIST);
  });
}

void UnionController::LoadUnionMembersFunc(const Params& params) {
  const int64_t unionId = params.Get(kUnionId);
  // The player's own alliance is asked for as 0, any other by its id. For a player in alliance 42,
  // a parameter of 42 is sent as 0 and a parameter of 7 as 7.
  const proto::LoadUnionMembersReq request{
      .unionId = unionId == Data::User()->unionId ? 0 : unionId,
      .isFaraway = params.Get(kIsFaraway)};
  HandleProcess<proto::LoadUnionMembersResp>(
      MsgId::ID_LOAD_UNION_MEMBERS, request, [](const proto::LoadUnionMembersResp& reply) {
        // The list goes to the member view only if it is the current one when the reply arrives;
        // otherwise the reply is dropped.
        if (const auto view = GetCurrentView<UnionMemberView>()) {
          view->LoadMembersCallBack(reply.userInfos);
        }
      });
}

void UnionController::PromoteMembersFunc(const Params& params) {
  // The new rank isn't written to any local record. The callback shows the tip and announces the
  // change, and the displays follow from that.
  HandleProcess<proto::CommonResp>(
      MsgId::ID_PROMOTE_MEMBERS, proto::PromoteMembersReq{.memberUid = params.Get(kMemberUid)}, [] {
        Tips(MessageKey::Union_posChange, TIPSICON::NORMAL);
        MembersChanged();
      });
}

void UnionController::DemoteMembersFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_DEMOTE_MEMBERS, proto::DemoteMembersReq{.memberUid = params.Get(kMemberUid)}, [] {
        Tips(MessageKey::Union_posChange, TIPSICON::NORMAL);
        MembersChanged();
      });
}

void UnionController::KickMembersFunc(const Params& params) {
  // The removed member isn't taken out of a local list here; the notification alone prompts the
  // update. No tip is shown, unlike for a change of rank.
  HandleProcess<proto::CommonResp>(MsgId::ID_KICK_MEMBERS,
                                   proto::KickMembersReq{.memberUid = params.Get(kMemberUid)},
                                   [] { MembersChanged(); });
}

void UnionController::AppointOfficerFunc(const Params& params) {
  if (!LeaderOnly()) return;
  const int64_t memberUid = params.Get(kMemberUid);
  // Valid ids start at 1. A smaller one ends the command with a log line, and the player sees no
  // message.
  if (memberUid < 1) return LogDebug("error");
  // The cast checks no range, so whoever sends the command must supply a value that UnionOfficer
  // defines.
  const proto::AppointOfficerReq request{
      .memberUid = memberUid,
      .unionOfficer =
          static_cast<proto::AppointOfficerReq::UnionOfficer>(params.Get(kUnionOfficer))};
  HandleProcess<proto::CommonResp>(MsgId::ID_APPOINT_OFFICER, request, [] {
    // The picker is on its way out; the list beneath it reloads.
    CloseCurrent();
    // Must follow the closing, so that the list is back on top when it hears of the change.
    MembersChanged();
  });
}

void UnionController::CancelAppointOfficerFunc(const Params& params) {
  if (!LeaderOnly()) return;
  const int64_t memberUid = params.Get(kMemberUid);
  if (memberUid < 1) return LogDebug("error");
  // The request names just the member, not the post being taken away. No window is closed either,
  // since no picker is involved in a dismissal.
  HandleProcess<proto::CommonResp>(MsgId::ID_CANCEL_APPOINT_OFFICER,
                                   proto::CancelAppointOfficerReq{.memberUid = memberUid},
                                   [] { MembersChanged(); });
}

void UnionController::EditUnionPrivilegeFunc(const Params& params) {
  // The click has already changed the box, so this local refusal has to redraw it too, just as the
  // failure callback below does for a refusal by the server.
  if (!LeaderOnly()) return RedrawPrivileges();
  const proto::EditUnionPrivilegeReq request{
      .pid = params.Get(kPid),
      .unionPos = static_cast<proto::EditUnionPrivilegeReq::UnionPos>(params.Get(kUnionPos)),
      .selected = params.Get(kSelected)};
  // The changed privilege comes as a push.
  HandleProcess<proto::CommonResp>(
      MsgId::ID_EDIT_UNION_PRIVILEGE, request, [] {}, [] { RedrawPrivileges(); });
}

void UnionController::EditUnionInfoFunc(const Params& params) {
  const proto::EditUnionInfoReq request{.unionName = params.Get(kUnionName),
                                        .unionTag = params.Get(kUnionTag),
                                        .unionFlag = params.Get(kUnionFlag),
                                        .language = params.Get(kLanguage)};
  const auto& constants = Config::Constants();
  // One price applies to the whole request, and the flag is looked at first. With 200 for a flag
  // and 300 for name or tag, a new flag costs 200, a new tag alone 300, and a change of language
  // alone stays at 0.
  int price = 0;
  if (!request.unionFlag.empty()) {
    price = constants.ChangeUnionFlagDiamond;
  } else if (!request.unionName.empty() || !request.unionTag.empty()) {
    price = constants.EditUnionNameAndTagDiamond;
  }
  // With a price of 0 this passes for any balance that isn't negative, so a free change takes the
  // same path as a paid one.
  if (Data::User()->diamond < price) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  const Action send{this, [this, request] {
                      // The window closes in the callback, not when the request is sent, so a
                      // refused edit leaves the player's input on screen.
                      HandleProcess<proto::CommonResp>(MsgId::ID_EDIT_UNION_INFO, request,
                                                       [] { CloseCurrent(); });
                    }};
  UICommon::CheckDiamondCostConfirm(CostConfirmType::DEFAULT, price, send);
}

void UnionController::EditUnionIntroFunc(const Params& params) {
  // Closing waits for success here as well, so a text that is refused isn't lost with its window.
  HandleProcess<proto::CommonResp>(MsgId::ID_EDIT_UNION_INTRO,
                                   proto::EditUnionIntroReq{.intro = params.Get(kIntro)},
                                   [] { CloseCurrent(); });
}

void UnionController::EditUnionAnnouncementFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_EDIT_UNION_ANNOUNCEMENT,
      proto::EditUnionAnnouncementReq{.announcement = params.Get(kAnnouncement)},
      [] { CloseCurrent(); });
}

void UnionController::EditUnionRecruitmentLimitFunc(const Params& params) {
  // Both settings travel in one request, whichever of them the player changed.
  const proto::EditUnionRecruitmentLimitReq request{.leastPowerLimit = params.Get(kLeastPowerLimit),
                                                    .freeAdd = params.Get(kFreeAdd)};
  HandleProcess<proto::CommonResp>(MsgId::ID_EDIT_UNION_RECRUITMENT_LIMIT, request,
                                   [] { CloseCurrent(); });
}

void UnionController::AcceptApplicationFunc(const Params& params) {
  const int64_t applyId = params.Get(kApplyId);
  if (applyId < 1) return LogDebug("error");
  // The callback is empty on purpose: the changed application and member records arrive as pushes,
  // and changing them here too would apply the same news twice.
  HandleProcess<proto::CommonResp>(MsgId::ID_ACCEPT_APPLICATION,
                                   proto::AcceptApplicationReq{.applyId = applyId}, [] {});
}

void UnionController::RefuseApplicationFunc(const Params& params) {
  const int64_t applyId = params.Get(kApplyId);
  if (applyId < 1) return LogDebug("error");
  HandleProcess<proto::CommonResp>(MsgId::ID_REFUSE_APPLICATION,
                                   proto::RefuseApplicationReq{.applyId = applyId}, [] {});
}

void UnionController::WriteUnionDiplomacyFunc(const Params& params) {
  const std::string message = params.Get(kMessage);
  // An empty message is refused before anything is sent. Only length is tested, so a message of
  // spaces passes this check.
  if (message.empty()) return ReportNetError(RetCode::NAME_INVALID);
  const proto::WriteUnionDiplomacyReq request{.unionId = params.Get(kUnionId), .message = message};
  HandleProcess<proto::WriteUnionDiplomacyResp>(
      MsgId::ID_WRITE_UNION_DIPLOMACY, request, [](const proto::WriteUnionDiplomacyResp& reply) {
        // The entry is optional in the reply. The view is given the server's version of it, not
        // the text that was typed, so nothing is shown without one.
        if (!reply.unionDiplomacy) return;
        if (const auto view = GetCurrentView<UnionDiplomacyView>()) {
          view->WriteDiplomacyCallBack(reply.unionDiplomacy);
        }
      });
}

void UnionController::DeleteUnionDiplomacyFunc(const Params& params) {
  const int64_t diplomacyId = params.Get(kDiplomacyId);
  if (diplomacyId < 1) return LogDebug("error");
  HandleProcess<proto::DeleteUnionDiplomacyResp>(
      MsgId::ID_DELETE_UNION_DIPLOMACY, proto::DeleteUnionDiplomacyReq{.diplomacyId = diplomacyId},
      [](const proto::DeleteUnionDiplomacyResp& reply) {
        // The entry to remove is named by the reply, not by the request. An id below 1 there
        // leaves the board unchanged.
        if (reply.diplomacyId < 1) return;
        if (const auto view = GetCurrentView<UnionDiplomacyView>()) {
          view->DeleteDiplomacyCallBack(reply.diplomacyId);
        }
      });
}

void UnionController::InviteToUnionFunc(const Params& params) {
  const int64_t targetUid = params.Get(kTargetUid);
  // An invalid target ends the command silently, without the log line that some other commands
  // write.
  if (targetUid <= 0) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_INVITE_TO_UNION,
                                   proto::InviteToUnionReq{.targetUid = targetUid}, [] {});
}

void UnionController::AcceptInviteFunc(const Params& params) {
  const int64_t mailId = params.Get(kMailId);
  if (mailId <= 0) return;
  // The invitation is identified by its mail, and the mail's id is sent in the field named
  // groupId.
  HandleProcess<proto::AcceptInviteResp>(MsgId::ID_ACCEPT_INVITE,
                                         proto::AcceptInviteReq{.groupId = mailId},
                                         [](const proto::AcceptInviteResp& reply) {
                                           StoreUnion(reply);
                                           // This reads the user record, not the alliance record
                                           // that StoreUnion fills, so the home view opens only if
                                           // the user record already names an alliance.
                                           if (Data::User()->unionId > 0) OpenHome();
                                         });
}

void UnionController::TransferLeaderFunc(const Params& params) {
  const int64_t memberUid = params.Get(kMemberUid);
  if (memberUid <= 0) return;
  // The player's own position isn't changed locally; success just closes the window.
  HandleProcess<proto::CommonResp>(MsgId::ID_TRANSFER_LEADER,
                                   proto::TransferLeaderReq{.memberUid = memberUid},
                                   [] { CloseCurrent(); });
}

void UnionController::ApplyOfficerFunc(const Params& params) {
  const proto::ApplyOfficerReq request{
      .unionOfficer = static_cast<proto::ApplyOfficerReq::UnionOfficer>(params.Get(kUnionOfficer))};
  HandleProcess<proto::CommonResp>(MsgId::ID_APPLY_OFFICER, request, [] {});
}

void UnionController::SearchUnionsFunc(const Params& params) {
  const proto::SearchUnionsReq request{.keyWord = params.Get(kKeyWord),
                                       .language = params.Get(kLanguage),
                                       .startIndex = params.Get(kStartIndex)};
  // This flag isn't part of the request. It is read now and carried to the reply, where the view
  // needs it.
  const bool searchNullTip = params.Get(kSearchNullTip);
  HandleProcess<proto::SearchUnionsResp>(
      MsgId::ID_SEARCH_UNIONS, request,
      [startIndex = request.startIndex, searchNullTip](const proto::SearchUnionsResp& reply) {
        // A page that comes while a picker covers the screen is dropped.
        if (const auto view = GetCurrentView<UnionJoinView>()) {
          // The view gets the start index of the request that this reply answers. A reply to a
          // search from 20 is handed over with 20, even if another page has been asked for since.
          view->RefreshData(reply, startIndex, searchNullTip);
        }
      });
}

void UnionController::DeployUnionCastle(const Params& params) {
  const std::string kingdom = params.Get(kKingdom);
  const auto record = Data::Union();
  // The castle can be placed only in the kingdom of the alliance. A player without an alliance
  // record gets the same tip, and the order of the tests keeps a null record from being read.
  if (!record || kingdom != record->kingdom) return Tips(MessageKey::Union_diffKingdom);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_PUT_UNION_CASTLE_ON_MAP,
      proto::PutUnionCastleOnMapReq{.kingdom = kingdom, .xy = params.Get(kXy)}, [] {
        // The world scene may be gone by the time the reply arrives, and then there is no mode to
        // leave. Place mode ends on success only, so after a refusal the player can try another
        // spot.
        const auto world = Find<WorldScene>();
        if (!world) return;
        world->ExitPlaceMode();
        MusicUtils::PlaySound("deploy");
      });
}

void UnionController::DestroyUnionCastleFunc(const Params& params) {
  // Read before sending and captured by copy, because the server isn't told of it and the
  // parameters may be gone when the reply comes.
  const bool buildAgain = params.Get(kBuildAgain);
  HandleProcess<proto::CommonResp>(MsgId::ID_DESTROY_UNION_CASTLE, proto::DestroyUnionCastleReq{},
                                   [buildAgain] {
                                     if (buildAgain) {
                                       // Placing starts after the server has confirmed the
                                       // removal, so the old castle is no longer in the way of the
                                       // new one.
                                       UICommon::GotoMapDeploy(DeployType::DEPLOY_UNION_CASTLE);
                                     }
                                   });
}

void UnionController::ReplaceUnionCastleCommanderFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_REPLACE_UNION_CASTLE_COMMANDER,
      proto::ReplaceUnionCastleCommanderReq{.unionId = params.Get(kUnionId)}, [] {});
}

void UnionController::RecallUnionLeaderFunc() {
  HandleProcess<proto::CommonResp>(MsgId::ID_RECALL_UNION_LEADER, proto::RecallUnionLeaderReq{},
                                   [] {
                                     CloseCurrent();
                                     HidePopup();
                                     // The member view need not be the one on top, so it is looked
                                     // up among the opened views. Its mask must be taken off here,
                                     // after the window and popup have closed, or it would stay
                                     // over the list.
                                     if (const auto view = GetOpenedView<UnionMemberView>()) {
                                       view->ShowMask(false);
                                     }
                                     ReportNetSuccess(MsgId::ID_RECALL_UNION_LEADER);
                                   });
}

void UnionController::TransferUnionFunc() {
  // The command takes no parameters and makes no local check. Success is only reported, with a
  // message chosen by the id of the request.
  HandleProcess<proto::CommonResp>(MsgId::ID_TRANSFER_UNION, proto::TransferUnionReq{},
                                   [] { ReportNetSuccess(MsgId::ID_TRANSFER_UNION); });
}

}  // namespace torvane::union_
