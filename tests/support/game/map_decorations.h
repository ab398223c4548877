// The wait for the world map's decoration files, which are parsed on a thread of their own and on
// real time: each frame of the wait gives that thread real time too. Header-only, for the tests
// and benchmarks that link the world's scene.
//
//   test::WaitForMapDecorations(game);
#pragma once

#include <chrono>
#include <thread>

#include "tools/drive/driver.h"
#include "world/terrain/map_data.h"

namespace torvane::test {

inline void WaitForMapDecorations(drive::Driver& driver, float seconds = 30) {
  driver.WaitUntil(
      [] {
        if (world::MapData::Inst().IsReadMapTree()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return false;
      },
      "the decoration files", seconds);
}

}  // namespace torvane::test
