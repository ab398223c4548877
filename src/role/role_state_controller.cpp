// The lord's state, leader, blacklist and profile frames.
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "proto/city_records.h"
#include "proto/common.h"
#include "proto/hero.h"
#include "proto/lord.h"
#include "proto/soldier.h"
#include "proto/user_records.h"
#include "role/frames/border_views.h"
#include "role/param_keys.h"
#include "role/role_controller.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane {

// Works in three steps: the time check, a request for the number of goods needed, and a dialog
// whose action sends the real command. The count has to come from the server first, because the
// dialog shows it when it opens.
void RoleController::SuicideFunc() {
  const int left = Data::UserRole()->stateEndTime - GameUtils::NowUTC();
  // Time left in the present state must reach the configured minimum. With a minimum of 600, 600
  // left goes on and 599 gets the alert; a state already over gives a negative number and is
  // refused as well.
  if (left < Config::Constants().RoleSuicideTime) {
    return Tips(MessageKey::Role_cannotSuicide, TIPSICON::ALERT);
  }
  HandleProcess<proto::GetSuicideGoodsResp>(
      MsgId::ID_GET_SUICIDE_GOODS, proto::GetSuicideGoodsReq{},
      [this](const proto::GetSuicideGoodsResp& reply) {
        // Built inside the reply's handler, so the command cannot be sent before the number of
        // goods is known.
        const auto send = [this] {
          HandleProcess<proto::CommonResp>(MsgId::ID_SUICIDE, proto::SuicideReq{},
                                           [] { CloseCurrent(); });
        };
        OpenWindow(ViewId::UseGoodsView, {{kTargetId, Config::GoodsIds().SuicideGoodsId},
                                          {kNeedNum, reply.number},
                                          {kAction, Action{this, send}}});
      });
}

void RoleController::CompleteReviveFunc(const Params& params) {
  // The server reads the revive under this id with the body of a recruit's completion.
  const proto::CompleteRecruitReq body{.recruitId = 0};
  // The free revive opens no dialog and so must not call CloseCurrent, which would close whatever
  // screen the player is on. The paid one below sends the same body but closes its dialog before
  // the sound.
  if (params.Get(role::kState) == "free") {
    return HandleProcess<proto::CommonResp>(MsgId::ID_COMPLETE_REVIVE, body,
                                            [] { MusicUtils::PlaySound("relive_lord", 1); });
  }
  const auto send = [this, body] {
    HandleProcess<proto::CommonResp>(MsgId::ID_COMPLETE_REVIVE, body, [] {
      CloseCurrent();
      MusicUtils::PlaySound("relive_lord", 1);
    });
  };
  OpenWindow(ViewId::UseGoodsView,
             {{kTargetId, Config::GoodsIds().ReviveGoodsId}, {kAction, Action{this, send}}});
}

void RoleController::PayRansomFunc() {
  // Checked against the local records to spare a request that cannot succeed, and reported with
  // the code for a crystal shortage. Having exactly the ransom is enough: 500 crystals pay a
  // ransom of 500, 499 do not.
  if (Data::City()->crystal < Data::UserRole()->ransom) {
    return ReportNetError(RetCode::CRYSTAL_SHORTAGE);
  }
  // Nothing to close or refresh here: the lord's changed state comes as a push.
  HandleProcess<proto::CommonResp>(MsgId::ID_PAY_RANSOM, proto::PayRansomReq{}, [] {});
}

void RoleController::PostRewardFunc(const Params& params) {
  const int32_t reward = params.Get(role::kReward);
  // The same local check as for the ransom, made before sending, so the window stays open and the
  // player can enter a smaller bounty.
  if (Data::City()->crystal < reward) return ReportNetError(RetCode::CRYSTAL_SHORTAGE);
  HandleProcess<proto::CommonResp>(MsgId::ID_POST_REWARD, proto::PostRewardReq{.crystal = reward},
                                   [] { CloseCurrent(); });
}

void RoleController::SetUserRoleHeroFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(MsgId::ID_SET_USER_ROLE_HERO,
                                   proto::SetUserRoleHeroReq{.heroId = params.Get(role::kHeroId)},
                                   [] { CloseCurrent(); });
}

void RoleController::InBlackListFunc(const Params& params) {
  // Copied out of the parameters because the reply's handler runs after this method has returned.
  const std::string name = params.Get(kUserName);
  const bool closePop = params.Get(kClosePop);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_BLACKLISTED_USER, proto::BlacklistedUserReq{.targetUid = params.Get(kUid)},
      [name, closePop] {
        // The name is a player's own text and the tip reads markup, so it is escaped to appear as
        // typed.
        Tips(MessageKey::RoleInfo_inBlack, TIPSICON::NORMAL, toolkit::EscapeMarkup(name));
        if (closePop) HidePopup();
      });
}

void RoleController::OutBlackListFunc(const Params& params) {
  // Mirrors InBlackListFunc, except that the request names the blacklist entry by kBlackId and not
  // the player by kUid.
  const std::string name = params.Get(kUserName);
  const bool closePop = params.Get(kClosePop);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_UN_BLACKLISTED_USER,
      proto::UnBlacklistedUserReq{.blacklistId = params.Get(kBlackId)}, [name, closePop] {
        Tips(MessageKey::RoleInfo_outBlack, TIPSICON::NORMAL, toolkit::EscapeMarkup(name));
        if (closePop) HidePopup();
      });
}

void RoleController::ChangeProfileFrameFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_CHANGE_PROFILE_FRAME,
      proto::ChangeProfileFrameReq{.profileFrameId = params.Get(role::kBorderId)}, [] {
        // Refreshed only while it is the view in front; if the player has moved on, the reply
        // changes nothing on screen.
        if (const auto view = GetCurrentView<role::BorderDetailInfoView>()) view->RefreshData();
      });
}

void RoleController::FuseProfileFrame(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_FUSE_PROFILE_FRAME,
      proto::FuseProfileFrameReq{.profileFrameFragmentId = params.Get(role::kFragmentId)}, [] {
        // Looks among the opened views, not just at the current one, so the frame screen is
        // refreshed even with another window above it.
        if (const auto view = GetOpenedView<role::BorderDetailInfoView>()) {
          view->RefreshData("border", true);
        }
      });
}

}  // namespace torvane
