// What the transport needs of the layers above it. They offer these with `Provide` (see
// base/registry.h); while nobody does, the calls are skipped.
#pragma once

#include <cstdint>
#include <string>

#include "base/enum.h"
#include "proto/msg_id.h"
#include "proto/ret_code.h"

namespace torvane {

TORVANE_ENUM(DisConnnectReason, int32_t, CloseByServer, OnReadException, OnWriteException,
             ConnectExction, ConnectTimesLimit, SocketBuffHandleException, BornSocketConnectLimit,
             HeartBeatFail, LoadingTimeOut, ReconnectPureTimeOut, CloseByServerNotify,
             NetStateChange);

// The request mask, the reconnect flow and the texts of reply codes.
class ConnectionUi {
 public:
  virtual void StartRequest(MsgId msgId) = 0;
  // Called for every reply and push; ends the mask if `msgId` is the pending request or ID_FAIL.
  virtual void EndRequest(MsgId msgId) = 0;
  // Must also call NetworkManager::StopTestConnect.
  virtual void TrySetCannotConnect(DisConnnectReason reason, const std::string& message) = 0;
  virtual void SetAskingReconnect(bool asking) = 0;
  virtual void ReportNetError(RetCode code) = 0;
  virtual void GotoLoading() = 0;

 protected:
  ~ConnectionUi() = default;
};

// The analytics events that come from what the server pushes.
class PushAnalytics {
 public:
  virtual void Tq_spendCredit(int32_t usedDiamonds, bool first) = 0;
  virtual void Tq_payDollar(float dollars) = 0;
  virtual void Tq_vip_upto_level(int32_t level) = 0;
  virtual void Tq_alliance(const std::string& event, int64_t unionId) = 0;

 protected:
  ~PushAnalytics() = default;
};

}  // namespace torvane
