// The base of whatever sends requests and handles their replies: controllers and views.
//
//   HandleProcess<proto::CommonResp>(MsgId::ID_COMPLETE_TECHNOLOGY,
//                                    proto::CompleteTechnologyReq{.technologyId = id},
//                                    [] { CloseCurrent(); });
//   HandleProcess<proto::CommonResp>(MsgId::ID_UPGRADE_BUILDING, request, [] { Upgraded(); },
//                                    [] { ResumeRefreshes(); });  // once the code is shown
//
// A handler is a lambda or a method of the sender, and may leave out the reply. It never runs after
// the sender has died.
//
// Threads: main thread only.
#pragma once

#include "base/registry.h"
#include "net/network_manager.h"

namespace torvane {

class Requester : public Object {
 protected:
  // The handler runs on SUCCESS; any other code is shown to the player.
  template <class Resp, class Req, class Handler>
  void HandleProcess(MsgId id, const Req& request, Handler handler) {
    Inst<NetworkManager>().HandleProcess<Resp>(OwnerFor(handler), id, request, std::move(handler));
  }

  // The same, and `onFailure` runs once any other code has been shown: to undo what the request
  // had begun.
  template <class Resp, class Req, class Handler, class Failure>
  void HandleProcess(MsgId id, const Req& request, Handler handler, Failure onFailure) {
    Inst<NetworkManager>().HandleProcess<Resp>(OwnerFor(handler), id, request, std::move(handler),
                                               std::move(onFailure));
  }

  // The handler runs whatever the code, and nothing is shown.
  template <class Resp, class Req, class Handler>
  void HandleProcessAnyCode(MsgId id, const Req& request, Handler handler) {
    Inst<NetworkManager>().HandleProcessAnyCode<Resp>(OwnerFor(handler), id, request,
                                                      std::move(handler));
  }

  // With no handler, no request mask and no guard against repeats.
  template <class Req>
  void HandleProcess(MsgId id, const Req& request) {
    Inst<NetworkManager>().HandleProcess(id, request);
  }

 private:
  template <class Lambda>
  Requester* OwnerFor(const Lambda&) {
    return this;
  }
  template <class Method, class Sender>
  Sender* OwnerFor(Method Sender::*) {
    return static_cast<Sender*>(this);
  }
};

}  // namespace torvane
