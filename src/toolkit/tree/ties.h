// Ties: a follower catches up with its targets whenever it is settled, which to code that reads its
// size or place is the same as at once.
#pragma once

#include <optional>
#include <string_view>

#include "toolkit/widget.h"

namespace torvane::toolkit {

void FollowTies(Widget& follower);
// From a layout's spelling, such as "width" or "left-right".
std::optional<Tie> ParseTie(std::string_view text, bool mirrored);

}  // namespace torvane::toolkit
