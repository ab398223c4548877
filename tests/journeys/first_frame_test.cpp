#include "engine/draw/bitmap.h"
#include "engine/loop.h"
#include "tests/support/game/game.h"

namespace torvane {
namespace {

// The share of the picture that is not the black of an empty window.
float LitShare(const engine::Bitmap& picture) {
  int lit = 0;
  for (const auto& pixel : picture.Pixels()) lit += pixel.r + pixel.g + pixel.b > 60;
  return static_cast<float>(lit) / static_cast<float>(std::max<size_t>(1, picture.Pixels().size()));
}

// The window appears with the first frame that the game draws (engine/window), so that frame must
// already be the loading screen's picture.
TEST(FirstFrame, IsTheLoadingScreensPicture) {
  test::Game game;
  game.Launch();
  const engine::Bitmap first = Inst<engine::Loop>().Capture();
  EXPECT_GT(LitShare(first), 0.8f);
}

}  // namespace
}  // namespace torvane
