// Starts the outside services that the game reports to, once a run: the analytics platform, whose
// readiness also starts the push messages and the crash reports, the social network's kit and the
// attribution service. Nothing waits for any of them, and a service that cannot start is left out
// without a word to the player.
#pragma once

#include "core/game_system.h"

namespace torvane::loading {

class ThirdPluginManager : public Manager {
 public:
  // The kit's screens stop the game's clock while they cover it.
  static void OnHideOrvel(bool isGameShown);

 private:
  void Start() override;

  void InitFirebase();
  void InitFacebook();
  void InitAppFlyer();
};

}  // namespace torvane::loading
