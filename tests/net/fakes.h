// Stand-ins for what lies above the transport.
#pragma once

#include <string>
#include <vector>

#include "base/format.h"
#include "base/registry.h"
#include "core/game_notification.h"
#include "net/ports.h"

namespace torvane::test {

// Records what the network code asks of the connection's UI and shows nothing, so a test can
// compare the calls afterwards, each list in the order of its calls.
class FakeConnectionUi : public Object, public ConnectionUi {
 public:
  // Making one is enough to provide it as the ConnectionUi.
  FakeConnectionUi() { Provide<ConnectionUi>(this); }

  void StartRequest(MsgId msgId) override { masked.push_back(msgId); }
  void EndRequest(MsgId msgId) override { unmasked.push_back(msgId); }
  void TrySetCannotConnect(DisConnnectReason reason, const std::string& message) override {
    // Gives the reason alone, or the reason, a blank and the message.
    losses.push_back(EnumName(reason) + (message.empty() ? "" : " " + message));
  }
  void SetAskingReconnect(bool asking) override { askingReconnect = asking; }
  void ReportNetError(RetCode code) override { errors.push_back(code); }
  void GotoLoading() override { ++reloads; }

  std::vector<MsgId> masked, unmasked;
  std::vector<std::string> losses;
  std::vector<RetCode> errors;
  bool askingReconnect = false;
  int reloads = 0;
};

// Keeps the bag of each notification of one kind.
class Heard : public Object {
 public:
  // The observer holds this pointer, so the object must stay in its place while it listens.
  explicit Heard(NotificationType type) {
    Inst<GameNotification>().AddObserver(
        type, {this, [this](const Params& bag) { bags.push_back(bag); }});
  }

  std::vector<Params> bags;
};

}  // namespace torvane::test
