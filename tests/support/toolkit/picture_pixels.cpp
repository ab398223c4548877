/*
 * Looks the picture up and copies its texture's pixels, so that the result outlives the texture;
 * no texture gives an empty vector.
 */
#include "tests/support/toolkit/picture_pixels.h"

#include "engine/draw/canvas.h"
#include "toolkit/paint/pictures.h"

namespace torvane::test {

std::vector<engine::Pixel> PicturePixels(std::string_view path) {
  const engine::Texture texture =
      toolkit::FindPicture(path).TextureFor(toolkit::Canvas(), {24, 24});
  std::vector<engine::Pixel> all;
  if (texture) all.assign(texture.Source()->Pixels().begin(), texture.Source()->Pixels().end());
  return all;
}

}  // namespace torvane::test
