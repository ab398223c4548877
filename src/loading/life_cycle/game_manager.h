// The application's life cycle. After a short time in the background the game just goes on. After a
// longer one it logs in again behind a mask, over the sockets that are still open, or else goes
// back through the loading scene.
#pragma once

#include <string>

#include "base/routine.h"
#include "core/game_system.h"
#include "engine/scene.h"
#include "proto/fwd.h"

namespace torvane::toolkit {
class Component;
}

namespace torvane::loading {

class GameManager : public Manager {
 public:
  // Gives up a re-login that is under way, and takes its mask away.
  void ResetDoReconnecting();
  bool IsLoginMaskShown() const { return static_cast<bool>(loginMaskUI_); }

 private:
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  void GotoBackground();
  void BackfromBackground();
  // After a long absence. Returns whether it started the quiet re-login.
  bool FromBackground();
  Routine DoReLogin();
  void OnReLogin(const proto::LoginResp& reply);
  Routine ReloadScene();
  void AddLoginMask();

  int unfocusTime_ = 0;
  // How long the mask has been up.
  float loadingTime_ = 0;
  bool reloginDone_ = true;
  bool reloginComplete_ = false;
  Ref<toolkit::Component> loginMaskUI_;
  Ref<Object> relogin_;
  std::string currentScene_;
};

}  // namespace torvane::loading
