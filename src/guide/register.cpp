/*
 * Provides the guide through its port and registers its two dialog views.
 */
#include "guide/guide.h"
#include "guide/guide_views.h"
#include "ui/views.h"

namespace torvane::guide {

void Register() {
  Provide<GuidePort>(&Inst<Guide>());
  RegisterViews<DefaultNpcDialogView, GameStroyLineView>();
}

}  // namespace torvane::guide
