// Seeds for what only looks random, as a monster's wandering or a flock's turns.
//
//   Random random_{engine::CosmeticSeed()};
//
// Threads: any.
#pragma once

#include <cstdint>

namespace torvane::engine {

// Differs from one game to the next, and from every seed given before in this one, yet a stepped
// loop, whose clock starts at a fixed time, gives the same ones again.
uint64_t CosmeticSeed();

}  // namespace torvane::engine
