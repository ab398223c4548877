#pragma once

#include <gmock/gmock.h>

#include "base/registry.h"
#include "engine/loop.h"
#include "engine/resources.h"

namespace torvane::engine {

// With the models and scenes of tests/engine/assets/.
struct AssetTest : testing::Test, Object {
  AssetTest() { Resources::AddRoot(Resources::Root() / "../tests/engine/assets"); }

  Loop& loop = Inst<Loop>();
};

}  // namespace torvane::engine
