// Makes texts fit their room, and fills the widgets of a red gem.
//
// Threads: main thread only.
#pragma once

#include <string_view>

#include "toolkit/range.h"
#include "toolkit/text.h"

namespace torvane {

namespace ExtendFun {
// Shrinks a title that would reach the button's edge.
void SuitTitle(toolkit::Button& button);
// One centred line that shrinks to fit.
void SetValueShrink(toolkit::Text& field);
}  // namespace ExtendFun

namespace RedGemCommon {
// Shows the gem that `gemId` grows into, with an empty energy bar.
void RedGemicon(std::string_view gemId, toolkit::Widget& icon, toolkit::Widget& title,
                toolkit::ProgressBar& bar);
void RedGemSelect(toolkit::Controller& controller, bool polish);
}  // namespace RedGemCommon

}  // namespace torvane
