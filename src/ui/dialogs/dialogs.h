// The shared dialogs for using, buying, exchanging, renaming and rewards, which any feature opens
// by id.
#pragma once

namespace torvane {

void RegisterDialogs();

}  // namespace torvane
