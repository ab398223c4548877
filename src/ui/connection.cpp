/*
 * Turns the state of the connection into what the player sees. A request starts a clock that
 * UpdateMask advances each frame, putting up the mask and later an error text until EndRequest.
 * UpdateHeart sends a heartbeat at intervals and reports a loss when one is left unanswered. A
 * loss is only recorded at first; HandleLostConnection picks it up, stops the heartbeat and starts
 * the reconnect flow, which ends in a reconnect prompt or a maintenance countdown. The flag
 * isReconnectConfirm_ spans that flow and holds back masks and a second prompt.
 */
#include "ui/connection.h"

#include "core/constants.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/music_utils.h"
#include "engine/device.h"
#include "proto/login.h"
#include "toolkit/toolkit.h"
#include "ui/confirm.h"
#include "ui/ports/guide.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"

namespace torvane {
namespace {

constexpr float kMaskAfterSeconds = 0.3f;
// Counted from the start of the request like the mask's delay, so the text comes about 5 seconds
// after the mask.
constexpr float kErrorTipAfterSeconds = 5.3f;
// A slower reply says too little about the server's clock.
constexpr int64_t kFreshHeartbeatMs = 1000;

struct UILoadingSmallTip : toolkit::Component {
  static constexpr toolkit::Item kItem{"components", "LoadingSmallTip"};
  using Component::Component;

  toolkit::Text& ErrorTip = Child("ErrorTip");
};

// Refers to GameSystem::Quit directly, so that the dialog code can recognise it and mark the
// button as ending the program.
Action QuitGame() { return {RunOwner(), &GameSystem::Quit}; }

}  // namespace

void ReportNetError(RetCode code) {
  const std::string name = EnumName(code);
  const std::string text = FailTip(name);
  if (code == RetCode::SERVER_FAIL) {
    // A text equal to the code's name counts as missing too, so the player gets a readable
    // sentence.
    const bool missing = text.empty() || text == name;
    return PlainAlert(missing ? "Server is unavailable now. Please Wait!" : text, QuitGame());
  }
  if (text.empty()) LogDebug("fail text not exist for {0}", name);
  PlainTips(text.empty() ? name : text, TIPSICON::ALERT);
  MusicUtils::PlaySound("alert_remind");
}

void ReportNetSuccess(MsgId id) {
  const std::string text = SuccessTip(EnumName(id));
  if (text.empty()) LogDebug("success text not exist for {0}", id);
  PlainTips(text.empty() ? EnumName(id) : text);
}

toolkit::Component& CreateLoadingMask(Object* owner) {
  auto& mask = toolkit::Create<UILoadingSmallTip>(owner);
  mask.MakeFullScreen();
  return mask;
}

// One request is tracked at a time: a new one takes over the clock and the id.
void Connection::StartRequest(MsgId id) {
  requestSeconds_ = 0;
  requestId_ = id;
  ShowErrorTip(false);
}

void Connection::EndRequest(MsgId id) {
  // The reply to an earlier request leaves the mask up for the current one; ID_FAIL ends whichever
  // is pending.
  if (id == MsgId::ID_FAIL || id == requestId_) RemoveMask();
}

void Connection::EndRequest() {
  ShowErrorTip(false);
  RemoveMask();
}

void Connection::RemoveMask() {
  requestSeconds_.reset();
  requestId_ = {};
  // The mask is only detached and stays in mask_ for the next slow request.
  if (mask_) mask_->RemoveFromParent();
}

void Connection::AddRequestMaskLoading() {
  // A mask on the root would take the taps meant for the reconnect prompt.
  if (isReconnectConfirm_) return;
  if (!mask_) mask_ = &CreateLoadingMask(this);
  ShowErrorTip(false);
  toolkit::GetRoot().AddChild(*mask_);
}

void Connection::ShowErrorTip(bool show) {
  if (!mask_) return;
  toolkit::Text& tip = mask_->As<UILoadingSmallTip>().ErrorTip;
  tip.SetVisible(show);
  tip.SetText(show ? Format("Request:{0}", static_cast<int>(requestId_)) : "");
}

void Connection::UpdateMask(float seconds) {
  // Empty means that nothing is pending. A mask put up by AddRequestMaskLoading alone therefore
  // never gets the error text from here.
  if (!requestSeconds_) return;
  *requestSeconds_ += seconds;
  const auto isMasked = [this] { return mask_ && mask_->Parent(); };
  if (*requestSeconds_ >= kMaskAfterSeconds && !isMasked()) AddRequestMaskLoading();
  if (*requestSeconds_ >= kErrorTipAfterSeconds && isMasked()) ShowErrorTip(true);
}

void Connection::SwitchHeart(bool on) {
  heartOn_ = on;
  heartSeconds_ = 0;
  heartbeatUnanswered_ = false;
}

void Connection::UpdateHeart(float seconds) {
  heartSeconds_ += seconds;
  if (!heartOn_ || heartSeconds_ < Constants::HEART_BEAT_TIME) return;
  heartSeconds_ = 0;
  // The answer has one full interval to arrive: a heartbeat sent at one beat and still open at the
  // next counts as a lost connection.
  if (std::exchange(heartbeatUnanswered_, false)) {
    TrySetCannotConnect(DisConnnectReason::HeartBeatFail, "");
  } else {
    SendHeartbeat();
  }
}

void Connection::SendHeartbeat() {
  heartbeatUnanswered_ = true;
  const proto::HeartbeatReq request{.timestamp = GameUtils::NowLocalWithoutTimeOffset()};
  HandleProcessAnyCode<proto::HeartbeatResp>(
      MsgId::ID_HEART_BEAT, request, [this](const proto::HeartbeatResp& reply) {
        // A failed reply leaves the heartbeat unanswered, so the next beat reports the loss.
        if (reply.code != RetCode::SUCCESS) return;
        const int64_t freshAfter = GameUtils::NowLocalWithoutTimeOffset() - kFreshHeartbeatMs;
        // At local time 5600 a reply stamped 5000 is fresh, as 5000 > 4600, and sets the offset;
        // at 6200 it is not, but still counts as an answer. A timestamp of 0 skips the age test.
        if (reply.timestamp == 0 || reply.timestamp > freshAfter) {
          GameUtils::SetTimeOffset(reply.timeOffset);
        }
        heartbeatUnanswered_ = false;
      });
  Inst<NetworkManager>().BornHearCheck(ProtoUtils::ToArray(request));
}

void Connection::TrySetCannotConnect(DisConnnectReason reason, const std::string& message) {
  LogInfo("Connection lost: {0} {1}", reason, message);
  Inst<NetworkManager>().StopTestConnect();
  reason_ = reason;
  cannotConnect_ = true;
}

bool Connection::HandleLostConnection() {
  // The record is cleared even while the city moves, so a loss noticed then is dropped, not put
  // off.
  if (!std::exchange(cannotConnect_, false) || IsLoadingingOrTeleporting) return false;
  DisAbleHeart();
  ReconnectConfirm();
  return true;
}

void Connection::ReconnectConfirm() {
  EndRequest();
  // Set before the notice is fetched, so that another loss during the fetch does not start a
  // second flow.
  if (std::exchange(isReconnectConfirm_, true)) return;
  HideUpgradeConfirm();
  if (const auto guide = Find<GuidePort>()) guide->CloseGuide();

  const Ref<Maintenance> maintenance = Find<Maintenance>();
  const bool offline = engine::Device::Reachability() == engine::NetworkReachability::NotReachable;
  if (!maintenance || offline) return ShowReconnectTip();
  LogDebug("------------- _checkServerMaintain");
  maintenance->FetchNotice({this, &Connection::OnMaintenanceNotice});
}

void Connection::OnMaintenanceNotice(const std::optional<Maintenance::Notice>& notice) {
  // The notice arrives later; the flow may have been ended in the meantime, for instance by
  // ClearConfirmUI.
  if (!isReconnectConfirm_) return;
  const int now = GameUtils::NowUTC();
  // Maintenance that is already over is no reason to wait, so the player may reconnect. With 600
  // seconds left the countdown starts at 600, and its only button quits.
  if (!notice || notice->endTime < now) return ShowReconnectTip();
  const int64_t left = std::min<int64_t>(notice->endTime - now, std::numeric_limits<int>::max());
  ConfirmWithLeftTime(notice->content, static_cast<int>(left), QuitGame());
}

void Connection::ShowReconnectTip() {
  const auto reconnect = [this] {
    SendNotifiaction(NotificationType::RECONNECT);
    EndReconnect();
  };
  ShowPrompt(Prompt::Reconnect,
             Format("Error:{0}  {1}", static_cast<int>(reason_), I18NText("_reconnect")),
             {this, reconnect}, QuitGame());
}

// The qualified name reaches the free function; without it the method would call itself.
void Connection::GotoLoading() { UICommon::GotoLoading(); }

}  // namespace torvane
