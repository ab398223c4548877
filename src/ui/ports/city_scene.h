// The city, for other features. Find<CityScene>() is null in every other scene.
#pragma once

#include "base/registry.h"

namespace torvane {

// Inst<CityParams>(): how the city is to start when it is next loaded.
struct CityParams {
  // It is the first start after a login.
  bool isFirstEnter = true;
};

class CityScene {
 public:
  virtual void EndMoveBuilding() = 0;
  virtual bool IsMenuVisible() const = 0;
  virtual void HideMenu() = 0;

 protected:
  ~CityScene() = default;
};

}  // namespace torvane
