// What going to the background, coming back and binding an account need of other features.
#pragma once

#include <optional>
#include <string>

#include "base/callback.h"

namespace torvane {

// The world map's subscription to the tiles around its camera: Find<MapSubscription>().
class MapSubscription {
 public:
  struct Request {
    std::string kingdom;
    int centerXy = 0;
  };

  virtual std::optional<Request> LastRequest() const = 0;
  // No elements have come since the map was loaded or reloaded.
  virtual bool IsFirstGetEle() const = 0;
  // Sets IsFirstGetEle, and asks for the elements again.
  virtual void ReloadFromScratch() = 0;

 protected:
  ~MapSubscription() = default;
};

// The battle scene: Find<PausableBattle>().
class PausableBattle {
 public:
  virtual void Pause() = 0;
  virtual void Resume() = 0;

 protected:
  ~PausableBattle() = default;
};

// The battle scene's main view: SceneMainView<BattleSpeed>().
class BattleSpeed {
 public:
  // The player has paused the battle.
  virtual bool IsPause() const = 0;
  virtual void RecoverTimeScale() = 0;

 protected:
  ~BattleSpeed() = default;
};

// Tells whoever shows the bound accounts that a binding has been stored, so that an open account
// screen shows it anew: Inst<AccountBindings>().onBound.Add(this, &View::Refresh).
struct AccountBindings {
  Event<> onBound;
};

}  // namespace torvane
