// What covers the screen while one scene gives way to another: clouds before the city and the
// world map, a flash before the others. The new scene takes it away when it is ready:
//
//   UICloudVorleLoad::Inst().Open({this, &CitySceneLogic::AfterClouds});
//
// Threads: main thread only.
#pragma once

#include "toolkit/component.h"

namespace torvane {

class UICloudVorleLoad : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"components", "CloudVorleLoad"};
  using Component::Component;

  static UICloudVorleLoad& Inst();
  // It is on the screen.
  static bool Exist();

  // `endCallback` runs after the next Open's own callback.
  void Close(Action callback, Action endCallback);
  // With no clouds on the screen, the callbacks run at once.
  void Open(Action callback);
  void ClearAll();

 private:
  toolkit::Widget& blueBg = Child("blueBg");
  toolkit::Transition& closing = Child("guan");
  toolkit::Transition& opening = Child("kai");
  Action endCallback_;
};

class UILightScreenLoad : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"components", "LightScreenLoad"};
  using Component::Component;

  static UILightScreenLoad& Inst();
  static bool Exist();

  // Both run, in this order, once the screen is covered.
  void Open(Action callback, Action endCallback);
  void Close(Action callback = {});
  void ClearAll();

 private:
  toolkit::Transition& covering = Child("1");
  toolkit::Transition& uncovering = Child("2");
};

}  // namespace torvane
