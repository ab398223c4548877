/*
 * Registers the number scroll, number label and text scroll with the toolkit.
 */
#include "ui/widgets/binders.h"

#include "ui/widgets/labels.h"

namespace torvane {

void CustomBinder::BindAll() {
  toolkit::Bind<UINumberScroll>();
  toolkit::Bind<UINumberLabel>();
  toolkit::Bind<UITextScroll>();
}

}  // namespace torvane
