/*
 * Turns the temple screens' commands into server requests and brings the open screens up to date
 * when a reply lands. Each handler has its Params only by reference, so whatever the callback
 * needs is copied into it before sending. The callbacks receive no payload and look views up
 * afresh, because the player may have changed screens while the request was under way. They then
 * tell a view to load again or hand it the values that were sent.
 */
#include "kingdom/temple_controller.h"

#include "config/tables/constants.h"
#include "config/tables/kingdom.h"
#include "core/counted_text.h"
#include "core/game_notification.h"
#include "core/locale.h"
#include "kingdom/kingdom_info_view.h"
#include "kingdom/param_keys.h"
#include "kingdom/temple_appoint_view.h"
#include "kingdom/temple_decree_view.h"
#include "kingdom/temple_grant_view.h"
#include "kingdom/temple_view.h"
#include "proto/common.h"
#include "proto/kingdom.h"
#include "role/card/role_info_view.h"
#include "ui/ports/chat_window.h"

namespace torvane::kingdom {
namespace {

// Treats a view that is open but not available like one that is missing, so callers need a single
// null test.
template <class View>
Ref<View> Available(Ref<View> view) {
  return view && view->IsViewAvailable() ? view : nullptr;
}

// The appointment screen closes itself before it sends; a reply that lands in that same frame
// finds it still in the stack, going, and must not take it for one that stays.
template <class View>
Ref<View> Staying(Ref<View> view) {
  return view && !IsClosingView(*view) ? view : nullptr;
}

// Reloads the role card only if it shows the player whose title changed. With current set, the
// card must be the screen in front; otherwise any opened card will do.
void RefreshRoleCard(int64_t uid, bool current) {
  const auto card =
      current ? GetCurrentView<role::RoleInfoView>() : GetOpenedView<role::RoleInfoView>();
  if (card && card->RoleUid() == uid) card->LoadRoleUserInfo();
}

}  // namespace

void TempleController::Register() {
  using enum CommandType;
  using C = TempleController;
  RegisterCommand(AWARD_TITLE, &C::AwardTitleFunc);
  RegisterCommand(CANCEL_AWARD_TITLE, &C::CancelAwardTitleFunc);
  RegisterCommand(KINGDOM_ANNOUNCE, &C::KingdomAnnounceFunc);
  RegisterCommand(DECREE, &C::DecreeFunc);
  RegisterCommand(GIVE_LARGESS, &C::GiveLargessFunc);
  RegisterCommand(WORSHIP, &C::WorshipFunc);
  RegisterCommand(AWARD_KINGDOM_TITLE, &C::AwardKingdomTitleFunc);
}

void TempleController::AwardTitleFunc(const Params& params) {
  const std::string tid = params.Get(kTid);
  const int64_t targetUid = params.Get(kTargetUid);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_AWARD_TITLE,
      proto::AwardTitleReq{.officerId = params.Get(kOfficerId), .targetUid = targetUid, .tid = tid},
      [tid, targetUid] {
        if (const auto appoint = Staying(GetOpenedView<TempleAppointView>())) {
          appoint->RefreshVassalOrKingdomTitleData();
          // The member picker that sent it gives way to the list it was opened from.
          CloseIfCurrent({ViewId::MemberView});
        }
        RefreshRoleCard(targetUid, false);
        if (tid == Config::VassalTitleIds().QueenId)
          SendNotifiaction(NotificationType::TEMPLE_CHANGED);
      });
}

void TempleController::CancelAwardTitleFunc(const Params& params) {
  const int64_t targetUid = params.Get(kTargetUid);
  const std::string tid = params.Get(kTid);
  proto::CancelAwardTitleReq request{.targetUid = targetUid};
  // An empty title id is left out of the request rather than sent as an empty string.
  if (!tid.empty()) request.tid = tid;
  HandleProcess<proto::CommonResp>(MsgId::ID_CANCEL_AWARD_TITLE, request, [targetUid] {
    // Refreshing the appointment screen ends the work here; the role card is tried only when that
    // screen is not in front or is closing.
    if (const auto appoint = Staying(GetCurrentView<TempleAppointView>())) {
      return appoint->RefreshVassalOrKingdomTitleData();
    }
    RefreshRoleCard(targetUid, true);
  });
}

void TempleController::KingdomAnnounceFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_KINGDOM_ANNOUNCE,
      proto::KingdomAnnounceReq{.announcement = params.Get(kAnnouncement)}, [] {
        CloseIfCurrent({ViewId::ChangeWordsView});
        if (const auto chat = GetCurrentView<ChatWindow>()) chat->SetChatDatas(true);
      });
}

void TempleController::DecreeFunc(const Params& params) {
  const std::string did = params.Get(kDid);
  // The request carries only the decree id, so whether the portal was being opened or closed has
  // to be remembered here for the reply. Buy sends no kOpen, and only the portal branch reads the
  // value.
  const bool open = params.Get(kOpen);
  HandleProcess<proto::CommonResp>(MsgId::ID_DECREE, proto::DecreeReq{.did = did}, [did, open] {
    ReportNetSuccess(MsgId::ID_DECREE);
    const auto& ids = Config::TempleDecreeIds();
    const auto decree = Available(GetCurrentView<TempleDecreeView>());
    if (did == ids.KingdomPortalId) {
      if (decree) decree->RefreshPortalState(open);
    } else if (did == ids.AmnestyId || did == ids.MassResurrectionId) {
      if (decree) {
        if (did == ids.AmnestyId) {
          decree->AmnestiedNeedChangeToSuccess();
        } else {
          decree->MassResurrectionNeedChangeToSuccess();
        }
      }
      // Reaches the temple screen only when it is in front. While the decree screen covers it,
      // TempleDecreeView::OnClose does this refresh instead.
      if (const auto temple = Available(GetCurrentView<TempleView>())) temple->RefreshData();
    }
  });
}

void TempleController::GiveLargessFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_GIVE_LARGESS,
      proto::GiveLargessReq{.gid = params.Get(kGid), .targetUid = params.Get(kTargetUid)}, [] {
        ReportNetSuccess(MsgId::ID_GIVE_LARGESS);
        // The picker goes first, because the grant screen is looked up as the current view and the
        // picker would stand in front of it.
        CloseIfCurrent({ViewId::MemberView});
        if (const auto grant = GetCurrentView<TempleGrantView>()) grant->RefreshGrantData();
      });
}

void TempleController::WorshipFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_WORSHIP, proto::WorshipReq{.targetUid = params.Get(kTargetUid)}, [] {
        const int diamonds = Config::Constants().WorshipRewardDiamond;
        PlainTips(CountedText(MessageKey::Temple_WorshipRewardTip, diamonds, diamonds),
                  TIPSICON::ALERT);
      });
}

void TempleController::AwardKingdomTitleFunc(const Params& params) {
  const std::string kingdom = params.Get(kKingdom);
  const std::string tid = params.Get(kTid);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_AWARD_KINGDOM_TITLE, proto::AwardKingdomTitleReq{.kingdom = kingdom, .tid = tid},
      [kingdom, tid] {
        // An appointment screen on its way out is passed over, so the reply falls to the kingdom
        // list, which updates just the one kingdom's title. If the appointment screen stays, it
        // asks for its holders again and the list closes if it is in front.
        if (const auto appoint = Staying(GetOpenedView<TempleAppointView>())) {
          appoint->RefreshVassalOrKingdomTitleData();
          CloseIfCurrent({ViewId::KingdomInfoView});
        } else if (const auto list = Available(GetOpenedView<KingdomInfoView>())) {
          list->RefreshKingdomTitle(kingdom, tid);
        }
      });
}

}  // namespace torvane::kingdom
