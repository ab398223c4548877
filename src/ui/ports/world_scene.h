// The world map, for other features. Find<WorldScene>() is null in every other scene.
#pragma once

#include <string>

#include "base/registry.h"
#include "proto/military_records.h"

namespace torvane {

// A map location that stands for the player's city.
inline constexpr int kOwnCityXy = -1;

// Inst<WorldParams>(): how the map is to start when it is next loaded.
struct WorldParams {
  std::string kingdom;
  int xy = kOwnCityXy;
  bool deployUnionCaslte = false;
  bool deployUnionVortex = false;
  // The player's castle has just been moved.
  bool transferDone = false;
  // "host:port" of another kingdom's server; empty for the current one.
  std::string otherKingHost;
};

class WorldScene {
 public:
  virtual const std::string& Kingdom() const = 0;
  virtual void CameraPosition(int xy, bool clearSelectTroops) = 0;
  virtual void DeployUnionVortex() = 0;
  virtual void DeployUnionCastle() = 0;
  virtual bool IsMenuVisible() const = 0;
  virtual void HideMenu() = 0;

  // Placement of the city: the grid to drag begins at that tile, and the menu offers the goods.
  virtual void Transfer(int xy, int goodsNumber) = 0;
  virtual void ExitPlaceMode() = 0;

  // The castle's previews: the city in another look, with level 0 and no appearance as it is
  // again; a sample march beside it, in a troop effect or in none.
  virtual void TemporaryAddCastle(int xy, int level, const std::string& appearance) = 0;
  virtual void AddTemporaryTroopEffect(int xy, const std::string& effectId) = 0;
  virtual void RemoveTemporaryTroopEffect() = 0;

  // Follows one of the player's own troops on its way, first showing the city's kingdom when the
  // map shows another; with `menuTrigger` the troop's menu opens too.
  virtual void JumpToMyTroops(const proto::Troops& troops, bool menuTrigger) = 0;

 protected:
  ~WorldScene() = default;
};

}  // namespace torvane
