// The tutorial guide, for other features: Find<GuidePort>().
#pragma once

#include <string>

#include "base/registry.h"

namespace torvane {

class IView;
namespace toolkit {
class Widget;
}

// Where the guiding character's dialog (ViewId::DefaultNpcDialogView, "guideAttachUI") points an
// arrow once it is dismissed.
enum class NpcGuideAttachUI { NONE, RELIEF_SUPPLY, STORE_NONIFY_TRIG };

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
  // The guide's text of a key, or the key itself.
  virtual std::string I18NText(const std::string& key) const = 0;

  // The step on the screen; empty when there is none.
  virtual const std::string& CurrentGuideId() const = 0;
  // Records a step as reached, here and on the server.
  virtual void SaveGuideStep(const std::string& stepId) = 0;
  // Hides the layer, or shows it again, leaving the step as it is.
  virtual void ShowGuide() = 0;
  virtual void HideGuide() = 0;
  // Points at one object of a view for that step, without the step's own way of starting.
  virtual void JustShowArrow(IView& view, toolkit::Widget& object, const std::string& guideId,
                             float offsetX, float offsetY) = 0;
  // Start the guides of the diamond bank and of the arena once the player can use them; true
  // when one started.
  virtual bool CheckDiamondBank() = 0;
  virtual bool CheckArena() = 0;
  // Whether a triggered guide has played, on this device or on another.
  virtual bool IsTrigDone(const std::string& guideId) const = 0;
  // Starts the step of that id at once, for developers.
  virtual void TestTrig(const std::string& guideId) = 0;

 protected:
  ~GuidePort() = default;
};

}  // namespace torvane
