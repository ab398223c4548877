// The move of the city to a kingdom that another server runs: the bar that the player watches
// while the client asks the home kingdom's server where the city now stands, connects there and
// logs in again, and then shows the new kingdom's map, all without the loading screen.
//
// Params: "otherKingHost", the target kingdom's server as "host:port"; "kingdom", the target.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "base/routine.h"
#include "proto/login.h"
#include "toolkit/range.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::engine {
class Tween;
}  // namespace torvane::engine

namespace torvane::world {

struct UITeleportOtherHostProcess : toolkit::Component {
  static constexpr toolkit::Item kItem{"world", "TeleportOtherHostProcess"};
  using Component::Component;

  toolkit::ProgressBar& processBar = Child("processBar");
};

// Runs the switch, which outlives the view: the view closes before the new map shows.
class KingdomSwitch : public Object {
 public:
  // How long each step may wait for the server: a connection, or a reply.
  static constexpr double kStepSeconds = 15;

  void Start(std::string otherKingHost, bool diffKingdom);
  bool IsRunning() const { return running_; }

  // From the connections' notices, which may come from their threads.
  std::atomic<bool> loginSocketConnected{false};
  std::atomic<bool> bornSocketConnectedPass{false};
  std::atomic<bool> bornSocketFailed{false};

 private:
  Routine ProcessSocketSwitch();
  Routine Network();
  Routine Login();
  Routine Wait(std::function<bool()> done);
  void Bar(float value, bool fix);
  void Fail();
  void LoadSceneCallBack();

  std::string otherKingHost_;
  bool diffKingdom_ = false;
  bool running_ = false;
  bool failed_ = false;
  std::optional<proto::LoginForConnectResp> whereIsTheCity_;
  std::optional<RetCode> loginCode_;
};

class TeleportOtherHostProcessView : public BaseView<UITeleportOtherHostProcess> {
 public:
  static constexpr ViewId kId = ViewId::TeleportOtherHostProcessView;

  // Moves the bar to `value` at ten a second; a fixed value is taken at once.
  void MoveBar(float value, bool fix);

 private:
  void BeforeData() override;
  void SetData() override {}
  void OnClose() override;
  void OnTransfer(const Params& params);
  void OnConnected(const Params&);
  void OnWeakConnected(const Params& params);
  void OnWeakCannotConnect(const Params& params);
  void OnWeakClosed(const Params&);

  std::string otherKingHost_;
  std::string otherKingdom_;
  Ref<engine::Tween> processBarTweener_;
};

}  // namespace torvane::world
