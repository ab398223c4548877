/*
 * Turns four prison commands into server requests. Each handler reads its arguments from the
 * command's Params, drops the command silently when a local condition fails, and otherwise sends
 * one request through HandleProcess. The callbacks only play a sound or close the dialog, and no
 * handler edits a prisoner record. Release, ransom and figure lock look the prisoner up in Data
 * through Captive first, while an execution is gated by the castle's level.
 */
#include "kingdom/prison_controller.h"

#include "base/enum.h"
#include "base/log.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "kingdom/param_keys.h"
#include "proto/common.h"
#include "proto/lord.h"
#include "rules/building_common.h"
#include "rules/things.h"
#include "ui/quick_buy.h"

namespace torvane::kingdom {
namespace {

using State = proto::Prisoner::PrisonerState;

// The prisoner of that uid while he is captured, else null. A command for any other is dropped
// without a word: the screens offer it only to a captive, and the next push redraws them.
Ptr<proto::Prisoner> Captive(int64_t uid) {
  const auto prisoner = Data::PrisonerByUid(uid);
  return prisoner && PrisonController::BeCaptured(prisoner->prisonerState) ? prisoner : nullptr;
}

}  // namespace

void PrisonController::Register() {
  using enum CommandType;
  using C = PrisonController;
  RegisterCommand(KILL_PRISONER, &C::KillPrisonerFunc);
  RegisterCommand(RELEASE_PRISONER, &C::ReleasePrisonerFunc);
  RegisterCommand(SET_RANSOM, &C::SetRansomFunc);
  RegisterCommand(LOCK_PRISONER_FIGURE, &C::LockPrisonerFigureFunc);
}

bool PrisonController::BeCaptured(State state) {
  // The captive states are listed one by one, so a state added to the enum counts as not captured
  // until it is named here, and Captive drops commands for it.
  return state == State::PRISONER_STATE_ESCAPE_WAIT || state == State::PRISONER_STATE_KILL_WAIT ||
         state == State::PRISONER_STATE_COULD_KILL || state == State::PRISONER_STATE_POISONING;
}

void PrisonController::KillPrisonerFunc(const Params& params) {
  const int64_t uid = params.Get(kPrisonerUid);
  const bool immediately = params.Get(kImmediately);
  const int castle = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId);
  // A castle exactly at KillMinCastleLevel passes; below it no request leaves.
  if (castle < Config::Constants().KillMinCastleLevel) return;
  HandleProcess<proto::CommonResp>(
      MsgId::ID_KILL_PRISONER,
      proto::KillPrisonerReq{.prisonerUid = uid, .immediately = immediately}, [] {
        // The detail screen after an execution in its own right, the goods dialog after one that
        // the goods completed.
        CloseIfCurrent({ViewId::CaptiveDetailView, ViewId::UseGoodsView});
        MusicUtils::PlaySound("kill_prisoner", 1);
      });
}

void PrisonController::ReleasePrisonerFunc(const Params& params) {
  const int64_t uid = params.Get(kPrisonerUid);
  if (!Captive(uid)) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_RELEASE_PRISONER,
                                   proto::ReleasePrisonerReq{.prisonerUid = uid},
                                   [] { MusicUtils::PlaySound("release_prisoner"); });
}

void PrisonController::SetRansomFunc(const Params& params) {
  const int64_t uid = params.Get(kPrisonerUid);
  const int32_t crystal = params.Get(kCrystal);
  // Zero skips the minimum and may be sent; any other amount has to reach MinRansom. With a
  // minimum of 100, the amounts 0 and 100 go on and 99 is dropped.
  if (crystal != 0 && Config::Constants().MinRansom > static_cast<float>(crystal)) return;
  if (!Captive(uid)) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_SET_RANSOM,
                                   proto::SetRansomReq{.prisonerUid = uid, .crystal = crystal}, [] {
                                     LogDebug("retcode: {0}", EnumName(RetCode::SUCCESS));
                                     CloseIfCurrent({ViewId::SetRansomView});
                                   });
}

void PrisonController::LockPrisonerFigureFunc(const Params& params) {
  const int64_t uid = params.Get(kPrisonerUid);
  if (!Captive(uid)) return;
  const std::string& goods = Config::GoodsIds().LockPrisonerFigureGoodsId;
  // Checked after Captive, so that nobody is offered goods for a prisoner who is no longer held.
  // With none owned, the command ends in the purchase window and no lock request is sent.
  if (UICommon::GetGoodsOwnCount(goods) < 1) {
    return UICommon::OpenQuickBuyView(goods, 1, BackgroundOption::DIAMOND);
  }
  HandleProcess<proto::CommonResp>(
      MsgId::ID_LOCK_PRISONER_FIGURE,
      proto::LockPrisonerFigureReq{.prisonerUid = uid, .fid = params.Get(kFid)}, [] {
        LogDebug("retcode: {0}", EnumName(RetCode::SUCCESS));
        CloseIfCurrent({ViewId::LockFigureView});
      });
}

}  // namespace torvane::kingdom
