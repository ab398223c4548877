#pragma once

namespace torvane {

// Binds the shared widgets that act by themselves, and so must be of their class also where a
// screen's code knows them only as labels.
namespace CustomBinder {
void BindAll();
}

}  // namespace torvane
