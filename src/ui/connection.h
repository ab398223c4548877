// What the player sees of the connection: the mask over a slow request, the texts of reply codes,
// the heartbeat, and the prompt when the connection is lost.
//
//   if (diamonds < price) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
//   Inst<Connection>().EnableHeart();
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>

#include "net/ports.h"
#include "toolkit/component.h"
#include "ui/ports/maintenance.h"
#include "ui/requester.h"

namespace torvane {

// Shows the code's text as a tip; SERVER_FAIL gives an alert that quits the game.
void ReportNetError(RetCode code);
void ReportNetSuccess(MsgId id);

// A new full-screen mask with a spinner, which takes every tap once it is on the root.
toolkit::Component& CreateLoadingMask(Object* owner);

class Connection : public Requester, public ConnectionUi {
 public:
  void StartRequest(MsgId id) override;
  void EndRequest(MsgId id) override;
  void EndRequest();
  void AddRequestMaskLoading();

  void EnableHeart() { SwitchHeart(true); }
  void DisAbleHeart() { SwitchHeart(false); }

  // Records a lost connection; the prompt comes in the next frame.
  void TrySetCannotConnect(DisConnnectReason reason, const std::string& message) override;
  // Forgets one that has not been acted on: a new login is on its way.
  void ResetTryConnectServer() { cannotConnect_ = false; }
  void ShowReconnectTip();
  void EndReconnect() { isReconnectConfirm_ = false; }

  // While the city moves to another kingdom's server, a lost connection is expected.
  bool IsLoadingingOrTeleporting = false;

  // The UI manager's calls in each frame. The first says whether it began the reconnect flow.
  bool HandleLostConnection();
  void UpdateMask(float seconds);
  void UpdateHeart(float seconds);

 private:
  void ReportNetError(RetCode code) override { torvane::ReportNetError(code); }
  void GotoLoading() override;
  // No decision of the client depends on it.
  void SetAskingReconnect(bool) override {}

  void SwitchHeart(bool on);
  void SendHeartbeat();
  void ShowErrorTip(bool show);
  void RemoveMask();
  void ReconnectConfirm();
  void OnMaintenanceNotice(const std::optional<Maintenance::Notice>& notice);

  Ref<toolkit::Component> mask_;
  std::optional<float> requestSeconds_;  // how long the pending request has waited
  MsgId requestId_{};

  bool heartOn_ = false;
  bool heartbeatUnanswered_ = false;
  float heartSeconds_ = 0;

  bool cannotConnect_ = false;
  bool isReconnectConfirm_ = false;
  DisConnnectReason reason_{};
};

}  // namespace torvane
