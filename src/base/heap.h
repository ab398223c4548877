// What the process's allocator keeps.
#pragma once

#include <cstddef>

namespace torvane {

// The bytes of the blocks that the allocator has handed out and not had back, at this moment.
size_t HeapInUse();

// Hands the pages that the allocator holds free back to the system. Freed memory otherwise stays
// with the process wherever a live block sits above it, so a burst of short-lived blocks (a flood
// of chat lines, each one rasterised once) would keep the burst's size for as long as it runs.
void ReturnFreedMemory();

}  // namespace torvane
