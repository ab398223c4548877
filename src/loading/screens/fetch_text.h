// For the views that fetch their text when they open.
#pragma once

#include <optional>
#include <string>

#include "base/files.h"
#include "base/routine.h"

namespace torvane {
class IView;
}

namespace torvane::loading {

// Without a network it closes the view, shows the reconnect prompt and never ends.
Routine RequireNetwork(IView& view);
// Leaves `text` empty if the file cannot be downloaded or read.
Routine FetchText(std::string url, Path savePath, std::optional<std::string>& text);

}  // namespace torvane::loading
