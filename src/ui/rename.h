// The way into renaming the lord.
#pragma once

#include "base/callback.h"

namespace torvane {

// What DefaultNpcDialogView offers those who open it.
class NpcDialog {
 public:
  // Runs when the player taps the dialog away.
  virtual void SetNextAction(Action action) = 0;

 protected:
  ~NpcDialog() = default;
};

namespace UICommon {
// The first time, the guiding character asks for the name.
void ShowRenameView(bool first);
}  // namespace UICommon

}  // namespace torvane
