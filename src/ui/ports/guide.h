// The tutorial guide, for other features: Find<GuidePort>().
#pragma once

#include "base/registry.h"

namespace torvane {

class IView;

class GuidePort {
 public:
  // Its layer is on the screen, with a step.
  virtual bool IsOpen() const = 0;
  virtual void CloseGuide() = 0;
  virtual void TempExitGuide() = 0;
  virtual void TempResumeGuide() = 0;
  // Drops its components, so that they are made again in a new language.
  virtual void DisposeUI() = 0;
  // When the city first starts after a login.
  virtual void InitGuide() = 0;
  // The camera has moved under its arrow.
  virtual void ResetArrowPosition() = 0;
  // A building's tap menu has finished dropping in.
  virtual void CheckOpenMenu(IView& menu) = 0;

 protected:
  ~GuidePort() = default;
};

}  // namespace torvane
