// The wait for the world map's decoration files, which are parsed on a thread of their own. That
// thread holds the loop's pending work, so each frame of the wait first waits for it: the wait
// takes as many frames however busy the machine is. Header-only, for the tests and benchmarks that
// link the world's scene.
//
//   test::WaitForMapDecorations(game);
#pragma once

#include "tools/drive/driver.h"
#include "world/terrain/map_data.h"

namespace torvane::test {

inline void WaitForMapDecorations(drive::Driver& driver, float seconds = 30) {
  driver.WaitUntil([] { return world::MapData::Inst().IsReadMapTree(); }, "the decoration files",
                   seconds);
}

}  // namespace torvane::test
