// The client's connections to the game servers: sends requests, and once a frame hands replies and
// pushes to their handlers and data pushes to the store.
//
//   auto& net = Inst<NetworkManager>();
//   net.HandleProcess<proto::ThingsResp>(this, MsgId::ID_PLAY_WHEEL, proto::PlayWheelReq{},
//                                        [this](const auto& reply) { Show(reply.things); });
//   net.RegisterNotificationHandler<proto::ChatNotify>(this, MsgId::ID_CHAT_NOTIFY, &Chat::Add);
//
// A handler is a method of its owner or a lambda, may leave out its argument, and is dropped with
// its owner. A body that does not decode is logged, once for all its handlers, and never reaches
// them. What a request changed is in the store by the time its handler runs.
//
// Threads: main thread only; nothing here waits for the network.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "core/game_system.h"
#include "net/net_state_probe.h"
#include "net/ports.h"
#include "proto/proto_utils.h"

namespace torvane {

class SocketClient;
class WeakSocketClient;
struct SocketData;

// Takes the body of one reply or push.
using NetMsgHandlerFunc = Callback<void(std::string_view)>;

class NetworkManager : public Manager {
 public:
  NetworkManager();

  // Sending. There is one reply handler an id, and it stays until the next send of that id. A
  // request that repeats the last one is dropped until its reply has come or 1.3 seconds have gone.

  // The handler runs on SUCCESS; any other code is shown to the player.
  template <class Resp, class Owner, proto::Message Req, class Handler>
  void HandleProcess(Owner* owner, MsgId msgId, const Req& request, Handler handler) {
    const Callback<void(const Resp&)> onSuccess{owner, std::move(handler)};
    HandleProcessAnyCode<Resp>(this, msgId, request, [onSuccess](const Resp& reply) {
      reply.code == RetCode::SUCCESS ? onSuccess(reply) : ReportNetError(reply.code);
    });
  }

  // The same, and `onFailure` runs once any other code has been shown.
  template <class Resp, class Owner, proto::Message Req, class Handler, class Failure>
  void HandleProcess(Owner* owner, MsgId msgId, const Req& request, Handler handler,
                     Failure onFailure) {
    const Callback<void(const Resp&)> onSuccess{owner, std::move(handler)};
    const Action failed{owner, std::move(onFailure)};
    HandleProcessAnyCode<Resp>(this, msgId, request, [onSuccess, failed](const Resp& reply) {
      if (reply.code == RetCode::SUCCESS) return onSuccess(reply);
      ReportNetError(reply.code);
      failed();
    });
  }

  // The handler runs whatever the code, and nothing is shown.
  template <class Resp, class Owner, proto::Message Req, class Handler>
  void HandleProcessAnyCode(Owner* owner, MsgId msgId, const Req& request, Handler handler) {
    HandleProcess(msgId, ProtoUtils::ToArray(request), Decoding<Resp>(owner, std::move(handler)));
  }

  // With no handler, no request mask and no guard against repeats.
  template <proto::Message Req>
  void HandleProcess(MsgId msgId, const Req& request) {
    HandleProcess(msgId, ProtoUtils::ToArray(request));
  }

  void HandleProcess(MsgId msgId, std::string pbBytes, NetMsgHandlerFunc handler);
  void HandleProcess(MsgId msgId, std::string pbBytes);

  void RegisterMsgHandler(MsgId msgId, NetMsgHandlerFunc handler);
  void ClearNetMsgHandlerDict() { netMsgHandlerDict_.clear(); }

  // While the client is on its way back to the loading scene, every HandleProcess is dropped.
  bool IsHomeBackNow = false;

  // Pushes. Each owner has one handler an id, and they run in the order of registration. The
  // transport's own, which keep the store and the caches current, come first.

  template <class Notify = void, class Owner, class Handler>
  void RegisterNotificationHandler(Owner* owner, MsgId msgId, Handler handler) {
    if constexpr (std::is_void_v<Notify>) {
      AddPushHandler(owner, msgId,
                     {owner, [action = Action{owner, std::move(handler)}] { action(); }});
    } else {
      AddPushHandler(owner, msgId, Decoding<Notify>(owner, std::move(handler)));
    }
  }

  // The login connection. Hosts are "host:port".

  // Replaces the connection. Success is announced by the notification CONNECTED.
  void ConnectLoginSocket(std::string serverHost);
  bool IsLoginSocketConnected() const;
  std::string CurrentServer() const;
  void SetLoginServer(std::string server);
  const std::string& LoginServerHost() const { return loginServerHost_; }
  // From then on every login connection goes there, whatever host it is given.
  void SetDebugIps(std::string debugIp);
  void ClearLoginSocket();
  void ClearSocketDataQueue();

  // The born connection, to the home kingdom's server; see net/weak_socket_client.h.

  void ConnectBornSocket(std::string host);
  // Also true once it has been given up.
  bool IsBornSocketConnected() const;
  // Does nothing while the connection is down. The handler runs whatever the code.
  template <class Resp, class Owner, proto::Message Req, class Handler>
  void BornSocketCheck(Owner* owner, MsgId msgId, const Req& request, Handler handler) {
    BornSocketCheck(msgId, ProtoUtils::ToArray(request), Decoding<Resp>(owner, std::move(handler)));
  }
  void BornSocketCheck(MsgId msgId, std::string pbBytes, NetMsgHandlerFunc handler);
  // Sends a copy of the heartbeat's body.
  void BornHearCheck(std::string pbBytes);
  void NoUseBornSocketAnyMore();
  void BornSocketReset() { noUseBornSocketAnyMore_ = false; }

  // How many replies and pushes reach a handler in one frame: 1 to 100.
  int PrecessMsgPerFrame() const { return precessMsgPerFrame_; }
  void SetPrecessMsgPerFrame(int count);
  // Ids, as a comma list of numbers, that do not count; the heartbeat's never does.
  void AddMsgListStringToIgnoreFrameWaitMsgList(std::string_view msgIds);
  // While held, replies and pushes wait in their queue, and no on-demand list is asked for: for
  // work that fills the store on another thread. Each hold is released once.
  void HoldMessages() { ++messageHolds_; }
  void ReleaseMessages() { --messageHolds_; }

  // The device's network; see net/net_state_probe.h.

  void ResetNetState() { probe_.ResetNetState(); }
  engine::NetworkReachability GetSavedNetState() const { return probe_.GetSavedNetState(); }
  void StopTestConnect() { probe_.StopTestConnect(); }

 protected:
  void Update() override;

 private:
  template <class Message, class Owner, class Handler>
  static NetMsgHandlerFunc Decoding(Owner* owner, Handler handler) {
    return {owner, [typed = Callback<void(const Message&)>{owner, std::move(handler)}](
                       std::string_view body) { typed(*ProtoUtils::ParseFrom<Message>(body)); }};
  }

  static void ReportNetError(RetCode code);

  void AddPushHandler(const Object* owner, MsgId msgId, NetMsgHandlerFunc handler);
  void Send(MsgId msgId, std::string pbBytes);
  void NewBornSocket();
  void PutSocketData2LoginQueue(SocketData socketData);
  SocketClient& LoginSocket();

  void PollSockets();
  void PollBornSocket();
  void HandleNetMsg();
  std::vector<NetMsgHandlerFunc> HandlersOf(MsgId msgId) const;
  void CallHandlers(const std::vector<NetMsgHandlerFunc>& handlers, const SocketData& socketData);

  static constexpr float kGuardIdle = -1;

  Ref<SocketClient> loginSocketClient_;
  Ref<WeakSocketClient> bornSocketClient_;
  NetStateProbe& probe_ = Make<NetStateProbe>(*this);
  std::string loginServerHost_;
  std::string debugIp_;
  bool noUseBornSocketAnyMore_ = false;

  std::map<MsgId, NetMsgHandlerFunc> netMsgHandlerDict_;
  std::map<MsgId, std::vector<NetMsgHandlerFunc>> notificationHandlerDict_;

  float requestDisableTime_ = kGuardIdle;
  MsgId lastMsgId_ = MsgId::ID_TEST;
  int precessMsgPerFrame_ = 1;
  int messageHolds_ = 0;
  std::set<MsgId> ignoreFrameWaitMsgList_{MsgId::ID_HEART_BEAT};
};

}  // namespace torvane
