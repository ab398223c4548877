// How a view or a dialog appears: it pops, slides in its side panel, or fades.
#pragma once

#include "toolkit/component.h"

namespace torvane {

// Chooses by the children "center", "right" and "left", and by what was on top before.
void UIShowAnimation(toolkit::Component& ui, const toolkit::Component* previous, bool window,
                     Action onComplete = {});
// The pop.
void WindowShowAnimation(toolkit::Component& ui, Action onComplete = {});

}  // namespace torvane
