/*
 * Carries requests to the game servers and brings the answers back to their handlers. Requests
 * leave through the login socket, or through the born socket for the few calls that name it, and
 * messages from both end up in the login socket's queue. Update polls the sockets, then empties
 * that queue within a budget for each frame. A message is tried first as a data push for the
 * store, then given to the reply handler of its id, or failing that to the push handlers.
 * Connecting a login socket replaces the client, and its queue goes with it.
 */
#include "net/network_manager.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "base/registry.h"
#include "base/text.h"
#include "core/crash_keys.h"
#include "core/game_notification.h"
#include "core/param_keys.h"
#include "engine/loop.h"
#include "net/data_router.h"
#include "net/game_master.h"
#include "net/push_handlers.h"
#include "net/socket_client.h"
#include "net/weak_socket_client.h"
#include "net/wire_id.h"

namespace torvane {
namespace {

// The guard runs from here down to kGuardIdle: 1.3 seconds.
constexpr float kGuardStart = 0.3f;

constexpr int kPrecessMsgPerFrameMin = 1;
constexpr int kPrecessMsgPerFrameMax = 100;

// Requests that start no request mask and may be repeated at will.
constexpr std::array kIgnoreRequest4Mask{
    MsgId::ID_CONFIG,
    MsgId::ID_LOGIN,
    MsgId::ID_GET_MAP_ELEMENTS,
    MsgId::ID_GET_PURE_MAP_ELEMENTS,
    MsgId::ID_POSITION_USER,
    MsgId::ID_GET_RESOURCE_PRODUCE,
    MsgId::ID_LOAD_STORES,
    MsgId::ID_UNION_CASTLE_INFO,
    MsgId::ID_GET_REINFORCE_TROOPS,
    MsgId::ID_HEART_BEAT,
    MsgId::ID_REGISTERED_TOKEN,
    MsgId::ID_SAVE_ADID,
    MsgId::ID_SEND_CHAT,
    MsgId::ID_TRANSLATE,
    MsgId::ID_LEAVE_MAP,
};

void CheckGuides(int16_t msgId) {
  SendNotifiaction(NotificationType::CHECK_FORCE_GUIDE, {{kMsgId, msgId}});
  SendNotifiaction(NotificationType::CHECK_TRIGGER_GUIDE, {{kResponseMsgId, msgId}});
}

}  // namespace

// The born client must exist from here on, because later methods use it without a null check. The
// store's pushes are registered before any other owner can add handlers, which puts them first in
// the order of calls.
NetworkManager::NetworkManager() : loginSocketClient_(&Make<SocketClient>()) {
  NewBornSocket();
  RegisterStorePushes(*this);
  RegisterGameMasterCommands();
  Inst<GameNotification>().AddObserver(NotificationType::RECONNECT,
                                       {this, [] {
                                          if (const auto ui = Find<ConnectionUi>())
                                            ui->GotoLoading();
                                        }});
  ResetOnDemandRequests();
}

void NetworkManager::HandleProcess(MsgId msgId, std::string pbBytes, NetMsgHandlerFunc handler) {
  if (IsHomeBackNow) return;
  LogDebug("msgId:{0}", IsDeclared(msgId) ? EnumName(msgId) : "");

  // Worked out before the handler is moved away below. Without a mask a request is not dropped as
  // a repeat either.
  const bool mask = handler && std::ranges::count(kIgnoreRequest4Mask, msgId) == 0;
  // Only the latest id is compared: after A, B, a second A goes out even while the guard runs,
  // whereas A, A loses the second.
  const bool repeated = requestDisableTime_ > kGuardIdle && msgId == lastMsgId_;
  // Each verification is another purchase that has been paid for.
  if (mask && repeated && msgId != MsgId::ID_ORVEL_PURCHASE_VERIFY) return;

  requestDisableTime_ = kGuardStart;
  RegisterMsgHandler(msgId, std::move(handler));
  Send(msgId, std::move(pbBytes));
  if (const auto ui = Find<ConnectionUi>(); ui && mask) ui->StartRequest(msgId);
}

void NetworkManager::HandleProcess(MsgId msgId, std::string pbBytes) {
  if (IsHomeBackNow) return;
  // Otherwise the reply would reach the handler left by an earlier request of this id. Push
  // handlers registered for the id can now receive it.
  netMsgHandlerDict_.erase(msgId);
  Send(msgId, std::move(pbBytes));
}

void NetworkManager::Send(MsgId msgId, std::string pbBytes) {
  lastMsgId_ = msgId;
  LoginSocket().Write(SocketData::BuildWithPbData(WireId(msgId), std::move(pbBytes)));
  Inst<CustomCrashlytics>().SetNetSend(std::to_string(WireId(msgId)));
}

void NetworkManager::RegisterMsgHandler(MsgId msgId, NetMsgHandlerFunc handler) {
  netMsgHandlerDict_[msgId] = std::move(handler);
}

void NetworkManager::AddPushHandler(const Object* owner, MsgId msgId, NetMsgHandlerFunc handler) {
  auto& handlers = notificationHandlerDict_[msgId];
  // Clears out handlers that have become empty and the owner's previous one. An owner that
  // registers again therefore moves to the end of the order.
  std::erase_if(handlers, [&](const auto& other) { return !other || other.IsOwnedBy(owner); });
  handlers.push_back(std::move(handler));
}

void NetworkManager::ReportNetError(RetCode code) {
  if (const auto ui = Find<ConnectionUi>()) ui->ReportNetError(code);
}

void NetworkManager::ConnectLoginSocket(std::string serverHost) {
  ClearLoginSocket();
  loginSocketClient_ = &Make<SocketClient>();
  // The address is kept in the manager because each new client has to be told it, and that must
  // happen before TryConnect.
  if (!debugIp_.empty()) loginSocketClient_->SetDebugIps(debugIp_);
  loginSocketClient_->SetMyServer(std::move(serverHost));
  loginSocketClient_->TryConnect();
}

bool NetworkManager::IsLoginSocketConnected() const {
  return loginSocketClient_ && loginSocketClient_->Connected();
}

std::string NetworkManager::CurrentServer() const {
  return loginSocketClient_ ? loginSocketClient_->currentServer() : "";
}

void NetworkManager::SetLoginServer(std::string server) {
  loginServerHost_ = std::move(server);
  if (loginSocketClient_) loginSocketClient_->SetMyServer(loginServerHost_);
}

void NetworkManager::SetDebugIps(std::string debugIp) {
  debugIp_ = std::move(debugIp);
  if (loginSocketClient_) loginSocketClient_->SetDebugIps(debugIp_);
}

void NetworkManager::ClearLoginSocket() { loginSocketClient_.Dispose(); }

void NetworkManager::ClearSocketDataQueue() {
  if (loginSocketClient_) loginSocketClient_->DropReceived();  // What came since the frame, too.
  // Moves what the born socket has received into the login queue, as far as there is room, so that
  // the clear below removes it too. This may create the login client, hence the second null check.
  PollBornSocket();
  if (loginSocketClient_) loginSocketClient_->socketQueue.clear();
}

// The born connection's answers are awaited while no login connection is up, too.
void NetworkManager::PutSocketData2LoginQueue(SocketData socketData) {
  LoginSocket().socketQueue.push_back(std::move(socketData));
}

// After ClearLoginSocket an idle client stands in: it reports a write, like any that is not
// connected, and holds what the born connection receives.
SocketClient& NetworkManager::LoginSocket() {
  if (!loginSocketClient_) loginSocketClient_ = &Make<SocketClient>();
  return *loginSocketClient_;
}

void NetworkManager::NewBornSocket() {
  bornSocketClient_.Dispose();
  bornSocketClient_ = &Make<WeakSocketClient>(
      WeakSocketClient::BORN_SOCKET,
      Callback<void(SocketData)>{this, &NetworkManager::PutSocketData2LoginQueue});
}

void NetworkManager::ConnectBornSocket(std::string host) {
  NewBornSocket();
  bornSocketClient_->ConnectServer(std::move(host));
}

bool NetworkManager::IsBornSocketConnected() const {
  return noUseBornSocketAnyMore_ || bornSocketClient_->Connected();
}

void NetworkManager::BornSocketCheck(MsgId msgId, std::string pbBytes, NetMsgHandlerFunc handler) {
  if (!bornSocketClient_->Connected()) return;
  bornSocketClient_->WriteMsg(msgId, std::move(pbBytes));
  // The reply joins the login queue and is looked up in the same table, so this replaces a handler
  // that a login request left for the id. Registering after the write is in time, because messages
  // are handed out in Update, on this same thread.
  if (handler) RegisterMsgHandler(msgId, std::move(handler));
}

void NetworkManager::BornHearCheck(std::string pbBytes) {
  if (noUseBornSocketAnyMore_) return;
  bornSocketClient_->WriteMsg(MsgId::ID_HEART_BEAT, std::move(pbBytes));
}

void NetworkManager::NoUseBornSocketAnyMore() {
  noUseBornSocketAnyMore_ = true;
  // Closed but not disposed, since PollBornSocket goes on using the client every frame.
  bornSocketClient_->Close();
}

void NetworkManager::SetPrecessMsgPerFrame(int count) {
  precessMsgPerFrame_ = std::clamp(count, kPrecessMsgPerFrameMin, kPrecessMsgPerFrameMax);
}

void NetworkManager::AddMsgListStringToIgnoreFrameWaitMsgList(std::string_view msgIds) {
  for (const auto& piece : CommaList(msgIds)) {
    const auto number = ParseInt(piece);
    // Without the range check the cast would turn 70000 into 4464, another id. From "12,x,70000"
    // at most 12 is added, and only if it is a declared id.
    if (!number || !std::in_range<int16_t>(*number)) continue;
    const MsgId msgId = FromWireId(static_cast<int16_t>(*number));
    if (IsDeclared(msgId)) ignoreFrameWaitMsgList_.insert(msgId);
  }
}

void NetworkManager::PollSockets() {
  if (loginSocketClient_) loginSocketClient_->Poll();
  PollBornSocket();
}

// Its messages join the login socket's queue, while that has room.
void NetworkManager::PollBornSocket() {
  bornSocketClient_->Poll(
      [this] { return loginSocketClient_ && loginSocketClient_->socketQueue.IsFull(); });
}

void NetworkManager::Update() {
  // Sockets are polled even while messages are held, so arrivals collect in the queue and the
  // guard below keeps running down.
  PollSockets();
  if (requestDisableTime_ > kGuardIdle) requestDisableTime_ -= engine::Time::DeltaTime();
  // A data push that does not decode ends the step here; the loop logs it.
  if (messageHolds_ == 0) {
    for (int pass = 0; pass < precessMsgPerFrame_; ++pass) HandleNetMsg();
    SendOnDemandRequests(*this);
  }
  probe_.UpdateNetState();
}

// One unit of the frame's budget. Data pushes, exempt ids and known ids without a handler are free.
void NetworkManager::HandleNetMsg() {
  // With a budget of 1 and a queue of data push, heartbeat, reply, reply, one call deals with the
  // first three and leaves the last for the next frame. The client is checked on each turn because
  // a handler may have cleared it.
  while (loginSocketClient_ && !loginSocketClient_->socketQueue.empty()) {
    // Taken out of the queue before it is handled, so a message that throws is not met again, and
    // its body outlives a client that a handler disposes of.
    const SocketData socketData = loginSocketClient_->socketQueue.TakeFront();
    const MsgId msgId = FromWireId(socketData.msgId);
    if (HandleDataChange(msgId, socketData.pbByteDatas)) continue;

    if (const auto ui = Find<ConnectionUi>()) ui->EndRequest(msgId);
    // Ends the guard before the handlers run, so a handler may send the same request again at
    // once. ID_FAIL ends it whatever was sent last.
    if (msgId == lastMsgId_ || msgId == MsgId::ID_FAIL) requestDisableTime_ = kGuardIdle;

    const auto handlers = HandlersOf(msgId);
    if (handlers.empty()) {
      LogDebug("no function for net msg:{0}", socketData.msgId);
      if (!IsDeclared(msgId)) return;
    } else {
      CallHandlers(handlers, socketData);
      if (!ignoreFrameWaitMsgList_.contains(msgId)) return;
    }
  }
}

// A copy, because a handler may send or register.
std::vector<NetMsgHandlerFunc> NetworkManager::HandlersOf(MsgId msgId) const {
  // A reply handler hides all push handlers of its id, and it stays after the reply, so later
  // messages with that id reach it as well.
  if (const auto reply = netMsgHandlerDict_.find(msgId); reply != netMsgHandlerDict_.end()) {
    return {reply->second};
  }
  const auto push = notificationHandlerDict_.find(msgId);
  return push == notificationHandlerDict_.end() ? std::vector<NetMsgHandlerFunc>() : push->second;
}

void NetworkManager::CallHandlers(const std::vector<NetMsgHandlerFunc>& handlers,
                                  const SocketData& socketData) {
  // Each handler that reads the body decodes it itself, so a body that does not decode fails every
  // one of them alike: the same failure is logged once for the message.
  std::vector<std::string> logged;
  for (const auto& handler : handlers) {
    // Caught for each handler separately, so one that fails does not keep the message from those
    // after it. Three handlers that fail alike log one line; two different errors log two.
    try {
      handler(socketData.pbByteDatas);
    } catch (const std::exception& error) {
      std::string line =
          Format("torvane-exception type={0}: {1} (message {2})", TypeName(typeid(error)),
                 error.what(), EnumName(FromWireId(socketData.msgId)));
      if (std::ranges::find(logged, line) == logged.end()) {
        LogError("{0}", line);
        logged.push_back(std::move(line));
      }
    }
  }
  const bool failed = !logged.empty();
  // One failed handler is enough to skip the guide check. The id is captured by value because the
  // message is gone by the end of the frame.
  if (!failed) engine::AtEndOfFrame({this, [id = socketData.msgId] { CheckGuides(id); }});
  Inst<CustomCrashlytics>().SetNetResp(std::to_string(socketData.msgId));
}

}  // namespace torvane
